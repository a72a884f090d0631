#pragma once
// The demography data file (".QM"): a tagged text file. The first line is "<Nirvole>", the last
// "</Nirvole>"; in between come sections, each opened by its tag line ("<General>") and closed by
// "</General>". The projected population by single age lies beside it in the companion file ".QMP"
// (qm_companion.h). Files whose first line does not begin with "<" are of the older untagged layout and are
// handed to the reader installed with SetQMUntaggedFileReader.
//
// Sections are handled per tag: each tag number 1..69 has a reader and a writer, installed in the section
// table (RegisterQMSection). The frame knows the tag texts, the order in which sections are written, the
// progress positions and the answer codes; the sections know their own lines.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
class TextReader;
class TextWriter;
class AtomicFile;
}  // namespace plat

constexpr int QM_NumFileTags = 69;

// Answer codes of ReadQMDataFile.
constexpr uint8_t QM_ReadOK = 0;           // read
constexpr uint8_t QM_ReadRefused = 1;      // not a file this projection can take
constexpr uint8_t QM_ReadYearsDiffer = 2;  // its years differ from the years the open projections share
constexpr uint8_t QM_ReadCutShort = 3;     // it ends before all that its writer writes: it was cut short

// Tag numbers the frame itself refers to.
constexpr int QM_TagGeneral = 1;
constexpr int QM_TagUrban2 = 10;
constexpr int QM_TagAIDS3 = 13;
constexpr int QM_TagCoaleTrussel = 20;
constexpr int QM_TagTarnquilData = 64;
constexpr int QM_TagGivenMortality = 69;

// The state of one read. Everything a section reader needs besides the data object lives here, so nothing
// carries over from one read to the next.
struct TQMFileRead {
  int p = 0;                         // projection index 1..10
  plat::TextReader* file = nullptr;  // positioned on the line after the opening tag line
  std::string fileName;              // the data file's name (the companion's name follows from it)
  int fileYears = 0;                 // file year count, set by "<General>"
  bool generalRead = false;          // "<General>" has been read and accepted
  uint8_t code = QM_ReadOK;          // answer code so far; reading stops when it is not 0
  // A line a section reader read ahead and did not use: the frame looks at it before reading on.
  std::optional<std::string> returnedLine;
  // The file's stored results lack something the other modules read (an older file's "<AIDS 3>" without
  // the population in need of treatment): they are marked not calculated once the file is read.
  bool resultsIncomplete = false;
};

// The state of one write.
struct TQMFileWrite {
  int p = 0;
  plat::TextWriter* file = nullptr;
  std::string fileName;
  // The companion file, written beside the data file and made permanent together with it.
  std::unique_ptr<plat::AtomicFile> companion;
  TQMFileWrite();
  ~TQMFileWrite();
};

using QMSectionReader = void (*)(TQMFileRead& read);
using QMSectionWriter = void (*)(TQMFileWrite& write);  // writes the lines between the tag lines

struct TQMSectionHandler {
  QMSectionReader Read = nullptr;
  QMSectionWriter Write = nullptr;
};
using TQMSectionTable = std::array<TQMSectionHandler, QM_NumFileTags + 1>;  // index = tag number

// Installs the handler of tag n (1..69) and answers the one it replaces. A tag without a reader is passed
// over line by line; a tag without a writer is not written.
TQMSectionHandler RegisterQMSection(int n, TQMSectionHandler handler);
TQMSectionHandler GetQMSection(int n);

// Tag text of number n ("<General>"); empty outside 1..69.
std::string GetQMFileTag(int n);
// A tag line: its first character is "<" and its second not "/", and trimmed of blanks it equals a tag text
// exactly (letter case included). n receives the tag number.
bool FindQMFileTag(std::string_view line, int& n);

// Writes the whole data file of projection p into file (opened for rewriting by the caller) and its
// companion, showing the writing status text meanwhile. Errors are not caught (a value that is not finite
// raises QM_ENonFiniteValue, qm_file_blocks.h, before anything on disk changed). Answers true.
bool WriteQMDataFile(plat::TextWriter& file, const std::string& fileName, int p);
// The sections in their order, the companion after "<Coale Trussel>"; closes the file at the end (which is
// when the data file and its companion replace the previous ones) and sets the progress to 0.
void WriteQMTaggedFile(const std::string& fileName, plat::TextWriter& file, int p);

// Puts a written data file (still open) and its written companion (none: no companion) in place, in the
// order that never leaves a data file beside a companion of another save, and closes the data file.
// Throws plat::EInOutError when a step fails; what is on disk is then one of: the old pair, the new pair, a
// data file without a companion.
void ReplaceQMFilePair(plat::TextWriter& file, plat::AtomicFile* companion);

// Reads a data file into projection p, whose data object the caller has just created with its defaults,
// showing the reading status text meanwhile. Answers QM_ReadOK, QM_ReadRefused, QM_ReadYearsDiffer or
// QM_ReadCutShort. Errors of the file itself (a token that is not a number, an index out of range) pass as
// exceptions; the status text and the progress are put back first.
uint8_t ReadQMDataFile(plat::TextReader& file, const std::string& fileName, int p);
// Tells the two layouts apart and reads the tagged one. A tagged file is refused when it does not start
// with "<General>" before any other section, or when it was cut short: it ends inside a section, inside a
// line (its last line has no line end) or inside the lines of a note, or it lacks the closing "</Nirvole>".
uint8_t ReadQMFileBody(plat::TextReader& file, const std::string& fileName, int p);
// Calls the reader of tag n and sets the tag's progress position.
void ReadQMFileSection(TQMFileRead& read, const std::string& line, int n);

// The reader of the older untagged layout, given the file positioned at its first line. Until one is
// installed such files are refused.
using QMUntaggedFileReader = uint8_t (*)(plat::TextReader& file, const std::string& fileName, int p);
QMUntaggedFileReader SetQMUntaggedFileReader(QMUntaggedFileReader reader);
