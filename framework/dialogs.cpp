#include "framework/dialogs.h"

#include <iostream>

#include "framework/batch_log.h"
#include "framework/detached_calc.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "platform/core/fpu.h"
#include "platform/core/paths.h"

namespace {

// The program uses kinds 0, 3 and 4; anything else is shown as kind 0.
int KnownKind(int kind) {
  return kind == GB_mkYesNoCancel || kind == GB_mkYesNo ? kind : GB_mkOk;
}

// Answer when no presenter is installed (a headless run): nobody can be asked, so nothing is agreed to.
int UnattendedAnswer(int kind) {
  return KnownKind(kind) == GB_mkOk ? 1 : GB_mrCancel;
}

void ToStandardError(const std::string& caption, const std::string& text) {
  std::cerr << (caption.empty() ? std::string() : caption + ": ") << text << '\n';
}

bool BatchRunning() {
  return GBVariablesExist() && GetGBHalvSchedActive();
}

// A calculation on a worker thread cannot show a message: it stops, and is calculated again where the user
// is asked.
void StopIfDetached() {
  if (GBInDetachedCalc()) throw GB_EDetachedCalcStopped();
}

GB_TTaskDialogAnswer Show(const GB_TTaskDialogRequest& request) {
  StopIfDetached();
  // Showing a message must not turn a running calculation's flags into a fault, nor the reverse.
  plat::FpFlagsGuard keep;
  return GetGBMessagePresenter()->ShowTaskDialog(request);
}

GB_TFileDialogRequest FileRequest(const std::string& filter, const std::string& defaultExt,
                                  const std::string& initialDir, GB_TOpenOptions options) {
  GB_TFileDialogRequest r;
  r.Filter = filter;
  r.DefaultExt = defaultExt;
  r.InitialDir = initialDir;
  r.Options = options;
  return r;
}

}  // namespace

GB_TTaskDialogRequest GBMessageRequest(const std::string& Text, const std::string& Caption, int Kind) {
  GB_TTaskDialogRequest r;
  r.Caption = Caption;
  r.Text = Text;
  r.Owner = GB_TDialogOwner::FocusedControl;
  switch (KnownKind(Kind)) {
    case GB_mkYesNoCancel:
      r.Icon = GB_TDialogIcon::Question;
      r.Buttons = {
          {GB_ButtonFirst, GetStr(1428)}, {GB_ButtonSecond, GetStr(1429)}, {GB_ButtonThird, GetStr(1427)}};
      r.DefaultResult = GB_ButtonThird;
      break;
    case GB_mkYesNo:
      r.Icon = GB_TDialogIcon::Question;
      r.Buttons = {{GB_ButtonFirst, GetStr(1428)}, {GB_ButtonSecond, GetStr(1429)}};
      r.DefaultResult = GB_ButtonFirst;
      break;
    default:
      // A message's kind is in its caption: information (text 1494) and errors (text 1360) carry their own
      // icons, every other message the warning icon.
      if (!Caption.empty() && Caption == GetStr(1494))
        r.Icon = GB_TDialogIcon::Information;
      else if (!Caption.empty() && (Caption == GetStr(1360) || Caption == "Error"))
        r.Icon = GB_TDialogIcon::Error;
      else
        r.Icon = GB_TDialogIcon::Warning;
      r.Buttons = {{GB_ButtonFirst, GetStr(1426)}};
      r.DefaultResult = GB_ButtonFirst;
      break;
  }
  return r;
}

int GBMapDialogResult(int Kind, int rawResult) {
  if (KnownKind(Kind) == GB_mkOk) return 1;
  switch (rawResult) {
    case GB_ButtonFirst:
      return GB_mrYes;
    case GB_ButtonSecond:
      return GB_mrNo;
    case GB_ButtonThird:
      return GB_mrCancel;
    default:
      return rawResult;
  }
}

int GBMessageDlg(const std::string& Text, const std::string& Caption, int Kind) {
  StopIfDetached();
  if (BatchRunning()) {
    WriteGBBatchLogMessage(Text);
    return 0;
  }
  if (!GetGBMessagePresenter()) {
    ToStandardError(Caption, Text);
    return UnattendedAnswer(Kind);
  }
  return GBMapDialogResult(Kind, Show(GBMessageRequest(Text, Caption, Kind)).Result);
}

int GBMessageDlgVerify(const std::string& Text, const std::string& VerifyText, const std::string& Caption,
                       int Kind, bool& Verified) {
  StopIfDetached();
  GB_TTaskDialogRequest r = GBMessageRequest(Text, Caption, Kind);
  r.Owner = GB_TDialogOwner::Application;
  r.HasVerification = true;
  r.VerifyText = VerifyText;
  if (!GetGBMessagePresenter()) {
    ToStandardError(Caption, Text);
    Verified = false;
    return UnattendedAnswer(Kind);
  }
  const GB_TTaskDialogAnswer answer = Show(r);
  Verified = answer.Verified;
  return GBMapDialogResult(Kind, answer.Result);
}

