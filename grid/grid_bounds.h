#pragma once
// How far a grid reaches. A grid stores cells at rows 0..GB_MaxGridRow and columns 0..GB_MaxGridCol; an
// index beyond is a caller's mistake, not a table. A sheet's per-cell tables (limits, digits, locks, row
// labels' looks) reach every row a grid stores, so an output table of any length keeps its formats and locks.

constexpr int GB_MaxGridRow = 1000000;
constexpr int GB_MaxGridCol = 100000;
