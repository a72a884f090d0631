// The HIV/AIDS input editor without its widgets: pages, choices, staging and OK's writing; the
// transmission-probability and survey editors.

#include "modules/demography/sheets/qm_ed_aids.h"

#include <algorithm>
#include <cmath>
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/tests/sheets_fixture.h"
#include "platform/core/clock.h"

namespace {

using sheettest::T;

class EdAidsTest : public sheettest::SheetsTest {
protected:
  std::string Write(const std::string& name, const std::string& text) {
    folders_.Root().WriteFile("documents/" + name, text);
    return folders_.DocumentsDir() + name;
  }
  static void Activate(int m) {
    GB_TModRec rec;
    rec.Status = 1;
    SetGBModRec(1, m, rec);
  }
};

const std::string kEPP1 =
    "EPP 1.0\r\nmade by the package\r\n"
    "2003 0.010\r\n2004 0.020\r\n=====\r\n2003 2.0\r\n=====\r\n"
    "Model countryX\r\n"
    "2003 0.010\r\n2004 0.020\r\n=====\r\n2003 2.0\r\n=====\r\n"
    "C:\\East:Region\r\n2003 0.011\r\n=====\r\n2003 1.0\r\n";

TEST_F(EdAidsTest, ImportsAndTheFourDecimalsOptionReachTheProjectionOnOkOnly) {
  SetQMPrevIncID(1, 0);
  SetQMAdultPrevalence(1, 5, 7);
  const std::string file = Write("national.krb", kEPP1);
  {
    TQmEdAidsModel ed(1);
    presenter.QueueOpen({file});
    ed.KrbBtnClick();
    EXPECT_NEAR(ed.HIVPrevSheet.GBReturnNumberRC(1, 5), 2, 1e-5);
    EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 4), 0.5, 1e-5);
    EXPECT_EQ(ed.EPP.EPPCountryName, "Model country");
    EXPECT_TRUE(ed.EPPPrevAdj);
    ed.FourDecPlaceCBClick(true, true);
    EXPECT_EQ(ed.HIVPrevSheet.RDec(1, 1), 4);
    presenter.Expect(T(1496), sheettest::kYes, false, T(475));
    EXPECT_TRUE(ed.CancelClose());
  }
  EXPECT_EQ(GetQMAdultPrevalence(1, 5), 7);
  EXPECT_EQ(GetQMEPPCountryName(1), "");
  EXPECT_EQ(GetQMNumOfEPPEpidemics(1), 0);
  EXPECT_EQ(GetQMEPPSPTName(1), "");
  EXPECT_FALSE(GetQMFourDecPlaceID(1));
  EXPECT_FALSE(GetQMEPPPrevAdj(1));

  TQmEdAidsModel ed(1);
  presenter.QueueOpen({file});
  ed.KrbBtnClick();
  ed.FourDecPlaceCBClick(true, true);
  ASSERT_TRUE(ed.OkClose());
  EXPECT_NEAR(GetQMAdultPrevalence(1, 5), 2, 1e-5);
  EXPECT_NEAR(GetQMHIVSexRatio(1, 4), 0.5, 1e-5);
  EXPECT_EQ(GetQMEPPCountryName(1), "Model country");
  EXPECT_EQ(GetQMNumOfEPPEpidemics(1), 1);
  EXPECT_EQ(GetQMEPPEpiName(1, 1), "East");
  EXPECT_EQ(GetQMEPPSPTName(1), file);
  EXPECT_TRUE(GetQMFourDecPlaceID(1));
  EXPECT_TRUE(GetQMEPPPrevAdj(1));
}

TEST_F(EdAidsTest, ARefusedImportLeavesTheEditorAsItWas) {
  SetQMPrevIncID(1, 0);
  TQmEdAidsModel ed(1);
  ed.HIVPrevSheet.GBSetNumberRC(1, 3, 1.5);
  presenter.QueueOpen({Write("bad.krb", "EPP 1.0\r\nx\r\n2003 0.0q\r\n")});
  presenter.Expect(T(483), 100, false, T(475));
  ed.KrbBtnClick();
  EXPECT_EQ(ed.HIVPrevSheet.GBReturnNumberRC(1, 3), 1.5);
  EXPECT_FALSE(ed.EPPPrevAdj);
  QM_TEPPData fresh;
  LoadQMEPPData(1, fresh);
  EXPECT_EQ(ed.EPP, fresh);
}

