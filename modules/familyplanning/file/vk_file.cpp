#include "modules/familyplanning/file/vk_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/file/vk_file_matrices.h"
#include "platform/core/codepage.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// A version counts as below a threshold only when it is lower by more than this.
constexpr double kVersionTolerance = 0.0001;

bool VersionBelow(double version, double threshold) {
  return version < threshold - kVersionTolerance;
}

// Progress after matrices 20, 25, 35 and 44, writing and reading alike.
int MatrixProgress(int entry) {
  switch (entry) {
    case 20:
      return 50;
    case 25:
      return 70;
    case 35:
      return 90;
    case VK_NumMatrices:
      return 95;
    default:
      return -1;
  }
}

// ---------------------------------------------------------------------------------------------------------
// The tail groups, walked once by the writer and once by the reader so that both keep one order.

class TTailIO {
public:
  virtual ~TTailIO() = default;
  // Before each group: false when the reader has reached the end of the file (the group is then absent).
  virtual bool Group() = 0;
  virtual void Flag(const char* label, bool& value) = 0;     // "1" or "0"; read: low 8 bits not 0
  virtual void Byte(const char* label, uint8_t& value) = 0;  // an integer; read: its low 8 bits
  virtual void Int(const char* label, int32_t& value) = 0;
  // One real on its line, followed by a blank when blank is set.
  virtual void Real(const char* label, float& value, bool blank) = 0;
  virtual void RealD(const char* label, double& value, bool blank) = 0;
  virtual void Reals(const char* label, float* values, int count) = 0;  // count R+ values on one line
  virtual void Series(const char* label, const std::function<float&(int y)>& cell) = 0;
  virtual void SeriesD(const char* label, const std::function<double&(int y)>& cell) = 0;
  virtual void List(const char* label, TVKStringList& lines) = 0;
  virtual void NeedOption(const char* label) = 0;
  virtual void AfterFirstList() {}
};

