// Bottleneck analysis through the real main window, offscreen: a calculated projection with the
// demography, the intervention list, the health-system core and bottleneck analysis. Edit > Bottleneck
// analysis; reductions entered for a channel on the national-targets page, OK: the projection is changed
// and the analysis not valid. Cancel of the editor after moving between pages changes nothing. Display > a
// channel docks the 3-D chart, its Configure button turns it into the table, and the next channel display
// opens as a table. With child survival too: a channel's note names the inputs the projection has not
// entered, and File > Print prints all of it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_links.h"
#include "modules/module_table.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/open_pages_support.h"
#include "ui/chart_view.h"
#include "ui/grid_painter.h"
#include "ui/grid_view.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_grid_services.h"
#include "ui/tests/test_application.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

class BottleneckEditTest : public DisplayShellTest {
protected:
  // A calculated projection of a model country, 2020 to 2040, with the core (configuration entered, every
  // intervention's shares at the first level it uses) and bottleneck analysis, opening on its third page.
  std::string MakeProjection(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModBottleneck}, 2020, 2040, [] {
          SetOQEnteredOXAConfig(1, true);
          for (int i = 1; i <= BA_NumInterventions; ++i)
            for (int L = 1; L <= BA_NumLevels; ++L)
              if (IVUsesDelivChanLevel(1, i, L)) {
                SetBADelivChanLevCoverage(1, i, L, 100);
                break;
              }
          SetBAInputAreaLeftOffOn(1, 3);
        });
  }
};

TEST_F(BottleneckEditTest, ReductionsReachTheDataCancelKeepsNothingAndTheDisplaysDock) {
  const std::string pjn = MakeProjection("Bottleneck");
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(BADataExists(1));
  ASSERT_TRUE(form.MenuAction(M::BAEdit)->isEnabled());
  SetBAProjectionValid(1, true);

  bool opened = false;
  WhenShown<TBAEdBottAnalForm>([&](TBAEdBottAnalForm& editor) {
    opened = true;
    EXPECT_EQ(editor.BAPageControl->Current(), 2);
    editor.DelivChanComboBox->setCurrentIndex(1);  // channel 2 of the first level
    EXPECT_EQ(editor.Model().DelivChan(), 2);
    GridData& g = editor.NationalTargSheet->Data();
    EXPECT_TRUE(g.CommitEdit(2, 2, "40"));
    EXPECT_TRUE(g.CommitEdit(2, 5, "10"));
    EXPECT_TRUE(g.CommitEdit(3, 5, "10"));
    EXPECT_EQ(g.Cell(2, 7).substr(0, 5), "52.00");
    editor.OkBtn->click();
  });
  form.MenuAction(M::BAEdit)->trigger();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetBAProjectionValid(1));
  EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 10);
  EXPECT_NEAR(GetBAFrontier(1, 2, 1), 52, 1e-9);
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_FALSE(IsProjectionChanged(1));

  // Page changes store the pages, but Cancel (confirmed) puts everything back.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  WhenShown<TBAEdBottAnalForm>([&](TBAEdBottAnalForm& editor) {
    editor.DelivChanComboBox->setCurrentIndex(1);
    EXPECT_TRUE(editor.NationalTargSheet->Data().CommitEdit(2, 5, "30"));
    EXPECT_TRUE(editor.BAPageControl->RequestPage(0));
    EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 30);
    EXPECT_TRUE(editor.BAPageControl->RequestPage(1));
    editor.CancelBtn->click();
  });
  form.MenuAction(M::BAEdit)->trigger();
  EXPECT_EQ(GetBABottReduction(1, 2, 1, 1), 10);
  EXPECT_EQ(GetBAInputAreaLeftOffOn(1), 3);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Display > the channel: the 3-D chart first, then the table; the next display remembers the table.
  QAction* item = DisplayItem(form.Menu(M::BADisplay), 2);
  ASSERT_NE(item, nullptr);
  WhenShown<TBACnForm>([](TBACnForm& config) { config.OkBtn->click(); });
  item->trigger();
  auto* page = dynamic_cast<TBADispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->ShowsTable());
  EXPECT_TRUE(page->Chartw()->isVisible());
  EXPECT_EQ(page->Chartw()->Control().Data.Kind, GB_TChartKind::ThreeD);
  EXPECT_EQ(page->Chartw()->Control().Data.Points(), 2);
  EXPECT_TRUE(GetBAProjectionValid(1));
  WhenShown<TBACnForm>([](TBACnForm& config) {
    config.ChartTypeRadGrp()->button(1)->click();
    config.OkBtn->click();
  });
  page->ConfigBtnClick();
  EXPECT_TRUE(page->ShowsTable());
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_EQ(page->BASheet().GetMaxRow(), 7);
  EXPECT_EQ(page->BASheet().GBReturnNumberRC(2, 2), 52);

  WhenShown<TBACnForm>([](TBACnForm& config) { config.OkBtn->click(); });
  DisplayItem(form.Menu(M::BADisplay), 1)->trigger();
  auto* next = dynamic_cast<TBADispFm*>(form.Pager()->currentWidget());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, page);
  EXPECT_TRUE(next->ShowsTable());
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Lays a printout out on a PDF printer as the print preview does: the lines printed under the table, and
// those of them wider than the page (which would be cut at its edge).
class NotePrinter : public GB_IGridPrinter {
public:
  bool PrintGrid(const GB_TGridPrintJob& job) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QFont font(plat::qt::GridBaseFont(), &printer);
    const int width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const QFontMetrics metrics(font, &printer);
    for (const QString& line : plat::qt::PrintedNoteLines(job, metrics, width)) {
      lines << line;
      if (metrics.horizontalAdvance(line) > width) cut << line;
    }
    return true;
  }
  QStringList lines, cut;
};

