#include "modules/demography/files/qm_file_population.h"

#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "platform/core/numeric.h"
#include "platform/core/text_file.h"

namespace {

// Calendar year of year index y.
int64_t CalendarYear(int p, int y) {
  const int64_t step = GetQMSingleYearProjection(p) ? 1 : 5;
  return int64_t{GetQMFirstYear(p)} + step * (y - 1);
}

// The HIV age and sex patterns and the fertility ratios of HIV-positive women are inputs whose values carry
// more decimals than two: the default sex ratio of new infections has five (0.36693 in the first year), the
// shipped incidence age patterns four, the prevalence patterns and the incidence ratios typed in the editor
// three, and the fertility ratio from the TFR-reduction dialog three. Written with two decimals they came
// back changed, and a projection calculated again after opening gave other numbers than before saving.
// Six decimals give every one of them back; the readers take the numbers as tokens, so files written with
// two decimals read as before.
constexpr int kHIVPatternWidth = 10;
constexpr int kHIVPatternDecimals = 6;

// The population in need of treatment and not on it (AIDS) is a result the AIDS-impact module reads from
// the demography, also when only its own inputs changed and the demography is not calculated again. It
// follows the new infections at the end of "<AIDS 3>", after a key of its own: readers that do not know it
// pass over its lines as they pass over any line outside a section, and a file without it reads as before.
constexpr const char* kAIDSPopulationKey = "AIDS Population";

// Age groups 0..17 on three lines: 0..6, 7..14, 15..17.
template <class Get>
void WriteGroupLines(plat::TextWriter& f, int w, int d, Get get) {
  QMWriteRow(f, 0, 6, w, d, get);
  QMWriteRow(f, 7, 14, w, d, get);
  QMWriteRow(f, 15, 17, w, d, get);
}

// Single ages 0..80 on four lines of 21, 20, 20 and 20 values.
template <class Get>
void WriteSingleAgeLines(plat::TextWriter& f, Get get) {
  QMWriteRow(f, 0, 20, 11, 1, get);
  QMWriteRow(f, 21, 40, 11, 1, get);
  QMWriteRow(f, 41, 60, 11, 1, get);
  QMWriteRow(f, 61, 80, 11, 1, get);
}

template <class Set>
void ReadSingleAgeLines(plat::TextReader& f, Set set) {
  QMReadBlock(f, 0, 20, set);
  QMReadBlock(f, 21, 40, set);
  QMReadBlock(f, 41, 60, set);
  QMReadBlock(f, 61, 80, set);
}

void Discard(int, double) {}

// Both sexes = male + female, age groups 0..17, years 1..n.
void SumSexes(int p, int n, double (*get)(int, int, int, int), void (*set)(int, int, int, int, double)) {
  for (int y = 1; y <= n; ++y)
    for (int a = 0; a <= 17; ++a) set(p, y, a, 0, get(p, y, a, 1) + get(p, y, a, 2));
}

// Rural population = total - urban, every sex and age group 0..17, years 1..n.
void DeriveRural(int p, int n) {
  for (int y = 1; y <= n; ++y)
    for (int s = 0; s <= 2; ++s)
      for (int a = 0; a <= 17; ++a)
        SetQMPop(p, y, 2, s, a, GetQMPop(p, y, 0, s, a) - GetQMPop(p, y, 1, s, a));
}

// Year rows of one area: a year line, then the 54 values (sex 0, 1, 2, each with age groups 0..17).
void ReadPopulationYears(TQMFileRead& r, int area, int n) {
  plat::TextReader& f = *r.file;
  for (int y = 1; y <= n; ++y) {
    QMSkipLine(f);
    for (int s = 0; s <= 2; ++s)
      QMReadValues(f, 0, 17, [&](int a, double v) { SetQMPop(r.p, y, area, s, a, v); });
    f.Readln();
  }
}

// Year rows of deaths by age group of one sex, one line per year.
void ReadDeathsBySex(TQMFileRead& r, int n, int s, void (*set)(int, int, int, int, double)) {
  QMSkipLine(*r.file);
  for (int y = 1; y <= n; ++y) QMReadBlock(*r.file, 0, 17, [&](int a, double v) { set(r.p, y, a, s, v); });
}

void ReadSingleAgeDeaths(TQMFileRead& r, int n, int s, void (*set)(int, int, int, int, double)) {
  QMSkipLine(*r.file);
  for (int y = 1; y <= n; ++y)
    ReadSingleAgeLines(*r.file, [&](int age, double v) { set(r.p, y, age, s, v); });
}

// "<Deaths3>" steps 1 to `lastStep` (3: deaths by age group and adult deaths, 5: also single-age deaths,
// 7: also single-age AIDS deaths).
void ReadDeathsSteps(TQMFileRead& r, int lastStep) {
  const int n = r.fileYears;
  ReadDeathsBySex(r, n, 1, SetQMDeaths);
  ReadDeathsBySex(r, n, 2, SetQMDeaths);
  SumSexes(r.p, n, GetQMDeaths, SetQMDeaths);
  QMSkipLine(*r.file);
  QMReadBlock(*r.file, 1, n, [&](int y, double v) { SetQMAdultDeaths(r.p, y, v); });
  if (lastStep >= 5) {
    ReadSingleAgeDeaths(r, n, 1, SetQMDeathsByAge);
    ReadSingleAgeDeaths(r, n, 2, SetQMDeathsByAge);
  }
  if (lastStep >= 7) {
    ReadSingleAgeDeaths(r, n, 1, SetQMAidsDeathsByAge);
    ReadSingleAgeDeaths(r, n, 2, SetQMAidsDeathsByAge);
  }
}

// "<AIDS 3>" steps 1 and 2: first year of the epidemic and adult prevalence.
void ReadAIDSHead(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  SetQMFirstYearOfEpidemic(r.p, QMReadInt32(f));
  f.Readln();
  QMSkipLine(f);
  QMReadBlock(f, 1, r.fileYears, [&](int y, double v) { SetQMAdultPrevalence(r.p, y, v); });
}

// The prevalence age distribution of the older "<AIDS>" sections: two label lines, then the male and the
// female block (17 age groups per year), the female one after a key line.
void ReadOldHIVDistribution(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  QMSkipLine(f);
  QMSkipLine(f);
  for (int s = 1; s <= 2; ++s) {
    if (s == 2) QMSkipLine(f);
    for (int y = 1; y <= r.fileYears; ++y)
      QMReadValues(f, 1, 17, [&](int a, double v) { SetQMDistOfHIV(r.p, 0, y, s, a, v); });
    f.Readln();
  }
}

struct AIDSBodyLayout {
  bool ExtraBlockAfterDeaths = false;  // "<AIDS 2>": three values per year that are not kept
  bool StoreHIVTFR = true;             // the older sections' HIV/TFR values are not kept
  bool MayHoldAIDSPopulation = true;   // "<AIDS 3>": the population in need of treatment may follow
};

// One line per year of 54 values: sex 0, 1, 2, each with age groups 0..17.
template <class Get>
void WriteSexGroupYearLines(plat::TextWriter& f, int n, Get get) {
  for (int y = 1; y <= n; ++y) {
    for (int s = 0; s <= 2; ++s)
      for (int a = 0; a <= 17; ++a) QMWriteReal(f, get(y, s, a), 12, 3);
    f.Writeln();
  }
}

template <class Set>
void ReadSexGroupYearLines(plat::TextReader& f, int n, Set set) {
  for (int y = 1; y <= n; ++y) {
    for (int s = 0; s <= 2; ++s) QMReadValues(f, 0, 17, [&](int a, double v) { set(y, s, a, v); });
    f.Readln();
  }
}

// "<AIDS 3>" steps 3 to 11.
void ReadAIDSBody(TQMFileRead& r, const AIDSBodyLayout& layout) {
  plat::TextReader& f = *r.file;
  const int p = r.p, n = r.fileYears, finalIndex = GetQMFinalIndex(p);
  QMSkipLine(f);
  for (int y = 1; y <= n; ++y) {
    QMSkipLine(f);  // the calendar year
    for (int s = 0; s <= 2; ++s) QMReadBlock(f, 0, 17, [&](int a, double v) { SetQMHIV(p, y, s, a, v); });
  }
  QMSkipLine(f);
  QMReadBlock(f, 1, n, [&](int y, double v) { SetQMAIDSBirths(p, y, 0, v); });
  ReadDeathsBySex(r, n, 1, SetQMAIDSDeaths);
  ReadDeathsBySex(r, n, 2, SetQMAIDSDeaths);
  SumSexes(p, n, GetQMAIDSDeaths, SetQMAIDSDeaths);
  if (layout.ExtraBlockAfterDeaths) {
    QMSkipLine(f);
    for (int y = 1; y <= finalIndex; ++y) QMReadBlock(f, 1, 3, Discard);
  }
  // Infant and child mortality with AIDS: the writer computes them, nothing keeps them.
  QMSkipLine(f);
  QMReadBlock(f, 1, n, Discard);
  QMSkipLine(f);
  QMReadBlock(f, 1, n, Discard);
  QMSkipLine(f);
  QMReadBlock(f, 1, finalIndex, [&](int y, double v) { SetQMHIVSexRatio(p, y, v); });
  QMSkipLine(f);
  if (layout.StoreHIVTFR)
    QMReadBlock(f, 4, 10, [&](int a, double v) { SetQMHIVTFR(p, a, v); });
  else
    QMReadBlock(f, 4, 10, Discard);
  QMSkipLine(f);
  ReadSexGroupYearLines(f, finalIndex,
                        [&](int y, int s, int a, double v) { SetQMNewInfections(p, y, a, s, v); });
  if (!layout.MayHoldAIDSPopulation) return;
  // A line that is not the key (the closing line, or whatever follows in a file without it) goes back to
  // the frame.
  std::string next = QMReadLine(f);
  if (next != kAIDSPopulationKey) {
    r.returnedLine = std::move(next);
    r.resultsIncomplete = true;
    return;
  }
  ReadSexGroupYearLines(f, finalIndex, [&](int y, int s, int a, double v) { SetQMAIDS(p, y, s, a, v); });
}

}  // namespace

