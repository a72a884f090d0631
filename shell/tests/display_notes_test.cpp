// The note a display page says under its values, in the real main window offscreen: a projection whose
// epidemic starts in its first year, so that every AIDS-impact display explains it in a long note. On a
// 1600 x 1000 screen the note wraps and the window keeps its width, Configure and Close in sight; File >
// Print prints the note with the table and with the chart, once and wrapped. In Arabic a note that begins
// with the projection's name runs right to left all the same. With child survival on, the infant mortality's
// note says what moves the rates, with HIV and without.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>

#include "grid/grid_services.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/demography/displays/qm_cn_form.h"
#include "modules/demography/displays/qm_disp_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/familyplanning/displays/vk_cn_form.h"
#include "modules/familyplanning/displays/vk_disp_form.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "modules/demography/engine/qm_links.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"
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

// Arabic: a PMTCT page whose programme area has no births says so in a note that begins with the
// projection's title, in Latin letters. The note runs right to left from the right edge, as the same words
// led by a right-to-left mark (which a label lays out right to left by itself) do.
TEST_F(DisplayNotesTest, InArabicANoteThatBeginsWithTheProjectionsTitleRunsRightToLeft) {
  const std::string pjn =
      MakeCalculatedProjection("Nigeria", 566, {GB_ModAIDSImpact, GB_ModPMTCT}, 2020, 2050, [] {
        SetQMPrevIncID(1, 1);
        for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, t < 10 ? 0.2 * t : 1.5);
      });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1600, 1000);
  form.show();
  ASSERT_TRUE(shelltest::SwitchLanguage(form, 3));
  form.Commands().OpenProjection(pjn);
  QAction* item = nullptr;  // infant infections, in the PMTCT Display menu itself
  for (QAction* a : form.Menu(M::MTDisplay)->actions())
    if (!a->menu() && a->data().toInt() == 19) item = a;
  ASSERT_NE(item, nullptr);
  WhenModalOf<TMTCNForm>([](TMTCNForm& f) { f.OkBtn->click(); });
  item->trigger();
  QCoreApplication::processEvents();
  QWidget* page = form.Pager()->currentWidget();
  ASSERT_NE(page, nullptr);
  QLabel* note = nullptr;
  const QString title = QString::fromStdString(GetGBPrjName(1) + ": ");
  for (QLabel* l : page->findChildren<QLabel*>())
    if (l->isVisible() && l->text().startsWith(title)) note = l;
  ASSERT_NE(note, nullptr) << "no note begins with " << title.toStdString();
  ASSERT_NE(note->text().indexOf(QString::fromStdString(GetStr(5090))), -1);
  QLabel led(QChar(0x200F) + note->text());
  led.setWordWrap(true);
  led.setFont(note->font());
  // On the page's white panel.
  QPalette white = note->palette();
  white.setColor(QPalette::Window, page->palette().color(QPalette::Window));
  led.setPalette(white);
  led.setAutoFillBackground(true);
  led.setAlignment(note->alignment());
  led.setContentsMargins(note->contentsMargins());
  led.setLayoutDirection(note->layoutDirection());
  led.setFixedSize(note->size());
  const auto picture = [](QLabel& l) { return l.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  EXPECT_EQ(picture(*note), picture(led));
  shelltest::SwitchLanguage(form, 1);
}

// With child survival on and its coverage never changed, Demography > Infant mortality rate as a table:
// from the coverage base year on each year shows child survival's rate plus, with HIV, the year's AIDS
// deaths at age 0 per 1,000 births, both read here from the projection; the note says the rates carry
// those deaths. Without HIV each year shows child survival's rate and the note says the rates change only
// with the coverage.
TEST_F(DisplayNotesTest, WithChildSurvivalTheInfantMortalitysNoteSaysWhatMovesIt) {
  for (const bool hiv : {true, false}) {
    SCOPED_TRACE(hiv ? "with HIV" : "without HIV");
    const std::string pjn = MakeCalculatedProjection(
        hiv ? "WithHIV" : "WithoutHIV", 2001, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2020, 2040, [hiv] {
          if (!hiv) return;
          SetQMPrevIncID(1, 1);
          for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMIncidenceInput(1, t, 1.0);
        });
    TMainForm form;
    ASSERT_TRUE(form.StartedUp());
    form.resize(1600, 1000);
    form.show();
    form.Commands().OpenProjection(pjn);
    {
      ModalAnswer<TQmCNForm> answer([](TQmCNForm& f) {
        for (QAbstractButton* b : f.ChartTypeGroup()->buttons())
          if (b->text() == QString::fromStdString(GetStr(1524))) b->click();  // the table
        return true;
      });
      QAction* item = DisplayItem(form.Menu(M::QmDisplay), 14);
      ASSERT_NE(item, nullptr);
      item->trigger();
      EXPECT_EQ(answer.configured, 1);
      EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    }
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<TQmDispForm*>(form.Pager()->currentWidget());
    ASSERT_NE(page, nullptr);
    const GridData& table = page->TableView()->Data();
    const int base = QMGetCSCovBYIndex(1);
    int compared = 0;
    for (int r = 1; r < table.RowCount(); ++r) {
      const int y = std::stoi(table.Cell(r, 0)) - 2019;
      if (y < base) continue;
      const double aids = GetQMAidsDeathsByAge(1, y, 0, 1) + GetQMAidsDeathsByAge(1, y, 0, 2);
      const double expected = QMGetCSMR(1, 2, y) + aids / GetQMBirths(1, y, 0, 0) * 1000;
      EXPECT_NEAR(std::stod(table.Cell(r, 1)), expected, 0.0015) << table.Cell(r, 0);
      if (hiv && y > 2) {  // the epidemic's first deaths come in its third year
        EXPECT_GT(aids, 0) << table.Cell(r, 0);
      }
      ++compared;
    }
    EXPECT_GT(compared, 10);
    const std::string note = page->Display().Note();
    EXPECT_EQ(note.find(GetStr(5407)) != std::string::npos, hiv) << note;
    EXPECT_EQ(note.find(GetStr(5406)) != std::string::npos, !hiv) << note;
    form.MenuAction(M::ClosePrj)->trigger();
  }
}

}  // namespace
