/*
 * Implements the core's grid services on Qt and registers one object for each. Grid text is
 * measured in two fonts, the application's and the grids' display font, and the same display font
 * goes to the printing code. The measurer keeps its metrics between calls and checks on each use
 * whether the fonts have changed.
 */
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
  // Without settings or a font name in them, the application's own family stays.
  if (GBVariablesExist() && !GetGBFont().empty()) f.setFamily(GridFontFamily(GetGBFont()));
  return f;
}

const QtTextMeasurer::Metrics& QtTextMeasurer::Current() const {
  const QFont desktop = QApplication::font();
  const std::string family = GBVariablesExist() ? GetGBFont() : std::string();
  // Either font may change while the program runs, so both are compared on each call. The
  // reference returned stays good only until a later call rebuilds the metrics.
  if (!metrics_ || metrics_->desktop != desktop || metrics_->family != family) {
    QFont display = GridBaseFont();
    QFont displayBold = display;
    displayBold.setBold(true);
    QFont desktopBold = desktop;
    desktopBold.setBold(true);
    const QFontMetrics d(display), dk(desktop);
    metrics_.emplace(Metrics{desktop,
                             family,
                             {d, QFontMetrics(displayBold)},
                             {dk, QFontMetrics(desktopBold)},
                             std::max(d.height(), dk.height())});
  }
  return *metrics_;
}

int QtTextMeasurer::TextWidth(std::string_view text, bool bold) const {
  const QString s = ToQString(text);
  const Metrics& m = Current();
  // Index 0 is regular, 1 bold. Widths of 90 in the display font and 96 in the desktop font give
  // 96.
  return std::max(m.display[bold ? 1 : 0].horizontalAdvance(s), m.desk[bold ? 1 : 0].horizontalAdvance(s));
}

int QtTextMeasurer::LineHeight() const {
  return Current().lineHeight;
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
  // The preview emits this for its own pages and again for printing, so both come from the same
  // code. Capturing by reference works because exec() returns before the job goes out of scope.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* target) { PrintGridPages(job, *target, GridBaseFont()); });
  return preview.exec() == QDialog::Accepted;
}

void InstallQtGridServices() {
  // Static, so that the addresses handed over below stay valid after this function returns.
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