void AddQMPopulationSections(TQMSectionTable& t) {
  t[6] = {ReadQMSurvivalRatesSection, nullptr};
  t[9] = {ReadQMUrbanSection, nullptr};
  t[11] = {ReadQMAIDSSection, nullptr};
  t[12] = {ReadQMAIDS2Section, nullptr};
  t[13] = {ReadQMAIDS3Section, WriteQMAIDS3Section};
  t[14] = {ReadQMTotalPopulationSection, nullptr};
  t[15] = {ReadQMTotalPopulation2Section, WriteQMTotalPopulation2Section};
  t[16] = {ReadQMBirthsSection, WriteQMBirthsSection};
  t[17] = {ReadQMDeathsSection, nullptr};
  t[18] = {ReadQMDeaths2Section, nullptr};
  t[19] = {ReadQMDeaths3Section, WriteQMDeaths3Section};
  t[61] = {ReadQMHIVDistributionSection, WriteQMHIVDistributionSection};
}

// ----------------------------------------------------------------------------------------------- <AIDS 3>

double QMInfantMortalityWithAIDS(int p, int y) {
  const double b = GetQMBirths(p, y, 0, 0);
  if (b == 0) return 0;
  const double d = GetQMPercentInfantDeathsFromAIDS(p) / 100 *
                   (GetQMChildrenHIVtoAIDS(p, 1, 1) / 100 * GetQMAIDSBirths(p, y, 0) / 5);
  return GetQMIMR(p, y, 0) + d / (b / 5 / 1000);
}