TEST_F(EdAidsTest, InputModeDecidesWhatPageZeroAndTheNewInfectionsPageOffer) {
  SetQMPrevIncID(1, 0);
  TQmEdAidsModel ed(1);
  TQmEdAidsView v = ed.View();
  EXPECT_TRUE(v.PrevSheetVisible);
  EXPECT_TRUE(v.WorkBookEnabled);
  EXPECT_FALSE(v.EPPPrevAdjVisible);
  EXPECT_TRUE(v.AgeDistPrevVisible);
  EXPECT_TRUE(v.SurveyPanelVisible);
  ASSERT_TRUE(ed.PrevIncidencRGClick(1));
  v = ed.View();
  EXPECT_TRUE(v.IncSheetVisible);
  EXPECT_FALSE(v.WorkBookEnabled);
  EXPECT_TRUE(v.EPPPrevAdjVisible);
  EXPECT_TRUE(v.AgeDistIncVisible);
  EXPECT_FALSE(v.AgeDistPrevVisible);
  EXPECT_FALSE(v.SurveyPanelVisible);
  EXPECT_EQ(ed.AgeDistHIVSheet.CurPrevIncId, 1);
  // A sheet that is not valid keeps its mode.
  ed.IncidenceSheet.GBSetNumberRC(1, 2, 150);
  presenter.Expect(ed.IncidenceSheet.RangeMessage(1, 2), 100, false, T(4987));
  EXPECT_FALSE(ed.PrevIncidencRGClick(0));
  EXPECT_EQ(ed.PrevIncChoice, 1);
}

TEST_F(EdAidsTest, TheStartOfTheEpidemicSaysNoneUntilAValueIsEntered) {
  SetQMPrevIncID(1, 1);
  TQmEdAidsModel ed(1);
  EXPECT_EQ(ed.View().SYearAIDSLab, T(225) + ": " + T(4839));
  ed.IncidenceSheet.GBSetNumberRC(1, 4, 0.2);
  ed.UpdateEpidemicStartYear();
  EXPECT_EQ(ed.View().SYearAIDSLab, T(225) + ": " + std::to_string(GetQMFirstYear(1) + 2));
  // A value in the last year only is an epidemic too.
  ed.IncidenceSheet.GBSetNumberRC(1, 4, 0);
  ed.IncidenceSheet.GBSetNumberRC(1, GetQMFinalIndex(1), 0.1);
  ed.UpdateEpidemicStartYear();
  EXPECT_NE(ed.View().SYearAIDSLab, T(225) + ": " + T(4839));
}

// The projection starts with nobody living with HIV: a value entered for its first year starts the
// epidemic there and is not reached in that year, and the sex ratio of a new epidemic starts there too.
// The page says so where the value is entered, as soon as it is there, in the mode shown, and says nothing
// for an epidemic that starts later.
TEST_F(EdAidsTest, AValueForTheFirstYearIsExplainedWhereItIsEntered) {
  SetQMPrevIncID(1, 0);
  SetQMAdultPrevalence(1, 3, 1.2);
  TQmEdAidsModel ed(1);
  EXPECT_EQ(ed.View().EpidemicStartNote, "");
  ed.HIVPrevSheet.GBSetNumberRC(1, 1, 4.5);
  ed.UpdateEpidemicStartYear();
  EXPECT_EQ(ed.View().EpidemicStartNote, T(5088) + " " + T(5151) + " 2000: 0.25, 2009: 1.01. " + T(5152));
  EXPECT_EQ(ed.View().SYearAIDSLab, T(225) + ": " + std::to_string(GetQMFirstYear(1)));
  // The incidence shown instead has no first-year value.
  ASSERT_TRUE(ed.PrevIncidencRGClick(1));
  EXPECT_EQ(ed.View().EpidemicStartNote, "");
  ed.IncidenceSheet.GBSetNumberRC(1, 1, 0.3);
  ed.UpdateEpidemicStartYear();
  EXPECT_EQ(ed.View().EpidemicStartNote, T(5088));
  ed.IncidenceSheet.GBSetNumberRC(1, 1, 0);
  ed.UpdateEpidemicStartYear();
  EXPECT_EQ(ed.View().EpidemicStartNote, "");
}

