#include "modules/demography/simplified/tarnquil_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/errors.h"
#include "platform/core/file_cache.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

plat::Array2<float> TarnquilBasePop{0, 2, 0, 17};
plat::Array<float> TarnquilSexRatio{1, WZ_MaxYears};
plat::Array2<double> TarnquilASFR{1, 7, 1, WZ_MaxYears};
plat::Array2<float> TarnquilNetMigrants{1, 2, 1, WZ_MaxYears};
plat::Array3<float> TarnquilMigrAgeDist{1, 17, 1, 2, 1, WZ_MaxYears};

namespace {

constexpr size_t kMaxLine = 255;  // what a line of the tables is read into

// ---- Lines and fields ------------------------------------------------------------------------------------

// The lines of a table as the readers take them, one at a time from the first: each cut to 255
// characters (the rest of a longer line is dropped).
using TTableText = std::vector<std::string>;

// What the tables held when they were last read: a simplified projection reads about 3 MB of them for one
// country, and a run over many countries would read and check them again for each.
plat::FileCache<TTableText> TableTexts;

// A table read line by line.
class TTableLines {
public:
  explicit TTableLines(std::shared_ptr<const TTableText> text) : text_(std::move(text)) {}
  bool Eof() const { return next_ >= text_->size(); }
  // Skips the rest of the current line.
  void Readln() {
    if (!Eof()) ++next_;
  }
  // The next line; empty past the end.
  std::string NextLine() { return Eof() ? std::string() : (*text_)[next_++]; }

private:
  std::shared_ptr<const TTableText> text_;
  size_t next_ = 0;
};

// The table at path; a file that cannot be read raises plat::EInOutError.
TTableLines ReadTable(const std::string& path) {
  const plat::FileStamp stamp = plat::StampOf(path);
  if (auto kept = TableTexts.Find(path, stamp)) return TTableLines(std::move(kept));
  plat::TextReader f(path);
  TTableText text;
  while (!f.Eof()) {
    text.push_back(f.ReadString(kMaxLine));
    f.Readln();
  }
  return TTableLines(TableTexts.Keep(path, stamp, std::move(text)));
}

// Opens a table; nothing when the file is not there.
std::unique_ptr<TTableLines> OpenTable(const std::string& name) {
  const std::string path = TarnquilFilePath(name);
  if (!plat::FileExists(path)) return nullptr;
  return std::make_unique<TTableLines>(ReadTable(path));
}

// The next line, cut to 255 characters (the rest of a longer line is dropped); empty past the end.
std::string NextLine(TTableLines& f) {
  return f.NextLine();
}

// The value of the longest beginning of s that is a number; 0 when none is.
double ValidBeginning(std::string_view s) {
  for (size_t n = s.size(); n > 0; --n)
    if (const auto v = plat::TryParseFloat(s.substr(0, n))) return static_cast<double>(*v);
  return 0;
}

// A whole number as a strict conversion takes it (no blanks); otherwise the table `name` cannot be read.
int StrictInt(std::string_view s, const char* name) {
  const auto v = plat::TryParseInt(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw ETarnquilTableError(TarnquilFilePath(name),
                              "'" + std::string(s) + "' is not a valid integer value");
  return static_cast<int>(*v);
}

// A value of the tables as the inputs hold it, a 4-byte float: one that is not finite there (1e39 in a
// table) would become an input of infinity, so the table is refused.
float ToSingle(double v) {
  const float f = static_cast<float>(v);
  if (!std::isfinite(f))
    throw plat::EConvertError(GetStr(1363) + " " + GetTarnquilFolder() + ": " + plat::FormatShortest(v));
  return f;
}

// Takes the field at the front of Rest (up to the next comma, which is removed too) as a real number: empty
// is 0, otherwise the trimmed text or its valid beginning. A number no input can hold refuses the table.
double TakeRealField(std::string_view& Rest) {
  const size_t comma = Rest.find(',');
  const std::string_view field = Rest.substr(0, comma);
  Rest = comma == std::string_view::npos ? std::string_view() : Rest.substr(comma + 1);
  const double v = ValidBeginning(TrimShortStr(field));
  ToSingle(v);
  return v;
}

// The same, rounded to the nearest whole number (half to even).
int TakeIntField(std::string_view& Rest) {
  return static_cast<int>(plat::Round(TakeRealField(Rest)));
}

void SkipField(std::string_view& Rest) {
  TakeRealField(Rest);
}

// The text of a line up to its first comma.
std::string_view FirstField(std::string_view line) {
  return line.substr(0, line.find(','));
}

// Reads on in table `name` (the header first) to the country's first line: empty lines are skipped, every
// other line's first field, trimmed, must be a whole number. False at the end of the file.
bool FindCountry(TTableLines& f, const char* name, int CountryCode, std::string& line) {
  f.Readln();  // header
  while (!f.Eof()) {
    line = NextLine(f);
    if (line.empty()) continue;
    if (StrictInt(TrimShortStr(FirstField(line)), name) == CountryCode) return true;
  }
  return false;
}

// The 20 period values of a line after `skip` leading fields.
TTarnquilPeriods TakePeriods(std::string_view rest, int skip, double scale) {
  for (int i = 0; i < skip; ++i) SkipField(rest);
  TTarnquilPeriods v(1, WZ_Periods);
  for (int k = 1; k <= WZ_Periods; ++k) v[k] = TakeRealField(rest) * scale;
  return v;
}

// ---- Mappings --------------------------------------------------------------------------------------------

// The year on which period k is centred. A period runs from 1 July to 1 July (1950-1955 from 1 July 1950 to
// 1 July 1955, its middle 1 January 1953), and the value of projection year y is that of y's step, from
// 1 July of y - 1 to 1 July of y, whose middle is 1 January of y: so the period's value belongs to 1953.
int CentreYear(int k) {
  return 1953 + 5 * (k - 1);
}

// Year y on the straight line through the centres of the two periods around it; past the last centre, the
// line through the last two periods goes on.
double OnPeriodLine(const TTarnquilPeriods& V, int y) {
  int k = 1;
  while (k < WZ_Periods - 1 && y >= CentreYear(k + 1)) ++k;
  return V[k] + (V[k + 1] - V[k]) / 5 * (y - CentreYear(k));
}

}  // namespace

std::string GetTarnquilFolder() {
  return plat::IncludeTrailingPathDelimiter(plat::ResolvePath(GetAppPath() + "wz"));
}

std::string TarnquilFilePath(const std::string& name) {
  return plat::ResolvePath(GetTarnquilFolder() + name);
}

std::vector<float> MapTarnquilPeriodsB(const TTarnquilPeriods& V, int FirstYear, int NumYears) {
  std::vector<float> out;
  for (int t = 1; t <= NumYears; ++t) {
    const int y = FirstYear + t - 1;
    // Before the first period's centre the series holds that period's value, and past the last period's
    // centre that one: no year takes a value beyond the periods'.
    if (y <= CentreYear(1))
      out.push_back(ToSingle(V[1]));
    else if (y >= CentreYear(WZ_Periods))
      out.push_back(ToSingle(V[WZ_Periods]));
    else
      out.push_back(ToSingle(OnPeriodLine(V, y)));
  }
  return out;
}

std::vector<float> MapTarnquilPeriodsA(const TTarnquilPeriods& V, int FirstYear, int NumYears) {
  std::vector<float> out;
  for (int t = 1; t <= NumYears; ++t) {
    const int y = FirstYear + t - 1;
    // The years before the first period's centre hold its value; the last period's years after its centre
    // go on along the line through the last two periods, and the years after the tables' last year hold
    // the value of that year, so the series goes on from where the tables leave it instead of falling back.
    if (y <= CentreYear(1))
      out.push_back(ToSingle(V[1]));
    else
      out.push_back(ToSingle(OnPeriodLine(V, std::min(y, WZ_LastTableYear))));
  }
  return out;
}

// ---- Readers of the working tables -----------------------------------------------------------------------

namespace {

enum class TFound { NoFile, NoCountry, Found };

// Opens table `name` and reads on to the country's first line.
TFound OpenCountry(const char* name, int CountryCode, std::unique_ptr<TTableLines>& f, std::string& line) {
  f = OpenTable(name);
  if (!f) return TFound::NoFile;
  return FindCountry(*f, name, CountryCode, line) ? TFound::Found : TFound::NoCountry;
}

// The country's 20 period lines (`line` the first, then the 19 after it) of `groups` values after three
// fields, times `scale`; each group mapped to the years with mapping B: [group 0..][year index 0..].
std::vector<std::vector<float>> MapPeriodLines(TTableLines& f, std::string line, int groups, double scale,
                                               int FirstYear, int NumYears) {
  std::vector<TTarnquilPeriods> series(static_cast<size_t>(groups), TTarnquilPeriods(1, WZ_Periods));
  for (int k = 1; k <= WZ_Periods; ++k) {
    if (k > 1) line = NextLine(f);
    std::string_view rest = line;
    for (int i = 0; i < 3; ++i) SkipField(rest);
    for (auto& v : series) v[k] = TakeRealField(rest) * scale;
  }
  std::vector<std::vector<float>> years;
  for (const auto& v : series) years.push_back(MapTarnquilPeriodsB(v, FirstYear, NumYears));
  return years;
}

}  // namespace

bool ReadTarnquilTFRAndLE(int CountryCode, int FirstYear, int NumYears, TTarnquilTFR& TFR, TTarnquilLE& LE) {
  bool all = true;
  for (int v = 1; v <= 3; ++v) {
    std::unique_ptr<TTableLines> f;
    std::string line;
    const TFound found = OpenCountry(WZ_VariantFiles[v - 1], CountryCode, f, line);
    if (found == TFound::NoFile) {
      all = false;
      continue;
    }
    TTarnquilPeriods series[3] = {TTarnquilPeriods(1, WZ_Periods), TTarnquilPeriods(1, WZ_Periods),
                                  TTarnquilPeriods(1, WZ_Periods)};
    if (found == TFound::Found) {
      // The country's line and the two after it, whatever their indicator.
      for (int i = 0; i < 3; ++i) {
        if (i > 0) line = NextLine(*f);
        std::string_view rest = line;
        SkipField(rest);  // code
        SkipField(rest);
        const int indicator = TakeIntField(rest);
        if (indicator >= 26 && indicator <= 28) series[indicator - 26] = TakePeriods(rest, 0, 1);
      }
    }
    if (series[0][1] != 0) {
      const auto tfr = MapTarnquilPeriodsA(series[0], FirstYear, NumYears);
      for (int s = 1; s <= 2; ++s) {
        const auto le = MapTarnquilPeriodsA(series[s], FirstYear, NumYears);
        for (int t = 1; t <= NumYears; ++t) LE(v, s, t) = le[t - 1];
      }
      for (int t = 1; t <= NumYears; ++t) TFR(v, t) = tfr[t - 1];
    } else {
      for (int t = 1; t <= WZ_MaxYears; ++t) {
        TFR(v, t) = 0;
        LE(v, 1, t) = 0;
        LE(v, 2, t) = 0;
      }
    }
  }
  return all;
}

bool ReadTarnquilSexRatio(int CountryCode, int FirstYear, int NumYears) {
  TarnquilSexRatio.Fill(0);
  std::unique_ptr<TTableLines> f;
  std::string line;
  const TFound found = OpenCountry(WZ_SexRatioFile, CountryCode, f, line);
  if (found == TFound::Found) {
    const auto years = MapTarnquilPeriodsB(TakePeriods(line, 2, 1), FirstYear, NumYears);
    for (int t = 1; t <= NumYears; ++t) TarnquilSexRatio[t] = ToSingle(100.0 * years[t - 1]);
  }
  return found != TFound::NoFile;
}

bool ReadTarnquilASFR(int CountryCode, int FirstYear, int NumYears) {
  TarnquilASFR.Fill(0);
  std::unique_ptr<TTableLines> f;
  std::string line;
  const TFound found = OpenCountry(WZ_ASFRFile, CountryCode, f, line);
  if (found != TFound::Found) return found != TFound::NoFile;
  const auto years = MapPeriodLines(*f, line, 7, 100, FirstYear, NumYears);
  for (int g = 1; g <= 7; ++g)
    for (int t = 1; t <= NumYears; ++t) TarnquilASFR(g, t) = years[g - 1][t - 1];
  for (int t = 1; t <= NumYears; ++t) {
    double sum = 0;
    for (int g = 1; g <= 7; ++g) sum += TarnquilASFR(g, t);
    if (sum > 0)
      for (int g = 1; g <= 7; ++g) TarnquilASFR(g, t) = TarnquilASFR(g, t) / sum * 100;
  }
  return true;
}

bool ReadTarnquilMigration(int CountryCode, int FirstYear, int NumYears) {
  TarnquilNetMigrants.Fill(0);
  bool all = true;
  for (int s = 1; s <= 2; ++s) {
    std::unique_ptr<TTableLines> f;
    std::string line;
    const TFound found = OpenCountry(WZ_MigrationFiles[s - 1], CountryCode, f, line);
    all = all && found != TFound::NoFile;
    if (found != TFound::Found) continue;
    const auto years = MapTarnquilPeriodsB(TakePeriods(line, 2, 1000), FirstYear, NumYears);
    for (int t = 1; t <= NumYears; ++t) TarnquilNetMigrants(s, t) = years[t - 1];
  }
  return all;
}

bool ReadTarnquilMigrationByAge(int CountryCode, int FirstYear, int NumYears) {
  TarnquilMigrAgeDist.Fill(0);
  bool all = true;
  for (int s = 1; s <= 2; ++s) {
    std::unique_ptr<TTableLines> f;
    std::string line;
    const TFound found = OpenCountry(WZ_MigrationByAgeFiles[s - 1], CountryCode, f, line);
    all = all && found != TFound::NoFile;
    if (found != TFound::Found) continue;
    const auto years = MapPeriodLines(*f, line, 17, 1, FirstYear, NumYears);
    for (int g = 1; g <= 17; ++g)
      for (int t = 1; t <= NumYears; ++t) TarnquilMigrAgeDist(g, s, t) = years[g - 1][t - 1];
  }
  return all;
}

void ReadTarnquilBasePop(int CountryCode, int FirstYear) {
  TarnquilBasePop.Fill(0);
  // Dates 1..21 are 1950 .. 2050: the first year must lie on or between them (1946-1949 are taken back
  // along the line through the first two).
  if (FirstYear < 1946 || FirstYear > 2050) throw plat::ERangeError(GetStr(3943));
  TTableLines f = ReadTable(TarnquilFilePath(WZ_PopulationFile));
  f.Readln();  // header
  std::string line;
  for (;;) {
    // No line is skipped and the end is not tested: an empty line, or the end of the file, does not
    // convert.
    if (f.Eof()) throw ETarnquilTableError(TarnquilFilePath(WZ_PopulationFile), GetStr(3942));
    line = NextLine(f);
    std::string_view first = FirstField(line);
    while (!first.empty() && first.front() == ' ') first.remove_prefix(1);
    if (StrictInt(first, WZ_PopulationFile) == CountryCode) break;
  }
  plat::Array3<double> P(1, 2, 0, 17, 1, 21);
  plat::Array<int> year(1, 21);
  for (int j = 0; j < 42; ++j) {
    if (j > 0) line = NextLine(f);
    const int date = j / 2 + 1;
    const int sex = j % 2 == 0 ? 1 : 2;
    std::string_view rest = line;
    SkipField(rest);  // code
    SkipField(rest);
    year[date] = TakeIntField(rest);
    TakeIntField(rest);   // not used
    TakeRealField(rest);  // the total: replaced by the sum of the groups
    for (int g = 1; g <= 16; ++g) P(sex, g, date) = TakeRealField(rest) * 1000;
    double old = 0;
    for (int i = 0; i < 5; ++i) old += TakeRealField(rest) * 1000;
    P(sex, 17, date) = old;
  }
  const int e = (FirstYear - 1950) / 5 + 1;  // truncating towards zero
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 17; ++g) {
      if (FirstYear % 5 == 0) {
        TarnquilBasePop(s, g) = ToSingle(P(s, g, e));
      } else {
        const int e2 = e + 1;
        const double v = P(s, g, e) + (P(s, g, e2) - P(s, g, e)) / 5 * (FirstYear - year[e]);
        TarnquilBasePop(s, g) = ToSingle(plat::Round(v));
      }
    }
    float sum = 0;
    for (int g = 1; g <= 17; ++g) sum += TarnquilBasePop(s, g);
    TarnquilBasePop(s, 0) = sum;
  }
  for (int g = 0; g <= 17; ++g) TarnquilBasePop(0, g) = TarnquilBasePop(1, g) + TarnquilBasePop(2, g);
}

