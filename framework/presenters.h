#pragma once
// How the core reaches the user without knowing the user interface: small interfaces that the application
// installs at start-up (Qt implementations in ui/) and that tests replace with the fakes below.
//
//   message presenter   task dialogs (GBMessageDlg and friends) and the projection chooser
//   status sink         status text, progress 0..100, open-projections panel, busy cursor
//   file dialogs        open and save dialogs
//   application look    colour style and hint hide pause
//   display pager       the main window's docking pager (opaque here)

#include <deque>
#include <functional>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------------------
// Message presenter

enum class GB_TDialogIcon { Warning, Question, Information, Error };

// Whose window the dialog is modal to and centred on.
enum class GB_TDialogOwner { FocusedControl, Application, MainWindow };

// Raw results of a task dialog: custom buttons answer 100, 101, 102 in the order given; a dialog closed
// otherwise (Escape, the window's close button) answers GB_DialogClosed.
constexpr int GB_ButtonFirst = 100;
constexpr int GB_ButtonSecond = 101;
constexpr int GB_ButtonThird = 102;
constexpr int GB_DialogClosed = 2;

struct GB_TTaskButton {
  int Result = GB_ButtonFirst;
  std::string Text;
};

struct GB_TTaskDialogRequest {
  std::string Caption;
  std::string Text;
  GB_TDialogIcon Icon = GB_TDialogIcon::Warning;
  std::vector<GB_TTaskButton> Buttons;
  int DefaultResult = GB_ButtonFirst;  // Result of the default button
  GB_TDialogOwner Owner = GB_TDialogOwner::FocusedControl;
  bool HasVerification = false;  // show a verification check box with VerifyText
  std::string VerifyText;
};

struct GB_TTaskDialogAnswer {
  int Result = GB_DialogClosed;
  bool Verified = false;  // state of the verification check box when the dialog closed
};

// One row of the projection chooser: base name and title of an open projection.
struct GB_TProjectionRow {
  std::string BaseName;
  std::string Title;
};

struct GB_TProjectionChoiceRequest {
  std::string Caption;
  std::vector<GB_TProjectionRow> Rows;  // projections 1..n
  bool AllowAll = false;                // one more row, number n + 1, reading AllText
  std::string AllText;
};

class GB_IMessagePresenter {
public:
  virtual ~GB_IMessagePresenter() = default;
  // Shows the dialog modally and answers the raw result.
  virtual GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) = 0;
  // Shows the projection chooser; true and the chosen 1-based row on OK, false on cancel.
  virtual bool ChooseProjection(const GB_TProjectionChoiceRequest& request, int& row) = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Status sink: the main window's status bar (panel 0 text, panel 1 progress, panel 2 open projections).

class GB_IStatusSink {
public:
  virtual ~GB_IStatusSink() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string Text() const = 0;
  virtual void SetProgress(int percent) = 0;  // 0..100
  virtual void SetProjectionsText(const std::string& text) = 0;
  virtual int Height() const = 0;       // pixels
  virtual void SetBusy(bool busy) = 0;  // hourglass cursor on or off
};

// ---------------------------------------------------------------------------------------------------------
// File dialogs

// The open/save dialog options the program uses (a set of flags).
using GB_TOpenOptions = unsigned;
constexpr GB_TOpenOptions ofOverwritePrompt = 1u << 0;
constexpr GB_TOpenOptions ofHideReadOnly = 1u << 1;
constexpr GB_TOpenOptions ofNoChangeDir = 1u << 2;
constexpr GB_TOpenOptions ofAllowMultiSelect = 1u << 3;
constexpr GB_TOpenOptions ofPathMustExist = 1u << 4;
constexpr GB_TOpenOptions ofFileMustExist = 1u << 5;
constexpr GB_TOpenOptions ofCreatePrompt = 1u << 6;
constexpr GB_TOpenOptions ofEnableSizing = 1u << 7;

struct GB_TFileDialogRequest {
  std::string Filter;      // "Projection files (*.PJN)|*.PJN|All files (*.*)|*.*"
  std::string DefaultExt;  // without the dot ("PJN")
  std::string InitialDir;
  GB_TOpenOptions Options = 0;
  std::string FileName;  // proposed name (save dialog)
};

