#pragma once
// The comma-separated data files of the health-system modules. A file is laid out like a sheet: row 0
// holds the column titles, a tag text in column 0 starts a block, the block's rows follow and one empty
// row ends it. Year t of the projection lies in column 2 + t. Every file starts with the same header
// block (file title, version, first and final year, valid flag). The files are built in, and read from,
// a table of text cells (`TTaggedCsvTable`), one table row per line.

#include <functional>
#include <string>
#include <vector>

#include "framework/tag_index.h"
#include "platform/core/errors.h"

// A sheet of text cells that loads from and saves to a CSV file.
class TTaggedCsvTable {
public:
  TTaggedCsvTable() = default;
  TTaggedCsvTable(int RowCount, int ColCount);

  int RowCount() const { return static_cast<int>(cells_.size()); }
  int ColCount() const { return cols_; }
  // Cuts or extends the table (new rows are empty).
  void SetRowCount(int Rows);

  // A cell outside the table reads as empty, so a truncated file reads as empty cells and zeros.
  const std::string& GetCell(int Row, int Col) const;
  // Writing outside the table raises plat::ERangeError.
  void SetCell(int Row, int Col, const std::string& Text);
  void SetInt(int Row, int Col, long long Value);
  // Real values are written with exactly two decimals and "." ("1.00").
  void SetReal(int Row, int Col, double Value);
  // An empty cell or "-" reads as 0; any other text that is not a number raises plat::EConvertError.
  double GetNumber(int Row, int Col) const;

  // One row a line, cells separated by commas; an empty cell is written as two double quotes, a cell
  // holding a comma or a quote is quoted. The file is replaced atomically.
  void SaveToFile(const std::string& FName) const;
  // The text SaveToFile writes, for a caller that saves several files together.
  std::string ToText() const;
  // Replaces the table by the file's rows; the column count becomes that of the widest row. A file that
  // cannot be read raises plat::EInOutError.
  void LoadFromFile(const std::string& FName);

private:
  int cols_ = 0;
  std::vector<std::vector<std::string>> cells_;
};

// What a module tells the common writer and reader about its files.
struct TTaggedFileLayout {
  std::string TagIndexFile;  // the module's tag index file in the TagIndex folder, e.g. "PCTagIdx.csv"
  int HeaderTag = 1;         // tag number of the header block (2 for intervention costing)
  std::string FileTitle;     // the file title the header block holds, compared exactly on reading
  int ColCount = 0;          // columns of a written file: usually the number of years + 3
  int BlockTagCount = 0;     // tags 1..n may start a block when reading
  int ProgressStep = 2;      // progress added after each block read
  std::string StatusText;    // status-bar text while the file is read or written
};

// The values of the header block.
struct TTaggedHeader {
  std::string FileName;
  int FirstYear = 0;
  int FinalYear = 0;
  int NumYears = 0;
  bool ProjectionValid = false;
};

constexpr int GB_TaggedWriteRows = 10000;  // rows of the table a file is built in

// Where a module's block writer puts its rows. Row is the next row to write.
struct TTaggedWriter {
  TTaggedCsvTable& Grid;
  const TTagIdx& Tags;
  int Row = 2;
  // Puts tag TagNo into column 0 of the current row and moves to the next row.
  void BeginBlock(int TagNo);
  // Leaves one empty row after the block's rows.
  void EndBlock() { Row += 1; }
};

// Where a module's block reader takes its rows from. Row is the first row after the block's tag row on
// entry; the reader leaves it after the rows it consumed.
struct TTaggedReader {
  const TTaggedCsvTable& Grid;
  const TTagIdx& Tags;
  int Row = 0;
  TTaggedHeader Header;  // filled once the header block has been read
  bool HeaderRead = false;
};

using TTaggedBlockWriter = std::function<void(TTaggedWriter&)>;
// Called for every block tag 1..BlockTagCount other than the header tag.
using TTaggedBlockReader = std::function<void(TTaggedReader&, int TagNo)>;

