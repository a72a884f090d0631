/*
 * Offers three ways to a projection: a new one, one opened from a file, or one from the recent
 * list. Each click runs a command of the shared TProjectionCommands object and then looks at the
 * number of open projections to decide whether the page can close. If none is open the page stays,
 * and the recent list is read again when the attempt came from there. Every way of closing passes
 * through done, which saves the startup choice.
 */
#include "shell/start_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/language.h"
#include "framework/settings.h"
#include "shell/core/projection_commands.h"
#include "shell/core/start_page.h"
#include "shell/menu_icons.h"
#include "shell/selection_list.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

QLabel* Heading(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(ToQString(text), parent);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 1.25);
  font.setBold(true);
  label->setFont(font);
  label->setContentsMargins(8, 6, 8, 6);
  label->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                     "stop:0 #1F4E79, stop:1 #8FB3D9); }"));
  return label;
}

QPushButton* BigButton(const std::string& text, int image, QWidget* parent) {
  auto* button = new QPushButton(MenuIcon(image), ToQString("  " + text + "  >>"), parent);
  button->setIconSize(QSize(24, 24));
  // The height follows the font, at three text lines, so the button grows with larger system
  // fonts.
  button->setMinimumHeight(button->fontMetrics().height() * 3);
  button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 12px; }"));
  return button;
}

}  // namespace

// The commands are kept by reference, so that object must outlive the form. SetMenus may be empty;
// it is tested before it is called.
TGBStartForm::TGBStartForm(QWidget* owner, TProjectionCommands& commands, std::function<void()> SetMenus)
    : QDialog(owner), commands_(commands), setMenus_(std::move(SetMenus)) {
  setWindowTitle(QStringLiteral("Halvorin"));
  GradientLabel1 = Heading(GetStr(2442), this);
  GradientLabel2 = Heading(GetStr(2443), this);
  AdvGlowButton1 = BigButton(GetStr(1391), miNew, this);
  AdvGlowButton2 = BigButton(GetStr(1392), miOpen, this);
  connect(AdvGlowButton1, &QPushButton::clicked, this, &TGBStartForm::NewProjectionClick);
  connect(AdvGlowButton2, &QPushButton::clicked, this, &TGBStartForm::OpenProjectionClick);

  SelSheet = new TSelectionList(this);
  SelSheet->SetColumns(GetStr(1507), 130, GetStr(197), 360);
  // The row number is dropped because the list has already made the double-clicked row active, and
  // SelBtnClick reads it from there.
  connect(SelSheet, &TSelectionList::RowChosen, this, [this](int) { SelBtnClick(); });
  SelBtn = new QPushButton(ToQString(GetStr(1451)), this);
  // This call needs both the list and SelBtn to exist, since it also enables or disables the
  // button.
  FillRecentRows();
  connect(SelBtn, &QPushButton::clicked, this, &TGBStartForm::SelBtnClick);

  StartupCB = new QCheckBox(ToQString(GetStr(2444)), this);
  CloseBtn = new QPushButton(ToQString(GetStr(1431)), this);
  CloseBtn->setDefault(true);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* left = new QVBoxLayout;
  left->addWidget(GradientLabel1);
  left->addSpacing(8);
  left->addWidget(AdvGlowButton1);
  left->addWidget(AdvGlowButton2);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(GradientLabel2);
  right->addWidget(SelSheet, 1);
  auto* selRow = new QHBoxLayout;
  selRow->addStretch(1);
  selRow->addWidget(SelBtn);
  right->addLayout(selRow);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 2);
  body->addSpacing(16);
  body->addLayout(right, 3);

  auto* bar = new QFrame(this);
  bar->setFrameShape(QFrame::StyledPanel);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->addWidget(StartupCB);
  barLayout->addStretch(1);
  barLayout->addWidget(CloseBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(bar);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
}

// Rows keep the order of StartPageRows, because SelBtnClick passes the row's number on as the
// history item's number. Sorting or filtering them here would open the wrong file. Clearing first
// makes repeated calls possible, and an empty history disables the button.
void TGBStartForm::FillRecentRows() {
  SelSheet->ClearRows();
  const std::vector<TRecentRow> rows = StartPageRows();
  for (const TRecentRow& r : rows) SelSheet->AddRow(r.BaseName, r.Title, r.FName);
  SelSheet->AdjustToContents();
  SelBtn->setEnabled(!rows.empty());
}

// Judges by the count of open projections, not by a result of the command. A cancelled file dialog
// with nothing open thus leaves the page up for another try.
void TGBStartForm::CloseWhenOpen() {
  if (GetGBFinalProj() > 0) accept();
}

void TGBStartForm::NewProjectionClick() {
  commands_.NewPrjClick();
  CloseWhenOpen();
}

void TGBStartForm::OpenProjectionClick() {
  commands_.OpenPrjClick();
  CloseWhenOpen();
}

void TGBStartForm::SelBtnClick() {
  const int r = SelSheet->ActiveRow();
  // The active row is 0 when the list is empty, and then there is nothing to open.
  if (r < 1) return;
  commands_.HistoryItemClick(r);
  if (GetGBFinalProj() > 0) {
    // The menus and the status panel are brought up to date before the page closes. The test
    // matters because calling an empty std::function throws.
    if (setMenus_) setMenus_();
    UpdatePrjStatusPanel();
    accept();
  } else {
    // A file that was not found has left the list.
    FillRecentRows();
  }
}

// Accepting, Escape and the window's own close button all end here, so the box is saved however
// the page is left. Checked stores 0; unchecked stores 1, which keeps the page on.
void TGBStartForm::done(int result) {
  // A checked box turns the start page off for the next starts.
  SetGBShowStartUP(StartupCB->isChecked() ? 0 : 1);
  QDialog::done(result);
}
