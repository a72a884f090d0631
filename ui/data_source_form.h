#pragma once
// TGBDataSourceFm: the source notes of a sheet or an editor (who provided the numbers, and when) in a memo
// of at most 25600 characters, with an Edit menu (cut, copy, paste, print) and a Close button. The caller
// fills the memo and the caption, shows it modally and takes the lines back, whatever closed it.
// QtSourceNotesEditor shows it for the grid sheets' source-notes command (grid/grid_services.h).

#include <QDialog>
#include <string>
#include <vector>

#include "grid/grid_services.h"

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace plat::qt {

class TGBDataSourceFm : public QDialog {
  Q_OBJECT
public:
  static constexpr int MaxLength = 25600;

  explicit TGBDataSourceFm(QWidget* owner = nullptr);

  void SetLines(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;

  QPlainTextEdit* Memo = nullptr;
  QPushButton* CloseBtn = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Print1 = nullptr;

private:
  void KeepWithinMaxLength();
};

class QtSourceNotesEditor : public GB_ISourceNotesEditor {
public:
  std::vector<std::string> EditSourceNotes(const std::string& Caption,
                                           const std::vector<std::string>& Lines) override;
};

}  // namespace plat::qt
