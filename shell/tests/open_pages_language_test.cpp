// A page open while the planner changes the language (Options > Environment, French, OK): its Configure
// shows the configuration in the new language, caption first, as the same display opened afterwards shows
// it, for every kind of display page.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <set>

#include "modules/aidsimpact/pmtct/displays/mt_ds_forms.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/healthsystem/fiscalspace/forms/fs_forms.h"
#include "modules/healthsystem/humanresources/forms/hr_forms.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/interventioncosting/forms/ic_forms.h"
#include "shell/tests/language_switch.h"
#include "shell/tests/open_pages_support.h"

namespace {

using namespace openpages;

class OpenPagesLanguageTest : public OpenPagesFollowTest {
protected:
  // What a configuration dialog says: its caption, then its labels, buttons and boxes, and with `items` the
  // items of its lists.
  static std::string Says(QDialog& d, bool items) {
    std::string text = "[" + d.windowTitle().toStdString() + "]";
    for (QWidget* c : d.findChildren<QWidget*>()) {
      if (!c->isVisibleTo(&d)) continue;
      if (auto* l = qobject_cast<QLabel*>(c)) text += "|" + l->text().toStdString();
      if (auto* b = qobject_cast<QAbstractButton*>(c)) text += "|" + b->text().toStdString();
      if (auto* g = qobject_cast<QGroupBox*>(c)) text += "|" + g->title().toStdString();
      if (!items) continue;
      if (auto* box = qobject_cast<QComboBox*>(c))
        for (int i = 0; i < box->count(); ++i) text += "|" + box->itemText(i).toStdString();
      if (auto* list = qobject_cast<QListWidget*>(c))
        for (int i = 0; i < list->count(); ++i) text += "|" + list->item(i)->text().toStdString();
    }
    return text;
  }

  // The page's Configure (whatever its module calls it): what its dialog says, then Cancel.
  static std::string ConfigureOf(QWidget& page, bool items) {
    QPushButton* configure = nullptr;
    for (QPushButton* b : page.findChildren<QPushButton*>())
      for (int text : {1536, 728, 320})
        if (b->isVisible() && b->text() == plat::qt::ToQString(GetStr(text))) configure = b;
    EXPECT_NE(configure, nullptr) << "no Configure on the page";
    if (!configure) return {};
    std::string said;
    bool shown = false;
    WhenModal([&](QWidget* modal) {
      shown = true;
      auto* d = qobject_cast<QDialog*>(modal);
      if (!d) {
        ADD_FAILURE() << modal->metaObject()->className();
        modal->close();
        return;
      }
      said = Says(*d, items);
      d->reject();
    });
    configure->click();
    EXPECT_TRUE(shown);
    return said;
  }
};

TEST_F(OpenPagesLanguageTest, AnOpenPagesConfigurationTakesTheNewLanguage) {
  const std::vector<TDisplayKind> kinds = {
      {"demography: total population",
       [this] { return MakeCalculatedProjection("Demog", 2001, {}, 2020, 2040); },
       M::QmDisplay,
       1,
       nullptr,
       {}},
      {"family planning: users",
       [this] { return MakeCalculatedProjection("Family", 2001, {GB_ModFamilyPlanning}, 2020, 2040); },
       M::VKDisplay,
       206,
       nullptr,
       {}},
      {"AIDS impact: TB cases",
       [this] { return MakeCalculatedProjection("Aids", 566, {GB_ModAIDSImpact}, 2020, 2050); },
       M::ZRDisplay,
       110,
       nullptr,
       {}},
      {"PMTCT: infant infections with the programme",
       [this] { return PMTCT("Pmtct"); },
       M::MTDisplay,
       19,
       nullptr,
       {}},
      {"child survival: under-five mortality",
       [this] { return MakeCalculatedProjection("Child", 2001, {GB_ModChildSurvival}, 2010, 2030); },
       M::CSDisplay,
       14,
       nullptr,
       {}},
      {"HIV vaccine: summary",
       [this] {
         return MakeCalculatedProjection("Vaccine", 566, {GB_ModHIVVaccine}, 2000, 2030,
                                         [] { hvtest::FillTypicalInputs(1); });
       },
       M::HVDisplay,
       28,
       nullptr,
       {}},
      {"population impact: doctors",
       [this] { return MakeCalculatedProjection("Impact", 2001, {GB_ModPopImpact}); },
       M::XWDisplay,
       301,
       nullptr,
       {}},
      {"infrastructure: facilities",
       [this] { return HealthSystem("Infra", GB_ModInfrastructure); },
       M::ISDisplay,
       1,
       nullptr,
       {}},
      {"intervention costing: cases covered",
       [this] { return Costing("Costing"); },
       M::ICDisplay,
       1,
       nullptr,
       {}},
      {"human resources: salaries",
       [this] { return HealthSystem("Staff", GB_ModHumanResources); },
       M::HRDisplay,
       5,
       nullptr,
       {}},
      {"bottleneck analysis: a channel",
       [this] { return HealthSystem("Bottleneck", GB_ModBottleneck, [] { BottleneckCompleted(); }); },
       M::BADisplay,
       2,
       nullptr,
       {}},
      {"program costing: detail costs",
       [this] { return HealthSystem("Program", GB_ModProgramCosting); },
       M::PCDisplay,
       1,
       nullptr,
       {}},
      {"fiscal space: GDP", [this] { return FiscalSpace("Fiscal"); }, M::FSDisplay, 1, nullptr, {}},
  };
  for (const TDisplayKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const std::string pjn = kind.make();
    auto window = OpenWindow(pjn);
    TMainForm& form = window->form;
    ASSERT_EQ(GetGBFinalProj(), 1);
    QPointer<QWidget> open = Open(form, kind.display, kind.id, kind.configure);
    ASSERT_NE(open, nullptr);
    // Family planning lists the projection's own source names, in the language they were stored in.
    const bool items = kind.display != M::VKDisplay;
    const std::string english = ConfigureOf(*open, items);
    shelltest::ChooseLanguage(form, 2);
    Idle();
    ASSERT_NE(open, nullptr);
    const std::string french = ConfigureOf(*open, items);
    std::string fresh;
    ASSERT_NE(Open(form, kind.display, kind.id, [&](QDialog& d) { fresh = Says(d, items); }), nullptr);
    EXPECT_NE(french, english);
    EXPECT_EQ(french, fresh);
    shelltest::ChooseLanguage(form, 1);
    form.MenuAction(M::ClosePrj)->trigger();
    Idle();
  }
}

// Human resources, a facility administrative staff type renamed by the planner ("Clerks and messengers" for
// the records clerks): the compensation page by facility administrative staff and the staff page of one
// staff type open while the planner chooses French. The open pages and the configuration name the staff
// divisions, the compensation parts and the default staff types in French, as the French dictionary words
// them; the planner's name stays.
TEST_F(OpenPagesLanguageTest, AnOpenHumanResourcesPageNamesItsStaffInTheNewLanguage) {
  const std::string typed = "Clerks and messengers";
  const std::string pjn = HealthSystem("Staff", GB_ModHumanResources, [&] {
    HR_TFacAdminStaffRec rec;
    GetHRFacAdminStaffRec(1, 4, rec);
    rec.name = typed;
    SetHRFacAdminStaffRec(1, 4, rec);
  });
  auto window = OpenWindow(pjn);
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);
  // Total compensation (indicator 3) by facility administrative staff.
  QPointer<QWidget> compensation = Open(form, M::HRDisplay, 3, [](QDialog& d) {
    auto& config = dynamic_cast<THRCnForm&>(d);
    config.Combo(&config.Config().StaffDivisions)->setCurrentIndex(1);
  });
  ASSERT_NE(compensation, nullptr);
  // Staff by type (indicator 12), which offers the core's staff types on the page.
  QPointer<QWidget> staff = Open(form, M::HRDisplay, 12, nullptr);
  ASSERT_NE(staff, nullptr);
  const auto rowNames = [](QWidget& page) {
    std::set<std::string> names;
    for (auto* grid : page.findChildren<plat::qt::GridView*>())
      if (grid->isVisibleTo(&page))
        for (int r = 0; r < grid->Data().RowCount(); ++r) names.insert(grid->Data().Cell(r, 0));
    return names;
  };
  const auto items = [](QComboBox* box) {
    std::vector<std::string> list;
    for (int i = 0; i < box->count(); ++i) list.push_back(box->itemText(i).toStdString());
    return list;
  };
  ASSERT_EQ(rowNames(*compensation).count(shelltest::DictionaryText(1, 3029)), 1u);