// A new projection's epidemic starts nowhere until its prevalence is typed. Typed from the first year, the
// built-in patterns of new infections start there with it: OK stores a heterosexual epidemic's sex ratio
// rising from 0.25 women per man (not 0.25 in every year, the ratio of an epidemic starting at the end)
// and the age pattern of each year since the start; the note under the start says so, with the ratio's
// values and where it is set. Own values on that page stay as typed, and a transfer file keeps the ratio
// it brings.
TEST_F(EdAidsTest, PrevalenceTypedFromTheFirstYearStartsThePatternsOfNewInfectionsThere) {
  SetQMPrevIncID(1, 0);
  SetQMAgeDistPrevRG(1, 0);
  const int n = GetQMFinalIndex(1);
  // The heterosexual pattern t years after the second year of the epidemic, and the age pattern's column.
  auto ratio = [](int c) {
    const double t = std::max(c - 2, 0);
    return 0.2488 + 0.1217 * t - 0.0036 * t * t + 0.00003 * t * t * t;
  };
  {
    TQmEdAidsModel ed(1);
    EXPECT_EQ(ed.HIVSexRatioSheet.GBReturnNumberRC(1, n), ed.HIVSexRatioSheet.GBReturnNumberRC(1, 1));
    for (int t = 1; t <= n; ++t) ed.HIVPrevSheet.GBSetNumberRC(1, t, 2.0);
    ed.UpdateEpidemicStartYear();  // as the form does for each value typed
    EXPECT_EQ(ed.View().EpidemicStartNote, T(5088) + " " + T(5151) + " 2000: 0.25, 2009: 1.01. " + T(5152));
    ASSERT_TRUE(ed.OkClose());
  }
  for (int t = 1; t <= n; ++t) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(GetQMHIVSexRatio(1, t), ratio(t), 1e-4);
    for (int s = 1; s <= 2; ++s)
      EXPECT_NEAR(GetQMDistOfHIV(1, 0, t, s, 8),
                  GetQMAgeRatioPatternDefaults(1, 1, s, 8, std::max(t - 2, 0) + 1), 1e-6);
  }

  // Own values of the ratio are kept when the start moves.
  SetQMAgeDistPrevRG(1, 2);
  for (int t = 1; t <= n; ++t) SetQMHIVSexRatio(1, t, 0.9);
  {
    TQmEdAidsModel ed(1);
    ed.HIVPrevSheet.GBSetNumberRC(1, 1, 0);
    ed.UpdateEpidemicStartYear();
    EXPECT_EQ(ed.View().EpidemicStartNote, "");
    ed.HIVPrevSheet.GBSetNumberRC(1, 1, 2.0);
    ed.UpdateEpidemicStartYear();
    EXPECT_EQ(ed.View().EpidemicStartNote, T(5088));  // a constant ratio is no new epidemic's
    ASSERT_TRUE(ed.OkClose());
  }
  for (int t = 1; t <= n; ++t) EXPECT_NEAR(GetQMHIVSexRatio(1, t), 0.9, 1e-6) << t;

  // A transfer file brings prevalence from 2003 and a sex ratio of 0.5: the pattern does not replace it.
  SetQMAgeDistPrevRG(1, 0);
  for (int t = 1; t <= n; ++t) SetQMAdultPrevalence(1, t, 0);
  TQmEdAidsModel ed(1);
  presenter.QueueOpen({Write("national.krb", kEPP1)});
  ed.KrbBtnClick();
  ASSERT_TRUE(ed.OkClose());
  EXPECT_NEAR(GetQMHIVSexRatio(1, 4), 0.5, 1e-5);
}

TEST_F(EdAidsTest, PagesOfActiveModulesAreHidden) {
  Activate(8);
  Activate(3);
  TQmEdAidsModel ed(1);
  const TQmEdAidsView v = ed.View();
  EXPECT_FALSE(v.PageVisible[TQmEdAidsModel::pgMTCT]);
  EXPECT_FALSE(v.PageVisible[TQmEdAidsModel::pgHIVTFR]);
  EXPECT_TRUE(v.PageVisible[TQmEdAidsModel::pgART]);
}

