// The grid view driven offscreen over a real sheet: editing through the in-place editor, a refused value,
// the walking editor, header clicks, copy and paste through the desktop clipboard, the pop-up menu, and
// the sheet rendered to an image and printed to a PDF file.

#include "ui/grid_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "grid/adv_grid.h"
#include "ui/grid_painter.h"
#include "ui/qt_grid_services.h"
#include "ui/tests/grid_view_fixture.h"

namespace {

// Five age rows and a total row, two sexes; 0..1,000,000 with no decimals.
class PopulationSheet : public GB_TADVGrid {
public:
  void Setup() override {
    GB_TADVGrid::Setup();
    SetMaxCol(2);
    SetMaxRow(5);
    SetColText(1, "Male");
    SetColText(2, "Female");
    for (int r = 1; r <= 5; ++r) SetRowText(r, "Age group " + std::to_string(r));
    ConstructTotalRow();
    SetMinMaxLRDecValues(0, 1000000, 7, 0, 0, 0);
  }
  void SetSSData() override {
    for (int r = 1; r <= 5; ++r) {
      GBSetNumberRC(r, 1, 1000 * r);
      GBSetNumberRC(r, 2, 900 * r);
    }
  }
};

class GridViewTest : public GridViewFixture<PopulationSheet> {
protected:
  GridViewTest() : GridViewFixture("Population by age") {
    view.resize(400, 300);
    sheet.Create(view.Data(), 1, "Population", &form);
    view.show();
    QApplication::setActiveWindow(&view);
    view.setFocus();
    QApplication::processEvents();
  }

  double Value(int r, int c) { return sheet.GBReturnNumberRC(r, c); }
  QModelIndex Index(int r, int c) { return view.Model().index(r, c); }
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(view.OpenEditor()); }
  // Opens the editor on (r, c) and types text into it (replacing what it shows).
  void Type(int r, int c, const QString& text) {
    view.setCurrentIndex(Index(r, c));
    view.edit(Index(r, c));
    ASSERT_NE(Editor(), nullptr);
    Editor()->selectAll();
    QTest::keyClicks(Editor(), text);
  }
};

TEST_F(GridViewTest, EditingStoresTheNumberAndRecalculatesTheTotal) {
  EXPECT_EQ(view.Model().data(Index(2, 1), Qt::DisplayRole).toString(), "2,000");
  Type(2, 1, "12,345");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(view.OpenEditor(), nullptr);
  EXPECT_EQ(Value(2, 1), 12345);
  EXPECT_EQ(Value(6, 1), 1000 + 12345 + 3000 + 4000 + 5000);
  EXPECT_FALSE(view.Model().flags(Index(6, 1)) & Qt::ItemIsEditable);  // the total row
}

TEST_F(GridViewTest, AnOutOfRangeValueIsRefusedAndTheEditorStaysOpen) {
  presenter.Expect(sheet.RangeMessage(3, 2), 100, false, "#4987");
  Type(3, 2, "2000000");
  EXPECT_EQ(Editor()->text(), "2000000");
  QTest::keyClick(Editor(), Qt::Key_Return);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), "2000000");
  EXPECT_EQ(Value(3, 2), 2700);
  // Down carries a corrected value on to the next row, in its editor.
  Editor()->setText("50");
  QTest::keyClick(Editor(), Qt::Key_Down);
  EXPECT_EQ(Value(3, 2), 50);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(view.currentIndex(), Index(4, 2));
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_EQ(view.OpenEditor(), nullptr);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

TEST_F(GridViewTest, ABlockCopiedAndPastedBackGivesTheSameNumbers) {
  view.setCurrentIndex(Index(1, 1));
  view.selectionModel()->select(QItemSelection(Index(1, 1), Index(2, 2)),
                                QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(view.Data().Selection(), (GB_TGridRect{1, 1, 2, 2}));
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1,000\t900\n2,000\t1,800\n");
  view.setCurrentIndex(Index(4, 1));
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Value(4, 1), 1000);
  EXPECT_EQ(Value(5, 2), 1800);
  EXPECT_EQ(Value(6, 1), 1000 + 2000 + 3000 + 1000 + 2000);
}

