#pragma once
// The family-planning data file (".VK4"): one text file per projection that holds the slot's inputs, its
// last calculated results and whether they are valid. It is line-oriented and read by position: fixed
// English label lines, each followed by its value line(s); 44 labelled matrices; then a tail of optional
// groups, each of which an older file may lack. Apart from the first line no label is compared on reading,
// so the order and number of lines bind writer and reader alike.
//
// Layout (version 4.3, the one written; CR LF line ends):
//   "Family Planning Module Data File - The TALVEK Project"
//   "Version = " and 4.3 in the 23-character default real notation (" 4.30000000000000E+0000")
//   header pairs: years, title (not stored here), method count and flags (the projection's own), sources,
//   needs, age option, goal, abortion option, currency (kept by the demography), wanted TFR, budget scale
//   matrices 1..44: "---<title>---", then per row a label line and a year series
//   tail groups 1..35 (valid flag, source notes, need option, ... survey year and its TFR)
// Reals are written "%20.6f" followed by a blank; a matrix row breaks its line after every 10th value, a
// tail series after every 7th, never after the last. Every real is read back in single precision.
//
// Older files: below 4.1 there is no matrix 44; below 4.2 the wanted TFR is one value and matrix 3 has no
// age dimension; below 4.3 there are 13 method flags and every method dimension runs 0..13. A file of a
// version below 4.3 may end after its last matrix or after any tail group: what it lacks keeps its creation
// value. A file of version 4.3, the one written, holds every tail group. Anywhere else a file that ends (or
// whose last line has no line end, or whose count of note lines runs past its end) was cut short, and is
// refused whole; so is a version above 4.3, whose layout this reader does not know.
// Files saved beside another projection before each file held its own methods carry the flags of the
// projection saved first with the projection's own method count, which is not below theirs; a count of 0
// says that the projection had none.
//
// A projection read beside a first one must follow the configuration it takes when it is made beside it:
// projection 1's methods (and any of its own), sources, age option, goal and need option. A projection
// without any method, and any projection beside a first one without any method, keeps its own: family
// planning leaves a projection without a method out of its run.

#include <string>

#include "platform/core/errors.h"

namespace plat {
class TextReader;
class TextWriter;
}  // namespace plat

// A file the family-planning module cannot take: its message is the text of the reason, a blank and the
// file name (for a version or a value the writer could not have written, followed by the line in brackets).
class VK_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

constexpr const char* VK_FileHeader = "Family Planning Module Data File - The TALVEK Project";
constexpr double VK_FileVersion = 4.3;
constexpr int VK_NumMatrices = 44;

// Writes slot p to fileName, showing the writing status text and its progress meanwhile. The file is
// written under a temporary name and replaces the previous one only when the whole file was written: an
// error on the way (passed on as an exception) leaves the previous file as it was. The slot is not
// changed.
void WriteVKDataFile(int p, const std::string& fileName);

// Reads fileName into slot p, whose data object the caller has just created with the shared years,
// showing the reading status text meanwhile. False when the whole file was read. True when it was refused:
// any error of the read (not a family-planning file, a version above 4.3, a file cut short, a method count
// or flags the writer could not have written, years or options that do not fit the open projections, a
// text where a number belongs, a value outside its field) has then been shown as a message under caption
// 1360, and what was stored before the error stays in the slot for the caller to free.
bool ReadVKDataFile(int p, const std::string& fileName);

// The two halves without status text or messages (tests, fuzzing): the whole file of slot p into f, and
// the whole of f, a reader of a file on disk, into slot p. The reader raises VK_EFileInvalid for a file it
// refuses and passes every other error on.
void WriteVKFileBody(plat::TextWriter& f, int p);
void ReadVKFileBody(plat::TextReader& f, int p, const std::string& fileName);

// What the file keeps of a real: `value` written (6 decimals) and read back (single precision). NaN for a
// value the file cannot hold (not finite).
float VKFileRealAsRead(double value);

// The version the reader takes from the second line of a file ("Version = " and a number): the characters
// from the 11th to the last but one, leading blanks skipped. False when they do not form a number.
bool ParseVKFileVersion(const std::string& line, double& version);
