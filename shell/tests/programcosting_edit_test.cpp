// Program costing through the real main window, offscreen: a projection with the demography, the
// intervention list, the health-system core and program costing. Edit > Program costing; a double click
// on the training line opens the type list, two types are added, the training sheet shows them, costs are
// entered, OK: the line holds the yearly costs, the projection is changed and program costing not valid.
// Cancel of the editor after a sub-editor's OK changes nothing. Display > Program Costing opens the table.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/programcosting/forms/pc_forms.h"
#include "shell/main_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/language_switch.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;

void Fail(const std::string& s) {
  ADD_FAILURE() << s;
}

// The first action of the menu tree carrying `id` in its data.
QAction* FindItem(QMenu* menu, int id) {
  for (QAction* a : menu->actions()) {
    if (a->menu()) {
      if (QAction* found = FindItem(a->menu(), id)) return found;
    } else if (!a->isSeparator() && a->data().toInt() == id) {
      return a;
    }
  }
  return nullptr;
}

class ProgramCostingEditTest : public DisplayShellTest {
protected:
  // A calculated projection, 2020 to 2040, with the intervention list, the core and program costing.
  std::string MakeProjection(const std::string& base) {
    return MakeCalculatedProjection(
        base, 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModProgramCosting}, 2020, 2040);
  }
};

void AddItem(plat::qt::TGBListBoxForm& list, const QString& name) {
  WhenShown<plat::qt::TGBEdSubjEditForm>([name](plat::qt::TGBEdSubjEditForm& subject) {
    subject.SubjectEdit->setText(name);
    subject.OkBtn->click();
  });
  list.AddBtn->click();
}

TEST_F(ProgramCostingEditTest, TrainingCostsReachTheDetailLineAndCancelKeepsNothing) {
  const std::string pjn = MakeProjection("Costing");
  TMainForm form;
  ASSERT_TRUE(form.StartedUp());
  form.resize(1100, 760);
  form.show();
  GB_TScriptedPresenter presenter(Fail);
  GB_TScopedPresenter scoped(presenter);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_TRUE(PCDataExists(1));
  ASSERT_TRUE(form.MenuAction(M::PCEdit)->isEnabled());
  SetPCProjectionValid(1, true);
  const int a = GetOQProgramArea(1);
  const int f = GetOQFirstYrOXAIndex(1);

  bool opened = false;
  WhenShown<TPCEdPCForm>([&](TPCEdPCForm& editor) {
    opened = true;
    WhenShown<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
      AddItem(list, "Midwives");
      AddItem(list, "Nurses");
      // The training sheet follows the list.
      WhenShown<TPCEdSheetForm>([](TPCEdSheetForm& training) {
        PC_TSheet& s = *training.Sheet();
        EXPECT_EQ(s.GetMaxRow(), 3);  // two header rows, two types
        s.GBSetNumberRC(2, 2, 100);   // cost per trainee
        s.GBSetNumberRC(3, 2, 50);
        s.GBSetNumberRC(2, 9, 20);  // staff to be trained in the first costing year
        s.GBSetNumberRC(3, 9, 10);
        training.OkBtn->click();
      });
      list.OkBtn->click();
    });
    editor.DetailSheetDblClickCell(7, 0);
    EXPECT_EQ(editor.DetailSheet()->GBReturnNumberRC(7, 1), 2500);
    editor.OkBtn->click();
  });
  form.MenuAction(M::PCEdit)->trigger();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(IsProjectionChanged(1));
  EXPECT_FALSE(GetPCProjectionValid(1));
  EXPECT_EQ(GetPCNumTrainingTypes(1, a), 2);
  EXPECT_EQ(GetPCDetailCostingArray(1, a, 6, f), 2500);  // row 7, the first costing year
  ASSERT_TRUE(SaveProjection(1));
  ASSERT_FALSE(IsProjectionChanged(1));

  // A sub-editor's OK, then Cancel of the editor (confirmed): nothing of it stays.
  presenter.Expect(GetStr(1496), GB_ButtonFirst, false, GetStr(1508));
  WhenShown<TPCEdPCForm>([&](TPCEdPCForm& editor) {
    WhenShown<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
      AddItem(list, "Doctors");
      WhenShown<TPCEdSheetForm>([](TPCEdSheetForm& training) {
        training.Sheet()->GBSetNumberRC(2, 2, 999);
        training.OkBtn->click();
      });
      list.OkBtn->click();
    });
    editor.DetailSheetDblClickCell(7, 0);
    EXPECT_EQ(GetPCNumTrainingTypes(1, a), 3);
    editor.CancelBtn->click();
  });
  form.MenuAction(M::PCEdit)->trigger();
  EXPECT_EQ(GetPCNumTrainingTypes(1, a), 2);
  EXPECT_EQ(GetPCTrainingRec(1, a, 1, 1), 100);
  EXPECT_EQ(GetPCDetailCostingArray(1, a, 6, f), 2500);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // Display > Program Costing: the table, opened without touching the configuration. Its one indicator
  // stands in the submenu itself, not in a submenu of the same name.
  const QList<QAction*> items = form.Menu(M::PCDisplay)->actions();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->menu(), nullptr);
  EXPECT_EQ(items[0]->text().toStdString(), GetStr(3345));
  QAction* item = FindItem(form.Menu(M::PCDisplay), 1);
  ASSERT_NE(item, nullptr);
  WhenShown<TPCCnForm>([](TPCCnForm& config) { config.OkBtn->click(); });
  item->trigger();
  auto* page = dynamic_cast<TPCDispForm*>(form.Pager()->currentWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->TabSheet()->isVisible());
  EXPECT_EQ(page->PCSheet().GetMaxRow(), 52);  // the title, 50 lines and the total
  EXPECT_EQ(page->PCSheet().GBReturnNumberRC(52, 1), 2500);
  EXPECT_EQ(page->PCSheet().GBReturnNumberRC(8, 1), 2500);  // under the title row
  EXPECT_EQ(page->PCSheet().GBReturnNumberRC(7, 1), 2500);
  EXPECT_TRUE(GetPCProjectionValid(1));
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Chooses item `item` of the drop-down list of cell (r, c), as the planner does.
void Choose(plat::qt::GridView& view, int r, int c, int item) {
  const QModelIndex index = view.model()->index(r, c);
  view.setCurrentIndex(index);
  view.edit(index);
  auto* list = qobject_cast<QComboBox*>(view.OpenEditor());
  ASSERT_NE(list, nullptr);
  ASSERT_LT(item, list->count());
  list->setCurrentIndex(item);
  ASSERT_TRUE(view.CommitOpenEditor());
}

