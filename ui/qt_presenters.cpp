/*
 * Answers the core's requests for messages, projection choices and file names with modal Qt
 * dialogs, and passes it the locale's number separators. Text becomes QString on the way in, and
 * file names become UTF-8 again on the way out. The list and file dialogs write their output
 * parameters only after the user accepts, so cancelling leaves the caller's values as they were.
 */
#include "ui/qt_presenters.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/text_routines.h"
#include "ui/qt_text.h"
#include "ui/task_dialog.h"

namespace plat::qt {

namespace {

// A plain chooser: one row per projection (base name, title), one more for all projections.
bool ListChooser(const GB_TProjectionChoiceRequest& request, QWidget* owner, int& row) {
  QDialog dialog(owner);
  dialog.setWindowTitle(ToQString(request.Caption));
  auto* list = new QTreeWidget(&dialog);
  list->setColumnCount(2);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  for (const GB_TProjectionRow& r : request.Rows)
    list->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQString(r.BaseName), ToQString(r.Title)}));
  if (request.AllowAll) list->addTopLevelItem(new QTreeWidgetItem(QStringList{ToQString(request.AllText)}));
  // Preselects the first row, so that OK pressed at once gives an answer.
  if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  const int index = list->indexOfTopLevelItem(list->currentItem());
  // An empty list has no current item, which gives -1 and counts as no choice.
  if (index < 0) return false;
  // Rows are answered from 1. With three projections the second answers 2, and the row for all of
  // them, being last, answers 4.
  row = index + 1;
  return true;
}

QString InitialDir(const std::string& dir) {
  return dir.empty() ? QString() : ToQString(dir);
}

}  // namespace

// A case that finds its window returns it; the others break out to the active window and then the
// main window. The result is null when neither exists: mainWindow_ is a QPointer and clears itself
// when the window is destroyed.
QWidget* QtMessagePresenter::OwnerFor(GB_TDialogOwner owner) const {
  switch (owner) {
    case GB_TDialogOwner::MainWindow:
      if (mainWindow_) return mainWindow_;
      break;
    case GB_TDialogOwner::FocusedControl:
      // The top-level window around the focused control owns the dialog, not the control itself.
      if (QWidget* focus = QApplication::focusWidget()) return focus->window();
      break;
    case GB_TDialogOwner::Application:
      break;
  }
  if (QWidget* active = QApplication::activeWindow()) return active;
  return mainWindow_;
}

GB_TTaskDialogAnswer QtMessagePresenter::ShowTaskDialog(const GB_TTaskDialogRequest& request) {
  TaskDialog dialog(request, OwnerFor(request.Owner));
  return dialog.Exec();
}

bool QtMessagePresenter::ChooseProjection(const GB_TProjectionChoiceRequest& request, int& row) {
  // A chooser set by the shell replaces the list entirely, and its result and row pass through
  // unchanged.
  if (chooser_) return chooser_(request, row);
  return ListChooser(request, OwnerFor(GB_TDialogOwner::Application), row);
}

bool QtFileDialogs::OpenFile(const GB_TFileDialogRequest& request, std::vector<std::string>& files) {
  QFileDialog dialog(QApplication::activeWindow(), QString(), InitialDir(request.InitialDir),
                     ToQString(ConvertDialogFilter(request.Filter)));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Multiple selection is tested first and wins when both flags are set; ExistingFiles demands
  // existing files as well. With neither flag, a name that is not on disk can be entered.
  if (request.Options & ofAllowMultiSelect)
    dialog.setFileMode(QFileDialog::ExistingFiles);
  else if (request.Options & ofFileMustExist)
    dialog.setFileMode(QFileDialog::ExistingFile);
  else
    dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.DefaultExt.empty()) dialog.setDefaultSuffix(ToQString(request.DefaultExt));
  if (dialog.exec() != QDialog::Accepted) return false;
  files.clear();
  for (const QString& f : dialog.selectedFiles()) files.push_back(FromQString(f));
  return !files.empty();
}

bool QtFileDialogs::SaveFile(const GB_TFileDialogRequest& request, std::string& fileName) {
  QFileDialog dialog(QApplication::activeWindow(), QString(), InitialDir(request.InitialDir),
                     ToQString(ConvertDialogFilter(request.Filter)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The Qt option is the reverse of the request's flag: Qt asks before overwriting by default, so
  // a request without ofOverwritePrompt has to switch that off.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.Options & ofOverwritePrompt));
  // Qt appends this suffix to a name typed without one.
  if (!request.DefaultExt.empty()) dialog.setDefaultSuffix(ToQString(request.DefaultExt));
  if (!request.FileName.empty()) dialog.selectFile(ToQString(request.FileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = FromQString(dialog.selectedFiles().front());
  return true;
}

void InstallQtNumberSeparators() {
  // A default-constructed QLocale is the application's default locale, which is the system's
  // unless QLocale::setDefault has changed it.
  const QLocale locale;
  SetGBNumberSeparators(FromQString(locale.decimalPoint()), FromQString(locale.groupSeparator()));
}

}  // namespace plat::qt