class BottleneckNoteTest : public openpages::OpenPagesFollowTest {
protected:
  // A model country with child survival and the bottleneck analysis completed as it comes: no channel's
  // baselines or reductions entered, and the country table has no coverage of PMTCT.
  std::string MakeProjection(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModBottleneck},
        2020, 2040, [] {
          SetOQEnteredOXAConfig(1, true);
          BottleneckCompleted();
        });
  }
  // Display > Bottleneck analysis > the channel, as a table.
  static TBADispFm* OpenChannel(TMainForm& form, int channel) {
    return dynamic_cast<TBADispFm*>(Open(form, M::BADisplay, channel, [](QDialog& d) {
      dynamic_cast<TBACnForm&>(d).ChartTypeRadGrp()->button(1)->click();
    }));
  }
  // Edit > Bottleneck analysis, the channel's analysis page: `enter` types into its sheet, OK.
  static void EditChannel(TMainForm& form, int channel, const std::function<void(GridData&)>& enter) {
    shelltest::WhenShown<TBAEdBottAnalForm>([channel, enter](TBAEdBottAnalForm& editor) {
      ASSERT_TRUE(editor.BAPageControl->RequestPage(2));
      editor.DelivChanLevelTabSet->setCurrentIndex(GetDelivChanLevel(channel) - 1);
      for (int i = 0; i < editor.DelivChanComboBox->count() && editor.Model().DelivChan() != channel; ++i)
        editor.DelivChanComboBox->setCurrentIndex(i);
      ASSERT_EQ(editor.Model().DelivChan(), channel);
      enter(editor.NationalTargSheet->Data());
      editor.OkBtn->click();
    });
    form.MenuAction(M::BAEdit)->trigger();
  }
};

