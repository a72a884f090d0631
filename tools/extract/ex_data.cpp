/*
 * Keeps one process-wide settings object behind plain accessor functions and saves it as a
 * line-by-line text file. CreateEXData must come first, since the settings accessors go through
 * EXData, which throws without an object. The reader and the writer share a fixed order of caption
 * lines, values and empty lines; captions are skipped unchecked, so a line added on one side has
 * to be added on the other and tied to a version. The selected list is a borrowed pointer that its
 * owner must keep alive.
 */
#include "tools/extract/ex_data.h"

#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_file_version.h"
#include "framework/text_routines.h"

namespace {

constexpr int kErrorCaption = 1360;
constexpr int kReadingText = 573;
constexpr int kWritingText = 574;
constexpr int kNotExtractFileText = 578;
constexpr int kUnknownVersionText = 5013;
constexpr int kOutOfRangeText = 4501;
constexpr int kUnreadableText = 4502;
constexpr int kEndsEarlyText = 5019;

const char* const kHeader = "Extract data file";

std::unique_ptr<TEXData> gData;
long double gReadVersion = 0;

bool AtLeast(long double version, long double v) {
  return version > v - 0.0001L;
}

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

[[noreturn]] void OutOfRange(const std::string& FileName) {
  throw Ex_EFileInvalid(GetStr(kOutOfRangeText) + " " + FileName);
}

// A line the writer always writes, read whole: a file that ends before it, or inside it, was cut short and is
// refused. maxLen > 0 keeps that many characters of it (a short string).
std::string WholeLine(plat::TextReader& r, const std::string& FileName, size_t maxLen = 0) {
  std::string line;
  if (!ReadWholeLine(r, line, maxLen))
    throw Ex_EFileInvalid(GetStr(kUnreadableText) + " " + FileName + "\n" + GetStr(kEndsEarlyText));
  return line;
}

// A whole number at the start of a line (Pascal reads it as a token).
int64_t ReadLineInt(plat::TextReader& r, const std::string& FileName) {
  // The text after the first blank or tab is ignored, so 12 abc reads as 12.
  const std::string line = Trim(WholeLine(r, FileName));
  const size_t end = line.find_first_of(" \t");
  const auto v = plat::TryParseInt(line.substr(0, end));
  if (!v) throw plat::EInOutError("invalid number: " + line);
  return *v;
}

// One of the window's output choices: 1 (ticked) or 0.
bool ReadFlag(plat::TextReader& r, const std::string& FileName) {
  const int64_t v = ReadLineInt(r, FileName);
  if (v != 0 && v != 1) OutOfRange(FileName);
  return v != 0;
}

// The fields after "= " of a block line, split at commas.
std::vector<std::string> BlockFields(const std::string& line) {
  std::vector<std::string> fields;
  const size_t eq = line.find('=');
  // Without an equals sign there are no fields, and BlockNumber then reports the first as missing.
  if (eq == std::string::npos) return fields;
  std::string rest = line.substr(eq + 1);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  size_t start = 0;
  // The test admits start equal to the size, so a closing comma yields one more, empty field: 2,4,
  // gives 2, 4 and an empty one, and a line with nothing after the sign gives a single empty
  // field.
  while (start <= rest.size()) {
    const size_t comma = rest.find(',', start);
    fields.push_back(
        Trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// Field k (1-based) as a rounded number within lo..hi; a missing or unreadable field is an input error,
// a number beyond the range refuses the file.
int BlockNumber(const std::vector<std::string>& fields, size_t k, int lo, int hi,
                const std::string& FileName) {
  if (k > fields.size()) throw plat::EInOutError("missing field");
  const auto v = plat::TryParseFloat(fields[k - 1]);
  // A NaN would slip through the two comparisons below, so it is refused here along with the
  // infinities.
  if (!v || !std::isfinite(static_cast<double>(*v)))
    throw plat::EInOutError("invalid number: " + fields[k - 1]);
  // Checked before rounding too, so that a huge value never reaches the conversion to a whole
  // number. For 0 to 255, 255.4 becomes 255, while 255.5 passes here and is refused below if it
  // rounds to 256.
  if (*v < lo - 0.5L || *v > hi + 0.5L) OutOfRange(FileName);
  const int64_t n = plat::Round(*v);
  if (n < lo || n > hi) OutOfRange(FileName);
  return static_cast<int>(n);
}

// Steps 1 to 5 of a read: header, version, options, projection names. Answers the version.
void ReadHead(plat::TextReader& r, const std::string& FileName, bool projectionsOnly) {
  TEXData& d = EXData();
  if (r.ReadLine() != kHeader) throw Ex_EFileInvalid(GetStr(kNotExtractFileText) + " " + FileName);
  const std::string vline = r.ReadLine();
  long double version = 0;
  if (vline.size() > 11) {
    // The number begins at position 10, right after the caption, and the count leaves out the last
    // character of the line: 1.20 is parsed from 1.2.
    const auto v = plat::TryParseFloat(Trim(vline.substr(10, vline.size() - 11)));
    if (!v) throw Ex_EFileInvalid(GetStr(kNotExtractFileText) + " " + FileName);
    version = *v;
  } else {
    throw Ex_EFileInvalid(GetStr(kNotExtractFileText) + " " + FileName);
  }
  // 1.00, 1.10 and 1.20 are the layouts this reader knows.
  if (!IsKnownFileVersion(version, {1.0L, 1.1L, 1.2L}))
    throw Ex_EFileInvalid(GetStr(kUnknownVersionText) + " " + FileName);
  gReadVersion = version;
  SetStatusBarText(GetStr(kWritingText));
  SetStatusBarProgress(10);
  // Newer choices stand first in the file, so the blocks are tested from the highest version down.
  // A choice the file does not have keeps the value the settings already hold.
  if (AtLeast(version, 1.2L)) {
    WholeLine(r, FileName);
    d.DataList = ReadFlag(r, FileName);
    WholeLine(r, FileName);
    d.FormExcel = ReadFlag(r, FileName);
  }
  if (AtLeast(version, 1.1L)) {
    WholeLine(r, FileName);
    d.Transpose = ReadFlag(r, FileName);
  }
  WholeLine(r, FileName);
  const int64_t n = ReadLineInt(r, FileName);
  if (n < 0 || n > Ex_MaxProjections) OutOfRange(FileName);
  d.NumPrj = static_cast<int>(n);
  SetStatusBarProgress(projectionsOnly ? 40 : 15);
  if (n > 0) {
    // The list is taken only when it reaches its closing empty line: a list cut short is refused.
    WholeLine(r, FileName);
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(WholeLine(r, FileName, 255));
    WholeLine(r, FileName);
    // Inserting at 0, 1 and so on keeps the file's order and pushes older names back: A and B read
    // over X give A, B, X, and the first NumPrj names are the file's.
    for (int i = 1; i <= n; ++i) InsertEXPrjName(i - 1, names[static_cast<size_t>(i - 1)]);
  }
}

void ReadIndicators(plat::TextReader& r, const std::string& FileName) {
  TEXData& d = EXData();
  SetStatusBarProgress(20);
  WholeLine(r, FileName);
  const int64_t count = ReadLineInt(r, FileName);
  if (count < 0 || count > Ex_MaxIndicators) OutOfRange(FileName);
  // The empty line after the count is there even when the count is 0.
  WholeLine(r, FileName);
  if (count == 0) return;
  // The caption and the empty line that opens the first block. The empty line before each later
  // block is taken at the end of the loop.
  WholeLine(r, FileName);
  WholeLine(r, FileName);
  for (int i = 1; i <= count; ++i) {
    auto o = std::make_unique<TIndObject>();
    // The entry joins the list before its fields are read, so a bad line leaves a partly filled
    // entry behind; OpenEXFile is shielded from it by reading into a list of its own.
    TIndObject& ind = d.SelIndList->Add(std::move(o));
    const auto ids = BlockFields(WholeLine(r, FileName));
    ind.ModId = static_cast<uint8_t>(BlockNumber(ids, 1, 0, 255, FileName));
    ind.SecId = static_cast<uint8_t>(BlockNumber(ids, 2, 0, 255, FileName));
    ind.IndId = static_cast<uint8_t>(BlockNumber(ids, 3, 0, 255, FileName));
    const auto region = BlockFields(WholeLine(r, FileName));
    // The full range of the 8-bit field is let through; the form and the demography extraction
    // deal with values outside 0 to 2 themselves.
    ind.chartOptions.Region = static_cast<int8_t>(BlockNumber(region, 1, -128, 127, FileName));
    ind.chartOptions.RegBool = static_cast<int8_t>(BlockNumber(region, 2, -128, 127, FileName));
    const auto sex = BlockFields(WholeLine(r, FileName));
    ind.chartOptions.Sex = static_cast<int8_t>(BlockNumber(sex, 1, -128, 127, FileName));
    ind.chartOptions.SexBool = static_cast<int8_t>(BlockNumber(sex, 2, -128, 127, FileName));
    const auto methods = BlockFields(WholeLine(r, FileName));
    for (size_t k = 1; k <= methods.size(); ++k) {
      // The writer puts a comma after each method, so an empty last field ends the list normally.
      if (methods[k - 1].empty() || !plat::TryParseFloat(methods[k - 1])) break;
      ind.chartOptions.MethodSet.Include(BlockNumber(methods, k, 0, 255, FileName));
    }
    ind.Selected = true;
    // After the last block there is no further line, so this read must not insist on a whole one
    // as WholeLine does.
    r.ReadLine();
    SetStatusBarProgress(20 + static_cast<int>(plat::Round(static_cast<long double>(i) / count * 80)));
  }
}

bool Read(const std::string& FileName, bool projectionsOnly) {
  GB_TStatusScope status(GetStr(kReadingText));
  SetStatusBarProgress(0);
  try {
    plat::TextReader r(FileName);
    ReadHead(r, FileName, projectionsOnly);
    if (!projectionsOnly) ReadIndicators(r, FileName);
    SetStatusBarProgress(100);
    return false;
  } catch (const Ex_EFileInvalid& e) {
    // Ex_EFileInvalid derives from EError, so it has to be caught first to keep its own text.
    GBMessageDlg(e.what(), GetStr(kErrorCaption), GB_mkOk);
  } catch (const plat::EError&) {
    GBMessageDlg(GetStr(kUnreadableText) + " " + FileName, GetStr(kErrorCaption), GB_mkOk);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Lists

TIndObject* TIndList::getIndObject(int absoluteIndex) const {
  for (const auto& o : items_)
    if (o->AbsoluteIndex == absoluteIndex) return o.get();
  return nullptr;
}

TIndObject* TIndList::getIndObject(int ModId, int IndId) const {
  // The section is not compared: an indicator found under two sections answers with its first
  // entry.
  for (const auto& o : items_)
    if (o->ModId == ModId && o->IndId == IndId) return o.get();
  return nullptr;
}

TIndObject* TIndList::getIndObjectAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TIndObject& TIndList::Add(std::unique_ptr<TIndObject> o) {
  items_.push_back(std::move(o));
  // The list stores pointers, so this reference stays valid while the list grows, until the entry
  // is deleted.
  return *items_.back();
}

void TIndList::Delete(int index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

TIndList TIndList::Clone() const {
  TIndList copy;
  for (const auto& o : items_) copy.Add(std::make_unique<TIndObject>(*o));
  return copy;
}

TProjObject* TProjList::getProj(const std::string& filename) const {
  // Searched from the back, so a file recorded twice answers with its newer record.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if ((*it)->filename == filename) return it->get();
  return nullptr;
}

TProjObject* TProjList::getProjAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TProjObject& TProjList::Add(std::unique_ptr<TProjObject> o) {
  items_.push_back(std::move(o));
  return *items_.back();
}

// Matches by address and destroys the object, so the caller's pointer is dead afterwards; null
// removes nothing.
void TProjList::Remove(const TProjObject* o) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->get() == o) {
      items_.erase(it);
      return;
    }
}

TMethodObject* TMethodList::getMethodAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The settings object

void CreateEXData(const std::string& FName) {
  // Replaces an existing object together with its own list, so a reference taken from EXData must
  // not be kept across this call.
  gData = std::make_unique<TEXData>();
  gData->FileName = FName;
  gData->SelIndList = &gData->OwnSelIndList;
}

void FreeEXData() {
  gData.reset();
}

bool EXDataExists() {
  return gData != nullptr;
}

TEXData& EXData() {
  if (!gData) throw plat::EError("no extract settings");
  return *gData;
}

std::string GetEXFileName() {
  return EXData().FileName;
}
void SetEXFileName(const std::string& s) {
  EXData().FileName = s;
}
int GetEXNumPrj() {
  return EXData().NumPrj;
}
void SetEXNumPrj(int n) {
  if (n < 0 || n > Ex_MaxProjections) throw plat::ERangeError("number of projections out of range");
  EXData().NumPrj = n;
}
std::string GetEXPrjName(int i) {
  const auto& l = EXData().PrjList;
  if (i < 0 || i >= static_cast<int>(l.size())) throw plat::ERangeError("projection name index out of range");
  return l[static_cast<size_t>(i)];
}
void InsertEXPrjName(int i, const std::string& name) {
  auto& l = EXData().PrjList;
  // One place past the end is allowed here, which appends; GetEXPrjName refuses it.
  if (i < 0 || i > static_cast<int>(l.size())) throw plat::ERangeError("projection name index out of range");
  l.insert(l.begin() + i, name);
}
TIndList* GetEXSelIndList() {
  return EXData().SelIndList;
}
void SetEXSelIndList(TIndList* list) {
  // Null returns to the object's own list, so the pointer is not left null.
  EXData().SelIndList = list ? list : &EXData().OwnSelIndList;
}
Ex_ByteSet GetEXActiveMethodSet() {
  return EXData().ActiveMethodSet;
}
void SetEXActiveMethodSet(const Ex_ByteSet& s) {
  EXData().ActiveMethodSet = s;
}
bool GetEXQMUseUrban() {
  return EXData().QMUseUrban;
}
void SetEXQMUseUrban(bool b) {
  EXData().QMUseUrban = b;
}
bool GetEXTranspose() {
  return EXData().Transpose;
}
void SetEXTranspose(bool b) {
  EXData().Transpose = b;
}
bool GetEXDataList() {
  return EXData().DataList;
}
void SetEXDataList(bool b) {
  EXData().DataList = b;
}
bool GetEXFormExcel() {
  return EXData().FormExcel;
}
void SetEXFormExcel(bool b) {
  EXData().FormExcel = b;
}

// Kept outside the settings object, so it outlives CreateEXData and FreeEXData.
long double GetEXReadVersion() {
  return gReadVersion;
}

// ---------------------------------------------------------------------------------------------------------
// The file

bool ReadEXDataFile(const std::string& FileName) {
  return Read(FileName, false);
}

bool ReadEXProjections(const std::string& FileName) {
  return Read(FileName, true);
}

void WriteEXDataFile(const std::string& FileName) {
  TEXData& d = EXData();
  const TIndList& sel = *d.SelIndList;
  // NumPrj is set separately from PrjList, and a number above its size would index past the end in
  // the loop below.
  if (d.NumPrj < 0 || d.NumPrj > Ex_MaxProjections || d.NumPrj > static_cast<int>(d.PrjList.size()) ||
      sel.Count() > Ex_MaxIndicators)
    throw Ex_EFileInvalid(GetStr(kOutOfRangeText) + " " + FileName);
  GB_TStatusScope status(GetStr(kWritingText));
  SetStatusBarProgress(0);
  plat::TextWriter w(FileName);
  w.Writeln(kHeader);
  w.Writeln("Version = " + plat::FormatFixed(EXFileVersion, 5, 2));
  SetStatusBarProgress(10);
  w.Writeln("DataList Selection").Writeln(d.DataList ? "1" : "0");
  w.Writeln("FormExcel Selection").Writeln(d.FormExcel ? "1" : "0");
  w.Writeln("Transpose Selection").Writeln(d.Transpose ? "1" : "0");
  w.Writeln("Number of Chosen Projections").Writeln(std::to_string(d.NumPrj));
  SetStatusBarProgress(15);
  if (d.NumPrj > 0) {
    w.Writeln("Chosen Projections");
    for (int i = 0; i < d.NumPrj; ++i) w.Writeln(d.PrjList[static_cast<size_t>(i)]);
    // ReadHead demands this empty line before it accepts the names.
    w.Writeln();
  }
  w.Writeln("Number of Selected Indicators").Writeln(std::to_string(sel.Count())).Writeln();
  SetStatusBarProgress(20);
  if (sel.Count() > 0) {
    w.Writeln("Selected Indicators");
    for (int i = 0; i < sel.Count(); ++i) {
      const TIndObject& o = *sel.getIndObjectAt(i);
      const Ex_TChartOptions& c = o.chartOptions;
      w.Writeln();
      w.Writeln("ModId, SecId, IndId = " + std::to_string(o.ModId) + "," + std::to_string(o.SecId) + "," +
                std::to_string(o.IndId));
      w.Writeln("Region       = " + std::to_string(c.Region) + "," + std::to_string(c.RegBool));
      w.Writeln("Sex          = " + std::to_string(c.Sex) + "," + std::to_string(c.SexBool));
      std::string methods = "Method       = ";
      // Methods 2 and 4 give 2,4, with a closing comma; members outside 1 to 14 are not saved.
      for (int j = 1; j <= Ex_NumMethods; ++j)
        if (c.MethodSet.Contains(j)) methods += std::to_string(j) + ",";
      w.Writeln(methods);
      // Indicators fill the bar from 20 to 100: the first of four gives 40.
      SetStatusBarProgress(20 +
                           static_cast<int>(plat::Round(static_cast<long double>(i + 1) / sel.Count() * 80)));
    }
  }
  w.Close();
  SetStatusBarProgress(100);
}
