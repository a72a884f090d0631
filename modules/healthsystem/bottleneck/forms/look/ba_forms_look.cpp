// Opens bottleneck analysis's forms and its displays on a projection of a shipped model country (with
// child survival) and saves a picture of each, to look at them:
//   ba_forms_look OUT_FOLDER [--show]
// (--show: only the editor, shown for a person to use.)
// The projection (2020-2040) gets every intervention of the coverage lists, its shares at the first level it
// uses, reductions on every channel and a second projection, so that the displays compare two.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <iostream>
#include <string>

#include "framework/settings.h"
#include "modules/demography/editors/look/editor_look.h"
#include "modules/healthsystem/bottleneck/ba_calc.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"

namespace {

void Prepare(int p, double reduction) {
  SetOQEnteredOXAConfig(p, true);
  for (int i = 1; i <= BA_NumInterventions; ++i) {
    // Every intervention of the coverage lists, the rows without a coverage of their own among them.
    TIVRecord rec;
    GetIVRec(p, i, rec);
    if (rec.ListSet.Contains(IV_ListCoverage)) SetIVActive(p, i, true);
    SetBABaseCoverage(p, i, 20 + i % 60);
    for (int L = 1; L <= BA_NumLevels; ++L)
      if (IVUsesDelivChanLevel(p, i, L)) {
        SetBADelivChanLevCoverage(p, i, L, 100);
        break;
      }
  }
  for (int c = 1; c <= BA_NumChannels; ++c) {
    for (int k = 1; k <= BA_NumIndicators; ++k) {
      SetBATracerBaseCoverage(p, c, k, 70 - 6 * k);
      for (int l = 1; l <= 2; ++l) SetBABottReduction(p, c, k, l, reduction);
      SetBAPlausCauseBott(p, c, k, 1, "Stock-outs at the end of the quarter");
      SetBAStrategyOvercomeBott(p, c, k, 1, "Monthly requisitions");
    }
    BACalcStoredChannel(p, c);
  }
  SetBAAnalysisCompleted(p, true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: ba_forms_look OUT_FOLDER\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "ba_forms_look");
  const std::initializer_list<int> modules = {GB_ModInterventionList, GB_ModHealthSystemCore,
                                              GB_ModChildSurvival, GB_ModBottleneck};
  if (!session.OpenModelCountry(2001, 2020, 2040, modules) || !BADataExists(1)) {
    std::cerr << "the projection has no bottleneck analysis\n";
    return 1;
  }
  Prepare(1, 10);
  if (argc > 2 && std::string(argv[2]) == "--show") {
    // The editor on its level-share page, one intervention's shares missing, for a person (or xdotool)
    // to try leaving the page.
    for (int i = 1; i <= BA_NumInterventions; ++i)
      if (GetIVActive(1, i) && IVUsesDelivChanLevel(1, i, 1) && IVUsesDelivChanLevel(1, i, 2)) {
        for (int L = 1; L <= BA_NumLevels; ++L) SetBADelivChanLevCoverage(1, i, L, 0);
        break;
      }
    SetBAInputAreaLeftOffOn(1, 2);
    TBAEdBottAnalForm editor(nullptr, 1);
    editor.exec();
    return 0;
  }
  {
    TBAEdBottAnalForm editor(nullptr, 1);
    for (int page = 0; page < 3; ++page) {
      editor.BAPageControl->SetCurrent(page);
      editor.LayOutPages();
      session.Save(editor, "editor_page" + std::to_string(page));
    }
    editor.BAPageControl->RequestPage(2);
    // Every channel's notes, scrolled to its last indicators (effective coverage).
    for (int tab = 0; tab < BA_NumLevels; ++tab) {
      editor.DelivChanLevelTabSet->setCurrentIndex(tab);
      for (int item = 0; item < editor.DelivChanComboBox->count(); ++item) {
        editor.DelivChanComboBox->setCurrentIndex(item);
        const std::string name = "editor_channel" + std::to_string(editor.Model().DelivChan());
        session.Save(editor, name);
        editor.NationalTargSheet->scrollToBottom();
        session.Save(editor, name + "_end");
        editor.NationalTargSheet->scrollToTop();
      }
    }
    editor.DelivChanLevelTabSet->setCurrentIndex(0);
    editor.DelivChanComboBox->setCurrentIndex(1);
    editor.DispGraphCheckBox->setChecked(true);
    session.Save(editor, "editor_page2_chart");
    editor.NationalTargRadGrp->button(1)->click();
    editor.BAPageControl->RequestPage(0);
    editor.BAPageControl->RequestPage(2);
    session.Save(editor, "editor_page2_national");
    const auto request = editor.Model().StrategyRequest(2, 4);
    if (request) {
      TBAEdBottStratForm strategy(&editor, 1, 2, request->k, request->l, 7,
                                  "Monthly requisitions\r\nand audits");
      session.Save(strategy, "strategy");
    }
    TBAEdTracerIntSelForm tracer(&editor, 1, GetBATracerIntID(1, 2, 2), 2);
    session.Save(tracer, "tracer");
  }
  SetBANatTargetDataAvail(1, false);
  // A second projection so that the displays compare two.
  if (session.OpenModelCountry(2002, 2020, 2040, modules) && BADataExists(2)) Prepare(2, 20);
  BACalcDriver(true);
  {
    auto* config = new TBACnForm(2);
    session.Save(*config, "configuration");
    TBADispFm chart(config);
    chart.resize(1100, 700);
    session.Save(chart, "display_chart");
  }
  {
    BA_TChartOptRec opt;
    GetBAChartOpt(opt);
    opt.chartType = BA_ChartTable;
    SetBAChartOpt(opt);
    TBADispFm table(new TBACnForm(2));
    table.resize(1100, 700);
    session.Save(table, "display_table");
    TBADispFm coverage(new TBACnForm(BA_TotalFrontiersID));
    coverage.resize(1100, 700);
    session.Save(coverage, "display_coverage");
  }
  return 0;
}
