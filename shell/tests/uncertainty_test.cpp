// The uncertainty analysis through the real main window offscreen: Tools > Uncertainty analysis on a model
// country with AIDS impact, a curve file, 20 iterations, Process, the display (its configuration, the
// table of all indicators for one year and the chart of three bounds), and OK writing the ".UA".

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"
#include "tools/uncertainty/ua_input_sheet.h"
#include "tools/uncertainty/window/ua_disp_form.h"
#include "tools/uncertainty/window/ua_edit_form.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"

namespace {

using M = TMenuId;

class UncertaintyShellTest : public DisplayShellTest {};

TEST_F(UncertaintyShellTest, TwentyIterationsProcessedDisplayedAndSaved) {
  // An epidemic entered as adult incidence, so that the base projection has people living with HIV.
  const auto epidemic = [] {
    SetQMPrevIncID(1, 1);
    for (int y = 1; y <= GetQMFinalIndex(1); ++y) SetQMIncidenceInput(1, y, 0.4);
  };
  const std::string pjn = MakeCalculatedProjection("ModelA", 2001, {GB_ModAIDSImpact}, 2000, 2030, epidemic);
  // Two weighted curves of adult incidence and prevalence over the projection's years.
  const std::string hqn = dir.Str() + "ModelA.HQN";
  {
    std::ofstream out(hqn, std::ios::binary);
    out << "Curves\r\n";
    for (int block = 1; block <= 2; ++block) {
      out << "COUNT " << block << ".0\r\n";
      for (int y = 2000; y <= 2030; ++y) {
        const double inc = 0.2 * block * (y - 1999) / 12.0;
        out << y << "," << inc * 8 << "," << inc << "\r\n";
      }
      out << "==\r\n";
    }
  }
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.show();
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(form.MenuAction(M::UncertaintyAnalysis)->isEnabled());

  presenter.QueueOpen({hqn});
  std::string uaFile;
  bool shown = false;
  WhenModalOf<TUAeditmnfm>([&](TUAeditmnfm& ua) {
    shown = true;
    EXPECT_FALSE(ua.ProcessBtn->isEnabled());
    EXPECT_FALSE(ua.DisplayBtn->isEnabled());
    ua.SelectHQNFileBtnClick();
    EXPECT_TRUE(ua.ProcessBtn->isEnabled());
    ua.IterEdit->setText("20");
    EXPECT_TRUE(ua.ProcessBtnClick());
    EXPECT_TRUE(ua.DisplayBtn->isEnabled());
    EXPECT_EQ(ua.IterLab->text(), "20");
    // Display: the configuration first, the table of all indicators for one year chosen; then, from the
    // Configure button, the chart of one indicator.
    bool configured = false, displayed = false;
    WhenModalOf<TUACNForm>([&](TUACNForm& cn) {
      configured = true;
      EXPECT_TRUE(cn.ConfEdit->isEnabled());
      cn.SelectIndicator(21);
      EXPECT_FALSE(cn.FYComboBox->isEnabled());
      cn.OkBtn->click();
    });
    WhenModalOf<TUADispFm>([&](TUADispFm& display) {
      displayed = true;
      TUADispPage& page = *display.Page();
      EXPECT_TRUE(display.YearCB->isVisibleTo(&display));
      EXPECT_EQ(page.TabSheet()->isVisibleTo(&page), true);
      GB_TADVGrid& table = page.UATabSheet();
      const GridData& cells = page.TabSheet()->Data();
      ASSERT_EQ(cells.RowCount(), 22);
      ASSERT_EQ(cells.ColCount(), 4);
      EXPECT_EQ(cells.Cell(0, 0), display.YearCB->currentText().toStdString());
      display.YearCB->setCurrentIndex(display.YearCB->count() - 1);
      EXPECT_EQ(cells.Cell(0, 0), "2030");
      for (int r = 1; r <= 21; ++r) {
        std::string name;
        GetUAIndicatorName(r, name);
        EXPECT_EQ(cells.Cell(r, 0), name);
        EXPECT_LE(table.GBReturnNumberRC(r, 1), table.GBReturnNumberRC(r, 2)) << r;
        EXPECT_LE(table.GBReturnNumberRC(r, 2), table.GBReturnNumberRC(r, 3)) << r;
      }
      EXPECT_GT(table.GBReturnNumberRC(1, 2), 0);
      WhenModalOf<TUACNForm>([&](TUACNForm& cn) {
        cn.SelectIndicator(0);
        cn.OkBtn->click();
      });
      page.ConfigBtn()->click();
      EXPECT_FALSE(display.YearCB->isVisibleTo(&display));
      const ChartData& chart = page.Chartw()->Control().Data;
      EXPECT_EQ(chart.Subsets(), 3);
      EXPECT_EQ(chart.Points(), 31);
      for (int y = 0; y < 31; ++y) {
        EXPECT_LE(chart.Value(0, y), chart.Value(1, y)) << y;
        EXPECT_LE(chart.Value(1, y), chart.Value(2, y)) << y;
      }
      EXPECT_GT(chart.Value(1, 30), 0);
      page.CloseBtn()->click();
    });
    ua.DisplayBtnClick();
    EXPECT_TRUE(configured);
    EXPECT_TRUE(displayed);
    // Export: the projection's name with ".CSV" proposed in the projection folder.
    const std::string csv = dir.Str() + "ModelA.CSV";
    presenter.QueueSave(csv);
    ua.ExportBtnClick();
    ASSERT_FALSE(presenter.FileRequests().empty());
    EXPECT_EQ(presenter.FileRequests().back().FileName, "ModelA.CSV");
    EXPECT_EQ(presenter.FileRequests().back().DefaultExt, "CSV");
    EXPECT_TRUE(std::filesystem::exists(csv));
    uaFile = UAData(1).FileName;
    // OK with a value beyond its limit: the file is written with the values before, and the window stays
    // open on the sheet.
    const float tfr = UAData(1).HIVTFRUA(4, 1);
    ua.Input2Sheet->Data().SetCell(2, 1, "9");
    presenter.Expect(ua.Sheet().RangeMessage(2, 1), 0, false, GetStr(4987));
    ua.OkBtn->click();
    EXPECT_TRUE(ua.isVisible());
    EXPECT_TRUE(std::filesystem::exists(uaFile));
    EXPECT_EQ(UAData(1).HIVTFRUA(4, 1), tfr);
    ua.Input2Sheet->Data().SetCell(2, 1, "1.5");
    ua.OkBtn->click();
    EXPECT_FALSE(ua.isVisible());
  });
  form.MenuAction(M::UncertaintyAnalysis)->trigger();
  ASSERT_TRUE(shown);
  ASSERT_FALSE(uaFile.empty());
  EXPECT_TRUE(std::filesystem::exists(uaFile));
  EXPECT_NEAR(static_cast<double>(GetUAFileVersion(uaFile)), 1.6, 1e-9);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

}  // namespace
