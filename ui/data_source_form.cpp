/*
 * Edits source notes in a modal memo: EditSourceNotes fills the form, runs it and reads the lines
 * back without looking at how it was closed. Each change of the text, whether typed, pasted or set
 * by SetLines, passes through KeepWithinMaxLength, which cuts what exceeds the limit.
 */
#include "ui/data_source_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "framework/language.h"
#include "ui/image_list.h"
#include "ui/print_memo.h"
#include "ui/qt_text.h"

namespace plat::qt {

TGBDataSourceFm::TGBDataSourceFm(QWidget* owner) : QDialog(owner) {
  Memo = new QPlainTextEdit(this);
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo->setWordWrapMode(QTextOption::WordWrap);
  connect(Memo, &QPlainTextEdit::textChanged, this, &TGBDataSourceFm::KeepWithinMaxLength);

  auto* menuBar = new QMenuBar(this);
  QMenu* edit = menuBar->addMenu(ToQString(GetStr(1416)));
  Cut1 = edit->addAction(GBImage16(3), ToQString(GetStr(1419)), Memo, &QPlainTextEdit::cut);
  Copy1 = edit->addAction(GBImage16(2), ToQString(GetStr(1417)), Memo, &QPlainTextEdit::copy);
  Paste1 = edit->addAction(GBImage16(7), ToQString(GetStr(1418)), Memo, &QPlainTextEdit::paste);
  Print1 = edit->addAction(GBImage16(16), ToQString(GetStr(1397)), this,
                           [this] { PrintMemoLines(*Memo, QStringLiteral("Test")); });

  CloseBtn = new QPushButton(ToQString(GetStr(1431)), this);
  CloseBtn->setDefault(false);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseBtn);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(Memo, 1);
  layout->addLayout(bottom);
  // Room for the simplified projection's note, a line of up to some 70 characters each, without wrapping.
  resize(QSize(fontMetrics().averageCharWidth() * 95, fontMetrics().height() * 24));
  Memo->setFocus();
}

void TGBDataSourceFm::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& l : lines) text << ToQString(l);
  // The line breaks count towards MaxLength too, and setting the text signals textChanged, so
  // notes that are too long are cut right here.
  Memo->setPlainText(text.join('\n'));
}

std::vector<std::string> TGBDataSourceFm::Lines() const {
  std::vector<std::string> lines;
  const QString text = Memo->toPlainText();
  // Splitting an empty text would give one empty line; an empty memo must answer no lines at all.
  // Blank lines between others are kept.
  if (text.isEmpty()) return lines;
  for (const QString& l : text.split('\n')) lines.push_back(FromQString(l));
  return lines;
}

// Cuts from the end of the whole text, so a paste in the middle pushes out the last characters
// rather than its own.
void TGBDataSourceFm::KeepWithinMaxLength() {
  const QString text = Memo->toPlainText();
  if (text.size() <= MaxLength) return;
  // setPlainText below would signal textChanged and call this method again.
  const QSignalBlocker block(Memo);
  QTextCursor cursor = Memo->textCursor();
  // setPlainText moves the cursor to the start, so its place is noted first and limited to the
  // shortened text: 25605 becomes 25600.
  const int position = std::min(cursor.position(), MaxLength);
  Memo->setPlainText(text.left(MaxLength));
  cursor = Memo->textCursor();
  cursor.setPosition(position);
  Memo->setTextCursor(cursor);
}

std::vector<std::string> QtSourceNotesEditor::EditSourceNotes(const std::string& Caption,
                                                              const std::vector<std::string>& Lines) {
  TGBDataSourceFm form(QApplication::activeWindow());
  form.setWindowTitle(ToQString(Caption));
  form.SetLines(Lines);
  form.exec();
  return form.Lines();
}

}  // namespace plat::qt
