#include "modules/demography/engine/qm_data.h"

#include <tuple>

#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/file_cache.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

std::string QMFolder;

std::string QMPatternFolder() {
  return plat::IncludeTrailingPathDelimiter(plat::ResolvePath("qm", GetAppPath()));
}

TQMData::TQMData(uint16_t& Code) : TQMData(Code, QMPatternFolder()) {}

TQMData::TQMData(uint16_t& Code, const std::string& patternFolder) {
  Code = 0;
  // Scalars and every array start from the member initialisers (zero unless a default is declared).
  SetCreationDefaults();
  // A missing or unreadable pattern file throws out of here; the members built so far are released by
  // their own destructors, so nothing of the object survives.
  ReadPatternFiles(plat::IncludeTrailingPathDelimiter(patternFolder));
}

void TQMData::SetCreationDefaults() {
  // Effectiveness of treatment for children: row 2 flat for five years, row 3 halving; row 1 zero.
  const double row3[] = {0.33, 0.16, 0.08, 0.04, 0.02};
  for (int i = 1; i <= 5; ++i) {
    EffectTreatChild(2, i) = 0.33;
    EffectTreatChild(3, i) = row3[i - 1];
  }
  IDUMortality.Fill(1.07);
  for (int i = 1; i <= QM_MaxEpidemics; ++i) YrPtPrevalence_WB[i] = " ";
  SexBirthRatio.Fill(105);
}

namespace {

// The arrays a pattern file fills, as they were filled when the file was last read: every projection made
// or opened takes them, and reads the file only when it has changed since.
template <typename... T>
using TKeptArrays = plat::FileCache<std::tuple<T...>>;

template <typename Read, typename... T>
void ReadKept(TKeptArrays<T...>& cache, const std::string& path, Read read, T&... arrays) {
  const plat::FileStamp stamp = plat::StampOf(path);
  if (const auto kept = cache.Find(path, stamp)) {
    std::tie(arrays...) = *kept;
    return;
  }
  read(path);
  cache.Keep(path, stamp, std::tuple<T...>(arrays...));
}

}  // namespace

void TQMData::ReadPatternFiles(const std::string& folder) {
  static TKeptArrays<QM_TAgeRatioYears, QM_TAgeRatioPatternDefaults> ageRatio;
  static TKeptArrays<QM_TAgeRatioIncPatternDefaults, QM_TSexRatioIncPatternDefaults> incidence;
  static TKeptArrays<QM_TAdultProgPatterns, QM_TChildProgPatterns> progression;
  ReadKept(
      ageRatio, plat::ResolvePath("AgeRatioPatterns.ARP", folder),
      [this](const std::string& path) { ReadAgeRatioPatterns(path); }, AgeRatioYears,
      AgeRatioPatternDefaults);
  ReadKept(
      incidence, plat::ResolvePath("AgeRatioPatternsIncidence.csv", folder),
      [this](const std::string& path) { ReadAgeRatioIncidencePatterns(path); }, AgeRatioIncPatternDefaults,
      SexRatioIncPatternDefaults);
  ReadKept(
      progression, plat::ResolvePath("ProgressionPatterns.csv", folder),
      [this](const std::string& path) { ReadProgressionPatterns(path); }, AdultProgPatternsDef,
      ChildProgPatternsDef);
}

namespace {

void SkipLines(plat::TextReader& f, int n) {
  for (int i = 0; i < n; ++i) f.Readln();
}

double Field(const std::string& line, int n) {
  int code = 0;
  return static_cast<double>(GetDelimitedNumber(line, ",", n, code));
}

}  // namespace

void TQMData::ReadAgeRatioPatterns(const std::string& path) {
  plat::TextReader f(path);
  SkipLines(f, 2);
  // The 31 column years; no line skip after them, so the first block row starts with the next number.
  for (int c = 1; c <= 31; ++c) AgeRatioYears[c] = static_cast<int32_t>(f.ReadInt());
  // Blocks in file order: (pattern, sex, lines skipped before the block).
  struct Block {
    int pattern, sex, skip;
  };
  const Block blocks[] = {{1, 1, 0}, {1, 2, 2}, {2, 2, 3}, {2, 1, 2}};
  for (const Block& b : blocks) {
    SkipLines(f, b.skip);
    for (int g = 4; g <= 14; ++g) {
      for (int c = 1; c <= 31; ++c) AgeRatioPatternDefaults(b.pattern, b.sex, g, c) = f.ReadDouble();
      f.Readln();
    }
  }
}

void TQMData::ReadAgeRatioIncidencePatterns(const std::string& path) {
  plat::TextReader f(path);
  SkipLines(f, 2);
  for (int g = 4; g <= 14; ++g) {
    const std::string line = f.ReadLine();
    int field = 2;
    for (int pattern = 1; pattern <= 3; ++pattern)
      for (int sex = 1; sex <= 2; ++sex) AgeRatioIncPatternDefaults(pattern, sex, g) = Field(line, field++);
  }
  SkipLines(f, 4);
  for (int c = 1; c <= 31; ++c) {
    const std::string line = f.ReadLine();
    for (int pattern = 1; pattern <= 3; ++pattern)
      SexRatioIncPatternDefaults(pattern, c) = Field(line, pattern + 1);
  }
}

void TQMData::ReadProgressionPatterns(const std::string& path) {
  plat::TextReader f(path);
  SkipLines(f, 4);
  // Groups of six fields (cd4, sex) = (1,1), (1,2), (2,1), (2,2), (3,1), (3,2); the field before each
  // group is a label.
  struct Group {
    int progression, pattern, firstField;
  };
  const Group groups[] = {{1, 1, 2}, {1, 2, 9}, {2, 1, 16}, {2, 2, 23}};
  for (int t = 0; t <= 30; ++t) {
    const std::string line = f.ReadLine();
    for (const Group& g : groups) {
      int field = g.firstField;
      for (int cd4 = 1; cd4 <= 3; ++cd4)
        for (int sex = 1; sex <= 2; ++sex)
          AdultProgPatternsDef(g.progression, g.pattern, cd4, sex, t) = Field(line, field++);
    }
  }
  SkipLines(f, 4);
  for (int t = 0; t <= 30; ++t) {
    const std::string line = f.ReadLine();
    ChildProgPatternsDef(1, 1, t) = Field(line, 2);
    ChildProgPatternsDef(1, 2, t) = Field(line, 3);
    ChildProgPatternsDef(2, 1, t) = Field(line, 5);
    ChildProgPatternsDef(2, 2, t) = Field(line, 6);
  }
}