TEST_F(EdAidsTest, LastDataYearsRunFrom1996ToTodayWithinTheProjection) {
  FreeQMData(1);
  MakeProjection(1, 1990, 2030);
  plat::ScopedFixedClock clock({2014, 6, 1});
  SetQMFutureUse(1, 2);
  TQmEdAidsModel ed(1);
  ASSERT_EQ(ed.LastDataYears.size(), 19u);
  EXPECT_EQ(ed.LastDataYears.front(), "1996");
  EXPECT_EQ(ed.LastDataYears.back(), "2014");
  EXPECT_EQ(ed.LYrHisCBDif, 6);
  // The target years follow the last year of data.
  ed.F3LYrHisDataCBChange(18);
  EXPECT_EQ(ed.TargetYears.front(), "2015");
  EXPECT_EQ(ed.TargetYears.back(), "2030");
  // The trend lists the projection's years but the last three.
  ed.FutureRadioClick(1);
  EXPECT_EQ(ed.LastDataYears.front(), "1990");
  EXPECT_EQ(ed.LastDataYears.back(), "2027");
}

TEST_F(EdAidsTest, RecalculateChecksTheTargetAndProjectsTheTreatment) {
  TQmEdAidsModel ed(1);
  plat::ScopedFixedClock clock({2005, 1, 1});
  ed.FutureRadioClick(3);
  ed.F3LYrHisDataCBChange(3);  // 2003: column 4
  ed.HAARTSheet.GBSetNumberRC(3, 4, 40);
  ed.TargetText = "180";
  ed.PercentRedText = "50";
  presenter.Expect(T(144) + " 0 " + T(2163) + " 100 " + T(145) + " " + T(537) + ".", 100, false, T(1360));
  ed.RecalcbtnClick();
  EXPECT_EQ(ed.HAARTSheet.GBReturnNumberRC(3, 5), 0);
  ed.TargetText = "80";
  ed.RecalcbtnClick();
  EXPECT_EQ(ed.HAARTSheet.GBReturnNumberRC(3, 5), 60);
  EXPECT_EQ(ed.HAARTSheet.GBReturnNumberRC(3, 7), 75);
  ASSERT_TRUE(ed.OkClose());
  EXPECT_EQ(GetQMFutureUse(1), 3);
  EXPECT_EQ(GetQMFutureART(1).lastYr, 2003);
  EXPECT_EQ(GetQMFutureART(1).TargetTot, 80);
  EXPECT_EQ(GetQMFutureART(1).PerRedTot, 50);
  EXPECT_EQ(GetQMHAART(1, 6), 70);
  EXPECT_EQ(GetQMHAARTPerNum(1, 6), 1);
}

TEST_F(EdAidsTest, SurveyEditorsOfferTheYearsBetweenTheSurveys) {
  FreeQMData(1);
  MakeProjection(1, 1980, 2000);
  QM_TDHSSurveys held;
  LoadQMDHSSurveys(1, held);
  TQMEditDHSModel first(1, 1, 5, 12, held);
  ASSERT_EQ(first.DHSYrCB.size(), 12u);  // no survey, then indexes 1..11
  EXPECT_EQ(first.DHSYrCB[0], T(224));
  EXPECT_EQ(first.DHSYrCB[11], "1990");
  EXPECT_EQ(first.DHSYrItem, 5);
  TQMEditDHSModel second(1, 2, 5, 12, held);
  EXPECT_EQ(second.DHSYrCB[1], "1985");  // index 6
  EXPECT_EQ(second.DHSYrItem, 7);
  second.Qm_DHSDataSheet.GBSetNumberRC(9, 2, 12.5);
  ASSERT_TRUE(second.OkClose());
  EXPECT_EQ(second.SecondDHSYear, 12);
  EXPECT_EQ(held.DHSDataInput2(2, 9), 12.5);
  second.DHSYrItem = 0;
  ASSERT_TRUE(second.OkClose());
  EXPECT_EQ(second.SecondDHSYear, 0);
  first.CancelClose();
  EXPECT_TRUE(held.DHSCancel);
  // Both wrote the held copy only.
  EXPECT_EQ(GetQMDHSDataInput2(1, 2, 9), 0);
  EXPECT_FALSE(QMData(1).DHSCancel);
}

