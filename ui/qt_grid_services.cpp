#include "ui/qt_grid_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "framework/settings.h"
#include "ui/chart_picture.h"
#include "ui/data_source_form.h"
#include "ui/grid_painter.h"
#include "ui/qt_text.h"

namespace plat::qt {

std::string QtClipboard::GetText() {
  return FromQString(QGuiApplication::clipboard()->text());
}

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
}

QFont GridBaseFont() {
  QFont f = QApplication::font();
  if (GBVariablesExist() && !GetGBFont().empty()) f.setFamily(ToQString(GetGBFont()));
  return f;
}

int QtTextMeasurer::TextWidth(std::string_view text, bool bold) const {
  const QString s = ToQString(text);
  QFont display = GridBaseFont();
  QFont desktop = QApplication::font();
  display.setBold(bold);
  desktop.setBold(bold);
  return std::max(QFontMetrics(display).horizontalAdvance(s), QFontMetrics(desktop).horizontalAdvance(s));
}

int QtTextMeasurer::LineHeight() const {
  return std::max(QFontMetrics(GridBaseFont()).height(), QFontMetrics(QApplication::font()).height());
}

int QtTextMeasurer::ScrollBarExtent() const {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

bool QtGridPrinter::PrintGrid(const GB_TGridPrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  ProposePdfFile(printer, nullptr, ToQString(job.DocumentName));
  QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
  preview.setWindowTitle(ToQString(job.DocumentName));
  // Large enough to read a page before printing it.
  if (const QScreen* screen = preview.screen()) preview.resize(screen->availableGeometry().size() * 0.85);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* target) { PrintGridPages(job, *target, GridBaseFont()); });
  return preview.exec() == QDialog::Accepted;
}

void InstallQtGridServices() {
  static QtClipboard clipboard;
  static QtTextMeasurer measurer;
  static QtGridPrinter printer;
  static QtSourceNotesEditor notes;
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetGBClipboard(&clipboard);
  SetGBTextMeasurer(&measurer);
  SetGBGridPrinter(&printer);
  SetGBSourceNotesEditor(&notes);
}

}  // namespace plat::qt
