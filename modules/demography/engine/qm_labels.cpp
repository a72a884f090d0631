#include "modules/demography/engine/qm_labels.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/file_cache.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

std::string Text(int n) {
  return QMShortStr(GetStr(n));
}

int LifeTableColumns(int n) {
  return n >= 5 ? 10 : 13;
}

}  // namespace

std::string QMShortStr(const std::string& s) {
  return plat::CutToChars(s);
}

// ---- Labels ----------------------------------------------------------------------------------------------

void GetQMSexLabel(int s, std::string& label) {
  if (s >= 0 && s <= 2) label = Text(315 + s);
}

void GetQMAreaLabel(int a, std::string& label) {
  switch (a) {
    case 0:
      label = Text(1526);
      break;
    case 1:
      label = Text(1538);
      break;
    case 2:
      label = Text(1539);
      break;
    case 3:
      label.clear();
      break;
    default:
      break;
  }
}

void GetQMLifeTableName(int p, int n, std::string& label) {
  static const int texts[] = {0, 216, 213, 214, 215, 217, 218, 221, 219, 220};
  if (n >= 1 && n <= 9)
    label = Text(texts[n]);
  else if (n == 10)
    label = QMData(p).ModelLifeFileName;
  else
    label = Text(224);
}

void GetQMASFRTableName(int n, std::string& label) {
  if (n >= 1 && n <= 4)
    label = Text(200 + n);
  else if (n == 0)
    label = Text(205);
  else if (n == -1)
    label = Text(206);
}

void GetQMASFRTableColLabel(int n, std::string& label) {
  if (n >= 1 && n <= 4)
    label = Text(206 + n);
  else if (n == 0)
    label = Text(205);
  else if (n == -1)
    label = Text(211);
}

void GetQMChildAgeMonthsLabel(int n, std::string& label) {
  if (n == 1)
    label = "<2";
  else if (n >= 2 && n <= 18)
    label = std::to_string(2 * n - 2) + "-" + std::to_string(2 * n - 1);
}

void GetQMLifeTableFileName(int p, int n, std::string& name) {
  static const char* const names[] = {"",      "CDWest", "CDNorth", "CDEast", "CDSouth",
                                      "UNGen", "UNLa",   "UNChile", "UNSA",   "UNEA"};
  if (n >= 1 && n <= 9) {
    name = names[n];
  } else if (n == 10) {
    // The projection's own table name comes from its data file: only a plain file name may be joined to
    // the demography folder. Anything else names no file, so the table is reported missing.
    const std::string& own = QMData(p).ModelLifeFileName;
    name = plat::IsPlainFileName(own) ? own : std::string();
  }
}

// ---- Opening text files ----------------------------------------------------------------------------------

namespace {

// Result codes of an open, in the numbering the messages are chosen by.
constexpr int kPathNotFound = 3;
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kWriteProtected = 150;

bool FolderOf(const std::string& path, std::string& folder) {
  folder = plat::ExtractFilePath(path);
  return folder.empty() || plat::DirectoryExists(folder);
}

int ReadFailureCode(const std::string& path) {
  std::string folder;
  if (!FolderOf(path, folder)) return kPathNotFound;
  if (!plat::FileExists(path)) return kFileNotFound;
  return kAccessDenied;
}

int WriteFailureCode(const std::string& path) {
  std::string folder;
  if (!FolderOf(path, folder)) return kPathNotFound;
  const std::string dir = folder.empty() ? "." : folder;
  if (::access(dir.c_str(), W_OK) != 0 && errno == EROFS) return kWriteProtected;
  return kAccessDenied;
}

void ShowOpenFailure(int r, const std::string& name) {
  std::string text;
  switch (r) {
    case 3:
      text = GetStr(476);
      break;
    case 6:
      text = GetStr(484);
      break;
    case 150:
      text = GetStr(478);
      break;
    case 152:
      text = GetStr(477);
      break;
    default:
      text = GetStr(482) + " " + name;
      break;
  }
  GBMessageDlg(text, GetStr(475), GB_mkOk);
}

}  // namespace

bool OpenQMTextFile(int mode, std::unique_ptr<plat::TextReader>& f, const std::string& name) {
  f.reset();
  if (mode != 1) {
    // A reader can only read; asking it to rewrite is a caller's slip, reported like any failed open.
    ShowOpenFailure(kAccessDenied, name);
    return false;
  }
  if (name.empty()) {
    ShowOpenFailure(0, name);
    return false;
  }
  const std::string path = plat::ResolvePath(name);
  try {
    f = std::make_unique<plat::TextReader>(path);
    return true;
  } catch (const plat::EInOutError&) {
    f.reset();
    ShowOpenFailure(ReadFailureCode(path), name);
    return false;
  }
}

