// The incidence curve windows offscreen: the fit window as it opens on a projection, a solve and OK
// writing the curve file into slot 1, a refused solve, the national-survey range changing the data-quality
// item, and the analysis window's Generate button taking the new curve file.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/ua_curvefit_sheets.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_input_sheet.h"
#include "tools/uncertainty/ua_inputs.h"
#include "tools/uncertainty/window/ua_curvefit_form.h"
#include "tools/uncertainty/window/ua_edit_form.h"
#include "ui/grid_view.h"
#include "ui/tests/test_application.h"

namespace {

using qmmoduletest::T;

class UACurveFitFormTest : public qmmoduletest::QMModuleTest {
protected:
  void SetUp() override {
    TestApplication();
    QMModuleTest::SetUp();
  }
  void TearDown() override {
    FreeAllUAData();
    QMModuleTest::TearDown();
  }
  // Projection 1 over the years with the AIDS-impact module and a rising incidence; slot 1 over its years.
  void Open(int first, int final) {
    ASSERT_EQ(NewProjection("Model", first, final, {GB_ModAIDSImpact}), 1);
    FillInputs(1);
    SetQMPrevIncID(1, 1);
    for (int y = 1; y <= GetQMFinalIndex(1); ++y) {
      const double year = first + y - 1;
      SetQMIncidenceInput(1, y, year < 1982 ? 0.0 : 1.2 / (1 + std::exp(-0.5 * (year - 1992))));
    }
    ASSERT_TRUE(CreateUAData(1, first, final, Doc("Model.UA")));
  }
};

TEST_F(UACurveFitFormTest, SolveThenOkWritesTheCurveFileAndStoresTheChoices) {
  Open(1975, 2030);
  TUAeditLFFm form;
  form.show();
  QApplication::processEvents();
  // The grid opens at its label and its first year, also in a window too narrow for every year.
  EXPECT_EQ(form.IncidenceSheet->horizontalScrollBar()->value(), 0);
  EXPECT_TRUE(form.IncidenceSheet->visualRect(form.IncidenceSheet->model()->index(0, 1)).left() >= 0);
  std::string label;
  form.IncidenceSheetModel().GetRowText(1, label);
  EXPECT_EQ(label, T(228) + " (%)");
  // As it opens: the stored choices, a from the data, the years of the median, nothing to keep yet.
  EXPECT_EQ(form.YearsLbl->text().toStdString(), T(5116) + " 1975-2030.");
  EXPECT_TRUE(form.SolveBtn->isEnabled());
  EXPECT_FALSE(form.LocalFitLbl->isVisible());
  EXPECT_EQ(form.FitType(), 1);
  EXPECT_EQ(form.NSItem->text().toStdString(), T(1849) + "(-40%; +60%)");
  EXPECT_EQ(form.aEdit->text().toStdString(), " 0.0240");  // 2 x the largest value 1.2 / 100
  EXPECT_EQ(form.AdjYearCB->count(), 29);
  EXPECT_EQ(form.AdjYearCB->currentText(), "2008");
  EXPECT_FALSE(form.OkBtn->isEnabled());
  EXPECT_FALSE(form.PreviewBtn->isEnabled());
  EXPECT_EQ(form.HQNFileName->text().toStdString(), Doc("Model.HQN"));
  form.FitButtons->button(0)->click();
  EXPECT_FALSE(form.bEdit->isVisible());
  EXPECT_FALSE(form.ParamBetaLbl->isEnabled());

  // Cancel during a solve stops it and keeps the window open with nothing to keep.
  QTimer::singleShot(0, form.CancelBtn, &QPushButton::click);
  EXPECT_FALSE(form.SolveBtnClick());
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.OkBtn->isEnabled());
  EXPECT_LT(form.OptimizerMemo->document()->blockCount(), 3000);

  ASSERT_TRUE(form.SolveBtnClick());
  EXPECT_TRUE(form.OkBtn->isEnabled());
  EXPECT_TRUE(form.PreviewBtn->isEnabled());
  // The fits are local, and the window says from which start.
  EXPECT_TRUE(form.LocalFitLbl->isVisible());
  EXPECT_EQ(form.LocalFitLbl->text().toStdString(),
            T(5117) + " a = 0.0240, alpha = 0.3000, t0 = 1998.00 " + T(5118));
  EXPECT_EQ(form.OptimizerMemo->document()->blockCount(), 3000);
  EXPECT_EQ(form.SolverLbl->text().toStdString(),
            T(1331) + ": " + std::to_string(form.Fit().convergedCounter));
  EXPECT_EQ(form.OptimizerMemo->document()->firstBlock().text().toStdString(),
            "Curve number,a,alpha,t0,fmin,Stop Reason");