// ---- Life-table family and infant feeding ----------------------------------------------------------------

TTarnquilLifeTable ReadTarnquilLifeTable(int CountryCode) {
  static const char* const kNames[9] = {"CD West",  "CD North",      "CD East",
                                        "CD South", "UN General",    "UN Latin America",
                                        "UN Chile", "UN South Asia", "UN East Asia"};
  TTarnquilLifeTable result;
  std::unique_ptr<TTableLines> f;
  std::string line;
  if (OpenCountry(WZ_LifeTableFile, CountryCode, f, line) != TFound::Found) return result;
  result.Listed = true;
  std::string_view rest = line;
  SkipField(rest);
  SkipField(rest);
  result.Family = std::string(rest);
  for (int i = 0; i < 9; ++i) {
    if (result.Family == kNames[i]) {
      result.Num = static_cast<uint8_t>(i + 1);
      result.Known = true;
    }
  }
  return result;
}

void GetTarnquilLifeTableNum(int CountryCode, uint8_t& Num) {
  Num = ReadTarnquilLifeTable(CountryCode).Num;
}

bool ReadTarnquilInfantFeeding(int CountryCode, TTarnquilInfantFeeding& Values) {
  std::unique_ptr<TTableLines> f;
  std::string line;
  if (OpenCountry(WZ_InfantFeedingFile, CountryCode, f, line) != TFound::Found) return false;
  for (int s = 1; s <= 2; ++s) {
    for (int i = 1; i <= 18; ++i) {
      int code = 0;
      const long double v = GetDelimitedNumber(line, ",", 3 + 18 * (s - 1) + i, code);
      Values(i, s) = ToSingle(static_cast<double>(v));
    }
  }
  return true;
}

