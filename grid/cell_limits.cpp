/*
 * Resolves a cell's limits by comparing write stamps across the layers. Each write takes the next
 * stamp and files a reference to an interned record, so equal limits share one entry in recs_. Get
 * picks the covering reference with the highest stamp, which makes the order of writes decide the
 * result.
 */
#include "grid/cell_limits.h"

#include <cmath>
#include <string>

#include "platform/core/errors.h"

GB_TCellLimitTable::GB_TCellLimitTable() {
  Clear();
}

void GB_TCellLimitTable::Clear() {
  stamp_ = 0;
  recs_.assign(1, GB_TCellLimits{});
  index_.clear();
  // Seeds the index so that all-zero limits map to record 0, the one an unset reference points to.
  index_[{0.0, 0.0, 0, 0}] = 0;
  all_ = {};
  rows_.clear();
  cols_.fill({});
  cells_.Clear();
}

void GB_TCellLimitTable::Check(int r, int c) {
  if (r < FirstRow || r > LastRow)
    throw plat::ERangeError("Row " + std::to_string(r) + " outside the cell tables (1.." +
                            std::to_string(LastRow) + ")");
  if (c < 0 || c > LastCol)
    throw plat::ERangeError("Column " + std::to_string(c) + " outside the cell tables (0.." +
                            std::to_string(LastCol) + ")");
}

uint32_t GB_TCellLimitTable::Intern(const GB_TCellLimits& v) {
  // NaN has no place in the map's ordering and would break its lookups.
  if (std::isnan(v.Min) || std::isnan(v.Max)) throw plat::ERangeError("A cell limit is not a number");
  const auto key = std::make_tuple(v.Min, v.Max, int(v.LDec), int(v.RDec));
  auto it = index_.find(key);
  if (it != index_.end()) return it->second;
  recs_.push_back(v);
  const auto id = static_cast<uint32_t>(recs_.size() - 1);
  index_.emplace(key, id);
  return id;
}

// If row 5 was written with stamp 3 and column 2 with stamp 7, cell (5, 2) reads the column's
// record. The returned reference holds only until the next write, since a new record can move
// recs_.
const GB_TCellLimits& GB_TCellLimitTable::Get(int r, int c) const {
  Check(r, c);
  Ref best = c == 0 ? Ref{} : all_;
  if (c > 0) {
    if (r < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(r)].stamp > best.stamp)
      best = rows_[static_cast<size_t>(r)];
    if (cols_[static_cast<size_t>(c)].stamp > best.stamp) best = cols_[static_cast<size_t>(c)];
  }
  const Ref& cell = cells_.Get(r, c);
  if (cell.stamp > best.stamp) best = cell;
  return recs_[best.rec];
}

void GB_TCellLimitTable::SetRange(int Row, int Col, const GB_TCellLimits& v) {
  if (Row != 0) Check(Row, 0);
  if (Col != 0) Check(FirstRow, Col);
  if (Row != 0 && Col != 0) {
    SetCell(Row, Col, v);
    return;
  }
  const Ref ref = Next(v);
  if (Row == 0 && Col == 0) {
    // Everything older in columns 1..255 is covered; only column 0's cells stay.
    all_ = ref;
    rows_.clear();
    cols_.fill({});
    cells_.Set(FirstRow, 1, LastRow, LastCol, Ref{});
  } else if (Row == 0) {
    // Older single cells of the column stay stored; their lower stamps keep them from being read.
    cols_[static_cast<size_t>(Col)] = ref;
  } else {
    if (static_cast<int>(rows_.size()) <= Row) rows_.resize(static_cast<size_t>(Row) + 1);
    rows_[static_cast<size_t>(Row)] = ref;
    cells_.Set(Row, 1, Row, LastCol, Ref{});
  }
}

void GB_TCellLimitTable::SetCell(int r, int c, const GB_TCellLimits& v) {
  Check(r, c);
  cells_.Set(r, c, r, c, Next(v));
}
