/*
 * Holds two kinds of small modal dialog, a pick list read into a grid and a single number field,
 * both laid out by Frame. Each leaves its result in a member that done() sets just before closing:
 * first 0, then the chosen or typed value if the dialog was accepted. The caller therefore reads
 * the result after exec(), and a cancelled dialog gives 0.
 */
#include "modules/demography/editors/qm_sel_forms.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "grid/grid_number.h"
#include "platform/core/number_text.h"
#include "ui/app_look.h"
#include "ui/dialog_buttons.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

// The look the selection dialogs share: white form, picture and prompt above, buttons on a grey panel.
QVBoxLayout* Frame(QDialog* form, QLabel* prompt, int pointsLarger, QWidget* body, QPushButton* select,
                   QPushButton* cancel) {
  // The palette and fill are set on the form itself, while the buttons sit on a panel of their
  // own. The body gets all the spare height through its stretch of 1. Frame installs the form's
  // layout, so it must be called once per form, after the prompt, body and buttons exist.
  QPalette white = form->palette();
  white.setColor(QPalette::Window, Qt::white);
  form->setPalette(white);
  form->setAutoFillBackground(true);
  auto* image = new QLabel(form);
  image->setPixmap(plat::qt::ThemeIcon(QStringLiteral("edit-find")).pixmap(32, 32));
  QFont bigger = prompt->font();
  bigger.setPointSizeF(bigger.pointSizeF() + pointsLarger);
  prompt->setFont(bigger);
  prompt->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(image, 0, Qt::AlignTop);
  top->addWidget(prompt, 1);
  QWidget* panel = plat::qt::GreyButtonPanel(form, {select, cancel});
  QObject::connect(select, &QPushButton::clicked, form, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
  auto* layout = new QVBoxLayout(form);
  layout->addLayout(top);
  layout->addWidget(body, 1);
  layout->addWidget(panel);
  return layout;
}

}  // namespace

TQMPickListForm::TQMPickListForm(QM_TPickList List, QWidget* Owner) : QDialog(Owner) {
  // Comes before the grid view and its sheet are made, so that they find the grid services in
  // place.
  plat::qt::InstallQtGridServices();
  setWindowTitle(ToQString(GetStr(1737)));
  Label1 = new QLabel(ToQString(GetStr(1267)), this);
  selectionGrid = new plat::qt::GridView(this);
  SelectBtn =
      new QPushButton(ToQString(GetStr(List == QM_TPickList::FertilityAdjustment ? 1451 : 1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  Frame(this, Label1, 2, selectionGrid, SelectBtn, CancelBtn);
  // Mouse events of a scrolling view arrive at its viewport, not at the view, so the filter has to
  // sit there.
  selectionGrid->viewport()->installEventFilter(this);
  // The sheet works on the view's own data, so the rows filled in below appear in the grid without
  // copying.
  GB_SelSheet.CreateTable(selectionGrid->Data(), 1, nullptr);
  // A table that cannot be read is told; the list keeps what was read.
  plat::qt::GridView::Guarded([&] { FillQMPickList(GB_SelSheet, List); });
}

TQMPickListForm::~TQMPickListForm() = default;

// A double click ends the dialog like Select, through accept() and done(). Returning true keeps
// the grid from handling that click as well; everything else is passed on.
bool TQMPickListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == selectionGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The value is read from the sheet before the dialog closes. If reading raises an error, it stays
// 0 and the dialog still closes as accepted.
void TQMPickListForm::done(int r) {
  value_ = 0;
  if (r == QDialog::Accepted) plat::qt::GridView::Guarded([this] { value_ = QMPickListValue(GB_SelSheet); });
  QDialog::done(r);
}

TqmTfrRedForm::TqmTfrRedForm(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(ToQString(GetStr(259)));
  Label1 = new QLabel(ToQString(GetStr(1867)), this);
  Label2 = new QLabel(ToQString(GetStr(1868) + ":"), this);
  AdvEdit1 = new QLineEdit(QStringLiteral("0"), this);
  auto* validator = new QDoubleValidator(AdvEdit1);
  validator->setDecimals(10);
  // Standard notation keeps exponents such as 1e3 out of the field.
  validator->setNotation(QDoubleValidator::StandardNotation);
  AdvEdit1->setValidator(validator);
  auto* body = new QWidget(this);
  auto* row = new QHBoxLayout(body);
  row->addWidget(Label2);
  row->addWidget(AdvEdit1, 1);
  SelectBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  Frame(this, Label1, 3, body, SelectBtn, CancelBtn);
  AdvEdit1->setFocus();
  AdvEdit1->selectAll();
}

// The validator lets unfinished text such as a lone minus sign stand in the field, and the Select
// button doesn't check it. Text that fails to parse therefore counts as 0.
void TqmTfrRedForm::done(int r) {
  Value = 0;
  if (r == QDialog::Accepted) {
    const auto v =
        plat::TryParseDouble(TrimShortStr(GBCleanNumberText(plat::qt::FromQString(AdvEdit1->text()), false)));
    Value = v ? *v : 0;
  }
  QDialog::done(r);
}
