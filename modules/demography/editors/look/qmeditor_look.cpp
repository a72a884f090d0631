// Opens the demography's editors on a projection of a shipped model country and saves a picture of every
// page and dialog, to look at them:
//   qmeditor_look OUT_FOLDER [country code] [urban: 1 | 0] [single ages: 1 | 0]
// The projection (2020-2050) is built from the program folder's country tables; settings and projection
// files go to a temporary folder unless HALVORIN_SETTINGS_DIR / HALVORIN_DOCUMENTS_DIR are set.

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/editors/qm_asfr_forms.h"
#include "modules/demography/editors/qm_ed_dem_form.h"
#include "modules/demography/editors/qm_ed_prm_form.h"
#include "modules/demography/editors/qm_edit_form.h"
#include "modules/demography/editors/qm_sel_forms.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_edit_dem.h"
#include "modules/demography/sheets/qm_edit_params.h"
#include "ui/data_source_form.h"
#include "ui/page_control.h"

// Returns 2 when the folder argument is missing, 1 when the projection cannot be built and 0
// otherwise. The dialogs are shown and grabbed without exec(), so the program runs to its end
// without waiting for a user.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: qmeditor_look OUT_FOLDER [country code] [urban 1|0]\n";
    return 2;
  }
  // Declared after the application, so it is destroyed before it: projections and modules are
  // closed while Qt is still running.
  editorlook::TLookSession session(argv[1], "qmeditor_look");
  if (!session.OpenModelCountry(argc > 2 ? std::atoi(argv[2]) : 2001, 2020, 2050)) return 1;
  if (argc > 3 && std::atoi(argv[3]) != 0) {
    SetQMUseUrban(1, true);
    SetQMUrbanMethod(1, "Percent");
    // Rises by half a point a year: 35.5 at t = 1 and 50.5 at t = 31.
    for (int t = 1; t <= GetQMFinalIndex(1); ++t) SetQMUrbanPercent(1, t, 35 + 0.5 * t);
  }

  if (argc > 4 && std::atoi(argv[4]) != 0) {
    // Single ages spread evenly over each five-year group, for the look of the single-age sheet.
    SetQMUseFYrSingleAges(1, true);
    // The group comes from an integer division: ages 0 to 4 fall in group 1, age 7 in group 2 (7 /
    // 5 + 1) and age 80 in group 17. Each age gets a fifth of its group's number.
    for (int s = 1; s <= 2; ++s)
      for (int a = 0; a <= 80; ++a)
        SetQMBigPop(1, 1, 0, s, a, GetQMPop(1, 1, 0, s, std::min(17, a / 5 + 1)) / 5);
  }
  {
    TQMEditForm launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
  }
  {
    TQmEdPrmModel model(1);
    TQmEdPrmForm form(model);
    session.Save(form, "parameters");
  }
  {
    TQmEdDemModel model(1);
    TQmEdDemForm form(model);
    form.show();
    for (int page = 0; page < TQmEdDemModel::PageCount; ++page) {
      // Hidden pages are skipped and the picture keeps the page's own index, so the file numbers
      // can have gaps.
      if (!form.PageControl1->IsPageVisible(page)) continue;
      form.PageControl1->SetCurrent(page);
      session.Save(form, "page" + std::to_string(page));
    }
    form.PageControl1->SetCurrent(TQmEdDemModel::pgASFR);
    for (int choice : {0, 2}) {
      // The model is driven directly and not through the form's buttons. Leaving the page and
      // coming back makes the form show the new choice before the picture is taken.
      model.ASFRSelClick(choice);
      model.ShowModelCBR();
      form.PageControl1->SetCurrent(TQmEdDemModel::pgFirstYear);
      form.PageControl1->SetCurrent(TQmEdDemModel::pgASFR);
      session.Save(form, "page2_choice" + std::to_string(choice));
    }
    form.PageControl1->SetCurrent(TQmEdDemModel::pgMigration);
    for (int view : {1, 2}) {
      // The same detour over another page as for the fertility choices, so that the picture shows
      // the view just chosen.
      model.MigrationViewClick(view);
      form.PageControl1->SetCurrent(TQmEdDemModel::pgFirstYear);
      form.PageControl1->SetCurrent(TQmEdDemModel::pgMigration);
      session.Save(form, "page6_view" + std::to_string(view));
    }
    model.ASFRSelClick(1);
    TASFRTbFm selected(model.SelectedSources());
    {
      // A copy is changed to pick a model table, so the editor's own model keeps its choice for
      // the comparison pictures below.
      QM_TASFRViewSources s = model.SelectedSources();
      s.ModelTable = 1;
      TASFRTbFm table(s);
      session.Save(table, "asfr_table");
      TASFRchfm chart(s);
      session.Save(chart, "asfr_chart");
    }
    TASFRTbFm compare(model.CompareSources());
    session.Save(compare, "asfr_compare");
    TASFRchfm compareChart(model.CompareSources());
    session.Save(compareChart, "asfr_compare_chart");
    form.hide();
  }
  {
    TQMSelFertAdjForm fert;
    session.Save(fert, "pick_fertility");
    TqmSelBFdurForm bf;
    session.Save(bf, "pick_breastfeeding");
    TqmTfrRedForm tfr;
    session.Save(tfr, "tfr_reduction");
    plat::qt::TGBDataSourceFm notes;
    notes.setWindowTitle(QString::fromStdString(GetStr(251)));
    notes.SetLines({"Population: census of 2020", "Fertility: survey of 2018"});
    session.Save(notes, "source_notes");
  }
  return 0;
}
