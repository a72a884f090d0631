#pragma once
// What a form shows that the user can change, so that Cancel asks "Close without saving your changes?"
// only when something was changed: the state of its check boxes and radio buttons, the texts of its line
// edits and text boxes, the choice of its combo boxes, the values of its spin boxes and sliders, the items
// of its list boxes, and the data cells of its grids with a text typed in a cell and not entered yet.
// Pages and tabs shown, headers and row labels are not part of it.

#include <QPointer>
#include <QWidget>
#include <string>

namespace plat::qt {

// A widget whose state only chooses what the form shows (a view, a slice of the data whose edits the form
// keeps elsewhere) carries this property set to true and is left out.
inline constexpr const char* kFormStateSkip = "formStateSkip";

// The state of every such widget inside `form` (hidden ones included), as one text.
std::string FormStateText(const QWidget& form);

// The state of a form when it was taken, to be compared with at Cancel.
class FormChanges {
public:
  // Takes the form's state now (once it is built and filled).
  void Take(const QWidget& form);
  // Takes the form's state when it is first shown (built and filled by then).
  void Watch(QWidget& form);
  // True when the form's state differs from the one taken, or none was taken.
  bool Changed() const;

private:
  QPointer<const QWidget> form_;
  std::string taken_;
  bool isTaken_ = false;
};

// Cancel (or the close box) of a form: true when it may close, that is when nothing was `changed` or the
// planner answers Yes to "Close without saving your changes?" (text 1496) under the caption text
// `caption`. No keeps the form open with its changes.
bool CancelConfirmed(bool changed, int caption);
// The same for a form that keeps its state in `changes`.
inline bool CancelConfirmed(const FormChanges& changes, int caption) {
  return CancelConfirmed(changes.Changed(), caption);
}

}  // namespace plat::qt
