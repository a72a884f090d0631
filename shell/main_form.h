#pragma once
// The main window. Creating it starts the program in the order the framework relies on: the settings
// object, the language table, the user data folder, the status bar, the modules. Destroying it finalises
// the modules, writes the settings and frees the language table.

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

namespace plat::qt {
class QtMessagePresenter;
class QtFileDialogs;
class StatusBar;
}  // namespace plat::qt

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(const std::vector<std::string>& args = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // False when the start-up failed and only File > Exit is offered.
  bool StartedUp() const { return startedUp_; }

private:
  void FormCreate(const std::vector<std::string>& args);
  void BuildStartupErrorMenu();

  std::unique_ptr<plat::qt::QtMessagePresenter> presenter_;
  std::unique_ptr<plat::qt::QtFileDialogs> fileDialogs_;
  plat::qt::StatusBar* statusBar_ = nullptr;
  bool startedUp_ = false;
};
