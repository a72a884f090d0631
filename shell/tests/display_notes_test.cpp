// The note a display page says under its values, in the real main window offscreen: a projection whose
// epidemic starts in its first year, so that every AIDS-impact display explains it in a long note. On a
// 1600 x 1000 screen the note wraps and the window keeps its width, Configure and Close in sight; File >
// Print prints the note with the table and with the chart, once and wrapped.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>

#include "grid/grid_services.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;

constexpr int kFirstLineARTDrugs = 143;  // Display > AIDS impact > Costs of care
constexpr int kLivesSavedByPostAbortionCare = 226;
constexpr int kHIVVaccineCostTable = 22;

// Stands in for the chart's view while it prints: keeps the notes the chart would print under it.
class PrintingView : public GB_IChartView {
public:
  explicit PrintingView(GB_TChartControl& control) : control_(control) {}
  void Redraw() override {}
  void PlacementChanged() override {}
  void PrintDialog() override { printed.push_back(control_.PrintNotes()); }
  void CopyPicture(int, int) override {}
  int ShowValueDialog(const TChartValueDlg&) override { return 0; }
  std::vector<std::vector<std::string>> printed;

private:
  GB_TChartControl& control_;
};

class DisplayNotesTest : public DisplayShellTest {
protected:
  // AIDS impact on a projection whose HIV comes by incidence from its first year: nobody lives with HIV in
  // that year, which every HIV display explains at length.
  std::string MakeEpidemicFromTheFirstYear() {
    return MakeCalculatedProjection("Nigeria", 566, {GB_ModAIDSImpact}, 2020, 2050, [] {
      SetQMPrevIncID(1, 1);
      for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
    });
  }

  // The page that Display menu `menu`'s item `id` opens, its configuration dialog (of type Config) accepted
  // after `configure`; null when the item or the page is not there.
  template <typename Config, typename Page>
  static Page* OpenPage(TMainForm& form, M menu, int id, std::function<bool(Config&)> configure = {}) {
    ModalAnswer<Config> answer(std::move(configure));
    QAction* item = DisplayItem(form.Menu(menu), id);
    if (!item) return nullptr;
    item->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    QCoreApplication::processEvents();
    return dynamic_cast<Page*>(form.Pager()->currentWidget());
  }

  // Opens First-line ART drugs with chart type `chartType` (position in the dialog's list) and answers
  // its page.
  static TZrDispFm* OpenFirstLineARTDrugs(TMainForm& form, int chartType) {
    ModalAnswer<TZrCNForm> answer([chartType](TZrCNForm& f) {
      f.ChartTypeGroup()->button(chartType)->click();
      return true;
    });
    QAction* item = DisplayItem(form.Menu(M::ZRDisplay), kFirstLineARTDrugs);
    if (!item) return nullptr;
    item->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    QCoreApplication::processEvents();
    return dynamic_cast<TZrDispFm*>(form.Pager()->currentWidget());
  }
};

TEST_F(DisplayNotesTest, ALongNoteWrapsAndTheWindowKeepsItsWidth) {
  const std::string pjn = MakeEpidemicFromTheFirstYear();
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1600, 1000);
  form.show();
  form.Commands().OpenProjection(pjn);
  TZrDispFm* page = OpenFirstLineARTDrugs(form, 0);
  ASSERT_NE(page, nullptr);
  QLabel* note = page->DesLab();
  ASSERT_NE(note->text().indexOf(QString::fromStdString(GetStr(5089))), -1);

  EXPECT_EQ(form.width(), 1600);
  EXPECT_LE(page->width(), 1600);
  EXPECT_GE(note->height(), 2 * note->fontMetrics().height());  // more than one line
  for (QWidget* button :
       {static_cast<QWidget*>(page->ConfigBtn()), static_cast<QWidget*>(page->CloseBtn())}) {
    const QRect inWindow(button->mapTo(&form, QPoint(0, 0)), button->size());
    EXPECT_TRUE(form.rect().contains(inWindow)) << button->metaObject()->className();
  }
}

TEST_F(DisplayNotesTest, TheNoteIsPrintedWithTheTableAndWithTheChart) {
  const std::string pjn = MakeEpidemicFromTheFirstYear();
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1600, 1000);
  form.show();
  form.Commands().OpenProjection(pjn);
  TZrDispFm* table = OpenFirstLineARTDrugs(form, 5);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->TabSheet()->isVisible());
  // The note begins with the inputs not entered that make the cost 0, then explains the epidemic.
  const std::string note = table->DesLab()->text().toStdString();
  ASSERT_EQ(note.rfind(GetStr(5201), 0), 0u) << note;
  ASSERT_NE(note.find(GetStr(5089)), std::string::npos) << note;
  const std::string start = note.substr(0, 40);
  GB_TRecordingGridPrinter printer;
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  form.MenuAction(M::Print)->trigger();
  SetGBGridPrinter(previous);
  ASSERT_EQ(printer.printed.size(), 1u);
  bool found = false;
  for (const auto& row : printer.printed[0].Cells)
    for (const std::string& cell : row) found = found || cell.find(start) != std::string::npos;
  EXPECT_TRUE(found) << "the note under the table is not on the printout";

  TZrDispFm* chart = OpenFirstLineARTDrugs(form, 0);
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(chart->Chartw()->isVisible());
  GB_TChartControl& control = chart->Chartw()->Control();
  PrintingView view(control);
  GB_IChartView* shown = control.View;
  control.View = &view;
  form.MenuAction(M::Print)->trigger();
  control.View = shown;
  ASSERT_EQ(view.printed.size(), 1u);
  ASSERT_EQ(view.printed[0].size(), 1u);
  EXPECT_NE(view.printed[0][0].find(GetStr(5089)), std::string::npos);
}