TEST_F(GridViewTest, ShiftHomeSelectsTheValuesToTheFirstColumnNotTheHeadings) {
  view.setCurrentIndex(Index(3, 2));
  QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(view.currentIndex(), Index(3, 1));
  EXPECT_EQ(view.Data().Selection(), (GB_TGridRect{1, 3, 2, 3}));
  EXPECT_TRUE(view.selectionModel()->isSelected(Index(3, 1)));
  EXPECT_TRUE(view.selectionModel()->isSelected(Index(3, 2)));
  // Ctrl+Home goes to the first value, not to the corner of the headings.
  QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(view.currentIndex(), Index(1, 1));
  QTest::keyClick(&view, Qt::Key_Up);
  EXPECT_EQ(view.currentIndex(), Index(1, 1));
}

TEST_F(GridViewTest, AClickOnAColumnHeaderSelectsTheColumn) {
  const QRect header = view.visualRect(Index(0, 2));
  QWidget* target = view.childAt(view.viewport()->mapTo(&view, header.center()));
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {},
                    target->mapFrom(&view, view.viewport()->mapTo(&view, header.center())));
  EXPECT_EQ(view.Data().Selection(), (GB_TGridRect{2, 1, 2, 6}));
  EXPECT_TRUE(view.selectionModel()->isSelected(Index(5, 2)));
  EXPECT_FALSE(view.selectionModel()->isSelected(Index(5, 1)));
}

TEST_F(GridViewTest, ThePopupMenuRunsTheSheetsCommands) {
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* copyAll = nullptr;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) shown += a->text() + (a->isEnabled() ? "" : "(off)") + " ";
      if (a->data().toInt() == GB_piCopyAll) copyAll = a;
    }
    ASSERT_NE(copyAll, nullptr);
    // Chosen as a person would: the menu closes, then the item runs.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyAll).center());
  });
  view.ShowPopupMenu(view.mapToGlobal(QPoint(20, 20)));
  EXPECT_EQ(shown, "#1419 #1417 #1418 #1794 #1795 #1401 #1439 #1440 #2327 #1442(off) ");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Population by age\t\t\n\tMale\tFemale\n"));
}

TEST_F(GridViewTest, AScrolledViewIsDestroyedSafely) {
  // Closing a form whose sheet the user scrolled away from the origin.
  for (bool horizontal : {true, false}) {
    GridData wide;
    wide.SetColCount(60);
    wide.SetRowCount(80);
    wide.SetFixedRows(1);
    wide.SetFixedCols(1);
    auto scrolled = std::make_unique<plat::qt::GridView>(wide);
    scrolled->resize(200, 150);
    scrolled->show();
    QApplication::processEvents();
    QScrollBar* bar = horizontal ? scrolled->horizontalScrollBar() : scrolled->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    scrolled.reset();  // crashed here once the panes were gone
  }
}

