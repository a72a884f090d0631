// The note a display page says under its values, in the real main window offscreen: a projection whose
// epidemic starts in its first year, so that every AIDS-impact display explains it in a long note. On a
// 1600 x 1000 screen the note wraps and the window keeps its width, Configure and Close in sight; File >
// Print prints the note with the table and with the chart.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

#include "grid/grid_services.h"
#include "modules/aidsimpact/displays/zr_cn_form.h"
#include "modules/aidsimpact/displays/zr_disp_form.h"
#include "modules/demography/engine/qm_accessors.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;

constexpr int kFirstLineARTDrugs = 143;  // Display > AIDS impact > Costs of care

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

}  // namespace
