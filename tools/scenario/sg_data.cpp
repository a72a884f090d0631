#include "tools/scenario/sg_data.h"

#include <cmath>
#include <memory>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"
#include "tools/common/tool_file_version.h"

namespace {

constexpr int kReadingText = 1101;
constexpr int kWritingText = 1102;
constexpr int kNotSGFileText = 1113;
constexpr int kErrorCaption = 1360;
constexpr int kUnknownVersionText = 5013;
constexpr int kEndsEarlyText = 5014;
constexpr int kTargetOutsideText = 5015;
constexpr int kOutsideWindowText = 5020;
// The window's own words for what it refuses across fields.
constexpr int kTargetYearText = 1116;
constexpr int kAbove100Text = 1117;
constexpr int kBelow0Text = 1118;
constexpr int kPMTCTGroupText = 1107;
constexpr int kFeedGroupText = 412;
// Years the window stores: none yet (0), or a base year after 1990 and a target after it; a calendar year
// of a projection has four digits, so no later year can be one the processing writes to.
constexpr int64_t kEarliestYear = 1991;
constexpr double kVersionTolerance = 1e-4;

std::unique_ptr<TSGData>& Current() {
  static std::unique_ptr<TSGData> data;
  return data;
}

// Remembers the status text and shows another with the progress at 0; restores both when it goes.
class StatusScope {
public:
  explicit StatusScope(int text) : saved_(GetStatusBarText()) {
    SetStatusBarText(GetStr(text));
    SetStatusBarProgress(0);
  }
  ~StatusScope() {
    SetStatusBarProgress(0);
    SetStatusBarText(saved_);
  }

private:
  std::string saved_;
};

template <class Group>
void WriteGroup(plat::TextWriter& f, const char* valuesLabel, const char* activeLabel, const Group& g) {
  f.Writeln(valuesLabel);
  for (int i = g.Low(); i <= g.High(); ++i) f.WriteFixed(g[i].Value, 20, 4).Write(' ');
  f.Writeln();
  f.Writeln(activeLabel);
  for (int i = g.Low(); i <= g.High(); ++i) f.WriteInt(g[i].Active ? 1 : 0).Write(' ');
  f.Writeln();
}

// The file goes on: a file cut short would give zeros for everything after the cut.
void Need(plat::TextReader& f, const std::string& Name) {
  if (f.Eof()) throw SG_EFileInvalid(GetStr(kEndsEarlyText) + " " + Name);
}

// A value follows, on this line or a later one.
void NeedValue(plat::TextReader& f, const std::string& Name) {
  if (f.SeekEof()) throw SG_EFileInvalid(GetStr(kEndsEarlyText) + " " + Name);
}

void SkipLine(plat::TextReader& f, const std::string& Name) {
  Need(f, Name);
  f.Readln();
}

// A whole number the window could have saved (`taken`); anything else refuses the file, naming the value by
// the label it stands under.
int64_t Taken(int64_t v, bool taken, const std::string& label, const std::string& Name) {
  if (!taken)
    throw SG_EFileInvalid(GetStr(kOutsideWindowText) + " " + Name + "\n" + TrimShortStr(label) + " = " +
                          std::to_string(v));
  return v;
}

// Values each within the window's range but together not what it saves: refused with the window's words.
void Refuse(const std::string& why, const std::string& Name) {
  throw SG_EFileInvalid(GetStr(kOutsideWindowText) + " " + Name + "\n" + why);
}

// The input sheet saves shares of one group only while they add up to at most 100 percent (its values
// have two decimals: the sum is checked with room for rounding alone).
template <class Group>
void NeedSharesWithin100(const Group& g, const std::string& why, const std::string& Name) {
  double sum = 0;
  for (int i = g.Low(); i <= g.High(); ++i) sum += g[i].Value;
  if (!(sum <= 100 + 1e-6)) Refuse(why, Name);
}

// A check box of the window: 1 (ticked) or 0.
bool Flag(int64_t v, const std::string& label, const std::string& Name) {
  return Taken(v, v == 0 || v == 1, label, Name) != 0;
}

// Values line of `count` entries, then (when the file has them) the active line of as many flags. A target
// is a percentage, as the input sheet takes it.
template <class Group>
void ReadGroup(plat::TextReader& f, const std::string& Name, Group& g, int count, bool withActive) {
  SkipLine(f, Name);  // label
  for (int i = 1; i <= count; ++i) {
    NeedValue(f, Name);
    const double v = f.ReadDouble();
    if (!(v >= 0 && v <= 100)) throw SG_EFileInvalid(GetStr(kTargetOutsideText) + " " + Name);
    g[i].Value = v;
  }
  f.Readln();
  if (!withActive) return;
  Need(f, Name);
  const std::string label = f.ReadLine(255);
  for (int i = 1; i <= count; ++i) {
    NeedValue(f, Name);
    g[i].Active = Flag(f.ReadInt(), label, Name);
  }
  f.Readln();
}

int32_t ReadIntLine(plat::TextReader& f, const std::string& Name) {
  Need(f, Name);
  const int64_t v = f.ReadInt();
  f.Readln();
  if (v < INT32_MIN || v > INT32_MAX) throw plat::ERangeError("value out of range");
  return static_cast<int32_t>(v);
}

std::string ReadTextLine(plat::TextReader& f, const std::string& Name) {
  Need(f, Name);
  return f.ReadLine(255);
}

}  // namespace

