/*
 * Holds the update dialog, the choice of help sets and the functions that run each modally.
 * TUpdateForm keeps its logic in a TUpdateDialogState: a button press copies the ticks into the
 * state, lets it take a step, then Refresh shows the result. The help dialog only collects ticks,
 * which RunDownloadHelpFiles hands back through a callback.
 */
#include "shell/update_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "shell/https_downloader.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

TUpdateForm::TUpdateForm(QWidget* owner, GB_IUpdateService& service) : QDialog(owner), state_(service) {
  const int line = fontMetrics().height();
  Image1 = new QLabel(this);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(line * 3));
  Image1->setAlignment(Qt::AlignTop);
  Label1 = new QLabel(ToQString(GetStr(1556)), this);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  Label1->setMinimumWidth(line * 26);
  WhatsNewMemo = new QPlainTextEdit(this);
  WhatsNewMemo->setReadOnly(true);
  CheckListBox1 = new QListWidget(this);
  Fprog = new QLabel(ToQString(GetStr(5051)), this);
  FileLabel = new QLabel(this);
  FileProgress = new QProgressBar(this);
  ControlButton = new QPushButton(ToQString(GetStr(1557)), this);
  ControlButton->setDefault(true);

  auto* content = new QVBoxLayout;
  content->addWidget(Label1, 1);
  content->addWidget(WhatsNewMemo, 1);
  content->addWidget(CheckListBox1, 1);
  content->addWidget(Fprog);
  content->addWidget(FileLabel);
  content->addWidget(FileProgress);
  auto* body = new QHBoxLayout;
  body->addWidget(Image1);
  body->addLayout(content, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ControlButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  WhatsNewMemo->setMinimumHeight(line * 8);
  CheckListBox1->setMinimumHeight(line * 8);
  resize(line * 34, line * 11);

  // Lets the state show progress while a step is still running on this thread. processEvents also
  // delivers clicks, so ControlButtonClick can be entered again before the running step returns.
  state_.ProcessMessages = [this] {
    Refresh();
    QApplication::processEvents();
  };
  connect(ControlButton, &QPushButton::clicked, this, [this] { ControlButtonClick(); });
  // Comes after ProcessMessages is set and the controls exist, so the state can already report
  // from here. It runs during construction, before exec shows the dialog.
  state_.FormActivate();
  Refresh();
}

void TUpdateForm::ControlButtonClick() {
  // The user's ticks live only in the widget until this copy, so it must come before the step. The
  // double bound covers lists of different length: with 3 rows and 2 entries, only rows 0 and 1
  // are copied.
  for (int i = 0; i < CheckListBox1->count() && i < static_cast<int>(state_.CheckList.size()); ++i)
    state_.CheckList[static_cast<size_t>(i)].Checked = CheckListBox1->item(i)->checkState() == Qt::Checked;
  try {
    state_.ControlButtonClick();
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  }
  // Runs after an exception too, so the controls match whatever the state had reached when the
  // step failed.
  Refresh();
  // The state cannot close the window itself; it sets Closed, and accept then ends exec.
  if (state_.Closed) accept();
}

void TUpdateForm::Refresh() {
  setWindowTitle(ToQString(WithoutAccelerator(state_.Caption)));
  Label1->setText(ToQString(state_.Label));
  Label1->setVisible(state_.LabelVisible);
  WhatsNewMemo->setVisible(state_.MemoVisible);
  QStringList memo;
  for (const std::string& l : state_.Memo) memo << ToQString(l);
  // Setting the text again would send the reader back to the top, and Refresh runs repeatedly
  // during progress, so unchanged text is left alone.
  if (WhatsNewMemo->toPlainText() != memo.join(QLatin1Char('\n')))
    WhatsNewMemo->setPlainText(memo.join('\n'));
  CheckListBox1->setVisible(state_.CheckListVisible);
  // Rows are rebuilt only when their number changes, which keeps ticks not yet copied to the
  // state. A change of text or tick in a list of equal length does not reach the widget.
  if (CheckListBox1->count() != static_cast<int>(state_.CheckList.size())) {
    CheckListBox1->clear();
    for (const auto& c : state_.CheckList) {
      auto* item = new QListWidgetItem(ToQString(c.Text), CheckListBox1);
      item->setCheckState(c.Checked ? Qt::Checked : Qt::Unchecked);
      // Without these flags the row is greyed and its tick cannot be changed, but the tick is
      // still shown and still copied back.
      if (!c.Enabled) item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
    }
  }
  Fprog->setVisible(state_.ProgressVisible);
  FileLabel->setVisible(state_.ProgressVisible);
  FileProgress->setVisible(state_.ProgressVisible);
  FileLabel->setText(ToQString(state_.FileLabel));
  // The maximum goes first because QProgressBar ignores a value outside its range: going from a
  // maximum of 100 to 5000, a position of 300 set first would be lost. Both 64-bit counts are
  // capped to fit an int, so 3000000000 becomes 2147483647. A maximum of 0 gives Qt's busy
  // indicator.
  FileProgress->setMaximum(static_cast<int>(std::min<int64_t>(state_.ProgressMax, INT32_MAX)));
  FileProgress->setValue(static_cast<int>(std::min<int64_t>(state_.ProgressPos, INT32_MAX)));
  ControlButton->setText(ToQString(GetStr(state_.ButtonText)));
}

TUHelpFilesfm::TUHelpFilesfm(QWidget* owner, const std::vector<std::string>& descriptions) : QDialog(owner) {
  // Titled as the Help menu item that opens it.
  setWindowTitle(ToQString(WithoutAccelerator(GetStr(1555))));
  Label1 = new QLabel(ToQString(GetStr(5052)), this);
  CheckListBox1 = new QListWidget(this);
  for (const std::string& d : descriptions) {
    auto* item = new QListWidgetItem(ToQString(d), CheckListBox1);
    item->setCheckState(Qt::Checked);
  }
  Button1 = new QPushButton(ToQString(GetStr(1426)), this);
  Button2 = new QPushButton(ToQString(GetStr(1427)), this);
  Button1->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(CheckListBox1, 1);
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives one flag per description, in the order passed to the constructor, since rows are added in
// that order and never sorted.
std::vector<bool> TUHelpFilesfm::Checked() const {
  std::vector<bool> checked;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    checked.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  return checked;
}

void ShowUpdateForm(QWidget* owner) {
  TUpdateForm form(owner, GetGBUpdateService());
  form.exec();
}

void RunDownloadHelpFiles(QWidget* owner) {
  // Declared before the call so that it lives until DownloadHelpFiles has returned.
  const TScopedHttpsDownloader downloader;
  DownloadHelpFiles([owner](const std::vector<std::string>& descriptions, std::vector<bool>& checked) {
    TUHelpFilesfm form(owner, descriptions);
    // On cancel, `checked` is left as it was; on OK the ticks are read before the form goes out of
    // scope.
    if (form.exec() != QDialog::Accepted) return false;
    checked = form.Checked();
    return true;
  });
}