// The staff type chosen for a training (and for its trainers) is shown again when the sheet opens again,
// also after the projection was saved, closed and opened; a training without a choice shows the core's
// last staff type. The box that adds a training type says what it adds to.
TEST_F(ProgramCostingEditTest, TheStaffTypeChosenForATrainingIsKept) {
  const std::string pjn = MakeProjection("Staff");
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  GB_TScriptedPresenter& presenter = window->presenter;
  ASSERT_EQ(GetGBFinalProj(), 1);
  const int staff = GetOQNumMedStaffTypes(1);
  ASSERT_GE(staff, 3);
  const std::string chosen = GetOQMedStaffTypeName(1, 2), trainers = GetOQMedStaffTypeName(1, 1),
                    last = GetOQMedStaffTypeName(1, staff);

  WhenShown<TPCEdPCForm>([&](TPCEdPCForm& editor) {
    WhenShown<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
      WhenShown<plat::qt::TGBEdSubjEditForm>([&list](plat::qt::TGBEdSubjEditForm& subject) {
        EXPECT_EQ(subject.windowTitle(), plat::qt::ToQString(GetStr(3191)) + " - " + list.windowTitle());
        subject.SubjectEdit->setText("Midwives");
        subject.OkBtn->click();
      });
      list.AddBtn->click();
      AddItem(list, "Nurses");
      WhenShown<TPCEdSheetForm>([](TPCEdSheetForm& training) {
        Choose(*training.View, 2, 1, 1);  // the second staff type for the midwives
        training.OkBtn->click();
      });
      list.OkBtn->click();
    });
    editor.DetailSheetDblClickCell(7, 0);
    WhenShown<TPCEdSheetForm>([](TPCEdSheetForm& trainersTraining) {
      Choose(*trainersTraining.View, 1, 1, 0);  // the first for their trainers
      trainersTraining.OkBtn->click();
    });
    editor.DetailSheetDblClickCell(8, 0);
    editor.OkBtn->click();
  });
  form.MenuAction(M::PCEdit)->trigger();
  ASSERT_EQ(GetPCNumTrainingTypes(1, GetOQProgramArea(1)), 2);

  // What the two sheets show when they open again.
  const auto shown = [&](std::string& midwives, std::string& nurses, std::string& theirTrainers) {
    WhenShown<TPCEdPCForm>([&](TPCEdPCForm& editor) {
      WhenShown<plat::qt::TGBListBoxForm>([&](plat::qt::TGBListBoxForm& list) {
        WhenShown<TPCEdSheetForm>([&](TPCEdSheetForm& training) {
          midwives = training.Sheet()->Sheet->Cell(2, 1);
          nurses = training.Sheet()->Sheet->Cell(3, 1);
          training.CancelBtn->click();
        });
        list.OkBtn->click();
      });
      editor.DetailSheetDblClickCell(7, 0);
      WhenShown<TPCEdSheetForm>([&](TPCEdSheetForm& trainersTraining) {
        theirTrainers = trainersTraining.Sheet()->Sheet->Cell(1, 1);
        trainersTraining.CancelBtn->click();
      });
      editor.DetailSheetDblClickCell(8, 0);
      editor.CancelBtn->click();
    });
    form.MenuAction(M::PCEdit)->trigger();
  };
  std::string midwives, nurses, theirTrainers;
  shown(midwives, nurses, theirTrainers);
  EXPECT_EQ(midwives, chosen);
  EXPECT_EQ(nurses, last);
  EXPECT_EQ(theirTrainers, trainers);

  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
  ASSERT_EQ(GetGBFinalProj(), 0);
  form.Commands().OpenProjection(pjn);
  ASSERT_EQ(GetGBFinalProj(), 1);
  shown(midwives, nurses, theirTrainers);
  EXPECT_EQ(midwives, chosen);
  EXPECT_EQ(nurses, last);
  EXPECT_EQ(theirTrainers, trainers);
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  form.MenuAction(M::ClosePrj)->trigger();
  EXPECT_TRUE(form.close());
}