// The note of a page's printout: the lines printed under the table in its text column, from the first
// that is not blank to the blank line that ends the note, joined as one text; how many printed cells hold
// `start`; and the longest line printed under the table.
struct TPrintedNote {
  std::string Text;
  int Holding = 0;
  size_t Longest = 0;
};
TPrintedNote PrintedNote(const GB_TRecordingGridPrinter::Printed& printed, int tableRows,
                         const std::string& start) {
  TPrintedNote note;
  const auto& cells = printed.Cells;
  for (const auto& row : cells)
    for (const std::string& cell : row) note.Holding += cell.find(start) != std::string::npos;
  bool ended = false;
  for (size_t r = 4 + static_cast<size_t>(tableRows); r < cells.size(); ++r) {
    const std::string& line = cells[r].size() > 1 ? cells[r][1] : cells[r][0];
    note.Longest = std::max(note.Longest, line.size());
    if (line == " " || line.empty())
      ended = !note.Text.empty();
    else if (!ended)
      note.Text += (note.Text.empty() ? "" : " ") + line;
  }
  return note;
}

// A page prints what it shows: its note once under the table, wrapped as a printed line is (no line widens
// the table's columns beyond the paper), and the lines of its projections after it without the note again.
// The lives saved by post-abortion care, which are not calculated, are left empty in the table, and so in
// its Copy all and its printout; the HIV vaccine's cost table names the inputs it needs.
TEST_F(DisplayNotesTest, APageNoteIsPrintedOnceAndWrappedAndWhatIsNotCalculatedStaysEmpty) {
  const auto window =
      OpenWindow(MakeCalculatedProjection("ModelA", 2001, {GB_ModFamilyPlanning, GB_ModHIVVaccine}));
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);

  // Family planning > Lives saved by post-abortion care, as a table.
  auto* lives =
      OpenPage<TVkcnform, TVkDispform>(form, M::VKDisplay, kLivesSavedByPostAbortionCare, [](TVkcnform& f) {
        f.CtypeRadioGroup()->button(5)->click();
        return true;
      });
  ASSERT_NE(lives, nullptr);
  ASSERT_TRUE(lives->TabSheet()->isVisible());
  const GridData& grid = lives->TabSheet()->Data();
  ASSERT_EQ(lives->DesLab()->text().toStdString(), GetStr(5203));
  ASSERT_EQ(grid.RowCount(), 32);
  for (int r = 1; r < grid.RowCount(); ++r) {
    EXPECT_EQ(grid.Cell(r, 0), std::to_string(2019 + r));
    EXPECT_EQ(grid.DisplayText(r, 1), "") << r;
  }
  // Copy all: the page's caption, then its rows as the page shows them.
  form.MenuAction(M::CopyAllEdit)->trigger();
  const QStringList copied = QApplication::clipboard()->text().split('\n');
  ASSERT_GE(copied.size(), grid.RowCount() + 1);
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList shown;
    for (int c = 0; c < grid.ColCount(); ++c) shown << QString::fromStdString(grid.DisplayText(r, c));
    EXPECT_EQ(copied[r + 1], shown.join('\t')) << r;
  }

  const auto print = [&](int tableRows, const std::string& note) {
    GB_TRecordingGridPrinter printer;
    GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
    form.MenuAction(M::Print)->trigger();
    SetGBGridPrinter(previous);
    EXPECT_EQ(printer.printed.size(), 1u);
    if (printer.printed.empty()) return;
    const TPrintedNote printed = PrintedNote(printer.printed[0], tableRows, note.substr(0, 40));
    EXPECT_EQ(printed.Holding, 1);
    EXPECT_EQ(printed.Text, note);
    EXPECT_LE(printed.Longest, GB_PrintNoteWidth);
  };
  print(grid.RowCount(), GetStr(5203));

  // HIV vaccine > Total cost of the programme: nothing of what it counts is entered.
  auto* costs = OpenPage<THVCNForm, THVDispFm>(form, M::HVDisplay, kHIVVaccineCostTable);
  ASSERT_NE(costs, nullptr);
  const std::string note = costs->DesLab()->text().toStdString();
  ASSERT_EQ(note.rfind(GetStr(5393), 0), 0u) << note;
  ASSERT_GT(note.size(), GB_PrintNoteWidth);
  print(costs->TabSheet()->Data().RowCount(), note);
}

}  // namespace
