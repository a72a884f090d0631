#include "modules/aidsimpact/file/zr_file.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "framework/dialogs.h"
#include "framework/due_reader.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/demography/engine/qm_labels.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/text_file.h"

namespace {

constexpr const char* kVersionText = "Version = ";
constexpr double kVersion = 4.1;
// The label of the last item: the orphans' risk table, four lines of two values, and the care-cost notes.
constexpr const char* kRiskAndCareNotesLabel = "Orphans risk population and care-cost source notes";

// ---- Items ------------------------------------------------------------------------------------------------

// The 26 yearly series: label text and field; items 25 and 26 hold one series per sex 0..2.
struct YearItem {
  int label;
  Zr_TYearArray TZrData::*field;
};
constexpr YearItem kYearItems[24] = {{24, &TZrData::HealthExpPerAIDSpatient},
                                     {26, &TZrData::PercentAIDShospitalized},
                                     {28, &TZrData::MOHbudget},
                                     {30, &TZrData::HospitalBeds},
                                     {32, &TZrData::BedCapacityFactor},
                                     {34, &TZrData::BedDaysPerPatient},
                                     {36, &TZrData::PropVaccinatedForMeasles},
                                     {38, &TZrData::MeaslesVaccineEfficacy},
                                     {40, &TZrData::MeaslesCaseFatalityRate},
                                     {42, &TZrData::MalariaEpisodesPerYear},
                                     {44, &TZrData::MalariaCaseFatalityRate},
                                     {46, &TZrData::TBincidenceNoHIV},
                                     {48, &TZrData::PercentLatentTB},
                                     {50, &TZrData::TBHIVincidence},
                                     {53, &TZrData::AIDScareExpenditure},
                                     {54, &TZrData::PercentMOHbudgetForAIDS},
                                     {55, &TZrData::HospitalBedDaysNeeded},
                                     {56, &TZrData::PercentHospitalBedsNeeded},
                                     {57, &TZrData::ChildMeaslesCases},
                                     {58, &TZrData::ChildMeaslesDeaths},
                                     {59, &TZrData::ChildMalariaCases},
                                     {60, &TZrData::ChildMalariaDeaths},
                                     {61, &TZrData::ChildAIDSdeaths},
                                     {62, &TZrData::TBcases}};
struct SexYearItem {
  int label;
  Zr_TSexYearArray TZrData::*field;
};
constexpr SexYearItem kSexYearItems[2] = {{52, &TZrData::YoungAdultDeaths}, {63, &TZrData::AIDSorphans}};
constexpr int kNumYearItems = 26;

// Orphan totals by year: TotalOrphans / TotalNewOrphans [parent, cause], or with parent 0 the combined
// total AllAIDSOrph / AllAIDSNewOrph [kind = cause].
struct TotalItem {
  const char* label;
  const char* newLabel;
  int parent, cause;
};
constexpr TotalItem kTotalItems[12] = {{"MATERNAL AIDS", "New MATERNAL AIDS", 1, 2},
                                       {"MATERNAL NON AIDS", "New MATERNAL Non AIDS", 1, 3},
                                       {"PATERNAL AIDS ORPHANS", "New PATERNAL AIDS ORPHANS", 2, 2},
                                       {"PATERNAL NON-AIDS ORPHANS", "New PATERNAL NON-AIDS ORPHANS", 2, 3},
                                       {"TOTAL DUAL ORPHANS", "New TOTAL DUAL ORPHANS", 3, 1},
                                       {"DUAL AIDS ORPHANS", "New DUAL AIDS ORPHANS", 3, 2},
                                       {"DUAL NON-AIDS ORPHANS", "New DUAL NON-AIDS ORPHANS", 3, 3},
                                       {"ALL AIDS ORPHANS", "New ALL AIDS ORPHANS", 0, 6},
                                       {"ALL NON-AIDS ORPHANS", "New ALL NON-AIDS ORPHANS", 0, 5},
                                       {"TOTAL MATERNAL ORPHANS", "New TOTAL MATERNAL ORPHANS", 1, 1},
                                       {"TOTAL PATERNAL ORPHANS", "New TOTAL PATERNAL ORPHANS", 2, 1},
                                       {"TOTAL ORPHANS", "New TOTAL ORPHANS", 0, 4}};

// Orphans by age 0..17 and year: AgeLastBDay / NewOrphanAgeLastBDay [group] for groups 1..4, Orphans /
// NewOrphans [type] for the dual types 5, 6 and 9.
struct ByAgeItem {
  const char* label;
  const char* newLabel;
  int group;  // 0: a dual type
  int type;
};
constexpr ByAgeItem kByAgeItems[7] = {
    {"Maternal AIDS Orphans By Age(0 to 17)", "New Maternal AIDS Orphans By Age", 1, 0},
    {"Maternal NON-AIDS Orphans By Age(0 to 17)", "New Maternal NON-AIDS Orphans By Age", 2, 0},
    {"Paternal AIDS orphans By Age(0 to 17)", "New Paternal AIDS orphans By Age", 3, 0},
    {"Paternal Non-AIDS orphans By Age(0 to 17)", "New Paternal Non-AIDS orphans By Age", 4, 0},
    {"Dual AIDS orphans By Age(0 to 17)", "New Dual AIDS orphans By Age", 0, 5},
    {"Dual non-AIDS orphans By Age(0 to 17)", "New Dual non-AIDS orphans By Age", 0, 6},
    {"Dual Total Orphans By Age(0 to 17)", "New Dual Total Orphans By Age", 0, 9}};

struct CostItem {
  const char* label;
  Zr_TYearArray TZrData::*field;
};
constexpr CostItem kCostItems[15] = {
    {"First Line ART Drugs", &TZrData::FirstLineARTDrugs},
    {"Second Line ART Drugs", &TZrData::SecondLineARTDrugs},
    {"Additional ART Drugs for TB patients (male)", &TZrData::AdditARTDrugCostsTBmale},
    {"Additional ART Drugs for TB patients (female)", &TZrData::AdditARTDrugCostsTBfemale},
    {"Lab costs for ART treatments", &TZrData::LabCostsARTTr},
    {"Drug and lab costs for treatment of opportunistic infections", &TZrData::DrugLabCostsTrInf},
    {"Cotrimoxazole prophylaxis", &TZrData::CotrimProphylaxis},
    {"TB prophylaxis", &TZrData::TBProphylaxis},
    {"Nutrition supplements in first six months", &TZrData::NutritionSuppSixMo},
    {"Cost per in-patient day", &TZrData::CostPerInpatientDay},
    {"Cost per out-patient day", &TZrData::CostPerOutpatientDay},
    {"ART: in-patient days", &TZrData::ARTinpatientDays},
    {"ART: out-patient days", &TZrData::ARToutpatientDays},
    {"OI treatment: in-patient days", &TZrData::OItreatmentInpatientDays},
    {"OI treatment: outn-patient days", &TZrData::OItreatmentOutpatientDays}};

float& TotalCell(TZrData& d, const TotalItem& item, bool fresh, int y) {
  if (item.parent == 0) return fresh ? d.AllAIDSNewOrph(y, item.cause) : d.AllAIDSOrph(y, item.cause);
  return fresh ? d.TotalNewOrphans(item.parent, item.cause, y) : d.TotalOrphans(item.parent, item.cause, y);
}

float& ByAgeCell(TZrData& d, const ByAgeItem& item, bool fresh, int y, int age) {
  if (item.group != 0)
    return fresh ? d.NewOrphanAgeLastBDay(y, item.group, age) : d.AgeLastBDay(y, item.group, age);
  return fresh ? d.NewOrphans(item.type, age, y) : d.Orphans(item.type, age, y);
}

int Progress(int item) {
  return static_cast<int>(10 + plat::Round(90.0L * item / kNumYearItems));
}

// ---- Writing ---------------------------------------------------------------------------------------------

void WriteValue(plat::TextWriter& f, float v) {
  f.WriteFixed(v, 20, 4, ' ');
}

// Values of years 1..n, `perLine` a line.
template <class Value>
void WriteSeries(plat::TextWriter& f, int n, int perLine, Value value) {
  for (int y = 1; y <= n; ++y) {
    WriteValue(f, value(y));
    if (y % perLine == 0 && y != n) f.Writeln();
  }
  f.Writeln();
}

// ---- Reading ----------------------------------------------------------------------------------------------

// The file as the reader takes it: every line and number it asks for is due.
using TZRIn = GB_TDueReader<ZR_EFileInvalid>;

int32_t ReadInt32(TZRIn& in) {
  const int64_t v = in.Int();
  if (v < INT32_MIN || v > INT32_MAX) throw plat::ERangeError("A year of the file is out of range");
  return static_cast<int32_t>(v);
}

// Version number: the text from the line's 11th character, leaving out its last character.
double VersionOf(const std::string& line) {
  if (line.size() <= 11) return 0;
  std::string text = line.substr(10, line.size() - 11);
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  const auto v = plat::TryParseFloat(std::string_view(text).substr(start));
  return v ? static_cast<double>(*v) : 0.0;
}

void WriteNotes(plat::TextWriter& f, const TZRStringList& notes) {
  // A line holding line breaks goes out as the lines it holds: the count must count the lines written.
  const std::vector<std::string> lines = NoteLinesForFile(notes);
  f.Writeln(std::to_string(lines.size()));
  for (const std::string& line : lines) f.Writeln(line);
}

void ReadFile(int p, const std::string& fileName) {
  TZRIn in(fileName);
  plat::TextReader& f = in.File();
  const std::string title = f.ReadLine(255);
  if (title != ZR_FileHeader) {
    if (TitleCutShort(f, title, ZR_FileHeader)) in.Cut();
    throw ZR_EFileInvalid(GetStr(96) + " " + fileName);
  }
  // Every line the writer writes ends with a line end: a file whose last line has none was cut within it.
  if (!FileEndsWithLineEnd(fileName)) in.Cut();
  const double version = VersionOf(in.Line());
  // Files of version 4.0 and before may end after the yearly series or after any complete item that follows
  // them (their writers stopped there); a file of the version this program writes holds every item up to the
  // undernourished share.
  const bool older = !(version - 4.0 > 0.0001);
  SetZRFileName(p, fileName);

  TZrData& d = ZRData(p);
  in.Skip();
  d.FirstYear = ReadInt32(in);
  in.EndOfLine();
  in.Skip();
  d.FinalYear = ReadInt32(in);
  in.EndOfLine();
  const int64_t span = int64_t{d.FinalYear} - d.FirstYear + 1;
  if (span >= INT32_MIN && span <= INT32_MAX) d.FinalIndex = static_cast<int32_t>(span);
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    throw ZR_EFileInvalid(GetStr(98) + " " + fileName);
  if (span < 0 || span > ZR_MaxYearIdx) throw plat::ERangeError("The file does not span 0 to 101 years");
  const int n = d.FinalIndex;
  for (int i = 0; i < 4; ++i) in.Skip();
  SetStatusBarProgress(10);

  for (int i = 1; i <= kNumYearItems; ++i) {
    in.Skip();
    if (i <= 24) {
      Zr_TYearArray& a = d.*kYearItems[i - 1].field;
      for (int y = 1; y <= n; ++y) a[y] = in.Single();
      in.EndOfLine();
    } else {
      Zr_TSexYearArray& a = d.*kSexYearItems[i - 25].field;
      for (int sex = 0; sex <= 2; ++sex) {
        for (int y = 1; y <= n; ++y) a(sex, y) = in.Single();
        in.EndOfLine();
      }
    }
    SetStatusBarProgress(Progress(i));
  }

  // The items after the yearly series: an older file may end before any of them (the data object keeps its
  // creation values for the rest), but an item begun is read whole.
  const auto next = [&] { return !older || !in.Ended(); };
  if (next()) {
    in.Skip();
    d.ProjectionValid = in.Int() != 0;
    in.EndOfLine();
  }
  if (next()) {
    in.Skip();
    d.EdIMSource = in.Notes();
  }
  if (next()) {
    in.Skip();
    d.DualOrphans[1] = in.Single();
    d.DualOrphans[2] = in.Single();
    in.EndOfLine();
  }

  // Totals: seven values a line (values beyond the seventh of a line are dropped).
  auto readTotals = [&](bool fresh) {
    for (const TotalItem& item : kTotalItems) {
      if (!next()) continue;
      in.Skip();
      for (int y = 1; y <= n; ++y) {
        TotalCell(d, item, fresh, y) = in.Single();
        if (y % 7 == 0 && y != n) in.EndOfLine();
      }
      in.EndOfLine();
    }
  };
  auto readByAge = [&](bool fresh, int lastAge) {
    for (const ByAgeItem& item : kByAgeItems) {
      if (!next()) continue;
      in.Skip();
      for (int y = 1; y <= n; ++y) {
        for (int a = 0; a <= lastAge; ++a) ByAgeCell(d, item, fresh, y, a) = in.Single();
        in.EndOfLine();
      }
    }
  };
  readTotals(false);
  // Files of version 4.0 and before hold the current orphans by age for ages 0..14 only.
  readByAge(false, older ? 14 : 17);
  readTotals(true);
  readByAge(true, 17);

  if (next()) {
    for (int i = 0; i < 3; ++i) in.Skip();
    for (const CostItem& item : kCostItems) {
      Zr_TYearArray& a = d.*item.field;
      for (int y = 1; y <= n; ++y) a[y] = in.Single();
      in.EndOfLine();
      in.Skip();
    }
    d.OrphansRegionalPattern = static_cast<uint8_t>(in.Int() & 0xFF);
    in.EndOfLine();
    in.Skip();
    d.PercPopUndernourished = in.Single();
    in.EndOfLine();
  }
  // The orphans' risk table and the care-cost notes, which files written before them lack: those of the
  // current version too, so a file of any version may end before them (nothing tells one of those from a
  // file cut there).
  if (!in.Ended()) {
    in.Skip();
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c <= 2; ++c) d.RiskPopOrphans(r, c) = in.Single();
      in.EndOfLine();
    }
    d.EdTRSource = in.Notes();
  }
  SetStatusBarProgress(100);
}

}  // namespace