// Writes the header block at the writer's position and moves past its closing empty row.
void WriteTaggedHeaderBlock(TTaggedWriter& W, const TTaggedFileLayout& Layout, const TTaggedHeader& Header);

// Builds the file: the column-title row, the header block, then the module's blocks, and saves it to
// FName. Exceptions (a missing tag index, a tag number beyond the index, an input/output error) pass to
// the caller; the status text is restored and the progress reset in every case.
void WriteTaggedDataFile(const std::string& FName, const TTaggedFileLayout& Layout,
                         const TTaggedHeader& Header, const TTaggedBlockWriter& WriteBlocks);

// Every tagged file starts with its column titles ("Tag", ...), an empty row and, at row 2, its header block.
constexpr int GB_TaggedHeaderTagRow = 2;
// Whether the tagged file in Grid ends before the last row of its header block, which has HeaderRows rows
// from its tag row HeaderRow (-1: no header tag was found; then the file must not reach past where the block
// would end, and must start as the column titles do). What the file holds is then the start of a file of the
// module, or nothing: it was cut short, rather than being a file of another kind.
bool TaggedFileEndsInHeader(const TTaggedCsvTable& Grid, int HeaderRow, int HeaderRows);

namespace tagged_detail {
using RaiseFn = std::function<void(const std::string&)>;
void ReadTaggedDataFile(const std::string& FName, const TTaggedFileLayout& Layout, TTaggedHeader& Header,
                        const TTaggedBlockReader& ReadBlock, const RaiseFn& RaiseFileInvalid);
void ShowFileInvalid(const std::string& Message);
void ShowFileRefused(const std::string& FName, const std::string& Cause);
}  // namespace tagged_detail

// Reads FName: every row whose column 0 is one of tags 1..BlockTagCount starts a block (each once, else
// plat::EInOutError, text 5381); the header block is read here (title and version must match, years must
// match the shared years when those are set), every other block by ReadBlock. EFileInvalid (raised by the
// header check or by ReadBlock) is shown with the framework's error caption and answers False; other
// exceptions pass to the caller. The status text is restored and the progress reset in every case.
template <class EFileInvalid>
bool ReadTaggedDataFile(const std::string& FName, const TTaggedFileLayout& Layout, TTaggedHeader& Header,
                        const TTaggedBlockReader& ReadBlock) {
  try {
    tagged_detail::ReadTaggedDataFile(FName, Layout, Header, ReadBlock,
                                      [](const std::string& m) { throw EFileInvalid(m); });
    return true;
  } catch (const EFileInvalid& e) {
    tagged_detail::ShowFileInvalid(e.what());
    return false;
  }
}

// A module's data file read whole: ApplyHeader runs once, as soon as the header block is read (its years
// bound the year series of the blocks after it) or after the read when no block follows the header; any
// other fault of the file (an input/output error, a missing tag index) refuses it like a file of another
// kind, naming the cause. Answers True when the file was refused, as the modules' read functions do.
template <class EFileInvalid>
bool ReadModuleTaggedFile(const std::string& FName, const TTaggedFileLayout& Layout,
                          const std::function<void(const TTaggedHeader&)>& ApplyHeader,
                          const TTaggedBlockReader& ReadBlock) {
  try {
    TTaggedHeader header;
    bool applied = false;
    const bool read = ReadTaggedDataFile<EFileInvalid>(FName, Layout, header, [&](TTaggedReader& r, int tag) {
      if (r.HeaderRead && !applied) {
        ApplyHeader(r.Header);
        applied = true;
      }
      ReadBlock(r, tag);
    });
    if (!read) return true;
    if (!applied) ApplyHeader(header);
    return false;
  } catch (const plat::EError& e) {
    tagged_detail::ShowFileRefused(FName, e.Message());
    return true;
  }
}