  form.DQButtons->button(2)->click();
  form.TEdit->setText("1995");
  ASSERT_TRUE(form.OkBtnClick());
  const TUAData& d = UAData(1);
  EXPECT_EQ(d.TypeOfFit, 0);
  EXPECT_EQ(d.DataQuality, 2);
  EXPECT_EQ(d.ParamRec.t, 1995);
  EXPECT_EQ(d.LFHQNFileName, Doc("Model.HQN"));
  TUACurves curves;
  GetHQNYears(d.LFHQNFileName, curves);
  ReadHQNFile(d.LFHQNFileName, 1975, 56, curves);
  EXPECT_EQ(curves.HQNCurveCount, 1000);
  // The median curve of the file passes through the incidence entered for the adjustment year.
  std::vector<float> in2008;
  for (int c = 1; c <= 1000; ++c) in2008.push_back(curves.AdultInc(c, 2008 - 1974));
  std::sort(in2008.begin(), in2008.end());
  EXPECT_NEAR(in2008[499], 1.2 / (1 + std::exp(-0.5 * 16)), 1e-4);
}

// In French the window sets a blank before the colon of its counter and before each "%" and ";" of the
// national-survey range, as its other ranges do.
TEST_F(UACurveFitFormTest, InFrenchTheCounterAndTheSurveyRangeFollowFrenchTypography) {
  ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + "FRENCH.DCT"));
  Open(1975, 2030);
  TUAeditLFFm form;
  form.show();
  EXPECT_EQ(form.NSItem->text().toStdString(), "Enquête nationale (-40 % ; +60 %)");
  EXPECT_EQ(form.DQButtons->button(2)->text().toStdString(), "Bonne (-40 % ; +60 %)");
  form.FitButtons->button(0)->click();
  ASSERT_TRUE(form.SolveBtnClick());
  EXPECT_EQ(form.SolverLbl->text().toStdString(),
            "Courbes convergentes : " + std::to_string(form.Fit().convergedCounter));
}

TEST_F(UACurveFitFormTest, WithoutTheYear2008TheWindowSaysSoAsItOpensAndTheRangeDialogRenamesTheSurveyItem) {
  Open(2010, 2040);
  // Said as the window opens, before anything is entered, and the page says which years it needs.
  presenter_->Expect(T(4527), GB_ButtonFirst, false, T(1494));
  TUAeditLFFm form;
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  form.show();
  // The note says once that 2008 is needed, then what to do.
  EXPECT_EQ(form.YearsLbl->text().toStdString(), T(5116) + " 2010-2040. " + T(5415));
  EXPECT_FALSE(form.SolveBtn->isEnabled());
  EXPECT_EQ(form.AdjYearCB->count(), 0);  // no year of 1980..2008 lies in this projection
  presenter_->Expect(T(4527), GB_ButtonFirst, false, T(1494));
  EXPECT_FALSE(form.SolveBtnClick());
  EXPECT_FALSE(form.OkBtn->isEnabled());

  WhenModal([](QWidget* w) {
    auto* range = qobject_cast<TUAEDNSRForm*>(w);
    ASSERT_NE(range, nullptr);
    range->Sheet().GBSetNumberRC(1, 1, -20);
    range->Sheet().GBSetNumberRC(1, 2, 30);
    range->accept();
  });
  form.SetNSRangeBtn->click();
  EXPECT_EQ(form.NSItem->text().toStdString(), T(1849) + "(-20%; +30%)");
  EXPECT_EQ(UAData(1).NationalSurveyLim[1], -20);
}

TEST_F(UACurveFitFormTest, GenerateMakesTheNewCurveFileTheRunsCurveFile) {
  UseShippedQMFolder();
  testsupport::CopyShippedFolder(ProgramDir(), "UA");
  Open(1980, 2020);
  FreeAllUAData();
  ASSERT_TRUE(SaveProjection(1));
  TUAeditmnfm analysis;
  ASSERT_TRUE(analysis.Opened());
  analysis.show();
  EXPECT_FALSE(analysis.ProcessBtn->isEnabled());
  WhenModal([](QWidget* w) {
    auto* fit = qobject_cast<TUAeditLFFm*>(w);
    ASSERT_NE(fit, nullptr);
    fit->FitButtons->button(0)->click();
    ASSERT_TRUE(fit->SolveBtnClick());
    fit->OkBtn->click();
  });
  analysis.GenerateHQNBtn->click();
  EXPECT_EQ(GetUAHQNFileName(1), Doc("Model.HQN"));
  EXPECT_EQ(analysis.HQNLab->text().toStdString(), Doc("Model.HQN"));
  EXPECT_TRUE(analysis.ProcessBtn->isEnabled());
  EXPECT_FALSE(GetUAProjectionValid(1));
}

