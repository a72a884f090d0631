/*
 * Puts the AIDS-impact editor models on screen as dialogs with sheet pages and an Edit menu. The
 * shared base class adds the menu and builds pages, and each form then adds its model's sheets to
 * PageControl1. Menu commands and pattern clicks are passed to the model through Act. Only the
 * orphans form has display state of its own to renew: its Refresh brings the radio buttons, table
 * and table buttons into line with the model.
 */
#include "modules/aidsimpact/editors/zr_editor_forms.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/language.h"
#include "modules/aidsimpact/sheets/zr_editors.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/image_list.h"
#include "ui/page_control.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

}  // namespace

TZrSheetEditorForm::TZrSheetEditorForm(ZR_TSheetEditor& Editor, QWidget* Owner)
    : TQmSheetEditorForm(Editor, Owner) {
  SourceCaptionText = Editor.SourceCaptionText;
  auto* menuBar = new QMenuBar(this);
  QMenu* edit = menuBar->addMenu(Text(1416));
  Cut1 = edit->addAction(plat::qt::GBImage16(3), Text(1419));
  Copy1 = edit->addAction(plat::qt::GBImage16(2), Text(1417));
  Paste1 = edit->addAction(plat::qt::GBImage16(7), Text(1418));
  Cut1->setShortcut(QKeySequence::Cut);
  Copy1->setShortcut(QKeySequence::Copy);
  Paste1->setShortcut(QKeySequence::Paste);
  // One handler for the three items: it tells them apart and acts on the sheet in use.
  for (QAction* item : {Cut1, Copy1, Paste1})
    connect(item, &QAction::triggered, this, [this, &Editor, item] {
      // Editor is held by reference in the handler, so it must live as long as the menu items can
      // be triggered.
      Act([&Editor, item, this] {
        if (item == Cut1)
          Editor.CutClick();
        else if (item == Copy1)
          Editor.CopyClick();
        else
          Editor.PasteClick();
      });
    });
  // Needs the layout already made by the base constructor; set this way, the menu bar takes its
  // own room above the layout's contents.
  layout()->setMenuBar(menuBar);
}

QWidget* TZrSheetEditorForm::NewSheetPage(GB_TADVGrid& sheet, QWidget* above) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  if (above) {
    // The widget above the grid is made without a parent, and the page becomes its owner here.
    above->setParent(page);
    layout->addWidget(above, 0, Qt::AlignLeft);
  }
  // The grid at the top left at the size it needs, or filling the page when it needs more.
  layout->addWidget(NewGridView(sheet, page), 1, Qt::AlignLeft | Qt::AlignTop);
  return page;
}

void TZrSheetEditorForm::HideTabs() {
  PageControl1->TabBar()->hide();
}

TZrEdCTForm::TZrEdCTForm(ZR_TEdCTModel& Model, QWidget* Owner) : TZrSheetEditorForm(Model, Owner) {
  // Pages are added in the model's order from 0, so a tab's index is also the index of its sheet
  // and caption.
  for (int page = 0; page < ZR_TEdCTModel::PageCount; ++page)
    PageControl1->AddPage(NewSheetPage(*Model.GetPageSheet(page)), Text(ZR_TEdCTModel::PageCaptions[page]));
  PageControl1->SetCurrent(ZR_TEdCTModel::pgPatientCost);
}

TZreditImfm::TZreditImfm(ZR_TEditImModel& Model, QWidget* Owner) : TZrSheetEditorForm(Model, Owner) {
  PageControl1->AddPage(NewSheetPage(Model.ZR_AIDSImpactsSheet), Text(23));
  HideTabs();
  if (GridView* view = ViewOf(Model.ZR_AIDSImpactsSheet)) view->setFocus();
}

TZreditOrfm::TZreditOrfm(ZR_TEditOrModel& Model, QWidget* Owner)
    : TZrSheetEditorForm(Model, Owner), model_(Model) {
  RegionalPatternBox = new QGroupBox(Text(1606));
  auto* box = new QVBoxLayout(RegionalPatternBox);
  RegionalPatternRG = new QButtonGroup(RegionalPatternBox);
  // The button ids 0 and 1 are the model's Pattern values, so an id can go straight to
  // RegionalPatternClick and Pattern straight to button().
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(Text(i == 0 ? 1857 : 1858), RegionalPatternBox);
    RegionalPatternRG->addButton(b, i);
    box->addWidget(b);
  }
  PageControl1->AddPage(NewSheetPage(Model.ZR_OSSOrphansSheet, RegionalPatternBox), Text(75));
  HideTabs();
  connect(RegionalPatternRG, &QButtonGroup::idClicked, this,
          [this](int id) { Act([this, id] { model_.RegionalPatternClick(id); }); });
  // Called last because it uses the radio buttons and the grid view made above.
  Refresh();
}

void TZreditOrfm::Refresh() {
  // button() gives null for a Pattern without a button, and the checked choice is then left as it
  // is.
  if (QAbstractButton* b = RegionalPatternRG->button(model_.Pattern)) {
    const QSignalBlocker block(RegionalPatternRG);
    b->setChecked(true);
  }
  const bool table = model_.TableVisible();
  GridView* view = ViewOf(model_.ZR_OSSOrphansSheet);
  // isVisibleTo(this) tells whether the view would show once the form does, so the comparison also
  // works before the form is first shown, when isVisible() is false. It must be read before
  // setVisible below: going from pattern 0 to 1 compares false with true and gives a resize, while
  // a refresh with the same pattern leaves the window's size alone.
  const bool changed = view && view->isVisibleTo(this) != table;
  if (view) {
    view->setVisible(table);
    if (table) view->setFocus();
  }
  DuplicateBtn->setVisible(table);
  InterpBtn->setVisible(table);
  // The dialog takes the size of what it shows: room for the whole table, or just the choice.
  if (changed) adjustSize();
}
