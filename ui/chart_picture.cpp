#include "ui/chart_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "framework/settings.h"
#include "ui/display_page.h"
#include "ui/qt_text.h"

#include "grid/chart_pyramid.h"

namespace plat::qt {

namespace {

QByteArray Encoded(const QImage& picture, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format, quality);
  return bytes;
}

// The display page that `w` lies on, as the form its printouts ask; null when it lies on none.
const DisplaySheetForm* DisplayPageFormOf(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (const auto* form = dynamic_cast<const DisplaySheetForm*>(w)) return form;
  return nullptr;
}

}  // namespace

void CopyPictureToClipboard(const QImage& picture) {
  auto* mime = new QMimeData;
  mime->setImageData(picture);
  mime->setData("image/png", Encoded(picture, "PNG"));
  mime->setData("image/jpeg", Encoded(picture.convertToFormat(QImage::Format_RGB32), "JPEG", 90));
  QApplication::clipboard()->setMimeData(mime);
}

int PrintFormPicture(const QImage& picture, QPrinter& printer, const QString& below) {
  QPainter painter;
  if (picture.isNull() || !painter.begin(&printer)) return 0;
  const QFontMetrics metrics(painter.font(), &printer);
  const int letter = metrics.tightBoundingRect("X").height();
  const int pageWidth = printer.pageLayout().paintRectPixels(printer.resolution()).width();
  const GB_TPrintRect r = GB_FormPicturePrintRect(pageWidth, letter, picture.width(), picture.height());
  painter.drawImage(QRect(r.Left, r.Top, r.Width, r.Height), picture);
  if (!below.isEmpty()) {
    const QRect room(r.Left, r.Top + r.Height + metrics.lineSpacing(), r.Width, 20 * metrics.lineSpacing());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, below);
  }
  painter.end();
  return 1;
}

QString PictureOutOfDate(const QWidget* owner) {
  const DisplaySheetForm* form = DisplayPageFormOf(owner);
  return form ? ToQString(form->SheetFormOutOfDate()) : QString();
}

void ProposePdfFile(QPrinter& printer, const QWidget* owner, QString name) {
  // Without a printer the print goes to a PDF file: proposed in the projections' folder under the name of
  // what is printed, not as print.pdf in the home folder.
  if (!printer.outputFileName().isEmpty() || !QPrinterInfo::availablePrinters().isEmpty() ||
      !GBVariablesExist() || GetGBPrjDir().empty())
    return;
  for (const QWidget* w = owner; w && name.isEmpty(); w = w->parentWidget())
    if (const auto* page = dynamic_cast<const GB_IDisplayPage*>(w)) name = page->PageCaption();
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral(" "));
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Halvorin");
  printer.setOutputFileName(ToQString(GetGBPrjDir()) + name + QStringLiteral(".pdf"));
}

bool ExecPrintDialog(QPrinter& printer, QWidget* owner) {
  // A display page left without a projection is not printed: it says why instead.
  if (GBRefusedPrint(DisplayPageFormOf(owner))) return false;
  ProposePdfFile(printer, owner);
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace plat::qt
