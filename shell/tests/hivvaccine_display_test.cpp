// The path a planner takes to the HIV-vaccine displays, offscreen in the real main window on two calculated
// projections of a model country with the HIV vaccine, the second with a vaccine given from 2025: Display
// > HIV vaccine > Cumulative infections averted, the base and the vaccine projection chosen, the
// configuration accepted, and the docked page's chart read; then the summary table; closing the pages keeps
// the stored display choices.

#include <QButtonGroup>
#include <QRadioButton>

#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/displays/hv_ds_forms.h"
#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "shell/main_form.h"
#include "shell/prj_sel_form.h"
#include "shell/selection_list.h"
#include "shell/tests/display_test_support.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"

namespace {

using M = TMenuId;

// Answers the projection choices with the rows given, in turn, and the configuration dialog with OK after
// `configure`; anything else is noted and closed.
class HVModalAnswer {
public:
  HVModalAnswer(std::vector<int> rows, std::function<void(THVCNForm&)> configure = {})
      : rows_(std::move(rows)), configure_(std::move(configure)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* chooser = qobject_cast<TPrjSelForm*>(modal)) {
        captions.push_back(chooser->windowTitle().toStdString());
        if (next_ < rows_.size()) {
          chooser->Selsheet->SetActiveRow(rows_[next_++]);
          chooser->SelectBtn->click();
        } else {
          chooser->CancelBtn->click();
        }
      } else if (auto* form = qobject_cast<THVCNForm*>(modal)) {
        ++configured;
        if (configure_) configure_(*form);
        form->OkBtn()->click();
      } else {
        surprises.push_back(modal->metaObject()->className());
        modal->close();
      }
    });
    timer_.start(5);
  }
  int configured = 0;
  std::vector<std::string> captions;
  std::vector<std::string> surprises;

private:
  std::vector<int> rows_;
  size_t next_ = 0;
  std::function<void(THVCNForm&)> configure_;
  QTimer timer_;
};

class HIVVaccineDisplayTest : public DisplayShellTest {};

TEST_F(HIVVaccineDisplayTest, APlannerComparesTheVaccineWithItsBaseThenReadsTheSummary) {
  const std::string base = MakeCalculatedProjection("BaseA", 2001, {GB_ModHIVVaccine}, 2020, 2050,
                                                    [] { hvtest::FillTypicalInputs(1); });
  const std::string vaccine = MakeCalculatedProjection("VaccB", 2001, {GB_ModHIVVaccine}, 2020, 2050, [] {
    hvtest::FillTypicalInputs(1);
    THVData& d = HVData(1);
    for (int y = 6; y <= d.FinalIndex; ++y)
      for (int k = 0; k <= 17; ++k) d.VacCoverage(k, y) = 60;
  });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(base);
  form.Commands().OpenProjection(vaccine);
  ASSERT_EQ(GetGBFinalProj(), 2);
  ASSERT_EQ(HVCountProjections(), 2);
  ASSERT_TRUE(form.MenuAction(M::HVDisplay)->isEnabled());
  plat::qt::DisplayPager* pager = form.Pager();

  // Display > HIV vaccine: the nine sections; the averted infections in the seventh.
  QMenu* hv = form.Menu(M::HVDisplay);
  ASSERT_EQ(hv->actions().size(), 9);
  EXPECT_EQ(hv->actions()[6]->text().toStdString(), GetStr(910));
  QAction* averted = DisplayItem(hv, 16);
  ASSERT_NE(averted, nullptr);
  EXPECT_EQ(averted->text().toStdString(), GetStr(870));
  {
    HVModalAnswer answer({1, 2}, [](THVCNForm& f) { f.CtypeRadioGroup()->button(0)->click(); });
    averted->trigger();
    EXPECT_EQ(answer.captions, (std::vector<std::string>{GetStr(918), GetStr(919)}));
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 1);
  auto* page = dynamic_cast<THVDispFm*>(pager->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_EQ(pager->tabText(0).toStdString(), GetStr(870));
  // One series, the vaccine projection's, from its first year 2020 (after 2010) to 2050; infections are
  // averted once the vaccine is given.
  const ChartData& chart = page->StdChart().HChart.Data;
  ASSERT_EQ(chart.Subsets(), 1);
  EXPECT_EQ(chart.SubsetLabel(0), "VaccB");
  ASSERT_EQ(chart.Points(), 31);
  EXPECT_EQ(chart.PointLabel(0), "2020");
  EXPECT_EQ(chart.PointLabel(30), "2050");
  EXPECT_GT(HVData(2).CumInfectionsAverted[31], 0);
  EXPECT_GT(chart.Value(0, 30), chart.Value(0, 10));
  EXPECT_GT(chart.Value(0, 30), 0);

  // The summary table of both projections.
  const HV_TDisplayOptions before = [] {
    HV_TDisplayOptions o;
    GetHVDisplayOptions(o);
    return o;
  }();
  {
    HVModalAnswer answer({});
    DisplayItem(hv, 28)->trigger();
    EXPECT_EQ(answer.configured, 1);
    EXPECT_TRUE(answer.captions.empty());
    EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
  }
  ASSERT_EQ(pager->count(), 2);
  auto* summary = dynamic_cast<THVDispFm*>(pager->currentWidget());
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->TabSheet()->isVisible());
  EXPECT_EQ(pager->tabText(1).toStdString(), GetStr(924));
  const GridData& grid = summary->TabSheet()->Data();
  EXPECT_EQ(grid.Cell(0, 1), "2020");
  EXPECT_EQ(grid.Cell(0, 31), "2050");
  EXPECT_EQ(grid.Cell(1, 0), "BaseA title");
  int titles = 0;
  for (int r = 1; r < grid.RowCount(); ++r) titles += grid.Cell(r, 0) == "VaccB title" ? 1 : 0;
  EXPECT_EQ(titles, 1);
  HV_TDisplayOptions stored;
  GetHVDisplayOptions(stored);
  EXPECT_EQ(stored.ChartTypeItem, 0);
  EXPECT_EQ(stored.FinalYear, before.FinalYear);

  // Closing the pages keeps the stored choices.
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(pager->count(), 0);
  HV_TDisplayOptions after;
  GetHVDisplayOptions(after);
  EXPECT_EQ(after, stored);
  EXPECT_TRUE(form.close());
}

}  // namespace