TEST_F(EdAidsTest, SurveyChoicesOfTheEditorAndTheirScaling) {
  int calls = 0;
  QM_TAidsEditorDialogs dialogs;
  dialogs.DHSEditor = [&](int, int survey, int& first, int& second, QM_TDHSSurveys&) {
    ++calls;
    if (survey == 1) first = 3;
    if (survey == 2) second = 8;
    return true;
  };
  TQmEdAidsModel ed(1, dialogs);
  EXPECT_FALSE(ed.View().ApplyDHSEnabled);
  ed.DHSDataBtnClick(1);
  ed.DHSDataBtnClick(2);
  EXPECT_EQ(calls, 2);
  const TQmEdAidsView v = ed.View();
  EXPECT_TRUE(v.ApplyDHSEnabled);
  EXPECT_EQ(v.FirstDHSLab, "2002");
  EXPECT_EQ(v.SecondDHSLab, "2007");
  ASSERT_TRUE(ed.OkClose());
  EXPECT_EQ(GetQMDHSYrID(1), 3);
  EXPECT_EQ(GetQMDHSYr2ID(1), 8);
}

TEST_F(EdAidsTest, ApplyDHSScalesBothSheetsToTheHeldSurveys) {
  SetQMPrevIncID(1, 0);
  SetQMAgeDistPrevRG(1, 2);  // own values
  TQmEdAidsModel ed(1);
  for (int sex : {2, 1}) {
    ed.AgeDistViewClick(sex);
    for (int g = 1; g <= 17; ++g)
      for (int c = 1; c <= 11; ++c) ed.AgeDistHIVSheet.GBSetNumberRC(g, c, g == 6 ? 1 : 2);
  }
  for (int c = 1; c <= 11; ++c) ed.HIVSexRatioSheet.GBSetNumberRC(1, c, 2);
  // Only the held copy has the survey (as the survey editor leaves it before OK): 15-19 is half the
  // reference 25-29 for men and 0.3 of it for women; the totals give women / men = 12 / 8.
  QM_TDHSDataInput& s1 = ed.Surveys.DHSDataInput;
  s1(1, 1) = 5, s1(1, 3) = 10, s1(1, 9) = 8;
  s1(2, 1) = 3, s1(2, 3) = 10, s1(2, 9) = 12;
  ed.FirstDHSYear = 3;
  ed.ApplyDHSButtonClick();
  const QM_TAgeDistHIVSheet::TDistHIV& W = *ed.AgeDistHIVSheet.DistOfHIV;
  struct Cell {
    int g, sex, c;
    double v;
  } cells[] = {
      {4, 1, 3, 0.5},   // 2 x (0.5 / 2)
      {4, 1, 7, 1.25},  // halfway from 0.5 (2003) to the unchanged 2 (2010)
      {4, 1, 11, 2},    //
      {4, 2, 1, 0.3},   // 2 x (0.3 / 2)
      {4, 2, 7, 1.15},  //
      {6, 2, 3, 1},     // the reference group
      {12, 1, 3, 0},    // 50-54 has no survey value: factor 0
      {12, 1, 7, 1},    //
  };
  for (const Cell& k : cells)
    EXPECT_NEAR(W(0, k.g, k.sex, k.c), k.v, 1e-5) << k.g << " " << k.sex << " " << k.c;
  EXPECT_NEAR(ed.AgeDistHIVSheet.GBReturnNumberRC(4, 7), 1.25, 1e-5);  // the page shown (men)
  EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 3), 1.5, 1e-6);  // 2 x (1.5 / 2)
  EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 7), 1.75, 1e-6);
  EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 11), 2, 1e-6);
}

