/*
 * Reads the shipped CSV tables into a projection's child-survival data and decides where its
 * baseline mortality comes from. The three default readers fill the effect tables and coverage
 * targets, and run both when an object is built and when a country is loaded. LoadCSCountryData
 * stores a country's row, resets the inputs, runs those readers again and then derives further
 * coverages. LoadCSCountryTableData wraps it: it fixes the base years first, and afterwards
 * replaces the baseline rates with the demography's where those are usable. The tables are read by
 * line and field position, so the code and the layout of the files must change together.
 */
#include "modules/childsurvival/engine/cs_defaults.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/childsurvival/engine/cs_causes.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/engine/cs_labels.h"
#include "modules/childsurvival/engine/cs_links.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// The lines of a shipped table; past its end every line reads as empty.
class TableLines {
public:
  explicit TableLines(const char* name) : f_(plat::ResolvePath(name, GetAppPath())) {}
  std::string Next() { return f_.Eof() ? std::string() : f_.ReadLine(); }
  void Skip() { Next(); }
  bool Eof() const { return f_.Eof(); }

private:
  plat::TextReader f_;
};

// Field n as a number; `read` tells whether the field held one.
double Field(const std::string& line, int n, bool& read) {
  int code = 0;
  const long double v = GetDelimitedNumber(line, ",", n, code);
  read = code == 0;
  return static_cast<double>(v);
}

double Field(const std::string& line, int n) {
  bool read = false;
  return Field(line, n, read);
}

bool HasNumber(const std::string& line, int n) {
  bool read = false;
  Field(line, n, read);
  return read;
}

// Codes, ids and positions: the number truncated toward zero, which must fit 32 bits.
int32_t Id(const std::string& line, int n) {
  const double t = std::trunc(Field(line, n));
  // The test is written as a negated range so that a NaN, for which both comparisons are false, is
  // rejected as well.
  if (!(t >= INT32_MIN && t <= INT32_MAX)) throw plat::ERangeError("Number out of range in a shipped table");
  return static_cast<int32_t>(t);
}

// Rounds to single precision and widens again, so 0.1 comes back as about 0.10000000149.
double Single(double v) {
  return static_cast<double>(static_cast<float>(v));
}

// Callers take a slot of 0 to mean that the list has no such intervention, and pass over the
// entry.
int SlotOf(int p, int64_t mstID) {
  TIVRecord rec;
  GetIVRecByMstID(p, mstID, rec);
  return rec.SlotID;
}

// Fields 6..15 of a line: age groups a = 1..5, field 2a + 4 for r = 1 and 2a + 5 for r = 2.
template <typename Store>
void AgeFields(const std::string& line, Store store) {
  for (int a = 1; a <= 5; ++a)
    for (int r = 1; r <= 2; ++r) {
      bool read = false;
      const double v = Field(line, 2 * a + 3 + r, read);
      // The store is called for unreadable fields too, with `read` false; whether the old value
      // survives is left to each store.
      store(r, a, v, read);
    }
}

// A run of blocks, each a line with a cause position in field 1 followed by `lines` lines; the run ends at
// the first header line without a number in field 1, which is used up.
template <typename Block>
void CauseBlocks(TableLines& L, int lines, Block block) {
  for (;;) {
    const std::string header = L.Next();
    if (!HasNumber(header, 1)) return;
    const int cause = GetCSCauseAtPosition(Id(header, 1));
    for (int k = 1; k <= lines; ++k) block(cause, k, L.Next());
  }
}

}  // namespace

