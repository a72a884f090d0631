#pragma once
// The table of ten data objects of a module, one per open projection (slot p belongs to projection p),
// packed from slot 1, with the operations that fill, empty and shift it. T has a Boolean ProjectionValid.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/gb_types.h"
#include "platform/core/array.h"
#include "platform/core/errors.h"

template <class T>
class TModuleSlots {
public:
  // `module` names the data in the error raised for an empty slot.
  explicit TModuleSlots(const char* module) : module_(module) {}

  // p outside 1..10 raises plat::ERangeError.
  std::unique_ptr<T>& Slot(int p) {
    plat::CheckRange(p, 1, GB_MaxProjections);
    return slots_[static_cast<size_t>(p)];
  }
  // The object of slot p; plat::EError for an empty slot.
  T& Data(int p) {
    auto& slot = Slot(p);
    if (!slot)
      throw plat::EError(std::string("No ") + module_ + " data in projection slot " + std::to_string(p));
    return *slot;
  }
  void FreeAll() {
    for (auto& s : slots_) s.reset();
  }
  // Frees slot p and moves the later slots down one; slot 10 becomes empty.
  void Remove(int p) {
    Slot(p).reset();
    for (int i = p; i < GB_MaxProjections; ++i)
      slots_[static_cast<size_t>(i)] = std::move(slots_[static_cast<size_t>(i + 1)]);
    slots_[GB_MaxProjections].reset();
  }
  uint8_t Count() const {
    uint8_t n = 0;
    for (int p = 1; p <= GB_MaxProjections; ++p)
      if (slots_[static_cast<size_t>(p)]) ++n;
    return n;
  }
  // True when no slot is filled; otherwise every slot 1..n (n = the count) is examined and the answer is
  // false when any of them is not valid.
  bool AllValid() {
    const int n = Count();
    bool valid = true;
    for (int p = 1; p <= n; ++p)
      if (!Data(p).ProjectionValid) valid = false;
    return valid;
  }

private:
  const char* module_;
  std::array<std::unique_ptr<T>, GB_MaxProjections + 1> slots_;  // element 0 unused
};

// FinalYear - FirstYear + 1 with overflow checking (plat::ERangeError).
inline int32_t ModuleYearCount(int32_t firstYear, int32_t finalYear) {
  const int64_t n = int64_t{finalYear} - firstYear + 1;
  if (n < INT32_MIN || n > INT32_MAX) throw plat::ERangeError("Integer overflow in the projection years");
  return static_cast<int32_t>(n);
}
