#pragma once
// TQmSheetEditorForm: the Qt shell of a demography input editor (QM_TSheetEditor, in the sheets library):
// tabbed pages of grid views over the editor's grids and the buttons under them (OK, Cancel, Duplicate,
// Interpolate, Source). It hands every action to the editor and then shows the editor's state again
// (Refresh); a derived form builds its pages and says how its controls show that state.
//
// What the base does for every editor:
// - A page change asks the editor (PageChanging); a refused change keeps the page, shows the sheet that
//   failed and gives it the focus.
// - OK commits the cell being typed in, then asks the editor to validate and write (OkClose); Cancel, Esc
//   and the window's close button ask the editor's question (CancelClose). The dialog closes only when the
//   editor agrees; the caller of an editor that ended with OK marks the data (QMMarkEdited).
// - Errors raised by an action are shown as messages and never reach the event loop.
//
// The editor must outlive the form (the caller makes it first, after plat::qt::InstallQtGridServices(), so
// that its sheets measure their columns in the desktop's fonts); the form's views are freed with the form.

#include <QDialog>
#include <functional>
#include <map>

#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"

class GB_TADVGrid;
class GridData;
class QHBoxLayout;
class QPushButton;
class QM_TSheetEditor;

namespace plat::qt {
class PageControl;
}  // namespace plat::qt

// Runs an editor's model and its form modally, the model made from args; true when it ended with OK. Errors
// are shown as messages. The grid services are installed first, so that the model's sheets measure their
// columns in the fonts of the desktop.
template <typename Model, typename Form, typename... Args>
bool QMShowModelForm(QWidget* Owner, Args... args);

class TQmSheetEditorForm : public QDialog {
  Q_OBJECT
public:
  TQmSheetEditorForm(QM_TSheetEditor& Editor, QWidget* Owner);
  ~TQmSheetEditorForm() override;

  plat::qt::PageControl* PageControl1 = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* DuplicateBtn = nullptr;
  QPushButton* InterpBtn = nullptr;
  QPushButton* SourceBtn = nullptr;

  // The view showing a sheet's grid (nullptr for a grid without one).
  plat::qt::GridView* ViewOf(const GB_TADVGrid& sheet) const;

  void done(int r) override;

protected:
  // On the first show: every choice, box and field the user changes marks the editor changed, so that
  // Cancel asks before it drops the change (an unchanged editor closes without a question).
  void showEvent(QShowEvent* event) override;

  // A view over one of the editor's grids, placed by the caller.
  plat::qt::GridView* NewGridView(GB_TADVGrid& sheet, QWidget* parent);
  // The same for a grid whose sheet the editor makes later (or makes again).
  plat::qt::GridView* NewGridView(GridData& grid, QWidget* parent);
  // Adds a button to the row under the pages, before OK and Cancel.
  void AddButton(QPushButton* button);
  // Runs an action of the editor, shows an error it raises, then Refresh and the focus of a failed sheet.
  void Act(const std::function<void()>& action);
  // Shows the editor's state in the controls (captions, what is visible, choices, estimates).
  virtual void Refresh() = 0;
  // The caption text of the source-notes dialog.
  int SourceCaptionText = 251;

private:
  // Commits what is typed in a cell; false when a value was refused (its editor stays open).
  bool CommitOpenEditors();
  void AfterAction();

  QM_TSheetEditor& editor_;
  QHBoxLayout* buttons_ = nullptr;
  bool watching_ = false;
  std::map<const GridData*, plat::qt::GridView*> views_;
};

template <typename Model, typename Form, typename... Args>
bool QMShowModelForm(QWidget* Owner, Args... args) {
  bool ok = false;
  plat::qt::InstallQtGridServices();
  plat::qt::GridView::Guarded([&] {
    Model model(args...);
    Form form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}