// Sections follow one another with no markers, and each loop or Skip must use up exactly its own
// lines, or everything after it is read from the wrong place. Intervention ids are looked up in
// the list of projection 1, whichever projection is being filled.
void TCSData::CS_ReadDefaultDataCSV() {
  TableLines L("CS/DefaultData.csv");
  L.Skip();
  L.Skip();

  // 1. Efficacy of each intervention against each cause (single precision).
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= CS_NumInterventions; ++i)
      for (int c = 1; c <= CS_NumCauses; ++c)
        for (int a = 0; a <= 5; ++a) {
          // These are the values that stay where the table has no number: 0 for kind 1 and 1 for
          // kind 2. Setting them here also clears what an earlier load left behind.
          Efficacy(s, 1, i, c, a) = 0;
          Efficacy(s, 2, i, c, a) = 1;
        }
  std::string line = L.Next();
  for (;;) {
    // At the top of this loop `line` is a cause header. The inner loop stops at the first line
    // without a number in field 2, and that line is kept: with a number in field 1 it is the next
    // cause's header, otherwise it ends the section.
    const int cause = GetCSCauseAtPosition(Id(line, 1));
    for (;;) {
      line = L.Next();
      if (!HasNumber(line, 2)) break;
      const int slot = SlotOf(1, Id(line, 2));
      if (slot == 0) continue;
      for (int a = 0; a <= 5; ++a)
        for (int kind = 1; kind <= 2; ++kind) {
          bool read = false;
          // Kinds 1 and 2 sit side by side for each age group: fields 4 and 5 for group 0, up to
          // 14 and 15 for group 5.
          const double v = Field(line, 2 * a + 3 + kind, read);
          if (read) Efficacy(1, kind, slot, cause, a) = Efficacy(2, kind, slot, cause, a) = Single(v);
        }
    }
    if (!HasNumber(line, 1)) break;
  }

  // 2. Impacts on growth restriction, items 1..4.
  for (int item = 1; item <= 4; ++item) {
    line = L.Next();
    ImpactsIUGR_LBW(1, 1, item) = Single(Field(line, 6));
    ImpactsIUGR_LBW(1, 2, item) = Single(Field(line, 7));
  }
  for (int r = 1; r <= 2; ++r)
    for (int item = 1; item <= 5; ++item) ImpactsIUGR_LBW(2, r, item) = ImpactsIUGR_LBW(1, r, item);

  // 3. Impacts on stunting; 0 marks a line passed over.
  L.Skip();
  L.Skip();
  // The numbers are target items in the order of the file's lines. The fourth line goes to item 4
  // and the fifth to item 3, so the list can't be replaced by a plain count.
  for (int item : {1, 2, 0, 4, 3, 0, 5, 6, 7, 8, 0, 9, 0, 10, 11}) {
    line = L.Next();
    if (item == 0) continue;
    AgeFields(line, [&](int r, int a, double v, bool read) {
      if (read) ImpactsOnStunting(1, item, r, a) = Single(v);
      // Set 2 copies set 1 even when the field held no number, so the two sets agree after this
      // section.
      ImpactsOnStunting(2, item, r, a) = ImpactsOnStunting(1, item, r, a);
    });
  }

  // 4. Impacts on wasting.
  L.Skip();
  AgeFields(L.Next(), [&](int r, int a, double v, bool read) {
    if (read) ImpactsOnWasting(1, r, a) = Single(v);
    ImpactsOnWasting(2, r, a) = Single(v);
  });

  // 5. Reductions of diarrhoea incidence, items 1..5.
  L.Skip();
  for (int item = 1; item <= 5; ++item)
    AgeFields(L.Next(), [&](int r, int a, double v, bool read) {
      if (read) DiarrIncReduction(1, item, r, a) = DiarrIncReduction(2, item, r, a) = Single(v);
    });

  // 6. Impacts of breastfeeding promotion.
  L.Skip();
  AgeFields(L.Next(), [&](int r, int a, double v, bool read) {
    if (read) ImpactBFImprovement(1, r, a) = Single(v);
    ImpactBFImprovement(2, r, a) = ImpactBFImprovement(1, r, a);
  });

  // 7. Relative risks by cause (full precision, both sets, whatever the field holds).
  L.Skip();
  auto riskBlock = [&](TCSArray<5>& table) {
    CauseBlocks(L, 4, [&](int cause, int level, const std::string& l) {
      AgeFields(l, [&](int r, int a, double v, bool) {
        table(1, cause, r, level, a) = table(2, cause, r, level, a) = v;
      });
    });
  };
  // No Skip is needed between these runs, since CauseBlocks uses up the line that ends each one.
  riskBlock(RelRisksStunting);
  riskBlock(RelRisksWasting);
  CauseBlocks(L, 2, [&](int cause, int j, const std::string& l) {
    for (int r = 1; r <= 2; ++r)
      RelRisksIUGR_LBW(1, cause, r, j) = RelRisksIUGR_LBW(2, cause, r, j) = Field(l, 5 + r);
  });
  riskBlock(ImpactBFOnMort);

  // 8. Relative risks of diarrhoea by breastfeeding level.
  for (int level = 1; level <= 4; ++level)
    AgeFields(L.Next(), [&](int r, int a, double v, bool) {
      // The set 2 values stored here don't last: the constructor and LoadCSCountryData both finish
      // with ApplyCSFileReadValues, which sets them to 1. Set 1 keeps the table's numbers.
      RelRisksDiarrhea(1, r, level, a) = RelRisksDiarrhea(2, r, level, a) = v;
    });
}

