#pragma once
// What every module handler does alike with a message: take the file name of codes 3, 7 and 9, answer the
// changed byte of code 13, see whether the change of code 14 concerns it, and keep its user-interface
// hooks and the object that fills its Display submenu (codes 11, 12 and 2). The handlers stay each a
// switch over the codes; these pieces only spare them writing the same lines again.

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "framework/gb_types.h"
#include "framework/router.h"

// The file name a message carries (codes 3, 7 and 9); empty when it carries none.
inline std::string GBMsgFileName(const GB_TModuleMsg& Msg) {
  return Msg.Data ? *static_cast<const std::string*>(Msg.Data) : std::string();
}

// Code 13: sets the caller's changed byte when `changed`. Never clears it: a caller asking several modules
// in turn sees 1 when any of them changed.
inline void GBAnswerChanged(GB_TModuleMsg& Msg, bool changed) {
  if (changed && Msg.Data) *static_cast<uint8_t*>(Msg.Data) = 1;
}

// Code 14: true when the message names a changed module and that is the projection as a whole (id 0) or
// one of `ids`.
inline bool GBModuleChangeConcerns(const GB_TModuleMsg& Msg, std::initializer_list<int> ids) {
  if (!Msg.Data) return false;
  const uint8_t id = *static_cast<const uint8_t*>(Msg.Data);
  if (id == 0) return true;
  for (int m : ids)
    if (id == m) return true;
  return false;
}

// What the user is told when writing the data file `fileName` failed with `e`: a value that is not a
// finite number (text 1380: the inputs must be corrected; the file saved before is kept), or otherwise a
// write that failed (text 1381, naming the file that could not be written).
std::string GBWriteErrorText(const std::exception& e, const std::string& fileName);

// Code 7: runs `write`, which writes the data file `fileName`. When it throws, the user is told why
// (GBWriteErrorText) and the answer is false: the file saved before is kept, and the caller leaves its
// data marked as changed. Answers true when the file was written.
bool GBWriteModuleFile(const std::string& fileName, const std::function<void()>& write);

// A module's user-interface hooks (a record the module's UI library installs at start-up; a default
// record removes them) and the object that fills its Display submenu, made by the hook CreateDisplayMenu
// of that record. THooks has a member
//   std::function<std::unique_ptr<TMenu>(void* displayItem)> CreateDisplayMenu;
// and TMenu a method SetMenuNames().
template <typename THooks, typename TMenu>
class TModuleUI {
public:
  const THooks& Hooks() const { return hooks_; }
  void SetHooks(THooks hooks) { hooks_ = std::move(hooks); }

  // Code 11: frees the object made before and has the hook make a new one on the Display item of the
  // message's menu-item pair. Without a hook no object exists afterwards.
  void CreateDisplayMenu(const GB_TModuleMsg& Msg) {
    menu_.reset();
    const auto* items = static_cast<const GB_TMenuItemPair*>(Msg.Data);
    if (hooks_.CreateDisplayMenu) menu_ = hooks_.CreateDisplayMenu(items ? items->DisplayItem : nullptr);
  }
  // Code 2.
  void FreeDisplayMenu() { menu_.reset(); }
  bool DisplayMenuExists() const { return menu_ != nullptr; }
  // The object; nullptr while there is none.
  TMenu* DisplayMenu() const { return menu_.get(); }
  // Code 12: the object, if any, re-captions its items.
  void SetMenuNames() {
    if (menu_) menu_->SetMenuNames();
  }

private:
  THooks hooks_;
  std::unique_ptr<TMenu> menu_;
};
