#pragma once
// The Qt side of the core's presenter interfaces: task dialogs, the projection chooser and the file
// dialogs. The application installs them at start-up (SetGBMessagePresenter, SetGBFileDialogs).

#include <QPointer>
#include <QWidget>
#include <functional>

#include "framework/presenters.h"

namespace plat::qt {

class QtMessagePresenter : public GB_IMessagePresenter {
public:
  // The main window, owner of the dialogs that belong to it; set by the shell once it exists.
  void SetMainWindow(QWidget* window) { mainWindow_ = window; }
  // The shell's projection selection form; until one is set, a plain list dialog chooses.
  using ProjectionChooser = std::function<bool(const GB_TProjectionChoiceRequest&, int&)>;
  void SetProjectionChooser(ProjectionChooser chooser) { chooser_ = std::move(chooser); }

  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override;
  bool ChooseProjection(const GB_TProjectionChoiceRequest& request, int& row) override;

  QWidget* OwnerFor(GB_TDialogOwner owner) const;

private:
  QPointer<QWidget> mainWindow_;
  ProjectionChooser chooser_;
};

class QtFileDialogs : public GB_IFileDialogs {
public:
  bool OpenFile(const GB_TFileDialogRequest& request, std::vector<std::string>& files) override;
  bool SaveFile(const GB_TFileDialogRequest& request, std::string& fileName) override;
};

// Hands the desktop locale's decimal and group separators to NormalizeNumberText.
void InstallQtNumberSeparators();

}  // namespace plat::qt