// The second line of the table gives a maternal cause position for each column, and each later
// line holds one intervention. Both sets receive the same value, and an empty field leaves the 0
// or 1 set at the start.
void TCSData::CS_ReadMaternalEffectivenessCSV() {
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= CS_NumInterventions; ++i)
      for (int m = 1; m <= CS_NumMatCauses; ++m) {
        MatEfficacy(s, 1, i, m) = 0;
        MatEfficacy(s, 2, i, m) = 1;
      }
  TableLines L("CS/MaternalEffectiveness.csv");
  L.Skip();
  const std::string ids = L.Next();
  while (!L.Eof()) {
    const std::string line = L.Next();
    const int32_t id = Id(line, 1);
    const int slot = id == 0 ? 0 : SlotOf(1, id);
    if (slot == 0) continue;
    for (int f = 3; f <= 27; ++f) {
      const int32_t column = Id(ids, f);
      if (column <= 0) continue;
      const int m = GetCSMatCauseAtPosition(column);
      bool read = false;
      const double v = Field(line, f, read);
      if (m == 0 || !read) continue;
      // Odd fields hold kind 1 and even fields kind 2, so field 3 is kind 1 and field 4 is kind 2,
      // each for the cause named above it.
      const int kind = f % 2 == 1 ? 1 : 2;
      MatEfficacy(1, kind, slot, m) = MatEfficacy(2, kind, slot, m) = v;
    }
  }
}

void TCSData::CS_ReadTargetCoveragesCSV() {
  // An intervention that the table doesn't list keeps a ceiling of 80 and no yearly rise.
  MaxTargetCoverage.Fill(80);
  CoverageScaleUpPercent.Fill(0);
  TableLines L("CS/TargetYrCoverage.csv");
  L.Skip();
  while (!L.Eof()) {
    const std::string line = L.Next();
    const int32_t id = Id(line, 1);
    const int i = id == 0 ? 0 : SlotOf(1, id);
    if (i == 0) continue;
    CoverageScaleUpPercent[i] = Field(line, 3);
    MaxTargetCoverage[i] = Field(line, 4);
    // From a base of 50 with 2 points a year over 10 years, the target is 70, or 60 if that is the
    // ceiling. In the constructor all coverage is still 0, so there the target is the capped rise
    // alone; in a country load it starts from the row's coverage.
    CalcdTargetCoverage[i] = CSScaleUpTarget(Coverage(i, 0, ImpactBYIndex), CovTYIndex - ImpactBYIndex,
                                             CoverageScaleUpPercent[i], MaxTargetCoverage[i]);
  }
  RecalcTargetCov = true;
}

// ---------------------------------------------------------------------------------------------------------
// Country table