class GB_IFileDialogs {
public:
  virtual ~GB_IFileDialogs() = default;
  // False when cancelled; otherwise `files` holds the chosen file(s) (one unless ofAllowMultiSelect).
  virtual bool OpenFile(const GB_TFileDialogRequest& request, std::vector<std::string>& files) = 0;
  // False when cancelled; otherwise `fileName` holds the chosen name.
  virtual bool SaveFile(const GB_TFileDialogRequest& request, std::string& fileName) = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Application look

enum class GB_TAppStyle {
  Office2003Blue,
  Office2007Luna,
  Office2003Olive,
  Office2007Silver,
  Office2003Silver,
  Whidbey,
  WindowsXP
};

class GB_IApplicationLook {
public:
  virtual ~GB_IApplicationLook() = default;
  virtual void SetAppStyle(GB_TAppStyle style) = 0;
  // Milliseconds a hint stays visible; -1 = hints never hide by time.
  virtual void SetHintHidePause(int milliseconds) = 0;
};

// The main window's docking pager into which display forms dock; the shell implements it.
class GB_IDisplayPager {
public:
  virtual ~GB_IDisplayPager() = default;
};

// ---------------------------------------------------------------------------------------------------------
// Installation. Each setter answers the previous one; nullptr uninstalls.

GB_IMessagePresenter* SetGBMessagePresenter(GB_IMessagePresenter* presenter);
GB_IMessagePresenter* GetGBMessagePresenter();
GB_IFileDialogs* SetGBFileDialogs(GB_IFileDialogs* dialogs);
GB_IFileDialogs* GetGBFileDialogs();
// Installing a look applies the current style and hint duration when the settings object exists.
GB_IApplicationLook* SetGBApplicationLook(GB_IApplicationLook* look);
GB_IApplicationLook* GetGBApplicationLook();

// ---------------------------------------------------------------------------------------------------------
// Test doubles, usable by every library's tests.

// A message presenter and file dialogs that answer from a script: each expected dialog (matched by its
// text, and by its caption when one is given) receives the scripted answer in order. A dialog that was not
// expected, or an expectation left over, is a surprise: it is recorded and, when a failure handler is set
// (a test passes one that calls ADD_FAILURE), reported through it. A surprise dialog answers
// GB_DialogClosed, a surprise file dialog or chooser answers cancel.
class GB_TScriptedPresenter : public GB_IMessagePresenter, public GB_IFileDialogs {
public:
  using FailureHandler = std::function<void(const std::string&)>;
  explicit GB_TScriptedPresenter(FailureHandler onFailure = {});
  // Reports leftover expectations through the failure handler.
  ~GB_TScriptedPresenter() override;

  // Expects a task dialog with this text (and caption unless empty); answers the raw result.
  GB_TScriptedPresenter& Expect(const std::string& text, int rawResult, bool verified = false,
                                const std::string& caption = {});
  // Queues the answer of the next projection chooser: a row, or cancel.
  GB_TScriptedPresenter& QueueProjectionChoice(int row);
  GB_TScriptedPresenter& QueueProjectionCancel();
  // Queues the answer of the next open or save dialog.
  GB_TScriptedPresenter& QueueOpen(std::vector<std::string> files);
  GB_TScriptedPresenter& QueueOpenCancel();
  GB_TScriptedPresenter& QueueSave(std::string fileName);
  GB_TScriptedPresenter& QueueSaveCancel();

  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override;
  bool ChooseProjection(const GB_TProjectionChoiceRequest& request, int& row) override;
  bool OpenFile(const GB_TFileDialogRequest& request, std::vector<std::string>& files) override;
  bool SaveFile(const GB_TFileDialogRequest& request, std::string& fileName) override;

  // Everything shown, in order.
  const std::vector<GB_TTaskDialogRequest>& Shown() const { return shown_; }
  const std::vector<GB_TProjectionChoiceRequest>& Choices() const { return choices_; }
  const std::vector<GB_TFileDialogRequest>& FileRequests() const { return fileRequests_; }
  const std::vector<std::string>& Surprises() const { return surprises_; }
  // True when every expectation was used and nothing surprising happened.
  bool Satisfied() const;
  // Text of the surprises and leftover expectations (empty when satisfied).
  std::string Report() const;

private:
  struct Expectation {
    std::string Text, Caption;
    GB_TTaskDialogAnswer Answer;
  };
  struct FileAnswer {
    bool Ok = false;
    std::vector<std::string> Files;
  };
  void Surprise(const std::string& what);

  FailureHandler onFailure_;
  std::deque<Expectation> expected_;
  std::deque<int> choiceAnswers_;  // 0 = cancel
  std::deque<FileAnswer> openAnswers_, saveAnswers_;
  std::vector<GB_TTaskDialogRequest> shown_;
  std::vector<GB_TProjectionChoiceRequest> choices_;
  std::vector<GB_TFileDialogRequest> fileRequests_;
  std::vector<std::string> surprises_;
};

// A status sink that records what it is told.
class GB_TRecordingStatusSink : public GB_IStatusSink {
public:
  explicit GB_TRecordingStatusSink(int height = 20) : height_(height) {}
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::string Text() const override { return texts.empty() ? std::string() : texts.back(); }
  void SetProgress(int percent) override { progress.push_back(percent); }
  void SetProjectionsText(const std::string& text) override { projectionTexts.push_back(text); }
  int Height() const override { return height_; }
  void SetBusy(bool busy) override { busyChanges.push_back(busy); }

  std::vector<std::string> texts;
  std::vector<int> progress;
  std::vector<std::string> projectionTexts;
  std::vector<bool> busyChanges;

private:
  int height_;
};

// A look that records what it was told.
class GB_TRecordingLook : public GB_IApplicationLook {
public:
  void SetAppStyle(GB_TAppStyle style) override { styles.push_back(style); }
  void SetHintHidePause(int milliseconds) override { hintPauses.push_back(milliseconds); }
  std::vector<GB_TAppStyle> styles;
  std::vector<int> hintPauses;
};

// Installs a message presenter and file dialogs for a scope and restores the previous ones.
class GB_TScopedPresenter {
public:
  GB_TScopedPresenter(GB_IMessagePresenter* presenter, GB_IFileDialogs* dialogs);
  explicit GB_TScopedPresenter(GB_TScriptedPresenter& scripted) : GB_TScopedPresenter(&scripted, &scripted) {}
  ~GB_TScopedPresenter();
  GB_TScopedPresenter(const GB_TScopedPresenter&) = delete;
  GB_TScopedPresenter& operator=(const GB_TScopedPresenter&) = delete;

private:
  GB_IMessagePresenter* prevPresenter_;
  GB_IFileDialogs* prevDialogs_;
};
