#pragma once
// The distribution of HIV-positive children of each single age 0..14 over eight CD4 categories, by CD4 count
// and by CD4 percent. Both are read from "Cd4count.txt" and "Cd4percent.txt" in the program folder's qm/
// at the first HIV year of a calculation and carried forward a year at a time: this year's children are last
// year's one year older, each category keeping a fixed share of what reaches it and passing the rest down.
// The child treatment step reads the year's tables and adjusts them after treatment.
//
// File layout (both files): two heading lines, then one line per age 0..14: the age (dropped) and the eight
// values of categories 1..8 in percent. Numbers are free-format tokens; anything after the ninth number of a
// line is skipped; a number asked for after the end of the file reads as 0.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/array.h"

// [row 1..15 (age 0..14)][category 1..8][year index 0..101], percent of the children of the age.
// One pair per thread (the calculation running on it); year indexes 0 and 1 are never written.
struct TQMChildCD4Table : plat::Array3<double> {
  TQMChildCD4Table() : plat::Array3<double>(1, 15, 1, 8, 0, 101) {}
};
extern thread_local TQMChildCD4Table QMChildCD4CountTable;
extern thread_local TQMChildCD4Table QMChildCD4PercentTable;

// Category c (1..8) holds the values below limit c and not below limit c - 1. Index 0 is unused.
extern const std::array<int32_t, 9> QMCD4CountLimits;
extern const std::array<int32_t, 9> QMCD4PercentLimits;
// Share of what reaches a category that stays in it for a year.
extern const std::array<double, 9> QMCD4CountKeep;
extern const std::array<double, 9> QMCD4PercentKeep;

// Reads both files into year index 2. A missing or unreadable file or a value that is not a number raises
// plat::EInOutError; values read before the error stay.
void ReadQMChildCD4Tables();
// Reads one file into year index `year` of `table`.
void ReadQMChildCD4Table(const std::string& path, TQMChildCD4Table& table, int year);
// Builds year index t (3..101) of both tables from year index t - 1.
void ShiftQMChildCD4Tables(int t);
// Year index t of the calculation: t = 2 reads the files, a later t shifts.
void PrepareQMChildCD4Tables(int t);