double QMChildMortalityWithAIDS(int p, int y) {
  const double b = GetQMBirths(p, y, 0, 0);
  if (b == 0) return 0;
  return (GetQMAIDS(p, y, 0, 1) + b * GetQMCMR(p, y, 0) / 5 / 1000) / (b / 5 / 1000);
}

void WriteQMAIDS3Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln(GetStr(445));
  f.WriteInt(GetQMFirstYearOfEpidemic(p), 5);
  f.Writeln();
  f.Writeln(GetStr(446));
  QMWriteYearSeries(f, n, 12, 8, 4, [&](int y) { return GetQMAdultPrevalence(p, y); });
  f.Writeln(GetStr(466));
  double progress = 66;
  for (int y = 1; y <= n; ++y) {
    progress += 10.0 / n;
    SetStatusBarProgress(static_cast<int>(plat::Round(progress)));
    QMWriteIntLine(f, CalendarYear(p, y));
    for (int s = 0; s <= 2; ++s) WriteGroupLines(f, 12, 3, [&](int a) { return GetQMHIV(p, y, s, a); });
  }
  f.Writeln(GetStr(468));
  QMWriteYearSeries(f, n, 7, 12, 3, [&](int y) { return GetQMAIDSBirths(p, y, 0); });
  for (int s = 1; s <= 2; ++s) {
    SetStatusBarProgress(s == 1 ? 88 : 90);
    f.Writeln(GetStr(s == 1 ? 469 : 470));
    for (int y = 1; y <= n; ++y)
      QMWriteRow(f, 0, 17, 12, 3, [&](int a) { return GetQMAIDSDeaths(p, y, a, s); });
  }
  SetStatusBarProgress(91);
  f.Writeln(GetStr(471));
  QMWriteYearSeries(f, n, 7, 6, 1, [&](int y) { return QMInfantMortalityWithAIDS(p, y); });
  SetStatusBarProgress(94);
  f.Writeln(GetStr(472));
  QMWriteYearSeries(f, n, 7, 6, 1, [&](int y) { return QMChildMortalityWithAIDS(p, y); });
  f.Writeln(GetStr(180));
  QMWriteRow(f, 1, n, kHIVPatternWidth, kHIVPatternDecimals, [&](int y) { return GetQMHIVSexRatio(p, y); });
  f.Writeln("HIV/TFR");
  QMWriteRow(f, 4, 10, kHIVPatternWidth, kHIVPatternDecimals, [&](int a) { return GetQMHIVTFR(p, a); });
  f.Writeln("New Infections");
  WriteSexGroupYearLines(f, n, [&](int y, int s, int a) { return GetQMNewInfections(p, y, a, s); });
  f.Writeln(kAIDSPopulationKey);
  WriteSexGroupYearLines(f, n, [&](int y, int s, int a) { return GetQMAIDS(p, y, s, a); });
}