void WalkTail(TTailIO& io, TVKData& d) {
  if (io.Group()) io.Flag("Projection Valid", d.ProjectionValid);
  if (io.Group()) {
    io.List("Data Source for VK editor", d.EdVKSource);
    io.AfterFirstList();
    io.List("Data Source for goal editors", d.EdGLSource);
  }
  if (io.Group()) io.NeedOption("Need Option");
  if (io.Group()) io.Flag("Calc Cost Regression", d.CalcCostRegression);
  if (io.Group()) io.Byte("ASFR TFRGoal Input option", d.ASFRInput_TFRGoal);

  const auto pacInputs = [&](int item) {
    return [&d, item](int y) -> float& { return d.PACInputs(item, y); };
  };
  const auto pacOutputs = [&](int item) {
    return [&d, item](int y) -> float& { return d.PACOutputs(item, y); };
  };
  const struct {
    const char* label;
    int item;
  } inputs[] = {{"Percent of abortions that are legal", 1},
                {"Percent of illegal abortions that need treatment", 2},
                {"Annual expenditure on post-abortion care", 7},
                {"MMR for all maternal deaths in the country, per 100,000 births", 4},
                {"Percent of maternal deaths due to abortion (%)", 5},
                {"Relative risk of mortality for untreated versus treated abortions", 6},
                {"Cost per abortion complication treated", 8}},
    outputs[] = {{"Maternal Deaths: Total", 8},
                 {"Maternal Deaths: From Wanted births", 9},
                 {"Maternal Deaths: From UnWanted births", 10},
                 {"Maternal Deaths: Treated illegal abortions", 11},
                 {"Maternal Deaths: UnTreated illegal abortions", 12},
                 {"Abortions", 17},
                 {"Illegal Abortions", 18},
                 {"Illegal Abortions not needing treatment ", 19},
                 {"Illegal Abortions needing treatment ", 20},
                 {"Treated Illegal Abortions", 21},
                 {"UnTreated Illegal Abortions", 22},
                 {"MMR", 23},
                 {"MMR - births", 24},
                 {"MMR - abortion", 25},
                 {"Maternal deaths per 100,000 abortions", 26},
                 {"Lives saved", 27}};
  for (const auto& g : inputs)
    if (io.Group()) io.Series(g.label, pacInputs(g.item));
  for (const auto& g : outputs)
    if (io.Group()) io.Series(g.label, pacOutputs(g.item));
  if (io.Group()) io.Series("Cost for family planning counseling/service per case", pacInputs(9));
  if (io.Group()) io.Real("Percent of legal abortions that need treatment", d.LegalAbortNeedTreat, true);

  const char* const childSurvival[3] = {"Percent of births with any risk", "IMR in base year",
                                        "Under five mortality rate in base year"};
  if (io.Group()) {
    for (int i = 1; i <= 3; ++i) io.Real(childSurvival[i - 1], d.ChilSurvInputs[i], true);
    for (int i = 1; i <= 3; ++i)
      io.Series(childSurvival[i - 1], [&d, i](int y) -> float& { return d.ChilSurvOutputs(i, y); });
  }
  if (io.Group()) {
    io.Real("Average Coital Frequency", d.ECInputsSingle[1], true);
    io.Series("Percent of unprotected sex acts eligible for emergency contraception",
              [&d](int y) -> float& { return d.ECInputsYears(1, y); });
    io.Real("Effectiveness of emergency contraception", d.ECInputsSingle[2], true);
    io.Series("Percent of eligible acts protected by emergency contraception",
              [&d](int y) -> float& { return d.ECInputsYears(2, y); });
    io.SeriesD("Number of EC doses", [&d](int y) -> double& { return d.ECOutputs[y]; });
  }
  if (io.Group()) {
    float lam[3] = {d.LAMinsusceptible[1], d.LAMinsusceptible[2], d.LAMinsusceptible[3]};
    io.Reals("LAM Insusceptible", lam, 3);
    for (int i = 1; i <= 3; ++i) d.LAMinsusceptible[i] = lam[i - 1];
  }
  if (io.Group()) io.Int("EasyBirrane Survey year", d.WZSurveyyear);
  if (io.Group()) {
    io.RealD("EasyBirrane Survey year TFR", d.WZSurveyYearTFR, false);
    io.Flag("EeasyBirrane Calibration on", d.WZCalibration);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Writing

class TTailWriter : public TTailIO {
public:
  TTailWriter(plat::TextWriter& f, int p) : f_(f), p_(p), years_(VKData(p).FinalIndex) {}
  bool Group() override { return true; }
  void Flag(const char* label, bool& value) override { Line(label, value ? "1" : "0"); }
  void Byte(const char* label, uint8_t& value) override { Line(label, std::to_string(value)); }
  void Int(const char* label, int32_t& value) override { Line(label, std::to_string(value)); }
  void Real(const char* label, float& value, bool blank) override { RealD2(label, value, blank); }
  void RealD(const char* label, double& value, bool blank) override { RealD2(label, value, blank); }
  void Reals(const char* label, float* values, int count) override {
    std::string line;
    for (int i = 0; i < count; ++i) line += VKFileReal(values[i]) + " ";
    Line(label, line);
  }
  void Series(const char* label, const std::function<float&(int y)>& cell) override {
    f_.Writeln(label);
    WriteVKSeries(f_, years_, 7, [&](int y) { return static_cast<double>(cell(y)); });
  }
  void SeriesD(const char* label, const std::function<double&(int y)>& cell) override {
    f_.Writeln(label);
    WriteVKSeries(f_, years_, 7, [&](int y) { return cell(y); });
  }
  void List(const char* label, TVKStringList& note) override {
    // The lines the note holds, so that a line break inside one reads back as a line of its own.
    const std::vector<std::string> lines = NoteLinesForFile(note);
    f_.Writeln(label);
    f_.Writeln(std::to_string(lines.size()));
    for (const std::string& line : lines) f_.Writeln(line);
  }
  void NeedOption(const char* label) override { Line(label, VKNeedOptionActive(p_) ? "1" : "0"); }
  void AfterFirstList() override { SetStatusBarProgress(97); }

private:
  void Line(const char* label, const std::string& value) {
    f_.Writeln(label);
    f_.Writeln(value);
  }
  void RealD2(const char* label, double value, bool blank) {
    Line(label, VKFileReal(value) + (blank ? " " : ""));
  }
  plat::TextWriter& f_;
  int p_;
  int years_;
};

void WriteHeader(plat::TextWriter& f, int p) {
  TVKData& d = VKData(p);
  // A label line and its value line.
  const auto pair = [&f](const char* label, const std::string& value) {
    f.Writeln(label);
    f.Writeln(value);
  };
  const auto number = [](int v) { return std::to_string(v); };
  f.Writeln(VK_FileHeader);
  f.Writeln(std::string("Version = ") + plat::FormatPascalDefault(VK_FileVersion));
  pair("First year", number(d.FirstYear));
  pair("Last year", number(d.FinalYear));
  pair("Projection title", "Projection title");  // the title itself is the projection file's
  pair("Number of methods", number(VKCountMethods(p)));
  // The projection's own methods, whichever projections are open beside it: the file is the projection's,
  // and opened alone it offers what it offered when saved.
  std::string flags;
  for (int m = 1; m <= VK_MaxMethod; ++m) flags += plat::FormatInt(d.Methods[m] ? 1 : 2, 2);
  pair("Methods included 1=yes, 2=no", flags);
  SetStatusBarProgress(10);
  pair("Number of sources", number(d.num_of_sources));
  f.Writeln("Sources");
  for (int s = 1; s <= d.num_of_sources; ++s) f.Writeln(d.Sources[s]);
  pair("Number of needs", number(d.num_of_needs));
  pair("Age option", number(d.AgeGroupOption));
  pair("Goal", number(d.Goal));
  pair("Abortion option", number(d.AbortionOption));
  pair("Currency name", "Currency name now kept in QM");  // the currency is the demography's
  std::string wanted;
  for (int a = 0; a <= (d.AgeGroupOption == 1 ? VK_MaxAge : 0); ++a) wanted += VKFileReal(d.WantedTFR[a]);
  pair("Wanted TFR", wanted);
  pair("Budget scale", number(d.BudgetScale));
  SetStatusBarProgress(30);
}

// ---------------------------------------------------------------------------------------------------------
// Reading

// The checks of a projection after the first against projection 1, whose configuration the projections
// made beside it follow: they take its age option, need option, goal and sources, and its methods on top of
// any of their own (flags are only ever set). A projection made beside it without any method (a country
// without family-planning figures) keeps a new projection's configuration instead, and one made beside a
// first projection without any method keeps its own: family planning leaves a projection without a method
// out of its run, so neither is checked against projection 1.
class TSameAsFirst {
public:
  TSameAsFirst(int p, const std::string& fileName)
      : one_(p > 1 && VKDataPresent(1) ? &VKData(1) : nullptr), fileName_(fileName) {}
  const TVKData* One() const { return one_; }
  // After the method flags of the file have been read into slot p: whether it follows projection 1.
  void MethodsRead(int p) {
    if (one_ && (VKCountMethods(1) == 0 || VKCountMethods(p) == 0)) one_ = nullptr;
  }
  void Require(bool same, int text) const {
    if (one_ && !same) Refuse(text, fileName_);
  }
  [[noreturn]] static void Refuse(int text, const std::string& fileName) {
    throw VK_EFileInvalid(GetStr(text) + " " + fileName);
  }

private:
  const TVKData* one_;
  std::string fileName_;
};

// The blank- or tab-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The whole number a word holds, or nothing.
std::optional<int> WholeNumber(std::string_view word) {
  const auto v = plat::TryParseDouble(word);
  if (!v || *v != std::trunc(*v) || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<int>(*v);
}

// A value line the writer could not have written: the file is refused naming the line by its label.
[[noreturn]] void RefuseValue(const std::string& fileName, const char* label, std::string_view value) {
  throw VK_EFileInvalid(GetStr(5029) + " " + fileName + " (" + label + ": " +
                        TrimShortStr(plat::CutToChars(value, 255)) + ")");
}

// The method count and flags lines of the header into d's methods (`methods` flags, 13 in files before
// 4.3). The writer writes one flag for each method, 1 or 2, and the count of the 1s; a flag of any other
// value, a flag too many or too few, or a count that is not a whole number of 0..14 is refused. So is a
// count below the methods flagged, unless it is 0: files saved beside another projection before each file
// held its own methods carry projection 1's flags with the projection's own count, which covers projection
// 1's methods (and any of its own on top), and is 0 where the projection had none: it has none again.
void ReadMethods(TVKData& d, const std::string& countLine, const std::string& flagsLine, int methods,
                 const std::string& fileName) {
  const char* const countLabel = "Number of methods";
  const char* const flagsLabel = "Methods included 1=yes, 2=no";
  const std::vector<std::string_view> words = Words(countLine);
  const std::optional<int> count = words.size() == 1 ? WholeNumber(words[0]) : std::nullopt;
  if (!count || *count < 0 || *count > VK_MaxMethod) RefuseValue(fileName, countLabel, countLine);
  const std::vector<std::string_view> flags = Words(flagsLine);
  if (static_cast<int>(flags.size()) != methods) RefuseValue(fileName, flagsLabel, flagsLine);
  int flagged = 0;
  for (int m = 1; m <= methods; ++m) {
    const std::optional<int> flag = WholeNumber(flags[static_cast<size_t>(m - 1)]);
    if (flag != 1 && flag != 2) RefuseValue(fileName, flagsLabel, flagsLine);
    d.Methods[m] = flag == 1;
    flagged += flag == 1;
  }
  if (*count != 0 && *count < flagged) RefuseValue(fileName, countLabel, countLine);
  if (*count == 0)
    for (int m = 1; m <= VK_MaxMethod; ++m) d.Methods[m] = 0;
}

// An integer that must fit [lo, hi], else a range error.
int64_t ReadRanged(TVKFileIn& f, int64_t lo, int64_t hi) {
  const int64_t v = f.Int();
  if (v < lo || v > hi)
    throw plat::ERangeError("Value " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                            std::to_string(hi) + " in \"" + f.File().Path() + "\", line " +
                            std::to_string(f.File().LineNumber()));
  return v;
}

// A label line (ignored), then an integer of [lo, hi] and the rest of its line.
int64_t ReadRangedLine(TVKFileIn& f, int64_t lo, int64_t hi) {
  f.Skip();
  const int64_t v = ReadRanged(f, lo, hi);
  f.EndOfLine();
  return v;
}

class TTailReader : public TTailIO {
public:
  // `whole`: the file is of the version written, which holds every group.
  TTailReader(TVKFileIn& f, int p, const TSameAsFirst& same, bool whole)
      : f_(f), p_(p), years_(VKData(p).FinalIndex), same_(same), whole_(whole) {}
  // An older file may end before any group (older files lack the later ones); a group begun is read whole.
  // A file of the version written holds them all: one that ends before any of them was cut short.
  bool Group() override { return whole_ || !f_.File().OnlyLineEndsLeft(); }
  void Flag(const char* label, bool& value) override {
    uint8_t b = 0;
    Byte(label, b);
    value = b != 0;
  }
  void Byte(const char*, uint8_t& value) override {
    f_.Skip();
    value = static_cast<uint8_t>(f_.Int() & 0xFF);
    f_.EndOfLine();
  }
  void Int(const char*, int32_t& value) override {
    value = static_cast<int32_t>(
        ReadRangedLine(f_, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  }
  void Real(const char*, float& value, bool) override {
    f_.Skip();
    value = f_.Single();
    f_.EndOfLine();
  }
  void RealD(const char* label, double& value, bool blank) override {
    float v = 0;
    Real(label, v, blank);
    value = v;
  }
  void Reals(const char*, float* values, int count) override {
    f_.Skip();
    for (int i = 0; i < count; ++i) values[i] = f_.Single();
    f_.EndOfLine();
  }
  void Series(const char*, const std::function<float&(int y)>& cell) override {
    ReadSeries([&](int y, float v) { cell(y) = v; });
  }
  void SeriesD(const char*, const std::function<double&(int y)>& cell) override {
    ReadSeries([&](int y, float v) { cell(y) = v; });
  }
  void List(const char*, TVKStringList& lines) override {
    // Any number of lines of any length: the writer writes the notes whole, so they are read back whole,
    // every line counted.
    const int64_t count = ReadRangedLine(f_, 0, std::numeric_limits<int32_t>::max());
    TVKStringList read;
    if (!ReadNoteLines(f_.File(), count, read)) f_.Cut();
    lines = std::move(read);
  }
  void NeedOption(const char* label) override {
    Byte(label, VKData(p_).NeedOption);
    if (same_.One()) same_.Require(VKNeedOptionActive(1) == VKNeedOptionActive(p_), 780);
  }

private:
  // A label line (ignored), then FinalIndex numbers with the rest of the line skipped after every 7th but
  // the last, then the rest of the last line.
  template <typename Store>
  void ReadSeries(Store store) {
    f_.Skip();
    for (int y = 1; y <= years_; ++y) {
      store(y, f_.Single());
      if (y % 7 == 0 && y != years_) f_.EndOfLine();
    }
    f_.EndOfLine();
  }
  TVKFileIn& f_;
  int p_;
  int years_;
  const TSameAsFirst& same_;
  bool whole_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------

float VKFileRealAsRead(double value) {
  if (!std::isfinite(value)) return std::numeric_limits<float>::quiet_NaN();
  const std::string written = VKFileReal(value);
  std::string_view text = written;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return plat::TryParseSingle(text).value_or(std::numeric_limits<float>::quiet_NaN());
}

bool ParseVKFileVersion(const std::string& line, double& version) {
  // From the 11th character to the last but one.
  if (line.size() <= 11) return false;
  std::string_view text = std::string_view(line).substr(10, line.size() - 11);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const auto v = plat::TryParseDouble(text);
  if (!v) return false;
  version = *v;
  return true;
}

void WriteVKFileBody(plat::TextWriter& f, int p) {
  TVKData& d = VKData(p);
  WriteHeader(f, p);
  const TVKFileRanges ranges = VKFileRanges(d);
  for (int entry = 1; entry <= VK_NumMatrices; ++entry) {
    WriteVKMatrix(f, d, entry, ranges);
    if (MatrixProgress(entry) >= 0) SetStatusBarProgress(MatrixProgress(entry));
  }
  TTailWriter tail(f, p);
  WalkTail(tail, d);
  SetStatusBarProgress(100);
}

void WriteVKDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(GetStr(582));
  SetStatusBarProgress(0);
  plat::TextWriter f(plat::ResolvePath(fileName));
  WriteVKFileBody(f, p);
  f.Close();
}

void ReadVKFileBody(plat::TextReader& f, int p, const std::string& fileName) {
  TVKData& d = VKData(p);
  TSameAsFirst same(p, fileName);
  TVKFileIn in(f, fileName);

  const std::string title = f.ReadLine();
  if (title != VK_FileHeader) {
    if (TitleCutShort(f, title, VK_FileHeader)) in.Cut();
    TSameAsFirst::Refuse(774, fileName);
  }
  // A file of the module that ends after its first line, or whose last line has no line end (every line the
  // writer writes has one), was cut short.
  if (f.Eof() || !FileEndsWithLineEnd(f.Path())) in.Cut();
  const std::string versionLine = f.ReadLine();
  double version = 0;
  if (!ParseVKFileVersion(versionLine, version)) TSameAsFirst::Refuse(774, fileName);
  // A later version's layout is not this one's: read as 4.3 it would be taken wrongly, and lost on saving.
  if (!std::isfinite(version) || version > VK_FileVersion + kVersionTolerance)
    throw VK_EFileInvalid(GetStr(5013) + " " + fileName + " (" +
                          TrimShortStr(plat::CutToChars(versionLine, 255)) + ")");
  d.FileName = fileName;

  in.Skip();
  d.FirstYear = static_cast<int32_t>(ReadRanged(in, INT32_MIN, INT32_MAX));
  in.EndOfLine();
  in.Skip();
  d.FinalYear = static_cast<int32_t>(ReadRanged(in, INT32_MIN, INT32_MAX));
  in.EndOfLine();
  d.FinalIndex = VKYearSpan(d.FirstYear, d.FinalYear);
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    TSameAsFirst::Refuse(776, fileName);
  // Every series is indexed by year 1..FinalIndex.
  plat::CheckRange(d.FinalIndex, 1, VK_MaxYearIdx);

  for (int i = 0; i < 3; ++i) in.Skip();  // title pair, method count label
  const std::string countLine = in.Line();
  in.Skip();  // flags label
  const std::string flagsLine = in.Line();
  const int methods = VersionBelow(version, 4.3) ? VK_MaxMethod - 1 : VK_MaxMethod;
  ReadMethods(d, countLine, flagsLine, methods, fileName);
  same.MethodsRead(p);
  // Projection 1's methods are offered in every projection that follows it, besides its own.
  if (const TVKData* one = same.One())
    for (int m = 1; m <= VK_MaxMethod; ++m) same.Require(d.Methods[m] || !one->Methods[m], 777);
  SetStatusBarProgress(10);

  d.num_of_sources = static_cast<uint8_t>(ReadRangedLine(in, 0, VK_MaxSource));
  // A projection is given methods together with a source of supply (the configuration names one where
  // the planner names none, the country tables theirs): methods without a source cannot be projected.
  if (d.num_of_sources == 0 && VKCountMethods(p) > 0) RefuseValue(fileName, "Number of sources", "0");
  if (const TVKData* one = same.One()) same.Require(d.num_of_sources == one->num_of_sources, 778);
  in.Skip();  // "Sources"
  for (int s = 1; s <= d.num_of_sources; ++s) {
    // The program's own name of the one source, in another language used in this run, takes this one's,
    // as the open projections' do.
    d.Sources[s] = VKSourceNameInLanguage(in.Line(255));
    if (const TVKData* one = same.One()) same.Require(d.Sources[s] == one->Sources[s], 778);
  }
  SetStatusBarProgress(30);
  d.num_of_needs = static_cast<uint8_t>(ReadRangedLine(in, 0, VK_MaxNeed));
  d.AgeGroupOption = static_cast<uint8_t>(ReadRangedLine(in, 0, 255));
  if (const TVKData* one = same.One()) same.Require(d.AgeGroupOption == one->AgeGroupOption, 779);
  d.Goal = static_cast<uint8_t>(ReadRangedLine(in, 0, 255));
  if (const TVKData* one = same.One()) same.Require(d.Goal == one->Goal, 781);
  d.AbortionOption = static_cast<uint8_t>(ReadRangedLine(in, 0, 255));
  in.Skip();  // currency: kept by the demography
  in.Skip();
  in.Skip();
  const int wanted = VersionBelow(version, 4.2) || d.AgeGroupOption != 1 ? 1 : VK_MaxAge + 1;
  for (int a = 0; a < wanted; ++a) d.WantedTFR[a] = in.Single();
  in.EndOfLine();
  d.BudgetScale = static_cast<uint8_t>(ReadRangedLine(in, 0, 255));

  const TVKFileRanges ranges = VKFileRanges(d, methods);
  for (int entry = 1; entry <= VK_NumMatrices; ++entry) {
    if (entry == 44 && VersionBelow(version, 4.1)) break;
    uint8_t dims = VKMatrixDims(entry);
    if (entry == 3 && VersionBelow(version, 4.2)) dims = VK_DimMethod;
    ReadVKMatrix(in, d, entry, dims, ranges);
    if (MatrixProgress(entry) >= 0) SetStatusBarProgress(MatrixProgress(entry));
  }

  TTailReader tail(in, p, same, !VersionBelow(version, VK_FileVersion));
  WalkTail(tail, d);
  SetStatusBarProgress(100);
}

bool ReadVKDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(GetStr(581));
  try {
    plat::TextReader f(plat::ResolvePath(fileName));
    ReadVKFileBody(f, p, fileName);
    return false;
  } catch (const VK_EFileInvalid& e) {
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
  } catch (const std::exception& e) {
    // Any other error of the read (a file that cannot be opened, a text where a number belongs, a value
    // that does not fit its field) refuses the file the same way, naming what went wrong.
    GBMessageDlg(GetStr(774) + " " + fileName + ". " + e.what(), GetStr(1360), GB_mkOk);
  } catch (...) {
    GBMessageDlg(GetStr(774) + " " + fileName, GetStr(1360), GB_mkOk);
  }
  return true;
}
