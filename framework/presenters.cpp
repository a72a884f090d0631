/*
 * Holds the installed message presenter, file dialogs and application look in three plain
 * pointers, and implements the scripted double that stands in for the first two. The setters swap
 * a pointer and hand back the old one, which lets the scoped installer put it back later. The
 * scripted double keeps a separate queue for task dialogs, projection choices, open dialogs and
 * save dialogs, so order is checked within a queue but not between them. Each request is recorded
 * first, then answered from the front of its queue or noted as a surprise.
 */
#include "framework/presenters.h"

#include "framework/settings.h"

namespace {
// None of the three is owned: nothing here deletes them, so whoever installs an object must
// uninstall it before it dies.
GB_IMessagePresenter* g_presenter = nullptr;
GB_IFileDialogs* g_fileDialogs = nullptr;
GB_IApplicationLook* g_look = nullptr;
}  // namespace

GB_IMessagePresenter* SetGBMessagePresenter(GB_IMessagePresenter* presenter) {
  GB_IMessagePresenter* previous = g_presenter;
  g_presenter = presenter;
  return previous;
}
GB_IMessagePresenter* GetGBMessagePresenter() {
  return g_presenter;
}

GB_IFileDialogs* SetGBFileDialogs(GB_IFileDialogs* dialogs) {
  GB_IFileDialogs* previous = g_fileDialogs;
  g_fileDialogs = dialogs;
  return previous;
}
GB_IFileDialogs* GetGBFileDialogs() {
  return g_fileDialogs;
}

GB_IApplicationLook* SetGBApplicationLook(GB_IApplicationLook* look) {
  GB_IApplicationLook* previous = g_look;
  g_look = look;
  // Without a settings object there is nothing to read yet, and the new look receives neither
  // style nor pause from this call.
  if (g_look && GBVariablesExist()) {
    const TGB_ColorStyle style = GetGBColorStyle();
    SetGBAppStyle(style.Style, style.ThreeD);
    g_look->SetHintHidePause(GetGBHintHidePause());
  }
  return previous;
}
GB_IApplicationLook* GetGBApplicationLook() {
  return g_look;
}

// ---------------------------------------------------------------------------------------------------------
// GB_TScriptedPresenter