void ReadQMAIDS3Section(TQMFileRead& r) {
  ReadAIDSHead(r);
  ReadAIDSBody(r, AIDSBodyLayout{});
}

void ReadQMAIDSSection(TQMFileRead& r) {
  ReadAIDSHead(r);
  ReadOldHIVDistribution(r);
  ReadAIDSBody(r, AIDSBodyLayout{false, false, false});
}

void ReadQMAIDS2Section(TQMFileRead& r) {
  ReadAIDSHead(r);
  ReadOldHIVDistribution(r);
  ReadAIDSBody(r, AIDSBodyLayout{true, false, false});
}

// ------------------------------------------------------------------------------------- <HIV Distribution>

void WriteQMHIVDistributionSection(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  for (int kind = 0; kind <= 1; ++kind) {
    f.Writeln(kind == 0 ? "HIV Distribution Prevalence" : "HIV Distribution Incidence");
    for (int s = 1; s <= 2; ++s) {
      f.Writeln(GetStr(s == 1 ? 460 : 461));
      for (int y = 1; y <= n; ++y) {
        auto get = [&](int a) { return GetQMDistOfHIV(p, kind, y, s, a); };
        QMWriteRow(f, 1, 12, kHIVPatternWidth, kHIVPatternDecimals, get);
        QMWriteRow(f, 13, 17, kHIVPatternWidth, kHIVPatternDecimals, get);
      }
    }
  }
}

void ReadQMHIVDistributionSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  for (int kind = 0; kind <= 1; ++kind) {
    QMSkipLine(f);
    for (int s = 1; s <= 2; ++s) {
      QMSkipLine(f);
      for (int y = 1; y <= r.fileYears; ++y)
        QMReadValues(f, 1, 17, [&](int a, double v) { SetQMDistOfHIV(r.p, kind, y, s, a, v); });
      f.Readln();
    }
  }
}

// ------------------------------------------------------------------------------------ <Total Population2>

void WriteQMTotalPopulation2Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  f.Writeln(GetStr(441));
  const int areas = GetQMUseUrban(p) ? 2 : 1;
  double progress = 35;
  for (int area = 0; area < areas; ++area) {
    std::string label;
    GetQMAreaLabel(area, label);
    QMWriteTextLine(f, label);
    for (int y = 1; y <= n; ++y) {
      progress += 10.0 / n;
      SetStatusBarProgress(static_cast<int>(plat::Round(progress)));
      QMWriteIntLine(f, CalendarYear(p, y));
      for (int s = 0; s <= 2; ++s)
        WriteGroupLines(f, 14, 1, [&](int a) { return GetQMPop(p, y, area, s, a); });
    }
  }
}

void ReadQMTotalPopulation2Section(TQMFileRead& r) {
  QMSkipLine(*r.file);
  const bool urban = GetQMUseUrban(r.p);
  for (int area = 0; area <= (urban ? 1 : 0); ++area) {
    QMSkipLine(*r.file);
    ReadPopulationYears(r, area, r.fileYears);
  }
  if (urban) DeriveRural(r.p, r.fileYears);
}