bool OpenQMTextFile(int mode, std::unique_ptr<plat::TextWriter>& f, const std::string& name) {
  f.reset();
  if (mode == 1) {
    ShowOpenFailure(kAccessDenied, name);
    return false;
  }
  if (name.empty()) {
    ShowOpenFailure(0, name);
    return false;
  }
  const std::string path = plat::ResolvePath(name);
  std::string folder;
  if (!FolderOf(path, folder)) {
    ShowOpenFailure(kPathNotFound, name);
    return false;
  }
  try {
    f = std::make_unique<plat::TextWriter>(path, plat::TextWriter::Mode::Rewrite);
    return true;
  } catch (const plat::EInOutError&) {
    f.reset();
    ShowOpenFailure(WriteFailureCode(path), name);
    return false;
  }
}

// ---- Life-expectancy range -------------------------------------------------------------------------------

bool GetQMLifeTableLERange(int p, float& lo, float& hi) {
  std::string own;
  GetQMLifeTableFileName(p, 10, own);
  return GetQMLifeTableLERange(own, lo, hi);
}

bool GetQMLifeTableLERange(const std::string& OwnTable, float& lo, float& hi) {
  // The first and last life expectancy of a table file, by the column count they were read with. The
  // input check of every calculation asks for the range: the twenty files are read once for the session.
  struct TRange {
    int Columns = 0;
    float First = 0, Last = 0;
  };
  static plat::FileCache<TRange> kept;
  lo = 100;
  hi = 0;
  for (int i = 1; i <= 10; ++i) {
    std::string base;
    if (i <= 9)
      GetQMLifeTableFileName(0, i, base);  // a model table's name, the same for every projection
    else if (plat::IsPlainFileName(OwnTable))
      base = OwnTable;
    const int c = LifeTableColumns(i);
    for (const char* ext : {".M", ".F"}) {
      const std::string name = plat::ResolvePath(QMFolder + base + ext);
      const plat::FileStamp stamp = plat::StampOf(name);
      auto range = kept.Find(name, stamp);
      if (!range || range->Columns != c) {
        if (!plat::FileExists(name)) return false;
        std::unique_ptr<plat::TextReader> f;
        if (!OpenQMTextFile(1, f, name)) continue;
        // Row 0 holds the life expectancies heading the columns, lowest first.
        const float first = f->ReadSingle();
        float last = first;
        for (int k = 2; k <= c; ++k) last = f->ReadSingle();
        range = kept.Keep(name, stamp, TRange{c, first, last});
      }
      if (range->First < lo) lo = range->First;
      if (range->Last > hi) hi = range->Last;
    }
  }
  return true;
}

// ---- Births by sex ---------------------------------------------------------------------------------------

float GetQMBirthSexShare(int p, int t, int s) {
  const double b = QMData(p).SexBirthRatio[t];
  const double male = b / (b + 100);
  return static_cast<float>(s == 1 ? male : 1 - male);
}

// ---- Epidemic-estimate output ----------------------------------------------------------------------------

namespace {

// The second comma-separated field of a line: between the first and the second comma, the rest of the
// line without a second comma, the whole line without any comma.
std::string SecondField(const std::string& line) {
  const size_t first = line.find(',');
  if (first == std::string::npos) return line;
  const size_t second = line.find(',', first + 1);
  return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// The field as a whole number (half to even); empty gives 0. False when it is not a number.
bool WholeNumber(const std::string& field, double& value) {
  const size_t b = field.find_first_not_of(' ');
  if (b == std::string::npos) {
    value = 0;
    return true;
  }
  const size_t e = field.find_last_not_of(' ');
  const auto v = plat::TryParseFloat(std::string_view(field).substr(b, e - b + 1));
  if (!v) return false;
  try {
    value = static_cast<double>(plat::Round(*v));
  } catch (const plat::ERangeError&) {
    return false;
  }
  return true;
}

}  // namespace

bool ReadQMEPPBaseYrPop(int p, const std::string& name) {
  TQMData& d = QMData(p);
  plat::TextReader f(plat::ResolvePath(name));  // a file that cannot be read raises
  QM_TEPPBaseYrPop values = d.EPPBaseYrPop;
  bool ok = true;
  for (int i = 0; i < 4; ++i) f.Readln();
  ok = WholeNumber(SecondField(f.ReadLine()), values[0]);
  int j = 0;
  while (ok && !f.Eof()) {
    ++j;
    if (j > QM_MaxEpidemics) {
      ok = false;  // more records than places: refuse rather than drop or overrun
      break;
    }
    const int skip = j == 1 ? 17 : 18;
    for (int i = 0; i < skip; ++i) f.Readln();
    ok = WholeNumber(SecondField(f.ReadLine()), values[j]);
  }
  if (!ok) {
    GBMessageDlg(GetStr(1363) + " " + name, GetStr(475), GB_mkOk);
    return false;
  }
  d.EPPBaseYrPop = values;
  return true;
}
