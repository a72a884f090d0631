#pragma once
// The table of ten data objects that every module keeps, one per open projection slot: slot p belongs to
// projection p, the open projections fill slots 1..n without gaps, and closing a projection moves the later
// slots down one place. Slot arguments outside 1..10 raise plat::ERangeError.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "framework/gb_types.h"
#include "platform/core/array.h"
#include "platform/core/errors.h"

template <typename T>
class TProjectionSlots {
public:
  // `what` names the data in the error raised for an empty slot ("demography data").
  constexpr explicit TProjectionSlots(const char* what) : what_(what) {}

  std::unique_ptr<T>& Slot(int p) {
    return slots_[static_cast<size_t>(plat::CheckRange(p, 1, GB_MaxProjections))];
  }
  bool Exists(int p) { return Slot(p) != nullptr; }
  // The object of slot p; plat::EError when the slot is empty.
  T& Get(int p) {
    auto& s = Slot(p);
    if (!s) throw plat::EError(std::string("No ") + what_ + " in projection slot " + std::to_string(p));
    return *s;
  }
  // Frees slot p's object, then puts a new one made from `args` there. The old object is gone before the
  // new one is made; an error of its constructor passes on and leaves the slot empty.
  template <typename... Args>
  T& Make(int p, Args&&... args) {
    auto& s = Slot(p);
    s.reset();
    s = std::make_unique<T>(std::forward<Args>(args)...);
    return *s;
  }
  void Free(int p) { Slot(p).reset(); }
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
  // Number of filled slots among 1..10.
  uint8_t Count() const {
    uint8_t n = 0;
    for (int p = 1; p <= GB_MaxProjections; ++p)
      if (slots_[static_cast<size_t>(p)]) ++n;
    return n;
  }
  // ProjectionValid of every slot 1..Count(); true when none is filled. T has a Boolean ProjectionValid.
  bool AllValid() {
    const int n = Count();
    for (int p = 1; p <= n; ++p)
      if (!Get(p).ProjectionValid) return false;
    return true;
  }

private:
  const char* what_;
  std::array<std::unique_ptr<T>, GB_MaxProjections + 1> slots_{};  // [0] unused
};

// FinalYear - FirstYear + 1 of a data object's years; plat::ERangeError when it does not fit 32 bits.
inline int32_t GBYearCount(int32_t firstYear, int32_t finalYear) {
  const int64_t n = int64_t{finalYear} - firstYear + 1;
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    throw plat::ERangeError("Integer overflow in the years " + std::to_string(firstYear) + " to " +
                            std::to_string(finalYear));
  return static_cast<int32_t>(n);
}