// ----------------------------------------------------------------------------------------------- <Births>

void WriteQMBirthsSection(TQMFileWrite& w) {
  w.file->Writeln(GetStr(462));
  QMWriteYearSeries(*w.file, GetQMFinalIndex(w.p), 7, 14, 1,
                    [&](int y) { return GetQMBirths(w.p, y, 0, 0); });
}

void ReadQMBirthsSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  QMReadBlock(*r.file, 1, r.fileYears, [&](int y, double v) {
    SetQMBirths(r.p, y, 0, 0, v);
    for (int s = 1; s <= 2; ++s) SetQMBirths(r.p, y, 0, s, GetQMBirthSexShare(r.p, y, s) * v);
  });
}

// ---------------------------------------------------------------------------------------------- <Deaths3>

void WriteQMDeaths3Section(TQMFileWrite& w) {
  plat::TextWriter& f = *w.file;
  const int p = w.p, n = GetQMFinalIndex(p);
  for (int s = 1; s <= 2; ++s) {
    if (s == 2) SetStatusBarProgress(49);
    f.Writeln(GetStr(s == 1 ? 463 : 464));
    for (int y = 1; y <= n; ++y) QMWriteRow(f, 0, 17, 11, 1, [&](int a) { return GetQMDeaths(p, y, a, s); });
  }
  f.Writeln(GetStr(465));
  QMWriteYearSeries(f, n, 7, 11, 1, [&](int y) { return GetQMAdultDeaths(p, y); });
  const char* keys[4] = {"Single Age Deaths Male", "Single Age Deaths FeMale", "Single Age AIDS Deaths Male",
                         "Single Age AIDS Deaths FeMale"};
  for (int k = 0; k < 4; ++k) {
    const int s = k % 2 + 1;
    const bool aids = k >= 2;
    f.Writeln(keys[k]);
    for (int y = 1; y <= n; ++y)
      WriteSingleAgeLines(f, [&](int age) {
        return aids ? GetQMAidsDeathsByAge(p, y, age, s) : GetQMDeathsByAge(p, y, age, s);
      });
  }
}

void ReadQMDeaths3Section(TQMFileRead& r) {
  ReadDeathsSteps(r, 7);
}

// ----------------------------------------------------------------------------------- superseded sections

void ReadQMDeathsSection(TQMFileRead& r) {
  ReadDeathsSteps(r, 3);
}

void ReadQMDeaths2Section(TQMFileRead& r) {
  ReadDeathsSteps(r, 5);
}

void ReadQMTotalPopulationSection(TQMFileRead& r) {
  QMSkipLine(*r.file);
  ReadPopulationYears(r, 0, GetQMFinalIndex(r.p));
  // The urban area comes from "<Urban>"; whichever of the two is read second gives the right rural area.
  if (GetQMUseUrban(r.p)) DeriveRural(r.p, r.fileYears);
}

void ReadQMUrbanSection(TQMFileRead& r) {
  if (!GetQMUseUrban(r.p)) return;
  plat::TextReader& f = *r.file;
  const int p = r.p, n = GetQMFinalIndex(p);
  QMSkipLine(f);
  const std::string method = QMReadLine(f);
  SetQMUrbanMethod(p, method);
  if (method == "URGD") {
    QMSkipLine(f);
    SetQMUrbanGrowthRate(p, QMReadReal(f));
    SetQMRuralGrowthRate(p, QMReadReal(f));
    f.Readln();
  } else if (method == "Percent") {
    QMSkipLine(f);
    QMReadBlock(f, 1, n, [&](int y, double v) { SetQMUrbanPercent(p, y, v); });
  }
  QMSkipLine(f);
  for (int y = 1; y <= n; ++y) {
    QMSkipLine(f);
    for (int s = 0; s <= 2; ++s) QMReadBlock(f, 0, 17, [&](int a, double v) { SetQMPop(p, y, 1, s, a, v); });
  }
  DeriveRural(p, r.fileYears);
}

void ReadQMSurvivalRatesSection(TQMFileRead& r) {
  plat::TextReader& f = *r.file;
  for (int s = 1; s <= 2; ++s) {
    QMSkipLine(f);
    for (int y = 1; y <= r.fileYears; ++y)
      QMReadValues(f, 1, 25, [&](int age, double v) { SetQMSurvRate(r.p, y, s, age, v); });
    f.Readln();
  }
}
