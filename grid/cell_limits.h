#pragma once
// The limits and digits of a sheet's cells (rows 1..GB_MaxGridRow, columns 0..255), stored in layers
// instead of a record per cell: one record for the whole range, one per row, one per column and runs of
// single cells. Every write carries a stamp and a cell reads the most recent layer that covers it, so the
// result is exactly that of writing every cell of the range in turn, and a sheet whose cells all share their
// limits costs a few bytes.

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "grid/cell_runs.h"
#include "grid/grid_bounds.h"

// The limits of one cell. Minimum and maximum both 0: no limits.
struct GB_TCellLimits {
  double Min = 0;
  double Max = 0;
  uint8_t LDec = 0;  // digits before the decimal point
  uint8_t RDec = 0;  // decimals shown
  bool operator==(const GB_TCellLimits&) const = default;
};

class GB_TCellLimitTable {
public:
  static constexpr int FirstRow = 1;
  static constexpr int LastRow = GB_MaxGridRow;
  static constexpr int LastCol = 255;

  GB_TCellLimitTable();
  // The limits of cell (r, c); r 1..LastRow and c 0..255, else plat::ERangeError.
  const GB_TCellLimits& Get(int r, int c) const;
  // Row 0 stands for every row and Col 0 for columns 1..255 (column 0 is reached only cell by cell).
  void SetRange(int Row, int Col, const GB_TCellLimits& v);
  // One cell, column 0 included.
  void SetCell(int r, int c, const GB_TCellLimits& v);
  // Every cell of the block (inside the table) gets f(its limits), as one write.
  template <typename F>
  void ApplyToBlock(int r1, int c1, int r2, int c2, F&& f) {
    if (r2 < r1 || c2 < c1) return;
    Check(r1, c1);
    Check(r2, c2);
    const uint32_t stamp = ++stamp_;
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) cells_.Set(r, c, r, c, Ref{stamp, Intern(f(Get(r, c)))});
  }
  // Back to all zeros.
  void Clear();

private:
  struct Ref {
    uint32_t stamp = 0;  // 0: not set in this layer
    uint32_t rec = 0;    // index into recs_
    bool operator==(const Ref&) const = default;
  };
  uint32_t Intern(const GB_TCellLimits& v);
  Ref Next(const GB_TCellLimits& v) { return {++stamp_, Intern(v)}; }
  static void Check(int r, int c);

  uint32_t stamp_ = 0;
  std::vector<GB_TCellLimits> recs_;  // recs_[0]: all zeros
  std::map<std::tuple<double, double, int, int>, uint32_t> index_;
  Ref all_;
  std::vector<Ref> rows_;        // by row, grown on demand
  std::array<Ref, 256> cols_{};  // by column
  GB_TCellRuns<Ref> cells_;
};