TEST_F(GridViewTest, TheFixedColumnStaysOverTheRowHeadingsInBothLayoutDirections) {
  // A right-to-left sheet has its row headings on the right: the pane that keeps them in place goes there.
  for (Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    view.setLayoutDirection(direction);
    QApplication::processEvents();
    const QRect heading = view.visualRect(Index(1, 0));
    const QPoint centre = view.viewport()->mapTo(&view, heading.center());
    const QTableView* pane = nullptr;
    for (const QTableView* t : view.findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
      if (t->isVisible() && t->height() == view.viewport()->height() && t->width() < view.viewport()->width())
        pane = t;
    ASSERT_NE(pane, nullptr) << direction;
    EXPECT_TRUE(pane->geometry().contains(centre)) << direction;
  }
}

TEST(GridTextFlagsTest, NumbersReadLeftToRightAndCellsMirrorInARightToLeftLayout) {
  using plat::qt::TextFlagsFor;
  struct Case {
    QString text;
    Qt::Alignment align;
    Qt::LayoutDirection direction;
    int horizontal;
    bool leftToRight;
  };
  const QString arabic = QString::fromUtf8("\u0627\u0644\u0645\u062C\u0645\u0648\u0639");  // "total"
  for (const Case& c : {Case{"-1,234.5", Qt::AlignRight, Qt::RightToLeft, Qt::AlignLeft, true},
                        Case{" 15-49 ", Qt::AlignLeft, Qt::RightToLeft, Qt::AlignRight, true},
                        Case{arabic, Qt::AlignLeft, Qt::RightToLeft, Qt::AlignRight, false},
                        Case{"-1,234.5", Qt::AlignRight, Qt::LeftToRight, Qt::AlignRight, true},
                        Case{"Total", Qt::AlignHCenter, Qt::RightToLeft, Qt::AlignHCenter, true}}) {
    const int flags = TextFlagsFor(c.text, c.align | Qt::AlignVCenter, c.direction);
    EXPECT_EQ(flags & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute, c.horizontal) << c.text.toStdString();
    EXPECT_TRUE(flags & Qt::AlignAbsolute) << c.text.toStdString();
    EXPECT_TRUE(flags & Qt::AlignVCenter) << c.text.toStdString();
    EXPECT_EQ((flags & Qt::TextForceLeftToRight) != 0, c.leftToRight) << c.text.toStdString();
  }
}

// An indented label keeps its indent on its own side only: the column was sized to the label plus the indent
// and one default margin, so an indent on both sides wrapped the widest indented label out of its row.
TEST(GridTextFlagsTest, AnIndentStandsOnTheSideTheTextIsAlignedTo) {
  struct Case {
    GB_THAlign h;
    int offset;
    Qt::LayoutDirection direction;
    int left, right;
  };
  const QRect cell(100, 10, 200, 20);
  for (const Case& c : {Case{GB_THAlign::Left, 30, Qt::LeftToRight, 30, 2},
                        Case{GB_THAlign::Left, 30, Qt::RightToLeft, 2, 30},
                        Case{GB_THAlign::Right, 30, Qt::LeftToRight, 2, 30},
                        Case{GB_THAlign::Center, 30, Qt::LeftToRight, 30, 30},
                        Case{GB_THAlign::Left, 2, Qt::LeftToRight, 2, 2},
                        Case{GB_THAlign::Right, 0, Qt::RightToLeft, 0, 0}}) {
    GB_TCellAlignment align;
    align.H = c.h;
    align.XOffset = c.offset;
    const QRect text = plat::qt::CellTextRect(cell, align, c.direction);
    EXPECT_EQ(text.left() - cell.left(), c.left) << c.offset << " " << static_cast<int>(c.h);
    EXPECT_EQ(cell.right() - text.right(), c.right) << c.offset << " " << static_cast<int>(c.h);
    EXPECT_EQ(text.top() - cell.top(), align.YOffset);
  }
}

// A name its cell cannot hold is cut at its end with an ellipsis: a wrapped one after the lines its row
// holds (drawn centred, a name of two lines in a row one line high showed its last word only: "VIH"), one
// on a single line where the cell ends. A number stays whole, and what fits is shown as it is.
TEST(CellShownTextTest, NamesTooLongAreCutAtTheirEnd) {
  TestApplication();
  plat::qt::InstallQtGridServices();
  GridData g;
  g.SetRowCount(4);
  g.SetColCount(2);
  const std::string name = "Prévention de la transmission mère-enfant du VIH";
  for (int r = 0; r <= 3; ++r) g.SetCell(r, 0, name);
  g.SetCellWrap(1, 0, 1, 0, true);
  g.SetCell(3, 1, "123456789012");
  const QFontMetrics m(QApplication::font());
  const int width = m.horizontalAdvance(QStringLiteral("Prévention de la")) + 4;
  const QRect oneLine(0, 0, width, m.lineSpacing() + 2);
  const auto cut = [&](const QString& shown) {
    return shown.startsWith(QStringLiteral("Prévention")) && !shown.contains(QLatin1Char('\n')) &&
           (shown.endsWith(QChar(0x2026)) || shown.endsWith(QStringLiteral("..."))) &&
           m.horizontalAdvance(shown) <= width;
  };
  EXPECT_TRUE(cut(plat::qt::CellShownText(g, 1, 0, oneLine, m)))
      << plat::qt::CellShownText(g, 1, 0, oneLine, m).toStdString();
  EXPECT_TRUE(cut(plat::qt::CellShownText(g, 2, 0, oneLine, m)))
      << plat::qt::CellShownText(g, 2, 0, oneLine, m).toStdString();
  // Room for every line: the whole name, broken at its blanks.
  const QString all = plat::qt::CellShownText(g, 1, 0, QRect(0, 0, width, 10 * m.lineSpacing()), m);
  EXPECT_GT(all.count(QLatin1Char('\n')), 0);
  EXPECT_EQ(QString(all).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString(), name);
  EXPECT_EQ(plat::qt::CellShownText(g, 3, 1, QRect(0, 0, 10, m.lineSpacing()), m).toStdString(),
            "123456789012");
  g.SetCell(2, 0, "VIH");
  EXPECT_EQ(plat::qt::CellShownText(g, 2, 0, oneLine, m).toStdString(), "VIH");
}

// A wrapped cell drawn in a larger font than the grid measured its lines in (a sheet's own font size) is
// broken again at its blanks: no line is wider than the cell, so none is cut off in the middle of a word
// ("supplie"). Where the lines do not all fit, the last ends with an ellipsis, and the cell's tooltip is
// its whole text.
TEST(CellShownTextTest, ALargerFontBreaksAtBlanksAndACutCellOffersItsWholeText) {
  TestApplication();
  plat::qt::InstallQtGridServices();
  GridData g;
  g.SetRowCount(1);
  g.SetColCount(1);
  const std::string note =
      "Share of facilities of the channel without a stock-out of the supplies for hand washing with soap";
  g.SetCell(0, 0, note);
  g.SetCellWrap(0, 0, 0, 0, true);
  QFont large = QApplication::font();
  large.setPointSizeF(large.pointSizeF() * 1.4);
  const QFontMetrics m(large);
  const int width =
      QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Share of facilities of"));
  const QString all = plat::qt::CellShownText(g, 0, 0, QRect(0, 0, width, 20 * m.lineSpacing()), m);
  for (const QString& line : all.split(QLatin1Char('\n')))
    EXPECT_LE(m.horizontalAdvance(line), width) << line.toStdString();
  EXPECT_EQ(QString(all).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString(), note);

  const QString three = plat::qt::CellShownText(g, 0, 0, QRect(0, 0, width, 3 * m.lineSpacing()), m);
  ASSERT_EQ(three.count(QLatin1Char('\n')), 2);
  EXPECT_TRUE(three.endsWith(QChar(0x2026)) || three.endsWith(QStringLiteral("..."))) << three.toStdString();
  for (const QString& line : three.split(QLatin1Char('\n'))) EXPECT_LE(m.horizontalAdvance(line), width);

  // The tooltip: the whole text where the cell shows less, nothing where it shows all of it.
  const QFont base = QApplication::font();
  const int lines =
      static_cast<int>(plat::qt::CellShownText(g, 0, 0, QRect(0, 0, 200, 1000), QFontMetrics(base))
                           .count(QLatin1Char('\n'))) +
      1;
  const QRect roomy(0, 0, 200 + 8, (lines + 1) * QFontMetrics(base).lineSpacing() + 8);
  EXPECT_TRUE(plat::qt::CellCutText(g, 0, 0, roomy, Qt::LeftToRight, base).isEmpty());
  EXPECT_EQ(plat::qt::CellCutText(g, 0, 0, QRect(0, 0, 200, QFontMetrics(base).lineSpacing()),
                                  Qt::LeftToRight, base)
                .toStdString(),
            note);
}

TEST_F(GridViewTest, ADisabledGridIsGreyed) {
  // The darkest pixel of the cells drawn (headings and values): their text.
  const auto darkest = [this] {
    const QImage image = view.grab().toImage();
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
    return least;
  };
  EXPECT_LT(darkest(), 100);
  view.setEnabled(false);
  EXPECT_GE(darkest(), qGray(view.palette().color(QPalette::Disabled, QPalette::Text).rgb()) - 40);
}

TEST_F(GridViewTest, TheSheetRendersToAnImageAndPrintsToPdf) {
  const QImage image = plat::qt::RenderGridImage(view.Data(), view.font());
  ASSERT_FALSE(image.isNull());
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100);  // text was drawn
  EXPECT_FALSE(view.grab().isNull());

  testsupport::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(dir.Str() + "sheet.pdf"));
  GB_TRecordingGridPrinter recorder;
  GB_IGridPrinter* previous = SetGBGridPrinter(&recorder);
  sheet.PrintSheet("Population by age", "&D, &T, Page &P");
  SetGBGridPrinter(previous);
  ASSERT_EQ(recorder.printed.size(), 1u);
  // The recorded job is printed again on the PDF printer from the sheet's copy.
  GridData copy;
  sheet.BuildCopyGrid(copy, 4);
  EXPECT_EQ(
      plat::qt::PrintGridPages({&copy, "Population", "Population by age", "&P", 4}, printer, view.font()), 1);
  EXPECT_GT(testsupport::ReadFileBytes(dir.Str() + "sheet.pdf").size(), 1000u);
}

