/*
 * Shows a TTrendPrjState in widgets and passes user actions on to it. The state holds the entries,
 * selection, label texts and button flags; Refresh copies them to the controls and runs after each
 * action. OK goes through done, where the state decides whether the dialog may close.
 */
#include "shell/trend_prj_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "shell/confirm.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TGBTrendPrjForm::TGBTrendPrjForm(QWidget* owner, int CurrISOCountryCode)
    : QDialog(owner), state_(CurrISOCountryCode) {
  setWindowTitle(ToQString(GetStr(2313)));
  const int line = fontMetrics().height();
  CountryLbl = new QLabel(ToQString(GetStr(1540)), this);
  CountryLstBox = new QListWidget(this);
  CountryLbl->setBuddy(CountryLstBox);
  FirstYrLab = new QLabel(this);
  FinalYrLab = new QLabel(this);
  InternetNoteLab = new QLabel(this);
  InternetNoteLab->setWordWrap(true);
  DownLdTrendFilesBtn = new QPushButton(ToQString(GetStr(2629)), this);
  // Dialog buttons are auto-default in Qt: with focus, this one would take over Enter. Off, Enter
  // stays with OK.
  DownLdTrendFilesBtn->setAutoDefault(false);
  OkBtn = new QPushButton(ToQString(GetStr(1426)), this);
  CancelBtn = new QPushButton(ToQString(GetStr(1427)), this);
  OkBtn->setDefault(true);

  auto* years = new QVBoxLayout;
  years->addWidget(FirstYrLab);
  years->addWidget(FinalYrLab);
  years->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(CountryLstBox, 1);
  body->addSpacing(line);
  body->addLayout(years);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DownLdTrendFilesBtn);
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CountryLbl);
  layout->addLayout(body, 1);
  layout->addWidget(InternetNoteLab);
  layout->addLayout(buttons);
  CountryLstBox->setMinimumSize(line * 16, line * 16);
  // The year labels are still empty here, so room is reserved for a caption with a four-digit year
  // plus one line height.
  FirstYrLab->setMinimumWidth(fontMetrics().horizontalAdvance(ToQString(GetStr(1493) + ": 0000")) + line);
  InternetNoteLab->setMinimumWidth(line * 28);

  connect(CountryLstBox, &QListWidget::currentRowChanged, this, [this](int row) {
    state_.Select(row);
    Refresh();
  });
  connect(DownLdTrendFilesBtn, &QPushButton::clicked, this, [this] {
    // Qt does not support exceptions leaving a slot, so a failed download ends in a message box.
    // The Refresh below runs after success and failure alike.
    try {
      state_.DownloadTrendFiles(true);
    } catch (const std::exception& e) {
      GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
    }
    Refresh();
  });
  // Set only once the widgets exist, because Refresh uses them all.
  state_.Changed = [this] { Refresh(); };
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The order matters: sizeHint depends on the texts and on whether the download button is
  // visible, and the size stays fixed from then on.
  Refresh();
  setFixedSize(sizeHint());
}

void TGBTrendPrjForm::Refresh() {
  QStringList entries;
  for (const std::string& e : state_.Entries) entries << ToQString(e);
  QStringList shown;
  for (int i = 0; i < CountryLstBox->count(); ++i) shown << CountryLstBox->item(i)->text();
  // The list is rebuilt only when its texts differ, since clearing drops the current row and the
  // scroll position.
  if (shown != entries) {
    // Without the blocker, clearing would emit currentRowChanged(-1), which would reach
    // state_.Select and call Refresh again in mid-rebuild.
    const QSignalBlocker block(CountryLstBox);
    CountryLstBox->clear();
    CountryLstBox->addItems(entries);
  }
  // Also restores the selection after a rebuild: with Selected at 3, the cleared list reports -1,
  // so row 3 is set again, silently.
  if (CountryLstBox->currentRow() != state_.Selected) {
    const QSignalBlocker block(CountryLstBox);
    CountryLstBox->setCurrentRow(state_.Selected);
  }
  FirstYrLab->setText(ToQString(state_.FirstYrLab));
  FinalYrLab->setText(ToQString(state_.FinalYrLab));
  InternetNoteLab->setText(ToQString(state_.InternetNote));
  DownLdTrendFilesBtn->setVisible(state_.DownloadVisible);
  OkBtn->setEnabled(state_.OkEnabled);
}

void TGBTrendPrjForm::done(int result) {
  if (result == QDialog::Accepted) {
    const bool close = ConfirmShowingErrors([this] { return state_.ConfirmOK(); });
    // Runs before the close decision, so a refused OK leaves the dialog showing the state as
    // ConfirmOK left it.
    Refresh();
    if (!close) return;
  }
  QDialog::done(result);
}
