// The memo printout pages its lines by the font height: printed to a PDF file offscreen.

#include "ui/print_memo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPrinter>

#include "testsupport/test_env.h"
#include "ui/tests/test_application.h"

namespace {

TEST(PrintMemo, LinesRunOntoAsManyPagesAsTheirHeightNeeds) {
  TestApplication();

  testsupport::TempDir dir;
  auto print = [&](int count) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.Str() + "out.pdf"));
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << QString("line %1").arg(i);
    QFont font("Monospace", 10);
    // The number of lines one page holds, as the printout reckons it.
    const QFontMetrics metrics(QFont(font, &printer), &printer);
    const int perPage =
        printer.pageLayout().paintRectPixels(printer.resolution()).height() / metrics.height();
    return std::make_pair(plat::qt::PrintMemoLines(lines, font, "Memo", printer), perPage);
  };
  EXPECT_EQ(print(0).first, 0);
  EXPECT_EQ(print(1).first, 1);
  const int perPage = print(1).second;
  ASSERT_GT(perPage, 10);
  EXPECT_EQ(print(perPage).first, 1);
  EXPECT_EQ(print(perPage + 1).first, 2);
  EXPECT_EQ(print(2 * perPage + 1).first, 3);
}

}  // namespace
