/*
 * Splits a memo's text at line feeds and paints it page by page with one painter. The first
 * overload supplies a default printer and leaves the rest to the second, whose line index runs on
 * across pages.
 */
#include "ui/print_memo.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <algorithm>

namespace plat::qt {

void PrintMemoLines(const QPlainTextEdit& Memo, const QString& Title) {
  const QString text = Memo.toPlainText();
  if (text.isEmpty()) return;
  QPrinter printer;
  PrintMemoLines(text.split('\n'), Memo.font(), Title, printer);
}

int PrintMemoLines(const QStringList& lines, const QFont& font, const QString& Title, QPrinter& printer) {
  if (lines.isEmpty()) return 0;
  printer.setDocName(Title);
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  painter.setFont(QFont(font, &printer));
  const QFontMetrics metrics(painter.font(), &printer);
  const int lineHeight = std::max(1, metrics.height());
  const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  // At least one line a page, or the outer loop would never advance. A height of 1000 with lines
  // of 48 gives 20.
  const int linesPerPage = std::max(1, pageHeight / lineHeight);
  auto aborted = [&] { return printer.printerState() == QPrinter::Aborted; };

  int pages = 1;
  qsizetype index = 0;
  while (index < lines.size() && !aborted()) {
    for (int onPage = 0; onPage < linesPerPage && index < lines.size() && !aborted(); ++onPage, ++index) {
      painter.drawText(0, onPage * lineHeight + metrics.ascent(), lines[index]);
      // Lets the user abort the job between lines.
      QCoreApplication::processEvents();
    }
    // Text that exactly fills its last page adds no blank one: 40 lines at 20 a page make 2 pages.
    if (index < lines.size() && !aborted()) {
      printer.newPage();
      ++pages;
    }
  }
  painter.end();
  return pages;
}

}  // namespace plat::qt
