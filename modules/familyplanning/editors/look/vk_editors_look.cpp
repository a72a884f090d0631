// Opens the family-planning editors on a projection of a shipped model country and saves a picture of every
// form, page and layout, to look at them:
//   vk_editors_look OUT_FOLDER [country code]
// The projection (2020-2050, demography and family planning) is built from the program folder's country
// tables; settings and projection files go to a temporary folder unless HALVORIN_SETTINGS_DIR /
// HALVORIN_DOCUMENTS_DIR are set. The inputs are then set by age group with needs distinguished and LAM
// offered, so that every tab and page shows.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <iostream>
#include <string>

#include "modules/demography/editors/look/editor_look.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/editors/vk_ed_goal_forms.h"
#include "modules/familyplanning/editors/vk_ed_vk_form.h"
#include "modules/familyplanning/editors/vk_edit_form.h"
#include "modules/familyplanning/editors/vk_tab_set.h"
#include "ui/page_control.h"

namespace {

void SaveMethodEditor(editorlook::TLookSession& session, const std::string& prefix) {
  TVkedVkModel model(1);
  TVkedVkForm form(model);
  form.show();
  for (int page = 0; page < TVkedVkModel::PageCount; ++page) {
    if (!form.PageControl1->IsPageVisible(page)) continue;
    form.PageControl1->SetCurrent(page);
    session.Save(form, prefix + "page" + std::to_string(page));
  }
  form.PageControl1->SetCurrent(TVkedVkModel::pgMethMix);
  if (VKTabSet* tabs = form.TabSets[TVkedVkModel::tsMethMixAge]; tabs->Count() > 3) tabs->Choose(3);
  form.LimitBtn->click();
  session.Save(form, prefix + "page2_limiting");
  form.PageControl1->SetCurrent(TVkedVkModel::pgCost);
  form.TabSets[TVkedVkModel::tsCostMethod]->Choose(form.TabSets[TVkedVkModel::tsCostMethod]->Count() - 1);
  session.Save(form, prefix + "page4_last_method");
  form.hide();
}

template <typename Model, typename Form>
void SaveForm(editorlook::TLookSession& session, const std::string& name) {
  Model model(1);
  Form form(model);
  session.Save(form, name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::cerr << "usage: vk_editors_look OUT_FOLDER [country code]\n";
    return 2;
  }
  editorlook::TLookSession session(argv[1], "vk_editors_look");
  if (!session.OpenModelCountry(argc > 2 ? std::atoi(argv[2]) : 2001, 2020, 2050, {GB_ModFamilyPlanning}))
    return 1;
  if (!VKDataPresent(1)) {
    std::cerr << "the projection has no family planning\n";
    return 1;
  }
  {
    TVKEditFm launcher;
    launcher.FProj = 1;
    session.Save(launcher, "launcher");
    TVkEdPmForm config(nullptr, 1);
    session.Save(config, "configuration");
    TVkEdSrForm name;
    name.FSourceName = "Public sector";
    name.show();
    name.SourceLab->setText(QString::fromStdString(GetStr(638)));
    name.SourceEd->setText(QString::fromStdString(name.FSourceName));
    session.Save(name, "source_name");
  }
  // As the country's table set it, then by age group with needs and LAM.
  SaveMethodEditor(session, "vk_");
  TVKData& d = VKData(1);
  d.AgeGroupOption = 2;
  d.NeedOption = 1;
  d.Goal = 1;
  d.Methods[14] = 1;
  SaveMethodEditor(session, "vk_byage_");
  SaveForm<TVKEdg1Model, TVKEdg1Form>(session, "goal1");
  d.Goal = 2;
  SaveForm<TVkedg2Model, TVkedg2Form>(session, "goal2");
  d.Goal = 3;
  SaveForm<TVkEdG3Model, TVkEdG3Form>(session, "goal3");
  d.Goal = 4;
  {
    TVkEdG4Model model(1);
    TVkEdG4Form form(model);
    model.ASFRRadioGroupClick(0);
    session.Save(form, "goal4_tfr");
    form.ASFRRadioGroup->button(1)->click();
    session.Save(form, "goal4_by_age");
  }
  d.AgeGroupOption = 1;
  SaveForm<TVKEdg1Model, TVKEdg1Form>(session, "goal1_all_ages");
  SaveForm<TVkEdG4Model, TVkEdG4Form>(session, "goal4_all_ages");
  SaveForm<TVkPACedModel, TVkPACedForm>(session, "pac");
  SaveForm<TVKECModel, TVKECForm>(session, "ec");
  // Beside it, a projection without any method, as one made for a country without family-planning figures.
  if (!session.OpenModelCountry(2002, 2020, 2050, {GB_ModFamilyPlanning})) return 1;
  for (int m = 1; m <= VK_MaxMethod; ++m) VKData(2).Methods[m] = 0;
  {
    TVkEdPmForm config(nullptr, 2);
    session.Save(config, "configuration_beside_without_methods");
  }
  return 0;
}
