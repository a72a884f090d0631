// The path a planner takes to the child-survival displays, offscreen in the real main window, on a
// calculated projection of model country A: Display > Child Survival > the under-five mortality rate as a
// line chart docked in the pager, Edit > Copy of it; the summary table of child deaths by cause, its pie
// and its 3-D graph; the ranking of interventions by the reduction of mortality; and the export item,
// which writes the costing workbook chosen in the (queued) file dialog.

#include <gtest/gtest.h>
#include <zip.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/displays/core/cs_display_tables.h"
#include "modules/childsurvival/displays/cs_cn_form.h"
#include "modules/childsurvival/displays/cs_disp_form.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/childsurvival/handler/cs_export.h"
#include "platform/core/clock.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "testsupport/test_env.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/pager.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

using CSModalAnswer = ModalAnswer<TCSCNForm>;

// A workbook of one sheet, the one the export fills, holding one old cell.
void WriteWorkbook(const std::string& path) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::pair<const char*, std::string> parts[] = {
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
           rel + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r=")" +
           rel + R"("><sheets><sheet name=")" + std::string(CS_ExportSheetName) +
           R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type=")" +
           rel + R"(/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/worksheets/sheet1.xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)"},
  };
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, bytes] : parts) {
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(za, name, src, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

std::string SheetXml(const std::string& path) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!za) return {};
  std::string text;
  if (zip_file_t* f = zip_fopen(za, "xl/worksheets/sheet1.xml", 0)) {
    char buf[4096];
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    zip_fclose(f);
  }
  zip_close(za);
  return text;
}

class ChildSurvivalDisplayTest : public DisplayShellTest {
protected:
  // Model country A with child survival, 2010 to 2030, its coverage rising so that lives are saved and the
  // interventions ranked, calculated and saved before the window starts. The planner has set the base years
  // to 2010 (coverage) and 2015 (impact), so that the charts show the reference year 2015.
  std::string MakeModelA() {
    return MakeCalculatedProjection("ModelA", 2001, {GB_ModChildSurvival}, 2010, 2030, [] {
      SetCSCovBYIndex(1, 1);
      SetCSImpactBYIndex(1, 6);
      for (int iv : {42, 54, 67, 70})
        for (int a = 0; a <= 5; ++a)
          for (int y = 2; y <= 21; ++y)
            SetCSCoverage(1, iv, a, y, std::min(95.0, GetCSCoverage(1, iv, a, 1) + 2.0 * y));
    });
  }

  // The item of the Display > Child Survival submenu (items, no groups) that opens display id: found by the
  // id it carries.
  static QAction* Item(QMenu* menu, int id) {
    for (QAction* item : menu->actions())
      if (!item->isSeparator() && item->data().toInt() == id) return item;
    return nullptr;
  }

  // Opens display id through its menu item, the dialog configured by `configure`; answers the new page.
  TCSDispFm* Open(TMainForm& form, int id, std::function<bool(TCSCNForm&)> configure) {
    plat::qt::DisplayPager* pager = form.Pager();
    const int pages = pager->count();
    {
      CSModalAnswer answer(std::move(configure));
      Item(form.Menu(M::CSDisplay), id)->trigger();
      EXPECT_EQ(answer.configured, 1);
      EXPECT_TRUE(answer.surprises.empty()) << answer.surprises.front();
    }
    EXPECT_EQ(pager->count(), pages + 1);
    return dynamic_cast<TCSDispFm*>(pager->currentWidget());
  }

  // The impact base year is the clock's: 2015.
  plat::ScopedFixedClock clock{plat::DateTime{2015, 6, 1}};
};