// Keeps a copy of what each printout's grid holds and how wide its columns are.
class ColumnsPrinter : public GB_IGridPrinter {
public:
  bool PrintGrid(const GB_TGridPrintJob& job) override {
    std::vector<int> widths;
    for (int c = 0; c < job.Grid->ColCount(); ++c) widths.push_back(job.Grid->ColWidth(c));
    columns.push_back(widths);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const int width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const QFontMetrics metrics(QFont(plat::qt::GridBaseFont(), &printer), &printer);
    notes = plat::qt::PrintedNoteLines(job, metrics, width);
    widest = 0;
    for (const QString& l : notes) widest = std::max(widest, metrics.horizontalAdvance(l));
    pageWidth = width;
    return true;
  }
  std::vector<std::vector<int>> columns;
  QStringList notes;
  int widest = 0, pageWidth = 0;
};

// The lines a printout carries under a narrow table (a page's note, its description) do not widen the
// table's columns: they are printed under it across the page, each line within the page.
TEST_F(GridViewTest, LinesUnderANarrowTablePrintAcrossThePageAndLeaveItsColumns) {
  sheet.SetMaxCol(1);  // the labels and one column of numbers
  ColumnsPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  sheet.PrintSheet("Population by age", "&P");
  std::string line;
  for (int k = 0; k < 40; ++k) line += "coverage ";
  const std::vector<std::string> lines = {line, "Projection title = Model"};
  sheet.PrintSheet("Population by age", "&P", &lines);
  SetGBGridPrinter(previous);
  ASSERT_EQ(printer.columns.size(), 2u);
  EXPECT_EQ(printer.columns[1], printer.columns[0]);
  EXPECT_EQ(printer.notes.join(' ').simplified(), QString::fromStdString(line + lines[1]).simplified());
  EXPECT_GT(printer.notes.size(), 3);  // the blank line, the long line broken, the title
  EXPECT_LE(printer.widest, printer.pageWidth);
}