// Display > Program costing: each kind the configuration offers opens a page that draws it, under its
// title: a table with the projection's block of cost lines, or a chart with values and a title.
TEST_F(ProgramCostingEditTest, EveryKindTheConfigurationOffersOpensADrawnPage) {
  const std::unique_ptr<TOpenWindow> window = OpenWindow(MakeProjection("Kinds"));
  TMainForm& form = window->form;
  QAction* item = FindItem(form.Menu(M::PCDisplay), 1);
  ASSERT_NE(item, nullptr);
  int kinds = 1;
  for (int k = 0; k < kinds; ++k) {
    std::string kind;
    WhenShown<TPCCnForm>([&](TPCCnForm& config) {
      kinds = static_cast<int>(config.ChartTypeRadioGroup->buttons().size());
      QAbstractButton* b = config.ChartTypeRadioGroup->button(k);
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->isVisibleTo(&config));
      kind = b->text().toStdString();
      b->click();
      config.OkBtn->click();
    });
    item->trigger();
    SCOPED_TRACE(kind);
    auto* page = dynamic_cast<TPCDispForm*>(form.Pager()->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(form.Pager()->tabText(form.Pager()->currentIndex()).toStdString(), GetPCIndicatorName(1));
    if (page->TabSheet()->isVisible()) {
      EXPECT_EQ(page->PCSheet().GetMaxRow(), PC_DisplayBlockRows);
      EXPECT_EQ(page->PCSheet().Sheet->Cell(1, 0), GetGBPrjName(1));
    } else {
      ASSERT_TRUE(page->Chartw()->isVisible());
      const ChartData& d = page->Chartw()->Control().Data;
      EXPECT_GT(d.Subsets() * d.Points(), 0);
      EXPECT_FALSE(d.MainTitle.empty());
    }
  }
  EXPECT_EQ(kinds, 1);  // the table: the display draws no chart
  form.MenuAction(M::ClosePrj)->trigger();
}

// The language switched to French with the projection open: the training sheet offers the core's default
// staff types in French, as after a restart, and in English again after the switch back.
TEST_F(ProgramCostingEditTest, TheDefaultStaffTypesTakeTheLanguageSwitchedTo) {
  const std::string pjn = MakeCalculatedProjection(
      "Languages", 2001, {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModProgramCosting}, 2020, 2040,
      [] {
        const int a = GetOQProgramArea(1);
        SetPCNumTrainingTypes(1, a, 1);
        SetPCTrainingTypeRec(1, a, 1, "Midwives");
      });
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  ASSERT_TRUE(GetOQUsingDefMedStaffTypes(1));
  // The staff types the training sheet offers.
  const auto offered = [&] {
    std::vector<std::string> items;
    WhenShown<TPCEdPCForm>([&](TPCEdPCForm& editor) {
      WhenShown<plat::qt::TGBListBoxForm>([&](plat::qt::TGBListBoxForm& list) {
        WhenShown<TPCEdSheetForm>([&](TPCEdSheetForm& training) {
          // The midwives' staff type: the list it drops down, then the one it shows.
          plat::qt::GridView& view = *training.View;
          const QModelIndex index = view.model()->index(2, 1);
          view.setCurrentIndex(index);
          view.edit(index);
          auto* list = qobject_cast<QComboBox*>(view.OpenEditor());
          ASSERT_NE(list, nullptr);
          for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
          ASSERT_TRUE(view.CommitOpenEditor());
          items.push_back(training.Sheet()->Sheet->Cell(2, 1));
          training.OkBtn->click();
        });
        list.OkBtn->click();
      });
      editor.DetailSheetDblClickCell(7, 0);
      editor.OkBtn->click();
    });
    form.MenuAction(M::PCEdit)->trigger();
    return items;
  };
  const int texts[] = {2833, 2654, 2653, 2650, 2651, 2652, 2834, 2657, 2837, 2835, 2836, 4300};
  for (int language : {2, 1}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(shelltest::SwitchLanguage(form, language));
    std::vector<std::string> expected;
    for (int t : texts) expected.push_back(shelltest::DictionaryText(language, t));
    expected.push_back(expected.back());  // no staff type chosen: the last
    EXPECT_EQ(offered(), expected);
  }
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  ASSERT_TRUE(SaveProjection(1));
  form.MenuAction(M::ClosePrj)->trigger();
}

}  // namespace
