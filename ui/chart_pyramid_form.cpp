/*
 * Looks after the title label of a pyramid form and the picture of the whole form. The label is
 * laid across the top again after a change of text or font and, through an event filter, whenever
 * the form is resized. Printing and copying both start from a fresh grab of the form.
 */
#include "ui/chart_pyramid_form.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPrinter>
#include <QWidget>

#include "ui/chart_picture.h"
#include "ui/qt_text.h"

namespace plat::qt {

PyramidFormHost::PyramidFormHost(QWidget* form, QLabel* title) : QObject(form), form_(form), title_(title) {
  QFont font("Times New Roman");
  font.setPointSize(20);
  font.setBold(true);
  title_->setFont(font);
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  form_->installEventFilter(this);
  PlaceTitle();
}

std::string PyramidFormHost::TitleText() const {
  return FromQString(title_->text());
}

void PyramidFormHost::SetTitleText(const std::string& text) {
  title_->setText(ToQString(text));
  PlaceTitle();
}

void PyramidFormHost::SetTitleVisible(bool visible) {
  title_->setVisible(visible);
}

void PyramidFormHost::SetTitleFont(const std::string& fontName) {
  // Starts from the current font, so size and weight survive the change of family.
  QFont font = title_->font();
  font.setFamily(ToQString(fontName));
  title_->setFont(font);
  PlaceTitle();
}

QImage PyramidFormHost::FormPicture() const {
  return form_->grab().toImage();
}

int PyramidFormHost::PrintFormTo(QPrinter& printer) const {
  return PrintFormPicture(FormPicture(), printer);
}

void PyramidFormHost::PrintForm() {
  // Grabbed before the dialog opens, so the print shows the form as it stood when asked for.
  const QImage picture = FormPicture();
  QPrinter printer(QPrinter::HighResolution);
  if (!ExecPrintDialog(printer, form_)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PrintFormPicture(picture, printer, PictureOutOfDate(form_));
  QApplication::restoreOverrideCursor();
}

void PyramidFormHost::CopyForm() {
  CopyPictureToClipboard(FormPicture());
}

bool PyramidFormHost::eventFilter(QObject* watched, QEvent* event) {
  // The form already has its new width when this event arrives, and the event still goes on to the
  // form.
  if (watched == form_ && event->type() == QEvent::Resize) PlaceTitle();
  return QObject::eventFilter(watched, event);
}

void PyramidFormHost::PlaceTitle() {
  title_->setGeometry(0, 0, form_->width(), title_->sizeHint().height());
}

}  // namespace plat::qt
