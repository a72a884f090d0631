// A form's state compared with the one it opened with: which button of a group is chosen counts, a text
// typed in a cell and not entered yet counts, and scrolling or opening a cell without typing does not.
// Cancel asks only after a change.

#include "ui/form_state.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "ui/tests/grid_view_fixture.h"

namespace {

// Forty rows of one number each: more than the view shows.
class ManyRowsSheet : public GB_TADVGrid {
public:
  void Setup() override {
    GB_TADVGrid::Setup();
    SetMaxCol(1);
    SetMaxRow(40);
    SetMinMaxLRDecValues(0, 1000, 4, 0, 0, 0);
  }
  void SetSSData() override {
    for (int r = 1; r <= 40; ++r) GBSetNumberRC(r, 1, r);
  }
};

class FormStateTest : public GridViewFixture<ManyRowsSheet> {
protected:
  FormStateTest() : GridViewFixture("Rows") {
    auto* layout = new QVBoxLayout(&window);
    for (QRadioButton*& b : radio) {
      b = new QRadioButton("Same text", &window);
      group.addButton(b);
      layout->addWidget(b);
    }
    radio[0]->setChecked(true);
    view.setParent(&window);
    layout->addWidget(&view);
    sheet.Create(view.Data(), 1, "Rows", &form);
    view.SetFollowSheetSize(false);
    window.resize(300, 300);
    window.show();
    QApplication::processEvents();
    changes.Take(window);
  }
  ~FormStateTest() override { view.setParent(nullptr); }

  QModelIndex Index(int r, int c) { return view.Model().index(r, c); }

  QWidget window;
  QButtonGroup group;
  QRadioButton* radio[3] = {};
  plat::qt::FormChanges changes;
};

TEST_F(FormStateTest, AnotherButtonOfAGroupIsAChangeTheFirstAgainIsNot) {
  radio[2]->click();
  EXPECT_TRUE(changes.Changed());
  radio[0]->click();
  EXPECT_FALSE(changes.Changed());
}

TEST_F(FormStateTest, ATextTypedInACellIsAChangeBeforeItIsEntered) {
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  view.setCurrentIndex(Index(1, 1));
  view.edit(Index(1, 1));
  auto* editor = qobject_cast<QLineEdit*>(view.OpenEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(changes.Changed());  // scrolled, and a cell opened without typing

  QTest::keyClicks(editor, "7");
  EXPECT_TRUE(view.OpenEditorTyped());
  EXPECT_TRUE(changes.Changed());
  // Cancel asks; No keeps the form as it is.
  presenter.Expect("#1496", GB_ButtonSecond, false, "#583");
  EXPECT_FALSE(plat::qt::CancelConfirmed(changes, 583));

  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(view.OpenEditor(), nullptr);
  EXPECT_FALSE(changes.Changed());
  EXPECT_TRUE(plat::qt::CancelConfirmed(changes, 583));  // nothing to ask
}

}  // namespace