void WriteZRDataFile(int p, const std::string& fileName) {
  TZrData& d = ZRData(p);
  const int n = d.FinalIndex;
  GB_TStatusScope status(QMShortStr(GetStr(17)));
  SetStatusBarProgress(0);
  plat::TextWriter f(fileName);

  f.Writeln(ZR_FileHeader);
  f.Writeln(std::string(kVersionText) + plat::FormatFixed(kVersion, 5, 2));
  f.Writeln("First year");
  f.Writeln(std::to_string(d.FirstYear));
  f.Writeln("Last year");
  f.Writeln(std::to_string(d.FinalYear));
  f.Writeln("Projection Name");
  f.Writeln("Projection Name");
  f.Writeln("Currency name");
  f.Writeln("Currency Name now in QM");
  SetStatusBarProgress(10);

  for (int i = 1; i <= kNumYearItems; ++i) {
    if (i <= 24) {
      const Zr_TYearArray& a = d.*kYearItems[i - 1].field;
      f.Writeln(GetStr(kYearItems[i - 1].label));
      WriteSeries(f, n, 10, [&](int y) { return a[y]; });
    } else {
      const Zr_TSexYearArray& a = d.*kSexYearItems[i - 25].field;
      f.Writeln(GetStr(kSexYearItems[i - 25].label));
      for (int sex = 0; sex <= 2; ++sex) WriteSeries(f, n, 10, [&](int y) { return a(sex, y); });
    }
    SetStatusBarProgress(Progress(i));
  }

  f.Writeln("Projection Valid");
  f.Writeln(d.ProjectionValid ? "1" : "0");
  f.Writeln(GetStr(19));
  WriteNotes(f, d.EdIMSource);
  f.Writeln("Orphans");
  for (int i = 1; i <= 2; ++i) {
    WriteValue(f, d.DualOrphans[i]);
    f.Writeln();
  }

  for (bool fresh : {false, true}) {
    for (const TotalItem& item : kTotalItems) {
      f.Writeln(fresh ? item.newLabel : item.label);
      WriteSeries(f, n, 7, [&](int y) { return TotalCell(d, item, fresh, y); });
    }
    for (const ByAgeItem& item : kByAgeItems) {
      f.Writeln(fresh ? item.newLabel : item.label);
      for (int y = 1; y <= n; ++y) {
        for (int a = 0; a <= 17; ++a) WriteValue(f, ByAgeCell(d, item, fresh, y, a));
        f.Writeln();
      }
    }
  }

  f.Writeln("CARE COSTS");
  f.Writeln("Costs per patients per year");
  for (const CostItem& item : kCostItems) {
    f.Writeln(item.label);
    const Zr_TYearArray& a = d.*item.field;
    for (int y = 1; y <= n; ++y) WriteValue(f, a[y]);
    f.Writeln();
  }
  f.Writeln("Orphans Regional Pattern");
  f.Writeln(std::to_string(d.OrphansRegionalPattern));
  f.Writeln("Percent of population undernourished");
  f.WriteDefault(static_cast<float>(d.PercPopUndernourished));
  f.Writeln();
  f.Writeln(kRiskAndCareNotesLabel);
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 2; ++c) WriteValue(f, d.RiskPopOrphans(r, c));
    f.Writeln();
  }
  WriteNotes(f, d.EdTRSource);

  SetStatusBarProgress(100);
  f.Close();
}

bool ReadZRDataFile(int p, const std::string& fileName) {
  GB_TStatusScope status(QMShortStr(GetStr(16)));
  SetStatusBarProgress(0);
  std::string message;
  try {
    ReadFile(p, fileName);
    return false;
  } catch (const ZR_EFileInvalid& e) {
    message = e.Message();
  } catch (const std::exception&) {
    // Any other read error (the file cannot be opened, a number is not a number, an index is out of range)
    // refuses the file the same way, so the projection never keeps a half-read object.
    message = GetStr(96) + " " + fileName;
  }
  GBMessageDlg(message, GetStr(1360), GB_mkOk);
  return true;
}