TSGData::TSGData() {
  PMTCT[4].Active = false;
}

void InitSGData() {
  Current() = std::make_unique<TSGData>();
}

void FreeSGData() {
  Current().reset();
}

TSGData& SGData() {
  if (!Current()) InitSGData();
  return *Current();
}

bool GetSGInputSheetVisible() {
  return SGData().InputSheetVisible;
}
void SetSGInputSheetVisible(bool b) {
  SGData().InputSheetVisible = b;
}
uint8_t GetSGNumPrj() {
  return SGData().NumPrj;
}
void SetSGNumPrj(uint8_t n) {
  SGData().NumPrj = n;
}

std::string GetSGPrjName(int i) {
  const auto& list = SGData().PrjList;
  if (i < 0 || i >= static_cast<int>(list.size())) throw plat::ERangeError("list index out of bounds");
  return CutChars(list[static_cast<size_t>(i)], 255);
}

void InsertSGPrjName(int i, const std::string& name) {
  auto& list = SGData().PrjList;
  if (i < 0 || i > static_cast<int>(list.size())) throw plat::ERangeError("list index out of bounds");
  list.insert(list.begin() + i, CutChars(name, 255));
}

std::string GetSGScenarioName() {
  return SGData().ScenarioName;
}
void SetSGScenarioName(const std::string& s) {
  SGData().ScenarioName = CutChars(s, 255);
}
std::string GetSGCSVFileName() {
  return SGData().CSVFileName;
}
void SetSGCSVFileName(const std::string& s) {
  SGData().CSVFileName = CutChars(s, 255);
}
int32_t GetSGBaseYear() {
  return SGData().BaseYear;
}
void SetSGBaseYear(int32_t y) {
  SGData().BaseYear = y;
}
int32_t GetSGTargetYear() {
  return SGData().TargetYear;
}
void SetSGTargetYear(int32_t y) {
  SGData().TargetYear = y;
}
double GetSGPMTCTValue(int i) {
  return SGData().PMTCT[i].Value;
}
void SetSGPMTCTValue(int i, double v) {
  SGData().PMTCT[i].Value = v;
}
bool GetSGPMTCTActive(int i) {
  return SGData().PMTCT[i].Active;
}
void SetSGPMTCTActive(int i, bool b) {
  SGData().PMTCT[i].Active = b;
}
double GetSGInfantFeedValue(int i) {
  return SGData().InfantFeed[i].Value;
}
void SetSGInfantFeedValue(int i, double v) {
  SGData().InfantFeed[i].Value = v;
}
bool GetSGInfantFeedActive(int i) {
  return SGData().InfantFeed[i].Active;
}
void SetSGInfantFeedActive(int i, bool b) {
  SGData().InfantFeed[i].Active = b;
}
double GetSGAdultARTValue(int i) {
  return SGData().AdultART[i].Value;
}
void SetSGAdultARTValue(int i, double v) {
  SGData().AdultART[i].Value = v;
}
bool GetSGAdultARTActive(int i) {
  return SGData().AdultART[i].Active;
}
void SetSGAdultARTActive(int i, bool b) {
  SGData().AdultART[i].Active = b;
}
double GetSGChildTreatValue(int i) {
  return SGData().ChildTreat[i].Value;
}
void SetSGChildTreatValue(int i, double v) {
  SGData().ChildTreat[i].Value = v;
}
bool GetSGChildTreatActive(int i) {
  return SGData().ChildTreat[i].Active;
}
void SetSGChildTreatActive(int i, bool b) {
  SGData().ChildTreat[i].Active = b;
}