// District hospital, outpatient: its tracer is PMTCT, whose coverage child survival's country table lacks.
// Its page shows nothing but zeros, and its note names what the projection has not entered: the baselines
// typed on the channel's page, the bottleneck reductions and PMTCT's coverage in child survival. Each input
// entered in turn through its editor, the open page's note names it no more; the inputs are read from the
// projection here.
TEST_F(BottleneckNoteTest, TheTracerChannelsNoteNamesTheInputsNotEntered) {
  constexpr int kChannel = 9;
  const std::unique_ptr<TOpenWindow> window = OpenWindow(MakeProjection("Kenya"));
  TMainForm& form = window->form;
  ASSERT_EQ(GetGBFinalProj(), 1);
  const int tracer = GetBATracerIntID(1, kChannel, 2);
  TIVRecord rec;
  GetIVRec(1, tracer, rec);
  ASSERT_EQ(rec.MstID, 72);  // PMTCT
  QPointer<TBADispFm> page = OpenChannel(form, kChannel);
  ASSERT_FALSE(page.isNull());

  struct TInput {
    std::string name;
    std::function<bool()> entered;
  };
  std::string typed;
  for (int k : BA_UsedIndicators)
    if (k != 7) typed += (typed.empty() ? "" : ", ") + GetBACoverageIndName(k);
  const auto any = [](const std::function<double(int k, int l)>& value) {
    for (int k : BA_UsedIndicators)
      for (int l = 1; l <= BA_NumLines; ++l)
        if (value(k, l) != 0) return true;
    return false;
  };
  const std::vector<TInput> inputs = {
      {GetStr(2194) + ": " + typed,
       [&] {
         return any(
             [](int k, int l) { return k != 7 && l == 1 ? GetBATracerBaseCoverage(1, kChannel, k) : 0; });
       }},
      {GetStr(2505), [&] { return any([](int k, int l) { return GetBABottReduction(1, kChannel, k, l); }); }},
      // Child survival's coverage of the tracer in the year the analysis takes it from; a coverage the
      // country table lacks reads 0 (or 99.9).
      {GetStr(rec.StringID), [&] {
         const double v = GetCSCoverage(1, tracer, 0, GetCSImpactBYIndex(1));
         return v != 0 && std::fabs(v - 99.9) > 0.01;
       }}};
  const auto named = [&](const TInput& in) {
    return page->DesLab()->text().toStdString().find(in.name) != std::string::npos;
  };
  // With none entered, the note names every one.
  for (const TInput& in : inputs) {
    ASSERT_FALSE(in.entered()) << in.name;
    EXPECT_TRUE(named(in)) << in.name << " in: " << page->DesLab()->text().toStdString();
  }
  const auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(page));
    for (const TInput& in : inputs)
      if (in.entered()) {
        EXPECT_FALSE(named(in)) << in.name << " in: " << page->DesLab()->text().toStdString();
      }
  };

  // PMTCT's coverage typed in child survival's coverage editor, in the year the analysis takes.
  WhenModalOf<TZuRNModeForm>([](TZuRNModeForm& mode) {
    mode.ExpertModeBtn->click();
    mode.OkBtn->click();
  });
  openpages::Edit<TCSEditFm, TCSedCovForm>(
      M::CSEdit, [](TCSEditFm& hub) { hub.CoverageBtn->click(); },
      [tracer](TCSedCovForm& cov) {
        ASSERT_TRUE(cov.PageControl1->RequestPage(CS_TCoverageEditor::pgAntenatal));
        CS_TCoverageSheet& sheet = cov.Model().AntenatalSheet;
        const int r = sheet.RowOf(tracer);
        ASSERT_GT(r, 0);
        // From the year the analysis takes on: a coverage that does not fall below it.
        for (int c = GetCSImpactBYIndex(1) - GetCSCovBYIndex(1) + 1; c <= sheet.GetMaxCol(); ++c)
          shelltest::Type(*cov.ViewOf(sheet), r, c, QStringLiteral("60"));
      })(form);
  openpages::Idle();
  ASSERT_TRUE(inputs[2].entered());
  check("PMTCT's coverage entered");
  EXPECT_TRUE(named(inputs[0]));
  EXPECT_TRUE(named(inputs[1]));

  // A first-line reduction of commodities on the channel's page.
  EditChannel(form, kChannel, [](GridData& g) { EXPECT_TRUE(g.CommitEdit(BANatBaseRow(1), 5, "10")); });
  openpages::Idle();
  ASSERT_TRUE(inputs[1].entered());
  check("a reduction entered");

  // The baselines typed on the channel's page.
  EditChannel(form, kChannel, [](GridData& g) {
    for (int k : BA_UsedIndicators)
      if (k != 7) {
        EXPECT_TRUE(g.CommitEdit(BANatBaseRow(k), 2, "40"));
      }
  });
  openpages::Idle();
  ASSERT_TRUE(inputs[0].entered());
  check("the baselines entered");
  EXPECT_EQ(page->DesLab()->text().toStdString(), "");
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

// File > Print of a channel's table, as the print preview shows it: under the narrow table, the whole of the
// note the page shows, across the page (no line wider than it, none cut at the table's edge).
TEST_F(BottleneckNoteTest, APrintedChannelTableCarriesItsWholeNote) {
  const std::unique_ptr<TOpenWindow> window = OpenWindow(MakeProjection("Print"));
  TMainForm& form = window->form;
  for (int channel : {5, 9}) {  // the health post; the district hospital, outpatient
    SCOPED_TRACE(GetBADisplayName(channel));
    TBADispFm* page = OpenChannel(form, channel);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ShowsTable());
    const QString note = page->DesLab()->text().simplified();
    ASSERT_FALSE(note.isEmpty());
    NotePrinter printer;
    GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
    form.MenuAction(M::Print)->trigger();
    SetGBGridPrinter(previous);
    EXPECT_TRUE(printer.cut.isEmpty()) << printer.cut.join('|').toStdString();
    EXPECT_TRUE(printer.lines.join(' ').simplified().contains(note)) << printer.lines.join('|').toStdString();
  }
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
