#pragma once
// Arrays with the bounds the data model declares ([1..13][0..83][1..2] and the like). Indexing is checked
// and throws ERangeError, so an index that comes from a file or from the user can never reach outside the
// storage. The storage is on the heap, so big arrays do not crowd the stack.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/errors.h"

namespace plat {

struct Bounds {
  int low = 0;
  int high = -1;
  int Count() const { return high >= low ? high - low + 1 : 0; }
  bool operator==(const Bounds&) const = default;
};

namespace detail {
[[noreturn]] void ThrowRange(int index, int low, int high);
}

// A run of cells along the last index of an ArrayN (ArrayN::Row), its indexes checked once when it was
// made: row[i] is plain memory for every i of the run, so a hot loop over the run pays no check per cell.
template <typename T>
class ArrayRow {
public:
  ArrayRow() = default;
  ArrayRow(T* first, int firstIndex) : first_(first), firstIndex_(firstIndex) {}
  // Cell i, for i within the run that was checked (not checked again).
  T& operator[](int i) const { return first_[i - firstIndex_]; }

private:
  T* first_ = nullptr;
  int firstIndex_ = 0;
};

template <typename T, size_t Rank>
class ArrayN {
public:
  ArrayN() = default;
  explicit ArrayN(const std::array<Bounds, Rank>& bounds, const T& fill = T()) { Resize(bounds, fill); }

  void Resize(const std::array<Bounds, Rank>& bounds, const T& fill = T()) {
    bounds_ = bounds;
    size_t n = 1;
    for (size_t d = Rank; d-- > 0;) {
      stride_[d] = n;
      n *= static_cast<size_t>(bounds_[d].Count());
    }
    data_.assign(n, fill);
  }

  int Low(size_t dim = 0) const { return bounds_[dim].low; }
  int High(size_t dim = 0) const { return bounds_[dim].high; }
  int Count(size_t dim = 0) const { return bounds_[dim].Count(); }
  bool InRange(size_t dim, int i) const { return i >= bounds_[dim].low && i <= bounds_[dim].high; }

  template <typename... I>
  T& operator()(I... idx) {
    static_assert(sizeof...(I) == Rank, "wrong number of indexes");
    return data_[Offset({static_cast<int>(idx)...})];
  }
  template <typename... I>
  const T& operator()(I... idx) const {
    static_assert(sizeof...(I) == Rank, "wrong number of indexes");
    return data_[Offset({static_cast<int>(idx)...})];
  }
  // The cells (lead..., first) to (lead..., last), every index checked here and only here. An empty run
  // (first > last) checks only the leading indexes.
  template <typename... I>
  ArrayRow<T> Row(int first, int last, I... lead) {
    return ArrayRow<T>(data_.data() + RowOffset(first, last, {static_cast<int>(lead)...}), first);
  }
  template <typename... I>
  ArrayRow<const T> Row(int first, int last, I... lead) const {
    return ArrayRow<const T>(data_.data() + RowOffset(first, last, {static_cast<int>(lead)...}), first);
  }

  // One-dimensional arrays also index with [].
  T& operator[](int i) requires(Rank == 1) { return data_[Offset({i})]; }
  const T& operator[](int i) const requires(Rank == 1) { return data_[Offset({i})]; }

  void Fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
  size_t Size() const { return data_.size(); }
  T* Data() { return data_.data(); }
  const T* Data() const { return data_.data(); }
  bool operator==(const ArrayN& o) const = default;

private:
  size_t Offset(const std::array<int, Rank>& idx) const {
    size_t off = 0;
    for (size_t d = 0; d < Rank; ++d) {
      if (idx[d] < bounds_[d].low || idx[d] > bounds_[d].high)
        detail::ThrowRange(idx[d], bounds_[d].low, bounds_[d].high);
      off += static_cast<size_t>(idx[d] - bounds_[d].low) * stride_[d];
    }
    return off;
  }

  size_t RowOffset(int first, int last, const std::array<int, Rank - 1>& lead) const {
    std::array<int, Rank> idx{};
    std::copy(lead.begin(), lead.end(), idx.begin());
    if (first > last) {
      for (size_t d = 0; d + 1 < Rank; ++d)
        if (idx[d] < bounds_[d].low || idx[d] > bounds_[d].high)
          detail::ThrowRange(idx[d], bounds_[d].low, bounds_[d].high);
      return 0;
    }
    if (last > bounds_[Rank - 1].high)
      detail::ThrowRange(last, bounds_[Rank - 1].low, bounds_[Rank - 1].high);
    idx[Rank - 1] = first;
    return Offset(idx);
  }

  std::array<Bounds, Rank> bounds_{};
  std::array<size_t, Rank> stride_{};
  std::vector<T> data_;
};

template <typename T>
class Array : public ArrayN<T, 1> {
public:
  Array() = default;
  Array(int low, int high, const T& fill = T()) : ArrayN<T, 1>({Bounds{low, high}}, fill) {}
};
template <typename T>
class Array2 : public ArrayN<T, 2> {
public:
  Array2() = default;
  Array2(int l1, int h1, int l2, int h2, const T& fill = T())
      : ArrayN<T, 2>({Bounds{l1, h1}, Bounds{l2, h2}}, fill) {}
};
template <typename T>
class Array3 : public ArrayN<T, 3> {
public:
  Array3() = default;
  Array3(int l1, int h1, int l2, int h2, int l3, int h3, const T& fill = T())
      : ArrayN<T, 3>({Bounds{l1, h1}, Bounds{l2, h2}, Bounds{l3, h3}}, fill) {}
};
template <typename T>
class Array4 : public ArrayN<T, 4> {
public:
  Array4() = default;
  Array4(int l1, int h1, int l2, int h2, int l3, int h3, int l4, int h4, const T& fill = T())
      : ArrayN<T, 4>({Bounds{l1, h1}, Bounds{l2, h2}, Bounds{l3, h3}, Bounds{l4, h4}}, fill) {}
};

// Checks that i lies in [low, high]; throws ERangeError otherwise.
inline int CheckRange(int i, int low, int high) {
  if (i < low || i > high) detail::ThrowRange(i, low, high);
  return i;
}

}  // namespace plat

// An array type with its bounds built in: a default-constructed `Name` is a `Base` (plat::Array..<T>) with
// the declared bounds, all zero. PLAT_ARRAY_TYPE(TYearArray, plat::Array<float>, 1, 101)
#define PLAT_ARRAY_TYPE(Name, Base, ...) \
  struct Name : Base {                   \
    Name() : Base(__VA_ARGS__) {}        \
  };