void WriteSGDataFile(const std::string& Name) {
  const TSGData& d = SGData();
  StatusScope status(kWritingText);
  plat::TextWriter f(Name);
  f.Writeln(SG_FileHeader);
  f.Write("Version = ").WriteFixed(SG_FileVersion, 5, 2).Writeln();
  SetStatusBarProgress(10);
  f.Writeln("Number of Chosen Projections");
  f.WriteInt(d.NumPrj).Writeln();
  SetStatusBarProgress(15);
  if (d.NumPrj > 0) {
    f.Writeln("Chosen Projections");
    for (int i = 0; i < d.NumPrj; ++i) f.Writeln(GetSGPrjName(i));
    f.Writeln();
  }
  SetStatusBarProgress(20);
  f.Writeln("Input Sheet Visible");
  f.WriteInt(d.InputSheetVisible ? 1 : 0).Writeln();
  f.Writeln("Scenario Name");
  f.Writeln(d.ScenarioName);
  f.Writeln("CSV File Name");
  f.Writeln(d.CSVFileName);
  f.Writeln("Base Year");
  f.WriteInt(d.BaseYear).Writeln();
  f.Writeln("Target Year");
  f.WriteInt(d.TargetYear).Writeln();
  SetStatusBarProgress(30);
  WriteGroup(f, "PMTCT Variables ", "PMTCT Variable Active ", d.PMTCT);
  SetStatusBarProgress(50);
  WriteGroup(f, "Infant Feeding Variables ", "Infant Feeding Variable Active ", d.InfantFeed);
  SetStatusBarProgress(65);
  WriteGroup(f, "Adult ART Variables ", "Adult ART Variable Active ", d.AdultART);
  SetStatusBarProgress(80);
  WriteGroup(f, "Child Treatment Variables ", "Child Treatment Variable Active ", d.ChildTreat);
  f.Close();
  SetStatusBarProgress(100);
}

bool ReadSGDataFile(const std::string& Name) {
  bool result = true;
  StatusScope status(kReadingText);
  try {
    TSGData& d = SGData();
    plat::TextReader f(Name);
    const auto invalid = [&] { return SG_EFileInvalid(GetStr(kNotSGFileText) + " " + Name); };
    if (f.ReadLine(255) != SG_FileHeader) throw invalid();
    const std::string versionLine = f.ReadLine(255);
    // From the eleventh character up to the last but one.
    const std::string versionText =
        versionLine.size() > 11 ? versionLine.substr(10, versionLine.size() - 11) : std::string();
    const auto version = plat::TryParseDouble(TrimShortStr(versionText));
    if (!version || !std::isfinite(*version)) throw invalid();
    // The layouts this reader knows: 1.00 (no active flags), 2.00 (three PMTCT targets) and 3.00.
    if (!IsKnownFileVersion(*version, {1.0L, 2.0L, 3.0L}))
      throw SG_EFileInvalid(GetStr(kUnknownVersionText) + " " + Name);
    const bool after1 = *version - 1.0 > kVersionTolerance;
    const bool after2 = *version - 2.0 > kVersionTolerance;
    SetStatusBarProgress(10);
    SkipLine(f, Name);
    const int32_t n = ReadIntLine(f, Name);
    if (n < 0 || n > 255) throw plat::ERangeError("number of projections out of range");
    d.NumPrj = static_cast<uint8_t>(n);
    SetStatusBarProgress(15);
    if (d.NumPrj > 0) {
      SkipLine(f, Name);
      for (int i = 0; i < d.NumPrj; ++i) InsertSGPrjName(i, ReadTextLine(f, Name));
      SkipLine(f, Name);
    }
    SetStatusBarProgress(20);
    std::string label = ReadTextLine(f, Name);
    d.InputSheetVisible = Flag(ReadIntLine(f, Name), label, Name);
    SkipLine(f, Name);
    d.ScenarioName = ReadTextLine(f, Name);
    SkipLine(f, Name);
    d.CSVFileName = ReadTextLine(f, Name);
    auto year = [&] {
      label = ReadTextLine(f, Name);
      const int64_t y = ReadIntLine(f, Name);
      return static_cast<int32_t>(
          Taken(y, y == 0 || (y >= kEarliestYear && y <= SG_LatestYear), label, Name));
    };
    d.BaseYear = year();
    const std::string baseLabel = label;
    d.TargetYear = year();
    // Input-sheet mode is saved only with a base year after 1990 and a target year after it. In CSV mode
    // the years are not used, and they are saved as the window last stored them (a base year stored by a
    // check that then failed on the target year stays), so each is taken on its own there.
    if (d.InputSheetVisible) {
      Taken(d.BaseYear, d.BaseYear != 0, baseLabel, Name);
      if (d.TargetYear <= d.BaseYear) Refuse(GetStr(kTargetYearText), Name);
    }
    SetStatusBarProgress(30);
    ReadGroup(f, Name, d.PMTCT, after2 ? 4 : 3, after1);
    NeedSharesWithin100(d.PMTCT, GetStr(kBelow0Text) + GetStr(kPMTCTGroupText) + ".", Name);
    SetStatusBarProgress(50);
    ReadGroup(f, Name, d.InfantFeed, 3, after1);
    NeedSharesWithin100(d.InfantFeed, GetStr(kAbove100Text) + GetStr(kFeedGroupText) + ".", Name);
    SetStatusBarProgress(65);
    ReadGroup(f, Name, d.AdultART, 2, after1);
    SetStatusBarProgress(80);
    ReadGroup(f, Name, d.ChildTreat, 2, after1);
    result = false;
  } catch (const std::exception& e) {
    // Nothing of a refused file stays to be processed.
    InitSGData();
    GBMessageDlg(e.what(), GetStr(kErrorCaption), GB_mkOk);
  }
  return result;
}
