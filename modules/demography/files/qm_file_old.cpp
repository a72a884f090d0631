/*
 * Reads a demography data file without section tags into the data object of projection p.
 * ReadQMUntaggedFile runs the header, the main body and the trailing items in file order, all on
 * one TQMOldFile. The header sets that object's version, year count, schedule length and AIDS
 * switch, and the later steps use them to decide which items to expect. Headings are skipped
 * unchecked, so each item must be consumed even when its values are not used. Values are stored as
 * they are read, and a refusal leaves those already stored in place.
 */
#include "modules/demography/files/qm_file_old.h"

#include <optional>
#include <string_view>

#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_file.h"
#include "modules/demography/files/qm_file_old_reader.h"
#include "platform/core/number_text.h"

namespace {

// These option lines are compared whole and exactly; a line with other text simply turns the
// option off and is not an error.
constexpr const char* kUseUrban = "Use urban/rural projection";
constexpr const char* kIncludeAIDS = "Include AIDS";
constexpr const char* kSingleYear = "single year";

// Cuts characters up to and including the space from both ends, which covers tabs and other
// control characters. The result is a view into the argument, so that text must outlive it; a
// blank text gives an empty view.
std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// ------------------------------------------------------------------------------------------------ header

uint8_t ReadHeader(TQMOldFile& r, const std::string& fileName) {
  const int p = r.p;
  // Before anything is read: the defaults that depend on calendar years follow the years the data object
  // was created with.
  SetQMAIDSDefaults(p);

  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // file name is set only once it has passed.
  if (r.Line().rfind("Version", 0) != 0) return QM_ReadRefused;
  SetQMFileName(p, fileName);
  const std::optional<long double> version = plat::TryParseFloat(Trim(r.Line()));
  if (!version) return QM_ReadRefused;
  r.V = *version;
  // K is the last index of the child schedule, not its length: ReadHIVInputs reads K + 1 values,
  // 31 or 21.
  r.K = r.Above(4.38L) ? 30 : 20;
  r.Skip();

  const int32_t first = r.Int();
  r.Finish();
  const int32_t final = r.Int();
  r.Finish();
  SetQMFirstYear(p, first);
  SetQMFinalYear(p, final);
  // The file's years are already stored when this returns, so the projection holds them even if
  // the caller gets QM_ReadYearsDiffer. A global year count of 0 turns the comparison off.
  if (GetGBNumYears() != 0 && (first != GetGBFirstYear() || final != GetGBFinalYear()))
    return QM_ReadYearsDiffer;

  const float scaler = r.Value();
  r.Finish();
  SetQMScaler(p, scaler);
  // Both scale values are exact in a float, so plain equality is enough; a scaler other than these
  // two takes 140.
  SetQMPopScale(p, scaler == 1000 ? 325 : scaler == 1000000 ? 326 : 140);
  SetQMUseUrban(p, r.Line() == kUseUrban);
  r.A = r.Line() == kIncludeAIDS;
  SetStatusBarProgress(7);
  const bool single = r.Line() == kSingleYear;
  SetQMSingleYearProjection(p, single);
  // Every open projection is projected in the same mode as projection 1.
  if (p > 1 && QMDataExists(1) && single != GetQMSingleYearProjection(1)) return QM_ReadRefused;

  // The data object holds year indexes 1..101: a longer span (or a reversed one) cannot be read.
  const int64_t span = int64_t{final} - first;
  // For 1980 to 2005 the span is 25, giving 26 indexes in single-year mode and 25 / 5 + 1 = 6 in
  // five-year mode. Division truncates toward zero, so a span of -3 would also give 1 index; hence
  // the separate test for a negative span. The 64-bit type keeps the subtraction from overflowing.
  const int64_t years = single ? span + 1 : span / 5 + 1;
  if (span < 0 || !GBProjectionYearsInRange(first, final) || years < 1 || years > QM_MaxYearIdx)
    TQMOldFile::Refuse();
  // Set only after the range check, because the loops that follow use this count as the upper
  // bound of their year index.
  SetQMFinalIndex(p, static_cast<int32_t>(years));
  r.n = static_cast<int>(years);
  r.Skip(2);
  return QM_ReadOK;
}

// ------------------------------------------------------------------------------------ demographic inputs

void ReadDemographicInputs(TQMOldFile& r) {
  const int p = r.p;
  const int n = r.n;
  r.YearValuesLine([&](int t, float v) { SetQMTFR(p, t, v); });  // D1
  SetStatusBarProgress(12);

  r.Skip();  // D2
  const int32_t asfrNum = r.Int();
  r.Finish();
  // Checked before the narrowing cast, which would otherwise turn 128 into -128.
  if (asfrNum < -128 || asfrNum > 127) TQMOldFile::Refuse();
  SetQMASFRNum(p, static_cast<int8_t>(asfrNum));

  // The file holds seven values a year, groups 4 to 10. Group 0 is not in the file and gets their
  // sum.
  for (int t = 1; t <= n; ++t) {  // D3
    float sum = 0;
    for (int g = 4; g <= 10; ++g) {
      const float v = r.Value();
      SetQMASFR(p, t, g, v);
      sum += v;
    }
    SetQMASFR(p, t, 0, sum);
  }
  r.Finish();
  r.Skip();

  if (r.Above(4.37L)) {  // D4
    r.YearSeries([&](int t, float v) { SetQMSexBirthRatio(p, t, v); });
  } else {
    // Versions up to 4.37 hold a single ratio, which is repeated for every year; zero or a
    // negative number becomes 1.0.
    const float x = r.Value();
    r.Finish();
    for (int t = 1; t <= n; ++t) SetQMSexBirthRatio(p, t, x > 0 ? x : 1.0);
  }

  for (int sex = 1; sex <= 2; ++sex) {  // D5
    r.Skip();
    r.YearValuesLine([&](int t, float v) { SetQMLE(p, t, sex, v); });
  }
  for (int i = 0; i < 2; ++i) {  // D6: not used
    r.Skip();
    r.YearValuesLine([](int, float) {});
  }

  const int32_t lifeTable = r.Int();  // D7
  r.Finish();
  // The number is held in a signed byte: what does not fit cannot name a table.
  if (lifeTable < 0 || lifeTable > 127) TQMOldFile::Refuse();
  SetQMLifeTableNum(p, lifeTable);
  SetStatusBarProgress(19);

  for (int sex = 1; sex <= 2; ++sex) {  // D8
    r.Skip();
    // Each sex has 25 values a year in one run, so six years give 150 values before the line is
    // finished.
    for (int t = 1; t <= n; ++t)
      for (int i = 1; i <= 25; ++i) SetQMSurvRate(p, t, sex, i, r.Value());
    r.Finish();
  }
  SetStatusBarProgress(24);

  // The file gives sex 0 last. The six rows are the three sexes of IMR and then of CMR, so row 4
  // is CMR for sex 2.
  const int mortalitySexes[3] = {1, 2, 0};  // D9
  for (int i = 0; i < 6; ++i) {
    const int sex = mortalitySexes[i % 3];
    r.Skip();
    if (i < 3)
      r.YearValuesLine([&](int t, float v) { SetQMIMR(p, t, sex, v); });
    else
      r.YearValuesLine([&](int t, float v) { SetQMCMR(p, t, sex, v); });
    if (i == 3) SetStatusBarProgress(31);
  }

  for (int sex = 1; sex <= 2; ++sex) {  // D10, D11
    r.Skip();
    // The totals of all years come first and go to group 0; the 18 distribution values of each
    // year follow.
    for (int t = 1; t <= n; ++t) SetQMMigrRate(p, t, sex, 0, r.Value());
    for (int t = 1; t <= n; ++t)
      for (int g = 0; g <= 17; ++g) SetQMMigrAgeDist(p, t, sex, g, r.Value());
    r.Finish();
    if (sex == 1) SetStatusBarProgress(36);
  }

  // Migrants by age group from the net migrants and their age distribution (in percent).
  for (int t = 1; t <= n; ++t) {
    // Group 0 holds the total and is left alone, so it stays available as the factor for each
    // group: 200 migrants and a share of 15 percent give 30. Sex 0 is summed afterwards because it
    // needs both results.
    for (int sex = 1; sex <= 2; ++sex)
      for (int g = 1; g <= 17; ++g)
        SetQMMigrRate(p, t, sex, g, GetQMMigrRate(p, t, sex, 0) * GetQMMigrAgeDist(p, t, sex, g) / 100);
    for (int g = 0; g <= 17; ++g)
      SetQMMigrRate(p, t, 0, g, GetQMMigrRate(p, t, 1, g) + GetQMMigrRate(p, t, 2, g));
  }
  SetStatusBarProgress(43);
}

void ReadUrbanInputs(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();
  const std::string method = r.Line();
  SetQMUrbanMethod(p, method);
  // Another method name is stored but brings no further items, so reading goes on directly after
  // it.
  if (method == "URGD") {
    r.Skip();
    const float urban = r.Value();
    const float rural = r.Value();
    r.Finish();
    SetQMUrbanGrowthRate(p, urban);
    SetQMRuralGrowthRate(p, rural);
  } else if (method == "Percent") {
    r.Skip();
    r.YearValuesLine([&](int t, float v) { SetQMUrbanPercent(p, t, v); });
  }
}

void ReadHIVInputs(TQMOldFile& r) {
  const int p = r.p;
  const int n = r.n;
  r.Skip();  // A1
  if (!r.Below(4.36L)) {
    r.YearValuesLine([&](int t, float v) { SetQMPerinatalTransmission(p, t, v); });
  } else {
    const float x = r.Value();
    r.Finish();
    for (int t = 1; t <= n; ++t) SetQMPerinatalTransmission(p, t, x);
  }
  r.Skip();  // A2: not used
  r.Value();
  r.Finish();
  r.Skip();  // A3
  SetQMAIDStoDeath(p, r.Value());
  r.Finish();
  r.Skip();  // A4
  SetQMFirstYearOfEpidemic(p, r.Int());
  r.Finish();
  r.Skip();  // A5
  for (int t = 1; t <= n; ++t) SetQMAdultPrevalence(p, t, r.FullValue());
  r.Finish();
  SetStatusBarProgress(55);

  r.Skip(r.Above(4.36L) ? 4 : 3);                                             // A6
  for (int i = 0; i <= r.K; ++i) SetQMChildrenHIVtoAIDS(p, 1, i, r.Value());  // A7
  r.Finish();
  if (!r.Above(4.36L)) {  // A8: these versions stored the schedule one year early
    // Runs downward so that each value is copied before it is overwritten; running upward would
    // spread entry 0 over the whole schedule. The old last value drops out. Entry 0 then becomes
    // half of the value it held: 2, 5, 9 turns into 1, 2, 5.
    for (int i = r.K - 1; i >= 0; --i) SetQMChildrenHIVtoAIDS(p, 1, i + 1, GetQMChildrenHIVtoAIDS(p, 1, i));
    SetQMChildrenHIVtoAIDS(p, 1, 0, GetQMChildrenHIVtoAIDS(p, 1, 1) / 2);
  }

  r.Skip(2);  // A9
  for (int sex = 1; sex <= 2; ++sex) {
    // The heading before sex 1 was passed by the double skip above, so only sex 2 needs one here.
    if (sex == 2) r.Skip();
    for (int t = 1; t <= n; ++t)
      for (int g = 1; g <= 17; ++g) SetQMDistOfHIV(p, 0, t, sex, g, r.Value());
    r.Finish();
  }
}

// ---------------------------------------------------------------------------------- population and events

// Deaths of one sex: by age group from version 4.1 on, otherwise of all ages only.
void ReadDeathsBlock(TQMOldFile& r, int sex, void (*set)(int, int, int, int, double)) {
  r.Skip();
  if (!r.Below(4.1L)) {
    for (int t = 1; t <= r.n; ++t) {
      for (int g = 0; g <= 17; ++g) set(r.p, t, g, sex, r.Value());
      r.Finish();
    }
  } else {
    // Only group 0 is set in this case; groups 1 to 17 keep what they held.
    r.YearValuesLine([&](int t, float v) { set(r.p, t, 0, sex, v); });
  }
}

// Fills sex 0 for groups 0 to 17, so it must run after the blocks of both sexes have been read.
void SumSexes(int p, int n, double (*get)(int, int, int, int), void (*set)(int, int, int, int, double)) {
  for (int t = 1; t <= n; ++t)
    for (int g = 0; g <= 17; ++g) set(p, t, g, 0, get(p, t, g, 1) + get(p, t, g, 2));
}

// Per year a heading, then sexes 0..2 with 18 age groups each, one line per sex.
template <class Set>
void ReadSexRows(TQMOldFile& r, Set set) {
  for (int t = 1; t <= r.n; ++t) {
    r.Skip();
    for (int sex = 0; sex <= 2; ++sex) {
      for (int g = 0; g <= 17; ++g) set(t, sex, g, r.Value());
      r.Finish();
    }
  }
}

void ReadPopulationAndEvents(TQMOldFile& r) {
  const int p = r.p;
  const int n = r.n;
  r.Skip();  // P1
  // Not done with ReadSexRows because the line is finished once a year, after all 54 values,
  // rather than after each sex.
  for (int t = 1; t <= n; ++t) {
    r.Skip();
    for (int sex = 0; sex <= 2; ++sex)
      for (int g = 0; g <= 17; ++g) SetQMPop(p, t, 0, sex, g, r.Value());
    r.Finish();
  }

  r.Skip();  // P2
  for (int t = 1; t <= n; ++t) {
    const float births = r.Value();
    SetQMBirths(p, t, 0, 0, births);
    // The file gives total births only; 1000 births and a share of 0.51 give 510 for that sex.
    for (int sex = 1; sex <= 2; ++sex) SetQMBirths(p, t, 0, sex, births * GetQMBirthSexShare(p, t, sex));
  }
  r.Finish();
  SetStatusBarProgress(67);

  ReadDeathsBlock(r, 1, SetQMDeaths);        // P3
  ReadDeathsBlock(r, 2, SetQMDeaths);        // P4
  SumSexes(p, n, GetQMDeaths, SetQMDeaths);  // P5

  r.Skip();  // P6
  r.YearValuesLine([&](int t, float v) { SetQMAdultDeaths(p, t, v); });
  SetStatusBarProgress(72);
}

void ReadUrbanPopulation(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();  // P7
  ReadSexRows(r, [&](int t, int sex, int g, float v) { SetQMPop(p, t, 1, sex, g, v); });
  // Area 2 is not in the file: it is area 0 less area 1, so ReadPopulationAndEvents must have
  // filled area 0 first.
  for (int t = 1; t <= r.n; ++t)  // P8
    for (int sex = 0; sex <= 2; ++sex)
      for (int g = 0; g <= 17; ++g)
        SetQMPop(p, t, 2, sex, g, GetQMPop(p, t, 0, sex, g) - GetQMPop(p, t, 1, sex, g));
}

void ReadHIVResults(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();  // O1
  ReadSexRows(r, [&](int t, int sex, int g, float v) { SetQMHIV(p, t, sex, g, v); });
  SetStatusBarProgress(84);
  r.Skip();  // O2
  ReadSexRows(r, [&](int t, int sex, int g, float v) { SetQMAIDS(p, t, sex, g, v); });
  r.Skip();  // O3
  r.YearValuesLine([&](int t, float v) { SetQMAIDSBirths(p, t, 0, v); });
  ReadDeathsBlock(r, 1, SetQMAIDSDeaths);  // O4
  SetStatusBarProgress(91);
  ReadDeathsBlock(r, 2, SetQMAIDSDeaths);  // O5
  SumSexes(p, r.n, GetQMAIDSDeaths, SetQMAIDSDeaths);
  // These four series are read and dropped so that the trailing items start at the right line.
  for (int i = 0; i < 4; ++i) {  // O6: not used
    r.Skip();
    r.YearValuesLine([](int, float) {});
  }
}

// The calls follow the order of the file. The urban and AIDS parts are read only when the header
// announced them; reading one that is absent would consume the next part's lines.
void ReadMainBody(TQMOldFile& r) {
  ReadDemographicInputs(r);
  if (GetQMUseUrban(r.p)) ReadUrbanInputs(r);
  SetStatusBarProgress(48);
  if (r.A) ReadHIVInputs(r);
  SetStatusBarProgress(60);
  ReadPopulationAndEvents(r);
  if (GetQMUseUrban(r.p)) ReadUrbanPopulation(r);
  SetStatusBarProgress(79);
  if (r.A) ReadHIVResults(r);
}

}  // namespace

uint8_t ReadQMUntaggedFile(plat::TextReader& file, const std::string& fileName, int p) {
  TQMOldFile r(file, p);
  try {
    const uint8_t code = ReadHeader(r, fileName);
    if (code != QM_ReadOK) return code;
    ReadMainBody(r);
    r.mainBody = false;
    ReadQMOldTrailingItems(r, fileName);
  } catch (const EQMOldFileRefused&) {
    return QM_ReadRefused;
  }
  // Reached only after a complete read, and sets year 1 alone.
  SetQMChildARTPerNum(p, 1, 1.0);
  SetStatusBarProgress(100);
  SetStatusBarProgress(0);
  return QM_ReadOK;
}