TEST_F(UACurveFitFormTest, AProjectionWhoseEpidemicIsPrevalenceIsToldAtGenerate) {
  UseShippedQMFolder();
  testsupport::CopyShippedFolder(ProgramDir(), "UA");
  Open(1990, 2030);
  // The epidemic entered as prevalence: 5 % in 1990, 10 % in 1996, 6.5 % in 2008, 4.5 % in 2020, 3 % in 2030.
  SetQMPrevIncID(1, 0);
  const std::pair<int, double> points[] = {{1990, 5}, {1996, 10}, {2008, 6.5}, {2020, 4.5}, {2030, 3}};
  for (int y = 1990; y <= 2030; ++y) {
    size_t i = 1;
    while (points[i].first < y) ++i;
    const auto [y0, v0] = points[i - 1];
    const auto [y1, v1] = points[i];
    SetQMAdultPrevalence(1, y - 1989, v0 + (v1 - v0) * (y - y0) / (y1 - y0));
    SetQMIncidenceInput(1, y - 1989, 0);
  }
  FreeAllUAData();
  ASSERT_TRUE(SaveProjection(1));
  TUAeditmnfm analysis;
  ASSERT_TRUE(analysis.Opened());
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  analysis.show();
  // Generate says at once what the curves need, and nothing can be solved into a file.
  bool solveOffered = true, okOffered = true, gridOffered = true;
  std::string note;
  WhenModal([&](QWidget* w) {
    auto* fit = qobject_cast<TUAeditLFFm*>(w);
    ASSERT_NE(fit, nullptr);
    solveOffered = fit->SolveBtn->isEnabled();
    okOffered = fit->OkBtn->isEnabled();
    gridOffered = fit->IncidenceSheet->isEnabled();
    note = fit->YearsLbl->text().toStdString();
    fit->CancelBtn->click();
  });
  presenter_->Expect(T(5367), GB_ButtonFirst, false, T(1494));
  analysis.GenerateHQNBtn->click();
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  EXPECT_FALSE(solveOffered);
  EXPECT_FALSE(okOffered);
  EXPECT_FALSE(gridOffered);
  EXPECT_EQ(note, T(5116) + " 1990-2030. " + T(5367));
  EXPECT_EQ(GetUAHQNFileName(1), "");
  EXPECT_FALSE(analysis.ProcessBtn->isEnabled());
}

TEST_F(UACurveFitFormTest, IncidenceEnteredAsZeroInEveryYearIsNeverSolvedIntoConvergedCurves) {
  Open(1975, 2030);
  TUAeditLFFm form;
  form.show();
  auto& sheet = form.IncidenceSheetModel();
  for (int c = 1; c <= 29; ++c) sheet.GBSetNumberRC(1, c, 0);
  presenter_->Expect(T(4528), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(form.SolveBtnClick());
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  EXPECT_EQ(form.SolverLbl->text().toStdString(), T(1331));
  EXPECT_EQ(form.Fit().convergedCounter, 0);
  EXPECT_FALSE(form.OkBtn->isEnabled());
  EXPECT_FALSE(form.PreviewBtn->isEnabled());
}

TEST_F(UACurveFitFormTest, TheAnalysisOfAProjectionWithoutHIVSaysSoAsItOpens) {
  UseShippedQMFolder();
  testsupport::CopyShippedFolder(ProgramDir(), "UA");
  ASSERT_EQ(NewProjection("Model", 1980, 2020, {GB_ModAIDSImpact}), 1);
  FillInputs(1);
  SetQMPrevIncID(1, 1);
  for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, 0);
  ASSERT_TRUE(SaveProjection(1));
  presenter_->Expect(T(5113), GB_ButtonFirst, false, T(1576));
  TUAeditmnfm analysis;
  ASSERT_TRUE(analysis.Opened());
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  // The two means the projection gives (transmission, sex ratio) say whose they are.
  for (int row : {1, 5}) {
    std::string text;
    analysis.Sheet().GBGetTextRC(row, 1, text);
    EXPECT_EQ(text, T(5114)) << row;
  }
  // Survival in the first year on ART reads as words ("Adults in the first year"), beside "Adults after the
  // first year", not with the caption "First year" in the middle.
  for (const auto& [row, label] :
       {std::pair{7, T(193) + " " + T(5375)}, {10, T(194) + " " + T(566) + " " + T(5375)}}) {
    std::string text;
    analysis.Sheet().GetRowText(row, text);
    EXPECT_EQ(text, "   " + label) << row;
  }
}

}  // namespace