namespace {

constexpr int kColumns = 200;

// Copies one country row into the object, overwriting the earlier country's inputs. Field numbers
// are fixed, but which cause or intervention a column stands for comes from `ids`, where 0 or less
// marks a column to pass over. A single figure per country is repeated over the years.
void StoreCountryRow(TCSData& d, int p, const std::string& row,
                     const std::array<int32_t, kColumns + 1>& ids) {
  auto v = [&](int f) { return Field(row, f); };
  for (int k = 1; k <= 4; ++k) d.BaselineMort[k] = v(2 + k);
  for (int a = 1; a <= 5; ++a) {
    for (int y = 1; y <= CS_MaxYearIdx; ++y) d.Stunting(a, y) = v(6 + a);
    d.Wasting[a] = v(11 + a);
    d.DiarIncidence[a] = v(16 + a);
  }
  for (int f = 22; f <= 37; ++f) {
    if (ids[static_cast<size_t>(f)] <= 0) continue;
    const int c = GetCSCauseAtPosition(ids[static_cast<size_t>(f)]);
    // Fields 22 to 28 are the seven neonatal causes and go to age group 1. The rest are
    // post-neonatal and are repeated in groups 2 to 5, as CSNormaliseCauseShares expects.
    if (f <= 28)
      d.PercDeathsByCause(1, c, 1) = v(f);
    else
      for (int a = 2; a <= 5; ++a) d.PercDeathsByCause(1, c, a) = v(f);
  }
  for (int status = 1; status <= 4; ++status) {
    double value = v(37 + status);
    // The first two statuses act as yes or no for the whole country: a value above 0 counts as 100
    // percent.
    if (status <= 2 && value > 0) value = 100;
    for (int a = 0; a <= 5; ++a) d.HealthStatus(status, a) = value;
  }
  for (int pattern = 1; pattern <= 4; ++pattern)
    for (int a = 1; a <= 5; ++a) {
      // Each pattern takes five fields, one per age group: pattern 2 in group 3 is field 42 + 5 +
      // 2 = 49, and the last is field 61.
      const double value = v(42 + 5 * (pattern - 1) + (a - 1));
      for (int y = 1; y <= d.FinalIndex; ++y) d.BreastfeedPrev(pattern, a, y) = value;
    }
  for (int y = 1; y <= d.FinalIndex; ++y) {
    d.PerCapitaInc[y] = v(62);
    d.AbortIncRatio[y] = v(64);
  }
  d.IPTRecdCountry = d.IPTpCBChecked = v(63) == 1;
  d.PercPregEndAbort = v(65);
  d.MatMortRatio = v(66);
  for (int f = 67; f <= 76; ++f) {
    if (ids[static_cast<size_t>(f)] <= 0) continue;
    const int m = GetCSMatCauseAtPosition(ids[static_cast<size_t>(f)]);
    // A position that names no maternal cause is an error of the table.
    d.PercMatDeathsByCause[plat::CheckRange(m, 1, CS_NumMatCauses)] = v(f) / 100;
  }

  // Coverage of the interventions the table names.
  for (int i = 1; i <= CS_NumInterventions; ++i)
    for (int a = 0; a <= 5; ++a) {
      // Coverage is cleared first so that interventions without a column end at 0 and not valid,
      // instead of keeping the last country's figures.
      for (int y = 1; y <= d.FinalIndex; ++y) d.Coverage(i, a, y) = 0;
      d.CoverageValid(i, a) = 0;
    }
  for (int f = 77; f <= 162; ++f) {
    const int32_t id = ids[static_cast<size_t>(f)];
    if (id <= 0) continue;
    TIVRecord rec;
    GetIVRecByMstID(p, id, rec);
    const int i = rec.SlotID;
    if (i == 0) continue;
    bool read = false;
    double value = Field(row, f, read);
    // A missing number is replaced by a placeholder of 0 or 99.9. CoverageValid is then 0, which
    // is how a placeholder can be told from a real 99.9.
    if (!read) value = rec.AttrSet.Contains(IV_AttrZeroPlaceholder) ? 0 : 99.9;
    for (int a = 0; a <= 5; ++a) {
      for (int y = 1; y <= d.FinalIndex; ++y) d.Coverage(i, a, y) = value;
      d.CoverageValid(i, a) = read ? 1 : 0;
    }
  }
}

}  // namespace

bool CSHasCountryData(int, int32_t code) {
  TableLines L("CS/DataByCountry.csv");
  for (int k = 0; k < 3; ++k) L.Skip();
  while (!L.Eof())
    if (Id(L.Next(), 1) == code) return true;
  return false;
}

