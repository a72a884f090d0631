#pragma once
// The table of ten data objects that every module keeps, one per open projection slot: slot p belongs to
// projection p, the open projections fill slots 1..n without gaps, and closing a projection moves the later
// slots down one place. Slot arguments outside 1..10 raise plat::ERangeError.

#include <array>
#include <memory>
#include <string>

#include "framework/gb_types.h"
#include "platform/core/array.h"
#include "platform/core/errors.h"

template <typename T>
class TProjectionSlots {
public:
  std::unique_ptr<T>& Slot(int p) {
    return slots_[static_cast<size_t>(plat::CheckRange(p, 1, GB_MaxProjections))];
  }
  bool Exists(int p) { return Slot(p) != nullptr; }
  // The object of slot p; plat::EError naming `what` when the slot is empty.
  T& Get(int p, const char* what) {
    auto& s = Slot(p);
    if (!s) throw plat::EError("Projection " + std::to_string(p) + " has no " + what);
    return *s;
  }
  void FreeAll() {
    for (auto& s : slots_) s.reset();
  }
  // Frees slot p and moves slots p+1..10 down one place; slot 10 becomes empty.
  void Close(int p) {
    Slot(p).reset();
    for (int k = p; k < GB_MaxProjections; ++k)
      slots_[static_cast<size_t>(k)] = std::move(slots_[static_cast<size_t>(k + 1)]);
    slots_[GB_MaxProjections].reset();
  }
  int Count() const {
    int n = 0;
    for (int p = 1; p <= GB_MaxProjections; ++p)
      if (slots_[static_cast<size_t>(p)]) ++n;
    return n;
  }

private:
  std::array<std::unique_ptr<T>, GB_MaxProjections + 1> slots_;  // [0] unused
};