int AskReopenProjection() {
  GB_TTaskDialogRequest r;
  r.Text = GetStr(1504);
  r.Icon = GB_TDialogIcon::Question;
  r.Owner = GB_TDialogOwner::MainWindow;
  r.Buttons = {
      {GB_ButtonFirst, GetStr(1443)}, {GB_ButtonSecond, GetStr(1444)}, {GB_ButtonThird, GetStr(1427)}};
  r.DefaultResult = GB_ButtonFirst;
  if (!GetGBMessagePresenter()) {
    ToStandardError({}, r.Text);
    return GB_DialogClosed;
  }
  return Show(r).Result;
}

bool GBOpenFileDlg(const std::string& Filter, const std::string& DefaultExt, const std::string& InitialDir,
                   GB_TOpenOptions Options, std::vector<std::string>& Dest) {
  GB_IFileDialogs* dialogs = GetGBFileDialogs();
  if (!dialogs) return false;
  std::vector<std::string> files;
  if (!dialogs->OpenFile(FileRequest(Filter, DefaultExt, InitialDir, Options), files) || files.empty())
    return false;
  Dest.insert(Dest.end(), files.begin(), files.end());
  return true;
}

bool GBOpenFileDlg(const std::string& Filter, const std::string& DefaultExt, const std::string& InitialDir,
                   GB_TOpenOptions Options, std::string& Dest) {
  GB_IFileDialogs* dialogs = GetGBFileDialogs();
  if (!dialogs) return false;
  std::vector<std::string> files;
  // One file goes into one name.
  if (!dialogs->OpenFile(FileRequest(Filter, DefaultExt, InitialDir, Options & ~ofAllowMultiSelect), files) ||
      files.empty())
    return false;
  Dest = files.front();
  return true;
}

bool GBSaveFileDlg(const std::string& Filter, const std::string& DefaultExt, const std::string& InitialDir,
                   GB_TOpenOptions Options, std::string& FileName) {
  GB_IFileDialogs* dialogs = GetGBFileDialogs();
  if (!dialogs) return false;
  GB_TFileDialogRequest r = FileRequest(Filter, DefaultExt, InitialDir, Options);
  r.FileName = FileName;
  std::string chosen = FileName;
  if (!dialogs->SaveFile(r, chosen) || chosen.empty()) return false;
  // A name with a line end (pasted into the dialog, say) would be saved and then not found again: the
  // projection file names its module files one a line, and the recent list and the other lists keep one name
  // a line. No file is named so.
  for (const char c : chosen)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      GBMessageDlg(GetStr(5382), GetStr(1360), GB_mkOk);
      return false;
    }
  FileName = chosen;
  return true;
}

bool SelectProjection(bool AllowAll, int& Proj, const std::string& Caption) {
  const int open = GetGBFinalProj();
  if (open == 1) {
    Proj = 1;
    return true;
  }
  if (open == 0) return false;  // nothing to choose from
  GB_IMessagePresenter* presenter = GetGBMessagePresenter();
  if (!presenter) return false;

  GB_TProjectionChoiceRequest r;
  r.Caption = Caption.empty() ? GetStr(1451) : Caption;
  for (int p = 1; p <= open; ++p) r.Rows.push_back({GetGBPrjBaseName(p), GetGBPrjName(p)});
  r.AllowAll = AllowAll;
  if (AllowAll) r.AllText = GetStr(1452);

  int row = 0;
  {
    plat::FpFlagsGuard keep;
    if (!presenter->ChooseProjection(r, row)) return false;
  }
  if (row < 1 || row > open + (AllowAll ? 1 : 0)) return false;
  Proj = row;
  return true;
}

std::string ConvertDialogFilter(const std::string& Filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = Filter.find('|', start);
    parts.push_back(Filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::string result;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = parts[i];
    // The desktop dialog reads the patterns from the trailing parentheses: replace the ones written for
    // the reader by the full list.
    if (!description.empty() && description.back() == ')') {
      const size_t open = description.rfind('(');
      if (open != std::string::npos) description.erase(open);
    }
    while (!description.empty() && description.back() == ' ') description.pop_back();

    std::vector<std::string> patterns;
    auto add = [&](const std::string& p) {
      for (const std::string& q : patterns)
        if (q == p) return;
      patterns.push_back(p);
    };
    const std::string& list = parts[i + 1];
    size_t s = 0;
    for (;;) {
      const size_t semi = list.find(';', s);
      std::string pattern = list.substr(s, semi == std::string::npos ? std::string::npos : semi - s);
      while (!pattern.empty() && pattern.front() == ' ') pattern.erase(0, 1);
      while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
      if (pattern == "*.*") {
        add("*");
      } else if (!pattern.empty()) {
        add(pattern);
        add(plat::UpperCase(pattern));
        add(plat::LowerCase(pattern));
      }
      if (semi == std::string::npos) break;
      s = semi + 1;
    }
    if (patterns.empty()) continue;
    if (!result.empty()) result += ";;";
    result += description + (description.empty() ? "(" : " (");
    for (size_t k = 0; k < patterns.size(); ++k) result += (k ? " " : "") + patterns[k];
    result += ")";
  }
  return result;
}
