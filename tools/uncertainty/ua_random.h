#pragma once
// The uncertainty analysis's own random generator. Equal inputs must give equal results, run after run and
// on every machine, so the analysis uses this fixed 32-bit linear congruential generator and never a
// library generator: seed := seed * 134775813 + 1 (mod 2^32).

#include <cstdint>

class TUARandom {
public:
  explicit TUARandom(uint32_t seed = 0) : seed_(seed) {}

  uint32_t Seed() const { return seed_; }
  void SetSeed(uint32_t seed) { seed_ = seed; }

  // Advances the seed and answers the new one.
  uint32_t Next() {
    seed_ = seed_ * 134775813u + 1u;
    return seed_;
  }
  // A uniform number in [0, 1): the new seed / 2^32.
  double Uniform() { return static_cast<double>(Next()) / 4294967296.0; }
  // An integer in [0, n): the upper 32 bits of n * seed (0 for n <= 0).
  int32_t Below(int32_t n);
  // min(a, b) + an integer in [0, |b - a|): never the larger bound (a for a = b).
  int32_t RandomRange(int32_t a, int32_t b);
  // A normal draw with mean m and standard deviation s by the polar method: u1, u2 drawn in that order until
  // w = u2^2 + u1^2 lies below 1 (and above 0); m + s * u1 * sqrt(-2 ln w / w).
  long double Normal(long double m, long double s);

private:
  uint32_t seed_;
};

// The seed every run and every curve fit starts from.
constexpr uint32_t UARandomStartSeed = 173;