// The age-distribution page fills both sheets from the pattern each choice names, counted from the start
// of the epidemic, locked; the own-values choice unlocks them and keeps what they hold.
TEST_F(EdAidsTest, NewInfectionPatternsFollowTheChoices) {
  TQMData& d = QMData(1);
  auto prev = [](int id, int s, int g, int y) { return 100 * id + 10 * s + g + y / 100.0; };
  auto inc = [](int id, int s, int g) { return 0.1 * id + 0.01 * s + g / 1000.0; };
  for (int s = 1; s <= 2; ++s)
    for (int g = 4; g <= 14; ++g)
      for (int id = 1; id <= 3; ++id) {
        d.AgeRatioIncPatternDefaults(id, s, g) = inc(id, s, g);
        if (id <= 2)
          for (int y = 1; y <= 31; ++y) d.AgeRatioPatternDefaults(id, s, g, y) = prev(id, s, g, y);
      }
  for (int id = 1; id <= 3; ++id)
    for (int y = 1; y <= 31; ++y) d.SexRatioIncPatternDefaults(id, y) = id + y / 100.0;
  // Two years without HIV: the epidemic starts in 2001, so the patterns begin three years on, in 2003
  // (column 4 is pattern year 2, column 11 year 9).
  SetQMAdultPrevalence(1, 3, 0.5);
  SetQMIncidenceInput(1, 3, 0.01);
  SetQMPrevIncID(1, 0);
  SetQMAgeDistPrevRG(1, 2);
  SetQMAgeDistIncRG(1, 3);
  TQmEdAidsModel ed(1);
  ASSERT_EQ(ed.SYearAID, 2001);
  auto year = [](int c) { return c <= 3 ? 1 : c - 2; };

  struct Case {
    bool incidence;
    int item;
    int pattern;         // 0 own values
    double r1, r4, r11;  // sex ratio in columns 1, 4 and 11
  } cases[] = {
      {false, 0, 1, 0.2488, 0.36693, 1.00736},  // heterosexual: 0.2488 + 0.1217t - 0.0036t^2 + 0.00003t^3
      {false, 1, 2, 0.005, 0.1434 * std::log(2.0) - 0.0834, 0.1434 * std::log(9.0) - 0.0834},  // drug use
      {false, 2, 0, 0.005, 0.1434 * std::log(2.0) - 0.0834, 0.1434 * std::log(9.0) - 0.0834},
      {true, 0, 1, 1.01, 1.02, 1.09},
      {true, 1, 2, 2.01, 2.02, 2.09},
      {true, 2, 3, 3.01, 3.02, 3.09},
      {true, 3, 0, 3.01, 3.02, 3.09},
  };
  int last[2] = {0, 0};  // the pattern each kind holds
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.incidence) + " " + std::to_string(k.item));
    if (k.incidence != (ed.PrevIncChoice != 0)) {
      ASSERT_TRUE(ed.PrevIncidencRGClick(k.incidence ? 1 : 0));
    }
    if (k.incidence)
      ed.AgeDistIncRGClick(k.item);
    else
      ed.AgeDistPrevRGClick(k.item);
    const int kind = k.incidence ? 1 : 0;
    if (k.pattern != 0) last[kind] = k.pattern;
    const int id = last[kind];
    EXPECT_EQ(ed.AgeDistHIVSheet.LockedCells(5, 2), k.pattern != 0);
    EXPECT_EQ(ed.HIVSexRatioSheet.LockedCells(1, 2), k.pattern != 0);
    const QM_TAgeDistHIVSheet::TDistHIV& W = *ed.AgeDistHIVSheet.DistOfHIV;
    for (int s = 1; s <= 2; ++s)
      for (int g = 1; g <= 17; ++g)
        for (int c = 1; c <= 11; ++c) {
          const double want = g < 4 || g > 14 ? 0 : kind == 0 ? prev(id, s, g, year(c)) : inc(id, s, g);
          ASSERT_DOUBLE_EQ(W(kind, g, s, c), want) << s << " " << g << " " << c;
        }
    EXPECT_EQ(ed.AgeDistHIVSheet.CurPrevIncId, kind);
    EXPECT_DOUBLE_EQ(ed.AgeDistHIVSheet.GBReturnNumberRC(5, 11), W(kind, 5, 1, 11));  // men shown
    EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 1), k.r1, 1e-5);
    EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 4), k.r4, 1e-5);
    EXPECT_NEAR(ed.HIVSexRatioSheet.GBReturnNumberRC(1, 11), k.r11, 1e-5);
  }
}

TEST_F(EdAidsTest, TransmissionProbabilitiesTakenOnlyWhenValid) {
  SetQMProbMToCTransHIVData(1, 2, 10);
  QM_TMTCTProbabilities held;
  LoadQMMTCTProbabilities(1, held);
  TQMEditTEAModel tea(1, held);
  EXPECT_EQ(tea.Qm_ProbMToCTransHIVDataSheet.GBReturnNumberRC(3, 1), 10);
  tea.Qm_ProbMToCTransHIVDataSheet.GBSetNumberRC(3, 1, 250);
  presenter.Expect(tea.Qm_ProbMToCTransHIVDataSheet.RangeMessage(3, 1), 100, false, T(4987));
  EXPECT_FALSE(tea.OkClose());
  EXPECT_EQ(held.ProbMToCTransHIVData[2], 10);
  tea.Qm_ProbMToCTransHIVDataSheet.GBSetNumberRC(3, 1, 25);
  tea.Qm_ProbMToCTransHIVDataSheet.GBSetNumberRC(12, 1, 7);
  ASSERT_TRUE(tea.OkClose());
  EXPECT_EQ(held.ProbMToCTransHIVData[2], 25);
  EXPECT_EQ(held.ProbBFTransmission[4], 7);
  EXPECT_EQ(GetQMProbMToCTransHIVData(1, 2), 10);  // the data object waits for the HIV/AIDS editor's OK
}

