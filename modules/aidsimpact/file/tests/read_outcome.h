#pragma once
// What the AIDS-impact and PMTCT file tests learn of a read: whether the file was taken, or the messages it
// was refused with.

#include <functional>
#include <string>
#include <vector>

#include "framework/presenters.h"

namespace zrtest {

// Records every message shown (caption, a bar, text) and answers its first button.
class TRecordingPresenter : public GB_IMessagePresenter {
public:
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override {
    shown.push_back(request.Caption + "|" + request.Text);
    return {GB_ButtonFirst, false};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }
  std::vector<std::string> shown;
};

// What `read` (true when it refused the file) comes to: "read", or the messages shown when it was refused,
// separated by "; ".
inline std::string ReadOutcome(const std::function<bool()>& read) {
  TRecordingPresenter recorder;
  GB_TScopedPresenter scoped(&recorder, nullptr);
  std::string outcome = read() ? "" : "read";
  for (const std::string& m : recorder.shown) outcome += (outcome.empty() ? "" : "; ") + m;
  return outcome;
}

}  // namespace zrtest