// Loads a country's inputs. When the code has no row, the country inputs stay as they are, but the
// defaults are still reset and reread and the derived coverages refilled.
void LoadCSCountryData(int p, int32_t code) {
  TCSData& d = CSData(p);
  // Clears faults raised by earlier arithmetic, so that the check below reports only what this
  // load caused.
  plat::ClearFpFaults();
  bool found = false;
  {
    TableLines L("CS/DataByCountry.csv");
    L.Skip();
    L.Skip();
    const std::string idLine = L.Next();
    std::array<int32_t, kColumns + 1> ids{};
    for (int f = 1; f <= kColumns; ++f) ids[static_cast<size_t>(f)] = Id(idLine, f);
    while (!L.Eof()) {
      const std::string row = L.Next();
      // Reading goes on to the end of the table, so if a code appears twice the later row wins.
      if (Id(row, 1) != code) continue;
      found = true;
      StoreCountryRow(d, p, row, ids);
    }
    if (found) {
      double neonatal = 0;
      for (int c = 1; c <= 7; ++c) neonatal += d.PercDeathsByCause(1, c, 1);
      // The neonatal rate is the neonatal causes' part of under-five mortality: shares adding up
      // to 0.4 with a rate of 50 give 20.
      d.BaselineMort[1] = neonatal * d.BaselineMort[3];
      CSRecalcCauseShares(p);
      plat::CheckFpFaults("The cause shares of country " + std::to_string(code) +
                          " in the child-survival country table add up to 0");
    }
  }
  // The reset covers inputs that the tables don't hold, such as the delivery modes, and the
  // readers then refill the effect tables. The row must already be stored, because the target
  // reader starts from its coverage.
  ResetCSInputsToDefaults(p);
  d.CS_ReadDefaultDataCSV();
  d.CS_ReadMaternalEffectivenessCSV();
  d.CS_ReadTargetCoveragesCSV();
  for (int s = 2; s >= 1; --s) {
    // Written after the default reader, which fills these same entries from its own table.
    d.ImpactsIUGR_LBW(s, 2, 2) = d.PerCapitaInc[d.CovBYIndex] / 100;
    d.ImpactsIUGR_LBW(s, 2, 1) = 0;
  }
  // In age groups 1 to 3, slot 39 takes the prevalence of breastfeeding pattern 1 as its coverage.
  for (int a = 1; a <= 3; ++a)
    for (int y = 1; y <= d.FinalIndex; ++y) d.Coverage(39, a, y) = d.BreastfeedPrev(1, a, y);
  plat::ArrayN<double, 1> cov = CSArray<double>(1, CS_NumInterventions);
  for (int a = 0; a <= 5; ++a)
    for (int y = 1; y <= d.FinalIndex; ++y) {
      for (int i = 1; i <= CS_NumInterventions; ++i) cov[i] = d.Coverage(i, a, y);
      // CSCalcCovFromInputs works in place on one age group and year, hence the copy out and back.
      // With option 3 on, a coverage of 80 in slot 3 gives 50, 25 and 5 in slots 4 to 6.
      CSCalcCovFromInputs(p, cov, d.CalcCovFromInputs);
      for (int i = 1; i <= CS_NumInterventions; ++i) d.Coverage(i, a, y) = cov[i];
    }
  ApplyCSFileReadValues(d);
  if (found) NoteCSBaselineMortOrigin(p, CS_TBaselineOrigin::CountryTable);
}

void SetCSCountryTableBaseYears(int p) {
  TCSData& d = CSData(p);
  // The first other open projection supplies both indices, so projections loaded together share
  // them; the table's year is used only when there is no other.
  for (int q = 1; q <= GB_MaxProjections; ++q)
    if (q != p && CSDataExists(q)) {
      d.CovBYIndex = CSData(q).CovBYIndex;
      d.ImpactBYIndex = CSData(q).ImpactBYIndex;
      return;
    }
  // A projection that starts after the table's year gets index 1, and one that ends before it gets
  // its final index. The inner max keeps the upper limit at 1 or more, as std::clamp needs limits
  // in order.
  d.CovBYIndex = std::clamp(CS_CountryTableYear - d.FirstYear + 1, 1, std::max(d.FinalIndex, 1));
  d.ImpactBYIndex = std::max(d.ImpactBYIndex, d.CovBYIndex);
}

