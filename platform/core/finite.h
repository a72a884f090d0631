#pragma once
// Clearing values that are not finite. A calculation that stopped half-way (an overflow, a division by zero)
// can leave infinities or values that are not numbers in a data object. Its data file could not hold them
// and every display would show them, so the failed-calculation path sets them to 0 and leaves the results
// marked as not calculated.

#include <cmath>
#include <concepts>
#include <cstddef>
#include <vector>

#include "platform/core/array.h"

namespace plat {

namespace detail {

template <std::floating_point T>
void ClearNonFiniteOne(T& v) {
  if (!std::isfinite(v)) v = 0;
}

template <std::floating_point T>
void ClearNonFiniteRange(T* v, size_t n) {
  for (size_t i = 0; i < n; ++i) ClearNonFiniteOne(v[i]);
}

template <std::floating_point T, size_t N>
void ClearNonFiniteOne(ArrayN<T, N>& values) {
  ClearNonFiniteRange(values.Data(), values.Size());
}

template <std::floating_point T>
void ClearNonFiniteOne(std::vector<T>& values) {
  ClearNonFiniteRange(values.data(), values.size());
}

}  // namespace detail

// Sets every value that is not finite among the given reals, arrays of reals and vectors of reals to 0.
// Finite values, also -0 and denormals, are left exactly as they are.
template <class... T>
void ClearNonFinite(T&... values) {
  (detail::ClearNonFiniteOne(values), ...);
}

}  // namespace plat