  shelltest::ChooseLanguage(form, 2);
  Idle();
  ASSERT_NE(compensation, nullptr);
  ASSERT_NE(staff, nullptr);
  const auto fr = [](int n) { return shelltest::DictionaryText(2, n); };
  // The facility administrative staff types: the program's in French, the planner's as typed.
  const std::set<std::string> rows = rowNames(*compensation);
  for (int n : {3029, 3030, 3031, 3033, 3034}) {
    ASSERT_NE(fr(n), shelltest::DictionaryText(1, n));
    EXPECT_EQ(rows.count(fr(n)), 1u) << fr(n);
    EXPECT_EQ(rows.count(shelltest::DictionaryText(1, n)), 0u) << shelltest::DictionaryText(1, n);
  }
  EXPECT_EQ(rows.count(typed), 1u);
  EXPECT_EQ(rows.count(fr(3032)), 0u);
  // Its configuration: the staff divisions and the compensation parts in French, the choice kept.
  bool shown = false;
  WhenModalOf<THRCnForm>([&](THRCnForm& config) {
    shown = true;
    QComboBox* divisions = config.Combo(&config.Config().StaffDivisions);
    EXPECT_EQ(items(divisions), (std::vector<std::string>{fr(3065), fr(3066), fr(3067), fr(2606)}));
    EXPECT_EQ(divisions->currentIndex(), 1);
    EXPECT_EQ(items(config.Combo(&config.Config().Compensations)),
              (std::vector<std::string>{fr(3068), fr(3069), fr(2606)}));
    config.CancelBtn->click();
  });
  dynamic_cast<THRDispFm&>(*compensation).ConfigBtn()->click();
  EXPECT_TRUE(shown);
  // The staff page's list of staff types: the core's default types, now in French.
  const std::vector<std::string> offered = items(dynamic_cast<THRDispFm&>(*staff).StaffComboBox);
  ASSERT_EQ(offered.size(), static_cast<size_t>(GetOQNumMedStaffTypes(1)));
  for (int n = 1; n <= GetOQNumMedStaffTypes(1); ++n)
    EXPECT_EQ(offered[static_cast<size_t>(n - 1)], GetOQMedStaffTypeName(1, n));
  EXPECT_EQ(offered.front(), fr(2833));
  shelltest::ChooseLanguage(form, 1);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
}

}  // namespace
