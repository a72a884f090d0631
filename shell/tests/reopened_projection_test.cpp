// A projection saved and opened again, in the real main window offscreen, the planner's way: opening it marks
// nothing changed, saving it untouched writes what was read, and what its pages show after it was opened
// again is what the same pages showed before, whichever results were calculated before the save and whichever
// only after the opening; a unit cost typed in the intervention-costing editors is there again.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "modules/hivvaccine/engine/tests/hv_stub_demography.h"
#include "shell/tests/open_pages_support.h"

namespace {

using namespace openpages;

// Every file of a folder, by name.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = testsupport::ReadFileBytes(entry.path().string());
  return files;
}

// A projection, its pages looked at, saved, closed, opened again and saved at once.
struct TReopened {
  std::string base;               // the files' base name
  std::string pjn;                // the projection file, saved not calculated
  std::vector<TPage> calculated;  // looked at before the save: what they show is calculated then
  std::vector<TPage> compared;    // looked at after the save, and again once the projection is reopened
};

class ReopenedProjectionTest : public OpenPagesFollowTest {
protected:
  // The files of the projection `base`, by name.
  std::map<std::string, std::string> FilesOf(const std::string& base) const {
    std::map<std::string, std::string> files = FilesIn(dir.Str());
    std::erase_if(files, [&](const auto& file) { return file.first.rfind(base + ".", 0) != 0; });
    return files;
  }