void LoadTarnquilInfantFeeding(int p, int CountryCode) {
  TTarnquilInfantFeeding values;
  if (!ReadTarnquilInfantFeeding(CountryCode, values)) return;
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 18; ++i) SetQMInfantFeeding(p, i, s, values(i, s));
}

bool ReadTarnquilCountryFields(const char* name, int CountryCode, int Count, std::vector<double>& Fields) {
  std::unique_ptr<TTableLines> f;
  std::string line;
  if (OpenCountry(name, CountryCode, f, line) != TFound::Found) return false;
  std::string_view rest = line;
  std::vector<double> fields;
  for (int i = 1; i <= Count; ++i) fields.push_back(TakeRealField(rest));
  Fields = std::move(fields);
  return true;
}

// ---- Country list ----------------------------------------------------------------------------------------

std::vector<TTarnquilCountry> ReadTarnquilCountryList() {
  TTableLines f = ReadTable(TarnquilFilePath(WZ_CountryListFile));
  f.Readln();  // header
  std::vector<TTarnquilCountry> list;
  while (!f.Eof()) {
    const std::string line = NextLine(f);
    list.push_back(
        {StrictInt(GetDelimitedField(line, ',', 1), WZ_CountryListFile), GetDelimitedField(line, ',', 2)});
  }
  return list;
}

void GetTarnquilCountryName(int CountryCode, std::string& Name) {
  Name = "Country not found.";
  std::unique_ptr<TTableLines> f;
  std::string line;
  if (OpenCountry(WZ_CountryListFile, CountryCode, f, line) == TFound::Found)
    Name = GetDelimitedField(line, ',', 2);
}

int GetTarnquilCountryCode(const std::string& Name) {
  const auto f = OpenTable(WZ_CountryListFile);
  if (!f) return -1;
  f->Readln();  // header
  while (!f->Eof()) {
    const std::string line = NextLine(*f);
    if (line.empty()) continue;
    if (GetDelimitedField(line, ',', 2) == Name)
      return StrictInt(TrimShortStr(FirstField(line)), WZ_CountryListFile);
  }
  return -1;
}