GB_TScriptedPresenter::GB_TScriptedPresenter(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

// Without a handler leftovers go unreported here, so such a caller has to ask Satisfied or Report
// before destruction. Leftover dialogs are reported one by one, the other queues once each however
// many answers remain.
GB_TScriptedPresenter::~GB_TScriptedPresenter() {
  if (!onFailure_) return;
  for (const Expectation& e : expected_) onFailure_("expected dialog was not shown: \"" + e.Text + "\"");
  if (!choiceAnswers_.empty()) onFailure_("a queued projection choice was not asked for");
  if (!openAnswers_.empty()) onFailure_("a queued open-dialog answer was not asked for");
  if (!saveAnswers_.empty()) onFailure_("a queued save-dialog answer was not asked for");
}

GB_TScriptedPresenter& GB_TScriptedPresenter::Expect(const std::string& text, int rawResult, bool verified,
                                                     const std::string& caption) {
  expected_.push_back({text, caption, GB_TTaskDialogAnswer{rawResult, verified}});
  return *this;
}

GB_TScriptedPresenter& GB_TScriptedPresenter::QueueProjectionChoice(int row) {
  choiceAnswers_.push_back(row);
  return *this;
}
GB_TScriptedPresenter& GB_TScriptedPresenter::QueueProjectionCancel() {
  // Rows count from 1, which leaves 0 free to mean cancel.
  choiceAnswers_.push_back(0);
  return *this;
}
GB_TScriptedPresenter& GB_TScriptedPresenter::QueueOpen(std::vector<std::string> files) {
  openAnswers_.push_back({true, std::move(files)});
  return *this;
}
GB_TScriptedPresenter& GB_TScriptedPresenter::QueueOpenCancel() {
  openAnswers_.push_back({false, {}});
  return *this;
}
GB_TScriptedPresenter& GB_TScriptedPresenter::QueueSave(std::string fileName) {
  saveAnswers_.push_back({true, {std::move(fileName)}});
  return *this;
}
GB_TScriptedPresenter& GB_TScriptedPresenter::QueueSaveCancel() {
  saveAnswers_.push_back({false, {}});
  return *this;
}

void GB_TScriptedPresenter::Surprise(const std::string& what) {
  surprises_.push_back(what);
  if (onFailure_) onFailure_(what);
}

GB_TTaskDialogAnswer GB_TScriptedPresenter::ShowTaskDialog(const GB_TTaskDialogRequest& request) {
  shown_.push_back(request);
  if (expected_.empty()) {
    Surprise("unexpected dialog: \"" + request.Text + "\" (caption \"" + request.Caption + "\")");
    return GB_TTaskDialogAnswer{GB_DialogClosed, false};
  }
  // A copy, because pop_front destroys the queued element before its answer is returned.
  const Expectation e = expected_.front();
  // A mismatch leaves the expectation queued. With A and B expected, showing B first is a surprise
  // answered as closed; a following A still matches, and B then remains as a leftover.
  if (e.Text != request.Text || (!e.Caption.empty() && e.Caption != request.Caption)) {
    Surprise("dialog \"" + request.Text + "\" (caption \"" + request.Caption + "\") shown where \"" + e.Text +
             "\" was expected");
    return GB_TTaskDialogAnswer{GB_DialogClosed, false};
  }
  expected_.pop_front();
  return e.Answer;
}

bool GB_TScriptedPresenter::ChooseProjection(const GB_TProjectionChoiceRequest& request, int& row) {
  choices_.push_back(request);
  if (choiceAnswers_.empty()) {
    Surprise("unexpected projection chooser \"" + request.Caption + "\"");
    return false;
  }
  const int answer = choiceAnswers_.front();
  choiceAnswers_.pop_front();
  // On cancel the caller's row stays untouched. A positive row is passed on without comparing it
  // with the number of rows requested.
  if (answer <= 0) return false;
  row = answer;
  return true;
}

bool GB_TScriptedPresenter::OpenFile(const GB_TFileDialogRequest& request, std::vector<std::string>& files) {
  fileRequests_.push_back(request);
  if (openAnswers_.empty()) {
    Surprise("unexpected open dialog (filter \"" + request.Filter + "\")");
    return false;
  }
  FileAnswer a = openAnswers_.front();
  openAnswers_.pop_front();
  // A cancelled dialog leaves the caller's list as it was; otherwise the list is replaced, not
  // appended to.
  if (a.Ok) files = a.Files;
  return a.Ok;
}

bool GB_TScriptedPresenter::SaveFile(const GB_TFileDialogRequest& request, std::string& fileName) {
  fileRequests_.push_back(request);
  if (saveAnswers_.empty()) {
    Surprise("unexpected save dialog (filter \"" + request.Filter + "\")");
    return false;
  }
  FileAnswer a = saveAnswers_.front();
  saveAnswers_.pop_front();
  if (a.Ok && !a.Files.empty()) fileName = a.Files.front();
  return a.Ok;
}

bool GB_TScriptedPresenter::Satisfied() const {
  return Report().empty();
}

// Reads the queues without consuming them, so it can be called midway, when answers still waiting
// count as leftovers.
std::string GB_TScriptedPresenter::Report() const {
  std::string r;
  for (const std::string& s : surprises_) r += s + "\n";
  for (const Expectation& e : expected_) r += "expected dialog was not shown: \"" + e.Text + "\"\n";
  if (!choiceAnswers_.empty()) r += "a queued projection choice was not asked for\n";
  if (!openAnswers_.empty()) r += "a queued open-dialog answer was not asked for\n";
  if (!saveAnswers_.empty()) r += "a queued save-dialog answer was not asked for\n";
  return r;
}

// ---------------------------------------------------------------------------------------------------------
// GB_TScopedPresenter

GB_TScopedPresenter::GB_TScopedPresenter(GB_IMessagePresenter* presenter, GB_IFileDialogs* dialogs)
    : prevPresenter_(SetGBMessagePresenter(presenter)), prevDialogs_(SetGBFileDialogs(dialogs)) {}

// Scopes must end in reverse order of their creation, otherwise an outer scope's presenter could
// be reinstalled after that scope has ended.
GB_TScopedPresenter::~GB_TScopedPresenter() {
  SetGBMessagePresenter(prevPresenter_);
  SetGBFileDialogs(prevDialogs_);
}