  // Opening the projection marks nothing changed, saving it untouched writes the files it was opened from,
  // byte for byte, and the compared pages show, once it is opened again, what they showed before it was
  // closed.
  void SaveReopenAndSave(const TReopened& r) {
    SCOPED_TRACE(r.base);
    const std::string& pjn = r.pjn;
    std::vector<std::vector<std::string>> before;
    std::map<std::string, std::string> saved;
    {
      const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
      TMainForm& form = window->form;
      for (const TPage& page : r.calculated)
        ASSERT_NE(Open(form, page.menu, page.id, page.configure), nullptr);
      form.MenuAction(M::SavePrj)->trigger();
      Idle();
      EXPECT_FALSE(IsProjectionChanged(1));
      saved = FilesOf(r.base);
      for (const TPage& page : r.compared) {
        QWidget* shown = Open(form, page.menu, page.id, page.configure);
        ASSERT_NE(shown, nullptr) << page.id;
        before.push_back(Shown(shown));
      }
      form.MenuAction(M::CloseAll1)->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
    }
    const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
    TMainForm& form = window->form;
    EXPECT_FALSE(IsProjectionChanged(1));
    form.MenuAction(M::SavePrj)->trigger();
    Idle();
    const std::map<std::string, std::string> again = FilesOf(r.base);
    EXPECT_EQ(again.size(), saved.size());
    for (const auto& [name, bytes] : saved) {
      ASSERT_EQ(again.count(name), 1u) << name;
      EXPECT_TRUE(again.at(name) == bytes) << name << " is written otherwise than it was read";
    }
    for (size_t k = 0; k < r.compared.size(); ++k) {
      const TPage& page = r.compared[k];
      QWidget* shown = Open(form, page.menu, page.id, page.configure);
      ASSERT_NE(shown, nullptr) << page.id;
      SCOPED_TRACE("display " + std::to_string(page.id));
      ExpectSameCells(Shown(shown), before[k]);
    }
    EXPECT_FALSE(IsProjectionChanged(1));
    EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
    form.MenuAction(M::CloseAll1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// Child survival changes the demography's survival of children as it calculates; the demography file keeps
// the life expectancy they come from, not the survival ratios themselves. A projection whose population was
// looked at (the demography and child survival calculated), saved, and closed shows, once opened again, the
// orphans it showed before it was closed: the AIDS impact calculated on the opened projection reads the
// children's survival child survival gave, not that of the model life table alone. Opening it marks nothing
// changed, and saving it untouched writes the files it was opened from, byte for byte.
TEST_F(ReopenedProjectionTest, OrphansCalculatedAfterTheOpeningAreThoseCalculatedBeforeTheClosing) {
  SaveReopenAndSave(
      {"Reopened",
       MakeProjection("Reopened", 566, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2020, 2030, {}, false),
       {{M::QmDisplay, 1, nullptr}},
       {{M::ZRDisplay, 127, nullptr}}});
}

// The modules that hand the demography an input as they calculate: family planning its total fertility,
// the HIV vaccine its incidence (once its behaviour is entered), child survival the survival of children;
// and Kenya's projection with every module there is, as the country tables make it. Each projection,
// calculated, saved, opened again and saved at once, writes the bytes it was opened from: opening it changes
// no input. (The vaccine's file keeps its incidence, a fraction, to five decimals, while its summary shows
// the percent to five: where the vaccine hands an incidence over, its new infections are compared instead.)
TEST_F(ReopenedProjectionTest, AnUntouchedReopenedProjectionSavesTheBytesItWasOpenedFrom) {
  // Kenya from the country tables, 2020 to 2035, its inputs changed by `prepare`.
  const auto kenya = [this](const std::string& base, std::initializer_list<int> modules,
                            const std::function<void()>& prepare = {}) {
    return MakeProjection(base, 404, modules, 2020, 2035, prepare, false);
  };
  const auto table = [](QDialog& d) { dynamic_cast<TCSCNForm&>(d).CtypeRadioGroup()->button(0)->click(); };
  const TPage population{M::QmDisplay, 1, nullptr}, tfr{M::QmDisplay, 8, nullptr},
      prevalence{M::VKDisplay, 202, nullptr}, infections{M::HVDisplay, 1, nullptr},
      vaccineSummary{M::HVDisplay, 28, nullptr}, u5mr{M::CSDisplay, 14, table};
  const TReopened sets[] = {
      {"Family", kenya("Family", {GB_ModFamilyPlanning}), {prevalence}, {tfr, population, prevalence}},
      {"Vaccine",
       kenya("Vaccine", {GB_ModAIDSImpact, GB_ModHIVVaccine}, [] { hvtest::FillTypicalInputs(1); }),
       {infections},
       {population, infections}},
      {"Child", kenya("Child", {GB_ModChildSurvival}), {u5mr}, {population, u5mr}},
      {"Kenya",
       kenya("Kenya",
             {GB_ModInterventionList, GB_ModFamilyPlanning, GB_ModAIDSImpact, GB_ModPopImpact, GB_ModPMTCT,
              GB_ModSafeMotherhood, GB_ModHIVVaccine, GB_ModAllocation, GB_ModChildSurvival,
              GB_ModHealthSystemCore, GB_ModHumanResources, GB_ModBottleneck, GB_ModInterventionCosting,
              GB_ModInfrastructure, GB_ModFiscalSpace, GB_ModProgramCosting}),
       {prevalence, vaccineSummary, u5mr},
       {tfr, population, prevalence, vaccineSummary, u5mr}},
  };
  for (const TReopened& set : sets) SaveReopenAndSave(set);
}

// Edit > Intervention costing, hand washing with soap at community level: the soap's unit cost typed from
// 0.20 to 0.40, OK in both editors; the open page of drug and supply costs shows hand washing's costs grown
// as the cost per case the editor shows. Saved, closed and opened again: the page shows what it showed
// before the closing, and the editors show the cost per case and the unit cost typed.
TEST_F(ReopenedProjectionTest, AUnitCostTypedInTheIngredientEditorIsThereAgainAfterTheOpening) {
  constexpr int kHandWashing = 98;  // master intervention ID
  int washing = 0;                  // its slot
  // Costing configured, the programme area whose interventions the cost-per-case editor lists that of hand
  // washing.
  const std::string pjn = MakeCalculatedProjection(
      "Soap", 2001,
      {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting}, 2020,
      2040, [&washing] {
        CostingSetUp();
        TIVRecord rec;
        GetIVRecByMstID(1, kHandWashing, rec);
        washing = rec.SlotID;
        SetOQProgramArea(1, GetOQIntervProgArea(1, washing));
      });
  ASSERT_GT(washing, 0);
  const TPage costs{M::ICDisplay, 3, [](QDialog& d) {
                      auto& config = dynamic_cast<TICCnForm&>(d);
                      config.ChartTypeRadioGroup->button(2)->click();   // the table
                      config.DelivChanLevComboBox->setCurrentIndex(0);  // community level
                    }};
  // Hand washing's row of the cost-per-case editor and the soap's row of its ingredient editor.
  const auto washingRow = [](const IC_TCostPerCaseSheet& s) {
    for (int r = 1; r <= s.GetMaxRow(); ++r)
      if (s.Sheet->Cell(r, 0).find("Hand washing") != std::string::npos) return r;
    return 0;
  };
  const auto soapRow = [](const IC_TIngredientsSheet& s) {
    for (int r = 1; r < s.GetMaxRow(); ++r)
      if (s.Sheet->Cell(r, 1).find("Soap") != std::string::npos) return r;
    return 0;
  };
  const auto costsOf = [&washing](QWidget* page) {
    std::vector<double> v;
    const GB_TADVGrid& g = dynamic_cast<TICDispForm&>(*page).ICSheet();
    for (int r = 1; r <= g.GetMaxRow(); ++r)
      if (g.RowId[r] == washing)
        for (int c = 1; c <= g.GetMaxCol(); ++c) v.push_back(g.GBReturnNumberRC(r, c));
    return v;
  };

  std::vector<std::string> before;
  double oldCost = 0, newCost = 0;
  {
    const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
    TMainForm& form = window->form;
    ASSERT_EQ(GetGBFinalProj(), 1);
    QWidget* page = Open(form, costs.menu, costs.id, costs.configure);
    ASSERT_NE(page, nullptr);
    const std::vector<double> was = costsOf(page);
    ASSERT_EQ(was.size(), 21u);
    ASSERT_GT(was.back(), 0);

    shelltest::WhenShown<TICEdCostPerCaseForm>([&](TICEdCostPerCaseForm& editor) {
      const int row = washingRow(*editor.Sheet());
      ASSERT_GT(row, 0);
      oldCost = editor.Sheet()->GBReturnNumberRC(row, 1);
      shelltest::WhenShown<TICEdIngrStaffForm>([&](TICEdIngrStaffForm& ingr) {
        const int soap = soapRow(*ingr.IngredientsSheet());
        ASSERT_GT(soap, 0);
        EXPECT_EQ(ingr.IngredientsSheet()->GBReturnNumberRC(soap, 7), 0.2);
        Type(*ingr.IngrView, soap, 7, "0.40");
        ASSERT_TRUE(ingr.IngrView->CommitOpenEditor());
        ingr.OkBtn->click();
      });
      editor.CostPerCaseSheetDblClickCell(row, 1);
      newCost = editor.Sheet()->GBReturnNumberRC(row, 1);
      editor.OkBtn->click();
    });
    form.MenuAction(M::ICEdit)->trigger();
    Idle();
    ASSERT_GT(oldCost, 0);
    EXPECT_GT(newCost, 1.5 * oldCost);
    // Whole dollars: each of the two amounts rounded.
    const std::vector<double> now = costsOf(page);
    ASSERT_EQ(now.size(), was.size());
    for (size_t k = 0; k < now.size(); ++k)
      EXPECT_NEAR(now[k], was[k] * newCost / oldCost, 2 + 1e-9 * now[k]) << "column " << k + 1;

    form.MenuAction(M::SavePrj)->trigger();
    Idle();
    EXPECT_FALSE(IsProjectionChanged(1));
    before = Shown(page);
    form.MenuAction(M::CloseAll1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  }

  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  QWidget* page = Open(form, costs.menu, costs.id, costs.configure);
  ASSERT_NE(page, nullptr);
  ExpectSameCells(Shown(page), before);
  // The editors show what was typed; Cancel in both leaves the projection unchanged.
  bool shown = false;
  shelltest::WhenShown<TICEdCostPerCaseForm>([&](TICEdCostPerCaseForm& editor) {
    const int row = washingRow(*editor.Sheet());
    ASSERT_GT(row, 0);
    EXPECT_NEAR(editor.Sheet()->GBReturnNumberRC(row, 1), newCost, 0.005);
    shelltest::WhenShown<TICEdIngrStaffForm>([&](TICEdIngrStaffForm& ingr) {
      shown = true;
      const int soap = soapRow(*ingr.IngredientsSheet());
      ASSERT_GT(soap, 0);
      EXPECT_EQ(ingr.IngredientsSheet()->GBReturnNumberRC(soap, 7), 0.4);
      ingr.CancelBtn->click();
    });
    editor.CostPerCaseSheetDblClickCell(row, 1);
    editor.CancelBtn->click();
  });
  form.MenuAction(M::ICEdit)->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