// The two small editors opened from the HIV/AIDS editor, as the Qt form opens them: each edits the
// editor's held copy; OK of the HIV/AIDS editor stores what they took, Cancel drops it.
TEST_F(EdAidsTest, SubEditorsReachTheProjectionOnlyWithTheEditorsOk) {
  SetQMProbMToCTransHIVData(1, 2, 10);
  SetQMProbBFTransmission(1, 4, 3);
  SetQMDHSDataInput(1, 2, 9, 1.5);
  SetQMDHSYrID(1, 0);
  QM_TAidsEditorDialogs dialogs;
  int teaShown = -1;
  dialogs.TEAEditor = [&](int p, QM_TMTCTProbabilities& probabilities) {
    TQMEditTEAModel m(p, probabilities);
    teaShown = static_cast<int>(m.Qm_ProbMToCTransHIVDataSheet.GBReturnNumberRC(3, 1));
    m.Qm_ProbMToCTransHIVDataSheet.GBSetNumberRC(3, 1, 25);
    m.Qm_ProbMToCTransHIVDataSheet.GBSetNumberRC(12, 1, 7);
    ASSERT_TRUE(m.OkClose());
  };
  dialogs.DHSEditor = [&](int p, int survey, int& first, int& second, QM_TDHSSurveys& surveys) {
    TQMEditDHSModel m(p, survey, first, second, surveys);
    if (survey == 2) {  // the second survey editor is cancelled
      m.CancelClose();
      return false;
    }
    m.Qm_DHSDataSheet.GBSetNumberRC(9, 2, 12.5);
    m.DHSYrItem = 3;
    if (!m.OkClose()) return false;
    first = m.FirstDHSYear;
    return true;
  };
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    TQmEdAidsModel ed(1, dialogs);
    ed.TranEffAssumpBtnClick();
    EXPECT_EQ(teaShown, 10);
    ed.TranEffAssumpBtnClick();  // opened again, it shows what it took before
    EXPECT_EQ(teaShown, 25);
    ed.DHSDataBtnClick(1);
    ed.DHSDataBtnClick(2);
    EXPECT_EQ(ed.MTCTProbs.ProbMToCTransHIVData[2], 25);
    EXPECT_EQ(ed.Surveys.DHSDataInput(2, 9), 12.5);
    EXPECT_TRUE(ed.Surveys.DHSCancel);
    EXPECT_EQ(ed.FirstDHSYear, 3);
    // Nothing reaches the projection while the editor is open.
    EXPECT_EQ(GetQMProbMToCTransHIVData(1, 2), 10);
    EXPECT_EQ(GetQMDHSDataInput(1, 2, 9), 1.5);
    EXPECT_FALSE(QMData(1).DHSCancel);
    if (ok) {
      ASSERT_TRUE(ed.OkClose());
    } else {
      presenter.Expect(T(1496), sheettest::kYes, false, T(475));
      ASSERT_TRUE(ed.CancelClose());
      EXPECT_EQ(GetQMProbMToCTransHIVData(1, 2), 10);
      EXPECT_EQ(GetQMProbBFTransmission(1, 4), 3);
      EXPECT_EQ(GetQMDHSDataInput(1, 2, 9), 1.5);
      EXPECT_FALSE(QMData(1).DHSCancel);
      EXPECT_EQ(GetQMDHSYrID(1), 0);
      EXPECT_FALSE(GetQMDataChanged(1));
    }
  }
  // The OK round stored everything the sub-editors took (the Cancel round before it dropped it).
  EXPECT_EQ(GetQMProbMToCTransHIVData(1, 2), 25);
  EXPECT_EQ(GetQMProbBFTransmission(1, 4), 7);
  EXPECT_EQ(GetQMDHSDataInput(1, 2, 9), 12.5);
  EXPECT_TRUE(QMData(1).DHSCancel);
  EXPECT_EQ(GetQMDHSYrID(1), 3);
}

}  // namespace
