#pragma once
// Sparse per-cell values of a grid: each row keeps sorted, disjoint runs of columns that share one value;
// a cell outside every run holds T{} (the default). Blocks are what grids set (lock every data row, paint a
// header row, decimals of a selection), so a block costs one run per row however wide it is, and a sheet
// of any size costs only what was actually set on it.

#include <algorithm>
#include <vector>

template <typename T>
class GB_TCellRuns {
public:
  // The value of cell (r, c); T{} for a cell never set (any r, c >= 0).
  const T& Get(int r, int c) const {
    static const T none{};
    if (r < 0 || r >= static_cast<int>(rows_.size())) return none;
    const auto& runs = rows_[static_cast<size_t>(r)];
    auto it = std::upper_bound(runs.begin(), runs.end(), c, [](int col, const Run& x) { return col < x.c1; });
    if (it == runs.begin()) return none;
    --it;
    return c <= it->c2 ? it->v : none;
  }

  // Sets every cell of rows r1..r2, columns c1..c2 (inclusive, all >= 0) to v; nothing when r2 < r1 or
  // c2 < c1. Setting T{} frees the cells.
  void Set(int r1, int c1, int r2, int c2, const T& v) {
    if (r2 < r1 || c2 < c1 || r1 < 0 || c1 < 0) return;
    const bool isDefault = v == T{};
    if (isDefault && r1 >= static_cast<int>(rows_.size())) return;
    if (!isDefault && r2 >= static_cast<int>(rows_.size())) rows_.resize(static_cast<size_t>(r2) + 1);
    const int last = std::min(r2, static_cast<int>(rows_.size()) - 1);
    for (int r = r1; r <= last; ++r) SetInRow(rows_[static_cast<size_t>(r)], c1, c2, v, isDefault);
    TrimTail();
  }

  // Forgets every row from r on and every column from c on (a grid that shrank).
  void DropRowsFrom(int r) {
    if (r < static_cast<int>(rows_.size())) rows_.resize(static_cast<size_t>(std::max(r, 0)));
  }
  void DropColsFrom(int c) {
    for (auto& runs : rows_) {
      while (!runs.empty() && runs.back().c1 >= c) runs.pop_back();
      if (!runs.empty() && runs.back().c2 >= c) runs.back().c2 = c - 1;
    }
    TrimTail();
  }
  void Clear() { rows_.clear(); }
  bool Empty() const { return rows_.empty(); }

  // Calls f(r, c1, c2, value) for every run, rows in order.
  template <typename F>
  void ForEachRun(F&& f) const {
    for (size_t r = 0; r < rows_.size(); ++r)
      for (const Run& x : rows_[r]) f(static_cast<int>(r), x.c1, x.c2, x.v);
  }

private:
  struct Run {
    int c1;
    int c2;
    T v;
  };

  static void SetInRow(std::vector<Run>& runs, int c1, int c2, const T& v, bool isDefault) {
    // Runs that end before c1 or start after c2 stay; the overlapped ones are cut around [c1, c2].
    auto first =
        std::lower_bound(runs.begin(), runs.end(), c1, [](const Run& x, int col) { return x.c2 < col; });
    auto last = std::upper_bound(first, runs.end(), c2, [](int col, const Run& x) { return col < x.c1; });
    std::vector<Run> middle;
    if (first != last) {
      if (first->c1 < c1) middle.push_back({first->c1, c1 - 1, first->v});
      const Run& tail = *(last - 1);
      if (tail.c2 > c2) middle.push_back({c2 + 1, tail.c2, tail.v});
    }
    if (!isDefault) {
      auto at = std::find_if(middle.begin(), middle.end(), [&](const Run& x) { return x.c1 > c2; });
      middle.insert(at, {c1, c2, v});
    }
    auto pos = runs.erase(first, last);
    pos = runs.insert(pos, middle.begin(), middle.end());
    // Neighbours holding the same value become one run.
    auto from = pos == runs.begin() ? pos : pos - 1;
    auto to = pos + static_cast<std::ptrdiff_t>(middle.size());
    if (to != runs.end()) ++to;
    std::vector<Run> merged;
    for (auto it = from; it != to; ++it) {
      if (!merged.empty() && merged.back().c2 + 1 == it->c1 && merged.back().v == it->v)
        merged.back().c2 = it->c2;
      else
        merged.push_back(*it);
    }
    pos = runs.erase(from, to);
    runs.insert(pos, merged.begin(), merged.end());
  }

  void TrimTail() {
    while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
  }

  std::vector<std::vector<Run>> rows_;
};
