#pragma once
// Checked numbers from the cells of a tagged CSV data file: a reader takes counts, ids, indexes and values
// through these, so that a cell out of its bounds refuses the file instead of reaching an array. Every
// message is a text of the dictionary and the cell it is about, with what the cell holds and the range
// where they matter ("D14 = 2.5 (0 .. 255)"). Text that is not a number raises plat::EConvertError (text
// 4947, the cell and its text) in every one of them.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/tagged_csv.h"

// A whole number within [lo, hi] in the cell; anything else (a fraction, a number out of bounds, a value
// that is not finite) raises plat::ERangeError (text 4946, the cell, the value and the range).
long long TaggedCellInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi);
// A finite number in the cell (the only kind a cell yields: "inf", "nan" or 1e999 are not numbers there).
double TaggedCellReal(const TTaggedCsvTable& g, int row, int col);

// The cell's address as a spreadsheet shows it: column letters and row number ("D14" for row 13, column 3).
std::string TaggedCellName(int row, int col);
// A number the writer always puts into the cell, within [lo, hi]: an empty (or missing) cell means the file
// ends early and raises plat::EInOutError (text 5019 and the cell); a value that is not finite or lies
// outside [lo, hi], the range its editor allows, raises plat::ERangeError (text 5020, the cell, the value
// and the range).
double TaggedCellDue(const TTaggedCsvTable& g, int row, int col, double lo, double hi);
// The same for a whole number.
long long TaggedCellDueInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi);
// A row the writer always writes (a block's closing empty row, say): a file without it ends early and
// raises plat::EInOutError (text 5019 and the row).
void TaggedRowDue(const TTaggedCsvTable& g, int row);
// The file ends early at `row`: raises plat::EInOutError (text 5019 and the row).
[[noreturn]] void TaggedFileEndsAt(int row);
// The same checks for a value the writer may leave empty (an empty cell reads 0): a value outside [lo, hi]
// (a whole number for TaggedInputInt) raises plat::ERangeError (text 5020, the cell, the value, the range).
long long TaggedInputInt(const TTaggedCsvTable& g, int row, int col, long long lo, long long hi);
double TaggedInputReal(const TTaggedCsvTable& g, int row, int col, double lo, double hi);
// The writer's side: a real in the shortest text that reads back to the same double, so that a file read
// back holds exactly what was saved. A value that is not finite raises plat::ENonFiniteValue (naming the row)
// before the cell is set.
void SetTaggedCellReal(TTaggedCsvTable& g, int row, int col, double v);
// Entries 1..count of a list in use, entry e with the ID idOf(e) (none: the entry has no ID). The modules'
// list editors find an entry by its ID, so every entry in use needs one of its own: answers why the list
// cannot be taken (an entry without an ID, text 5360; two with one ID, text 5257), naming the list, or empty.
std::string TaggedListIDsFault(const std::string& list, int count,
                               const std::function<std::optional<int>(int)>& idOf);
// What a reader met of one list of a file (named `List` in its messages, the list's tag): the entries the
// file gives, each once, and the ID it gives each. The writer writes entries 1..count, each once with its ID,
// so anything else would be taken in part: a second copy of an entry would put its values over the first's,
// an entry beyond the count would be dropped at the next save, and an entry without an ID would keep
// another's.
class TTaggedListRead {
public:
  explicit TTaggedListRead(std::string List = {}) : list_(std::move(List)) {}
  // Entry `e`, numbered in cell (row, col): an entry given a second time raises plat::ERangeError (text 5331,
  // the list, the cell = the entry).
  void Entry(const TTaggedCsvTable& g, int row, int col, int e);
  // The ID the file gives entry `e`.
  void ID(int e, int id) { ids_[e] = id; }
  // Why the list cannot be taken with entries 1..count in use, or empty: an entry counted without an ID
  // (text 5360), where `UniqueIDs` two entries with one ID (text 5257; TaggedListIDsFault), and an entry
  // given beyond the count (text 5380, the list, the count, the last entry).
  std::string Fault(int count, bool UniqueIDs = true) const;

private:
  std::string list_;
  std::map<int, int> entries_;  // entry -> the row that numbers it
  std::map<int, int> ids_;      // entry -> ID
};

// The block tags a reader has met: the writer writes each block once, so a block met a second time (whose
// values would replace the first's) raises plat::EInOutError (text 5381, the block and the cells of both).
class TTaggedBlocksMet {
public:
  void Met(const TTagIdx& Tags, int Tag, int Row, int Col = 0);

private:
  std::map<int, int> rows_;  // tag -> the row it was met in
};

// The writer puts tag `Tag` (of tags 1..MaxTag) into cell (row, col) of the block or list `Block`: any other
// cell there means that the block holds less or more than its counts say, and raises plat::EInOutError
// (text 5330, the block, the cell); a file that ends before it, text 5019.
void TaggedTagDue(const TTaggedCsvTable& g, const TTagIdx& Tags, int MaxTag, int row, int col, int Tag,
                  const std::string& Block);
// The writer leaves row `row` empty after the entries of the block or list `Block`: a row that holds
// something (an entry the block's count leaves out) raises plat::EInOutError (text 5330, the block, the first
// cell that holds something); a file that ends before it, text 5019. From column `FromCol` on.
void TaggedRowEnds(const TTaggedCsvTable& g, int row, const std::string& Block, int FromCol = 0);

// What a module reader answers after ReadModuleTaggedFile (`refused`): a file read whose closing rows were
// never reached (`ended` false) ends early and is refused as well, shown naming the file with text 5019.
// True when refused.
bool TaggedFileRefused(const std::string& FName, bool refused, bool ended);