// A label that the screen shows whole in a column sized to it is printed whole too, although the printer's
// fonts do not widen exactly with the page's scale: the printed column makes room for it.
TEST_F(GridViewTest, ALabelShownWholeIsPrintedWhole) {
  const std::string label = "Development of training materials";
  sheet.SetRowText(2, label, 15, 0);
  sheet.AdjustColWidthsByDataFormat();
  const QFontMetrics screen(plat::qt::FontForLook(view.Data().CellLook(2, 0, 0), view.font()));
  ASSERT_EQ(plat::qt::CellShownText(view.Data(), 2, 0,
                                    plat::qt::CellTextRect(QRect(0, 0, view.Data().ColWidth(0), 20),
                                                           view.Data().CellAlignment(2, 0), Qt::LeftToRight),
                                    screen)
                .toStdString(),
            label);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const double s = printer.resolution() / 96.0;
  const std::vector<int> widths = plat::qt::PrintedColumnWidths(view.Data(), s, 1, view.font(), &printer);
  ASSERT_EQ(widths.size(), static_cast<size_t>(view.Data().ColCount()));
  // The label's font as the page paints it.
  const QFont printed = plat::qt::FontForLook(view.Data().CellLook(2, 0, 0), view.font());
  const QRect cell(0, 0, widths[0], static_cast<int>(20 * s));
  EXPECT_EQ(plat::qt::CellShownText(
                view.Data(), 2, 0,
                plat::qt::CellTextRect(cell, view.Data().CellAlignment(2, 0), Qt::LeftToRight, s),
                QFontMetrics(printed, &printer), s)
                .toStdString(),
            label);
  // The number columns keep their scaled width.
  EXPECT_EQ(widths[1], static_cast<int>(std::lround(view.Data().ColWidth(1) * s)));
}

}  // namespace