void LoadCSCountryTableData(int p, int32_t code) {
  // The base years come first because the load reads income at CovBYIndex and counts scale-up
  // years from ImpactBYIndex.
  SetCSCountryTableBaseYears(p);
  LoadCSCountryData(p, code);
  TCSData& d = CSData(p);
  const int b = d.CovBYIndex;
  CSInterpolateQMLifeTables(p);
  const double imr = CS_GetQMIMRBySex(p, b, 0), u5 = CS_GetQMCMR(p, b, 0);
  // Unless the infant rate is above 0 and no higher than the under-five rate, the country table's
  // baseline and its note stay. A NaN also ends here.
  if (!(imr > 0 && imr <= u5)) return;
  // The share is taken before the rates are overwritten. If the table has 20 neonatal of 50
  // under-five deaths, the share is 0.4, and a demographic rate of 60 gives a neonatal rate of 24.
  const double neonatalShare = d.BaselineMort[3] > 0 ? d.BaselineMort[1] / d.BaselineMort[3] : 0;
  // To the four decimals the data file keeps: a saved projection reopens to the baseline it calculated with
  // (to the full precision of the interpolation, its costs came back a person off after reopening).
  const auto kept = [](double rate) { return std::nearbyint(rate * 1e4) / 1e4; };
  d.BaselineMort[1] = kept(neonatalShare * u5);
  d.BaselineMort[2] = kept(imr);
  d.BaselineMort[3] = kept(u5);
  SetTarnquilNoteChildMortalityYear(p, d.FirstYear + b - 1);
  NoteCSBaselineMortOrigin(p, CS_TBaselineOrigin::Demography);
}

void NoteCSBaselineMortOrigin(int p, CS_TBaselineOrigin origin) {
  TCSData& d = CSData(p);
  TCSStringList& note = d.EdCSSource[CS_BaselineMortNote];
  // The texts that open the notes written here: the country table's, the demography's, typed.
  static constexpr int kOrigins[] = {5505, 5504, 5506};
  // The note may be replaced if it is blank or is a single line that begins with one of the three
  // texts. Anything else is kept as it stands.
  const bool mine =
      std::all_of(note.begin(), note.end(), [](const std::string& line) { return line.empty(); }) ||
      (note.size() == 1 && std::any_of(std::begin(kOrigins), std::end(kOrigins), [&note](int text) {
         return note.front().rfind(GetStr(text), 0) == 0;
       }));
  const int year = d.FirstYear + d.CovBYIndex - 1;
  if (mine) {
    // The enumerator's value is the index here, so kOrigins must stay in the order of
    // CS_TBaselineOrigin.
    const int text = kOrigins[static_cast<int>(origin)];
    note = {origin == CS_TBaselineOrigin::CountryTable ? GetStr(text)
                                                       : GetStr(text) + " " + std::to_string(year) + "."};
  }
  // This runs even when the note itself was kept.
  if (origin == CS_TBaselineOrigin::Typed) SetTarnquilNoteChildMortalityYear(p, year, true);
}

// Reads a country's mortality straight from the table, without an open projection. A missing table
// gives false instead of an error, and `mortality` is left untouched when no row matches.
bool GetCSCountryMortality(int32_t code, CS_TCountryMortality& mortality) {
  if (!plat::FileExists(plat::ResolvePath("CS/DataByCountry.csv", GetAppPath()))) return false;
  TableLines L("CS/DataByCountry.csv");
  L.Skip();
  L.Skip();
  const std::string idLine = L.Next();
  bool found = false;
  while (!L.Eof()) {
    const std::string row = L.Next();
    if (Id(row, 1) != code) continue;
    found = true;
    mortality.InfantMortality = Field(row, 4);
    mortality.UnderFiveMortality = Field(row, 5);
    mortality.MaternalMortalityRatio = Field(row, 66);
    // The maternal causes' columns name their cause by its display position.
    mortality.AbortionMaternalDeaths = 0;
    for (int f = 67; f <= 76; ++f) {
      // The column for abortion is found through the id line, so it may be any of fields 67 to 76.
      // The figure is passed on as the table holds it, whereas StoreCountryRow divides the same
      // columns by 100.
      const int32_t position = Id(idLine, f);
      if (position > 0 && GetCSMatCauseAtPosition(position) == CS_MatCauseAbortion)
        mortality.AbortionMaternalDeaths = Field(row, f);
    }
  }
  return found;
}