TEST_F(ChildSurvivalDisplayTest, APlannerOpensTheDisplaysCopiesAChartAndExportsTheResults) {
  const std::string pjn = MakeModelA();
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(GetCSProjectionValid(1));
  ASSERT_TRUE(form.MenuAction(M::CSDisplay)->isEnabled());
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);

  // Display > Child Survival: 22 items and 4 separators; the under-five mortality rate as a line.
  QMenu* display = form.Menu(M::CSDisplay);
  ASSERT_EQ(display->actions().size(), 26);
  QAction* u5mr = Item(display, 14);
  ASSERT_NE(u5mr, nullptr);
  EXPECT_EQ(u5mr->text().toStdString(), GetStr(1629));
  TCSDispFm* chart = Open(form, 14, [](TCSCNForm& f) {
    f.CtypeRadioGroup()->button(0)->click();
    return true;
  });
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->Chartw()->isVisible());
  const ChartData& rates = chart->Chartw()->Control().Data;
  const int base = GetCSCovBYIndex(1);  // the first year offered
  const int points = GetCSFinalIndex(1) - base + 1;
  // The page names its years, and the projection by its file as the other modules' pages do.
  EXPECT_EQ(form.Pager()->tabText(0).toStdString(), GetStr(1629) + " (" + std::to_string(2009 + base) + "-" +
                                                        std::to_string(2009 + GetCSFinalIndex(1)) + ")");
  ASSERT_EQ(rates.Points(), points);
  EXPECT_EQ(rates.SubsetLabel(0), "ModelA");
  for (int k = 0; k < points; ++k) {
    EXPECT_EQ(rates.PointLabel(k), std::to_string(2009 + base + k));
    EXPECT_TRUE(testsupport::Near(rates.Value(0, k), CS_GetQMU5MR(1, 0, base + k), 1e-6)) << k;
    EXPECT_GT(rates.Value(0, k), 0);
  }
  // The reference rate at 2015.
  ASSERT_EQ(rates.Subsets(), 2);
  EXPECT_EQ(rates.SubsetLabel(1), GetStr(1631));

  // Edit > Copy: a picture of the chart.
  QApplication::clipboard()->clear();
  form.MenuAction(M::Copy)->trigger();
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(GB_ChartCopyWidth, GB_ChartCopyHeight));

  // Child deaths by cause: its summary table, its pie and its 3-D graph.
  TCSDispFm* causes = Open(form, 3, [](TCSCNForm& f) {
    f.CtypeRadioGroup()->button(0)->click();
    return true;
  });
  ASSERT_NE(causes, nullptr);
  EXPECT_TRUE(causes->TabSheet()->isVisible());
  const GridData& table = causes->TabSheet()->Data();
  ASSERT_EQ(table.RowCount(), 1 + 1 + CS_NumCauses);
  EXPECT_EQ(table.Cell(1, 0), "ModelA title");
  EXPECT_EQ(table.Cell(2, 0), "    " + GetCSCauseName(1));
  form.MenuAction(M::CopyAllEdit)->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromStdString(GetCSCauseName(16))));

  TCSDispFm* pie = Open(form, 3, [](TCSCNForm& f) {
    f.CtypeRadioGroup()->button(1)->click();
    return true;
  });
  ASSERT_NE(pie, nullptr);
  EXPECT_TRUE(pie->Chartx()->isVisible());
  EXPECT_EQ(pie->Chartx()->Control().Data.Points(), CS_NumCauses);
  EXPECT_GT(pie->Chartx()->Control().Data.Value(0, 7), 0);  // cause 8
  pie->NextBtn()->click();
  EXPECT_EQ(pie->Display().CurPiYear(), base + 1);

  TCSDispFm* graph = Open(form, 3, [](TCSCNForm& f) {
    f.CtypeRadioGroup()->button(2)->click();
    return true;
  });
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->Pe3do1()->isVisible());
  EXPECT_EQ(graph->Pe3do1()->Control().Data.Subsets(), CS_NumCauses);
  EXPECT_EQ(graph->Pe3do1()->Control().Data.Points(), points);

  // The ranking of interventions as bars.
  TCSDispFm* ranking = Open(form, 23, [](TCSCNForm& f) {
    f.CtypeRadioGroup()->button(0)->click();
    return true;
  });
  ASSERT_NE(ranking, nullptr);
  EXPECT_TRUE(ranking->Chartw()->isVisible());
  const ChartData& bars = ranking->Chartw()->Control().Data;
  EXPECT_GE(bars.Points(), 1);
  EXPECT_EQ(bars.PointLabel(0), CutChars(CSInterventionName(1, GetCSredMortByIntervSortedIDs(1, 1)), 30));
  QApplication::clipboard()->clear();
  form.MenuAction(M::Copy)->trigger();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_EQ(form.Pager()->count(), 5);

  // The export: it says what workbook it needs, then the workbook chosen in the file dialog is filled.
  const std::string workbook = dir.Str() + "Costing.xlsx";
  WriteWorkbook(workbook);
  presenter.Expect(GetStr(5097) + " '" + CS_ExportSheetName + "'. " + GetStr(5098), GB_ButtonFirst, false,
                   GetStr(1494));
  presenter.QueueOpen({workbook});
  Item(display, 22)->trigger();
  EXPECT_EQ(form.Pager()->count(), 5);
  EXPECT_NE(SheetXml(workbook).find("TO BE IMPORTED FROM HALVORIN"), std::string::npos);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form.Pager()->count(), 0);
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Model country A with child survival twice: A's coverage rises, B's stays as it is in the base year (none
// of B's deaths is prevented). The ranking of interventions shows one projection, and its note names only
// that one: set to A it says nothing of B's unchanged coverage; set to B it names B alone. Set to B, B is
// closed (File > Close): the page says a projection it shows has been closed. Its Configure, A chosen, OK:
// the page shows A's ranking, as a ranking of A opened now does, and no longer says B was closed.
TEST_F(ChildSurvivalDisplayTest, ARankingNamesItsOwnProjectionAndShowsAnOpenOneAgainAfterItsOwnCloses) {
  const std::string a = MakeModelA();
  const std::string b = MakeCalculatedProjection("ModelB", 2001, {GB_ModChildSurvival}, 2010, 2030, [] {
    SetCSCovBYIndex(1, 1);
    SetCSImpactBYIndex(1, 6);
  });
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  form.Commands().OpenProjection(a);
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  const std::string titleA = GetGBPrjName(1), titleB = GetGBPrjName(2);
  ASSERT_NE(titleA, titleB);
  ASSERT_TRUE(CSCoverageChanges(1, GetCSFinalIndex(1)));
  ASSERT_FALSE(CSCoverageChanges(2, GetCSFinalIndex(2)));
  GB_TScriptedPresenter presenter([](const std::string& s) { ADD_FAILURE() << s; });
  GB_TScopedPresenter scoped(presenter);

  const auto rankingOf = [&](int p) {
    return Open(form, CS_RedMortIntervIndicator, [p](TCSCNForm& f) {
      f.CtypeRadioGroup()->button(0)->click();
      f.ProjCB()->setCurrentIndex(p - 1);
      return true;
    });
  };
  const auto note = [](TCSDispFm* page) { return page->NoteLbl()->text().toStdString(); };
  const auto bars = [](TCSDispFm* page) {
    const ChartData& d = page->Chartw()->Control().Data;
    std::vector<std::string> shown{d.MainTitle};
    for (int i = 0; i < d.Points(); ++i)
      shown.push_back(d.PointLabel(i) + " " + std::to_string(d.Value(0, i)));
    return shown;
  };
  TCSDispFm* ofA = rankingOf(1);
  ASSERT_NE(ofA, nullptr);
  EXPECT_EQ(note(ofA).find(titleB), std::string::npos) << note(ofA);
  QPointer<TCSDispFm> ofB = rankingOf(2);
  ASSERT_FALSE(ofB.isNull());
  EXPECT_NE(note(ofB).find(GetStr(5204)), std::string::npos) << note(ofB);
  EXPECT_NE(note(ofB).find(titleB), std::string::npos) << note(ofB);
  EXPECT_EQ(note(ofB).find(titleA), std::string::npos) << note(ofB);

  presenter.QueueProjectionChoice(2);
  form.MenuAction(M::ClosePrj)->trigger();
  QApplication::processEvents();
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_FALSE(ofB.isNull());
  EXPECT_EQ(plat::qt::DisplayPageOutOfDate(ofB).toStdString(), GetStr(5141));

  {
    CSModalAnswer answer([](TCSCNForm& f) {
      EXPECT_EQ(f.ProjCB()->count(), 1);
      f.ProjCB()->setCurrentIndex(0);
      return true;
    });
    ofB->ConfigBtn()->click();
    EXPECT_EQ(answer.configured, 1);
  }
  ASSERT_FALSE(ofB.isNull());
  EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(ofB)) << plat::qt::DisplayPageOutOfDate(ofB).toStdString();
  TCSDispFm* now = rankingOf(1);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(bars(ofB), bars(now));
  EXPECT_EQ(note(ofB), note(now));
  EXPECT_EQ(ofB->ShownProjections(), std::vector<int>{1});
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
}

}  // namespace
