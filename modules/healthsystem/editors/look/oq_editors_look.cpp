// Opens the health-system core's forms on a projection of a shipped model country and saves a picture of
// each, to look at them:
//   oq_editors_look OUT_FOLDER
// The projection (2020-2040: demography, intervention list, health-system core) gets a few active
// interventions and three regions with their shares, so that every sheet shows rows.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <iostream>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: oq_editors_look OUT_FOLDER\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "oq_editors_look");
  if (!session.OpenModelCountry(2001, 2020, 2040, {GB_ModInterventionList, GB_ModHealthSystemCore})) return 1;
  if (!OQDataExists(1)) {
    std::cerr << "the projection has no health-system core\n";
    return 1;
  }
  QMCalcDriver(true, 1);
  for (int s = 1; s <= 12; ++s) SetIVActive(1, s, true);
  SetOQNumRegions(1, 3);
  const char* names[] = {"Northern Highlands", "Central", "Coastal South"};
  const double shares[] = {45, 35, 20};
  for (int r = 1; r <= 3; ++r) {
    SetOQRegionID(1, r, static_cast<uint8_t>(r));
    SetOQRegionName(1, r, names[r - 1]);
    SetOQRegionPopPerc(1, r, 1, shares[r - 1]);
    SetOQRegionPopPerc(1, r, 2, shares[r - 1]);
    SetOQNumDistricts(1, r, 4 + 3 * r);
  }
  SetOQAnalysisByCountry(1, false);
  {
    TOQEdCnForm editor(nullptr, 1);
    session.Save(editor, "configuration");
    editor.UseDefStaffTypesCheckBox->setChecked(false);
    session.Save(editor, "configuration_user_staff");
    editor.hide();
  }
  {
    TOQEdIntervAreaSelectForm form(nullptr, 1);
    session.Save(form, "interventions");
  }
  {
    TOQEdRegSelForm form(nullptr, 1);
    session.Save(form, "region_selection");
  }
  {
    TOQEdRegDistrForm form(nullptr, 1);
    session.Save(form, "regional_population");
    form.Pages->SetCurrent(1);
    session.Save(form, "districts");
  }
  {
    TOQEdCnModel model(1);
    GB_TListBoxModel list = model.MakeListModel(TOQEdCnModel::lkStaff);
    plat::qt::TGBListBoxForm form(nullptr, list);
    session.Save(form, "list_staff");
    plat::qt::TGBEdSubjEditForm subject;
    subject.SetEditSubjectType(list.SubjectLabel());
    subject.SetEditSubjectText("Anaesthetist");
    session.Save(subject, "subject");
  }
  {
    TOQPAEdForm hub(nullptr, 1);
    session.Save(hub, "program_areas");
  }
  {
    // A whole-country analysis: its one region, added in the region list, holds all of the population.
    for (int r = 1; r <= 3; ++r) ClearOQRegionRec(1, r);
    SetOQNumRegions(1, 0);
    SetOQAnalysisByCountry(1, true);
    TOQEdCnModel model(1);
    GB_TListBoxModel list = model.MakeListModel(TOQEdCnModel::lkRegions);
    list.Add("Kenya");
    std::vector<GB_TListItemRecord> recs;
    list.GetListItemRecsArray(recs);
    model.ApplyList(TOQEdCnModel::lkRegions, recs);
    TOQEdRegDistrForm form(nullptr, 1);
    session.Save(form, "regional_population_one_region");
  }
  return 0;
}
