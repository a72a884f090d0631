#include "modules/hivvaccine/file/hv_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_labels.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

const char* const HV_FileTitle = "HIV Vaccine data file  - The TALVEK Project";

namespace {

// Layouts the reader tells apart by the version line.
constexpr int kLayout10 = 10;
constexpr int kLayout11 = 11;
constexpr int kLayout12 = 12;

constexpr size_t kShortString = 255;

// A real number right-aligned in 20 characters. A value whose text fills the field gets a blank in front,
// so the values of a row always stay apart and read back one by one. A value that is not finite throws
// plat::ENonFiniteValue: the reader would refuse it.
std::string Num(long double v, int decimals = 5) {
  plat::RequireFiniteForFile(v);
  std::string s = plat::FormatFixed(v, 20, decimals);
  if (!s.empty() && s[0] != ' ') s.insert(s.begin(), ' ');
  return s;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// The end lines of the numbered blocks begin with this word, whatever the language they were written in.
bool IsEndLine(std::string_view line) {
  return line.substr(0, 3) == "End";
}

// Labels from the label routines, which leave the text as it was when they have none.
using LabelRoutine = void (*)(int, std::string&);
std::string Label(LabelRoutine routine, int index) {
  std::string s;
  routine(index, s);
  return s;
}

// The positional walk of the file, shared by the writer and the reader: every line is described once, and
// the same description writes it or reads it.
class HVFileIO {
public:
  explicit HVFileIO(plat::TextWriter& w) : writer_(&w), layout_(kLayout12) {}
  HVFileIO(plat::TextReader& r, const std::string& fileName, int layout)
      : reader_(&r), fileName_(fileName), layout_(layout) {}

  bool Reading() const { return reader_ != nullptr; }
  int Layout() const { return layout_; }
  // Rows that the older layouts lack are neither read nor skipped in them.
  bool Has(bool inOlderLayouts) const { return !Reading() || layout_ == kLayout12 || inOlderLayouts; }

  [[noreturn]] void Invalid() const { throw HV_EFileInvalid(GetStr(954) + " " + fileName_); }
  // The file ends before what its writer always writes: it was cut short.
  [[noreturn]] void Cut() const { throw HV_EFileInvalid(GetStr(5028) + " " + fileName_); }

  // The later sections of older files may be missing: before each such group the reader asks whether the
  // file has ended (blank lines at its end count as its end). A file of layout 1.2, the one written, holds
  // every group.
  bool Ended() { return Reading() && layout_ != kLayout12 && reader_->SeekEof(); }

  // A label, heading, row-label or empty line: written as it stands, skipped whole when read (it must be
  // there).
  void Line(std::string_view text) {
    if (Reading())
      TextLine();
    else
      writer_->Writeln(text);
  }
  void Heading(int n) { Line(Reading() ? std::string() : GetStr(n)); }
  void RowLabel(LabelRoutine routine, int index) { Line(Reading() ? std::string() : Label(routine, index)); }

  // A line of its own holding one number.
  template <typename T>
  void Value(T& v, int decimals = 5) {
    if (Reading()) {
      Read(v);
      EndOfLine();
    } else {
      writer_->Writeln(Num(v, decimals));
    }
  }
  void Integer(uint8_t& v) { IntegerLine(v, 0); }
  void Integer(int32_t& v, int width = 0) { IntegerLine(v, width); }

  // n values on one line, each right-aligned in 20 characters; `spaced` puts one blank after each. get(i)
  // gives the field of value i (1..n).
  template <typename Get>
  void Row(int n, Get get, bool spaced = false, int decimals = 5) {
    if (Reading()) {
      for (int i = 1; i <= n; ++i) Read(get(i));
      EndOfLine();
      return;
    }
    std::string line;
    for (int i = 1; i <= n; ++i) {
      line += Num(get(i), decimals);
      if (spaced) line += ' ';
    }
    writer_->Writeln(line);
  }
  // n values, each on a line of its own.
  template <typename Get>
  void TallRow(int n, Get get) {
    for (int i = 1; i <= n; ++i) Value(get(i));
  }

  // A whole line read as text; the file must not end before its line end.
  std::string TextLine() {
    std::string line;
    if (!ReadWholeLine(*reader_, line)) Cut();
    return line;
  }
  // The source notes: the count of lines, then the lines, each read whole and written as the lines it holds.
  void Notes(THVStringList& notes) {
    if (Reading()) {
      int32_t count = 0;
      Integer(count);
      THVStringList read;
      if (!ReadNoteLines(*reader_, count, read)) Cut();
      notes = std::move(read);
      return;
    }
    const std::vector<std::string> lines = NoteLinesForFile(notes);
    int32_t count = static_cast<int32_t>(lines.size());
    Integer(count);
    for (const std::string& line : lines) writer_->Writeln(line);
  }

private:
  // Every number is due: a file that ends where a number stands is cut short.
  void BeforeNumber() {
    if (reader_->SeekEof()) Cut();
  }
  void Read(float& v) {
    BeforeNumber();
    v = reader_->ReadSingle();
  }
  void Read(double& v) {
    BeforeNumber();
    v = reader_->ReadDouble();
  }
  int64_t ReadInteger() {
    BeforeNumber();
    return reader_->ReadInt();
  }
  template <typename T>
  void IntegerLine(T& v, int width) {
    if (!Reading()) {
      writer_->Writeln(plat::FormatInt(v, width));
      return;
    }
    const int64_t x = ReadInteger();
    if constexpr (sizeof(T) == 1) {
      v = static_cast<T>(x & 0xFF);  // byte fields keep the low 8 bits
    } else {
      if (x < INT32_MIN || x > INT32_MAX)
        throw plat::EInOutError("Invalid numeric format \"" + std::to_string(x) + "\" in file \"" +
                                fileName_ + "\", line " + std::to_string(reader_->LineNumber()));
      v = static_cast<T>(x);
    }
    EndOfLine();
  }
  // The rest of the line of the numbers just read, with its line end.
  void EndOfLine() { TextLine(); }

  plat::TextWriter* writer_ = nullptr;
  plat::TextReader* reader_ = nullptr;
  std::string fileName_;
  int layout_;
};

// ---- Sections
// ----------------------------------------------------------------------------------------------

// The year row of a one-dimensional array, and of row r of a two-dimensional one.
auto Years(HV_YearSeries& a) {
  return [&a](int y) -> float& { return a[y]; };
}
template <typename Array2>
auto Years(Array2& a, int row) {
  return [&a, row](int y) -> float& { return a(row, y); };
}

void InputSections(HVFileIO& io, THVData& d) {
  const int n = d.FinalIndex;

  io.Line("Initial Pulse");
  io.Value(d.InitialPulse, 6);
  io.Line("");

  io.Line("Percent IDU Sharing");
  io.Row(n, Years(d.PerIDUsharing));

  io.Line("Behavior");
  for (int sex = 1; sex <= 2; ++sex) {
    io.Heading(sex == 1 ? 827 : 834);
    const int first = sex == 1 ? 1 : 12, last = sex == 1 ? 10 : 16;
    for (int r = first; r <= last; ++r) {
      if (!io.Has(r <= 6 || r >= 12)) continue;
      io.RowLabel(GetHVBehaviorLabel, r);
      io.Row(
          2, [&](int c) -> float& { return d.Behavior(r, c); }, true);
    }
  }

  io.Line("Age At First Sex");
  io.Line("Male");
  io.Row(n, Years(d.AgeFirstSex, 1));
  io.Line("Female");
  io.Row(n, Years(d.AgeFirstSex, 2));

  io.Line("Force of Infection");
  io.Line("Male");
  io.Row(n, Years(d.ForceInf, 1));
  io.Line("Female");
  io.TallRow(n, Years(d.ForceInf, 2));
  io.Line("");

  // Four labelled values of their own lines.
  auto labelledValues = [&](const char* title, LabelRoutine label, HV_Quad& a) {
    io.Line(title);
    for (int k = 1; k <= 4; ++k) {
      io.RowLabel(label, k);
      io.Value(a[k]);
    }
  };
  labelledValues("Realtive Infectiousness", GetHVInfectiousnessLabel, d.Infectiousness);

  io.Line("Vaccine Coverage");
  io.Heading(827);
  for (int r = 0; r <= 17; ++r) {
    if (r == 11) {
      io.Line("");
      io.Heading(834);
    }
    if (!io.Has(r < 7 || r > 10)) continue;
    io.RowLabel(GetHVVacCoverageLabel, r);
    io.Row(n, Years(d.VacCoverage, r), true);
  }
  io.Line("");
  io.Line("");

  labelledValues("Vaccine Parameters", GetHVVaccineParamLabel, d.VaccineParam);
  io.Line("Type");
  io.Integer(d.HVType);
  io.Line("Epidemic Start Year");
  io.Integer(d.EpidemicStYr);

  io.Line("Prevalence");
  for (int k = 1; k <= 20; ++k) {
    if (!io.Has(k < 8 || k > 11)) continue;
    io.RowLabel(GetHVPrevalenceLabel, k);
    io.Row(n, Years(d.Prevalence, k), true);
  }

  io.Line("Cost");
  io.Row(n, Years(d.Cost));

  io.Line("Condom Percent Use");
  for (int j : {2, 3, 4, 6, 7, 8, 9}) {
    if (!io.Has(j < 7)) continue;
    io.RowLabel(GetHVCondomLabel, j);
    io.Row(n, Years(d.CondomPercent, j));
  }
  io.Line("");

  io.Line("Transmission of HIV per act");
  io.Line("Female to Male");
  io.Value(d.TransHIVF);
  io.Line("Male to Female");
  io.Value(d.TransMultM);
  io.Line("Transmission multiplier for STI");
  io.Value(d.TransMultSTI);
  io.Line("Transmission multiplier for MSM");
  io.Value(d.TransMultMSM);
  io.Line("Condom Efficacy");
  io.Value(d.CondomEff);
  io.Line("");

  // Rows of men under heading 827, then rows of women under 834, each row under its label; rows of the
  // groups 7..10 are missing from the older layouts.
  auto sexRows = [&](const char* title, auto& a, LabelRoutine label, std::initializer_list<int> men,
                     std::initializer_list<int> women) {
    io.Line(title);
    io.Heading(827);
    for (int j : men) {
      if (!io.Has(j < 7)) continue;
      io.RowLabel(label, j);
      io.Row(n, Years(a, j));
    }
    io.Line("");
    io.Heading(834);
    for (int j : women) {
      io.RowLabel(label, j);
      io.Row(n, Years(a, j));
    }
    for (int i = 0; i < 3; ++i) io.Line("");
  };
  // Partners and acts: men's groups 2, 3, 4 and those of men who have sex with men, women's groups 2..4.
  sexRows("Number of Partners", d.NumPart, GetHVNumPartLabel, {2, 3, 4, 6, 7, 8, 9}, {11, 12, 13});
  sexRows("Sex Acts Per Partner Per Year", d.SexActs, GetHVSexActsLabel, {2, 3, 4, 6, 7, 8, 9}, {11, 12, 13});
  sexRows("STI Prevalence", d.STIPrev, GetHVSTIPrevLabel, {2, 3, 4, 6, 7, 8, 9, 10}, {12, 13, 14});

  io.Line("Percent of deaths replaced by increased recruitment");
  for (int s = 1; s <= 2; ++s) {
    io.RowLabel(GetHVSexLabel, s);
    for (int r = 1; r <= 10; ++r) {
      if (!io.Has(r < 7)) continue;
      io.RowLabel(GetHVRiskGroupLabel, r);
      io.Value(d.IncRecruitment(s, r));
    }
    io.Line("");
  }
  io.Line("");

  io.Line("Percent Married");
  io.Heading(827);
  for (int k = 2; k <= 10; ++k) {
    if (!io.Has(k < 7)) continue;
    io.RowLabel(GetHVPercMarriedLabel, k);
    io.Value(d.PercMarried[k]);
  }
  io.Line("");
  io.Heading(834);
  for (int k = 11; k <= 14; ++k) {
    io.RowLabel(GetHVPercMarriedLabel, k);
    io.Value(d.PercMarried[k]);
  }
  io.Line("");
  io.Line("");
  // The older layouts hold two more lines here.
  if (!io.Has(false)) {
    io.Line("");
    io.Line("");
  }
}

void ResultSections(HVFileIO& io, THVData& d) {
  const int n = d.FinalIndex;
  auto single = [&](const char* title, HV_YearSeries& a, int decimals = 5) {
    io.Line(title);
    io.Row(n, Years(a), false, decimals);
  };
  // Rows by sex (first..last), each under its sex label, then an empty line.
  auto bySex = [&](const char* title, HV_SexYear& a, int first) {
    io.Line(title);
    for (int s = first; s <= 2; ++s) {
      io.RowLabel(GetHVSexLabel, s);
      io.Row(n, Years(a, s));
    }
    io.Line("");
  };
  // Rows by sex and risk group (groups 1..10), under their labels.
  auto bySexGroup = [&](const char* title, HV_SexGroupYear& a) {
    io.Line(title);
    for (int s = 1; s <= 2; ++s) {
      io.RowLabel(GetHVSexLabel, s);
      for (int r = 1; r <= 10; ++r) {
        if (!io.Has(r < 7)) continue;
        io.RowLabel(GetHVRiskGroupLabel, r);
        io.Row(n, [&](int y) -> float& { return a(s, r, y); });
      }
      io.Line("");
    }
    io.Line("");
  };
  // Rows by sex, risk group (firstGroup..10) and state (firstState..4), one block per group.
  auto bySexGroupState = [&](const char* title, HV_SexGroupStateYear& a, int firstGroup, int firstState,
                             LabelRoutine stateLabel) {
    io.Line(title);
    for (int s = 1; s <= 2; ++s) {
      io.RowLabel(GetHVSexLabel, s);
      for (int r = firstGroup; r <= 10; ++r) {
        if (!io.Has(r < 7)) continue;
        io.RowLabel(GetHVRiskGroupLabel, r);
        for (int h = firstState; h <= 4; ++h) {
          io.RowLabel(stateLabel, h);
          io.Row(n, [&](int y) -> float& { return a(s, r, h, y); });
        }
        io.Line("");
      }
      io.Line("");
    }
    io.Line("");
  };

  single("Total New Infections", d.TotalNewInfection);
  bySexGroupState("Adults HIV by risk group", d.AdultsHIV, 0, 0, GetHVHIVStateLabel);
  bySex("Total Adults HIV", d.TotalAdultsHIV, 1);
  bySexGroupState("AIDS Deaths by Risk Group", d.AIDSDeaths, 1, 1, GetHVVaccStateLabel);
  single("Total AIDS Deaths", d.TotalAIDSDeaths);
  bySexGroup("New Vaccinations", d.NewVaccinations);
  single("Total New Vaccinations", d.TotalNewVaccinations);
  bySex("Total Vaccinated", d.TotalVaccinated, 0);
  // The incidence is a share of the adults (0.000776): five decimals would leave two figures of what its page
  // shows in percent. Fifteen give back the float it was (readers take any number of decimals).
  single("Incidence", d.Incidence, 15);

  io.Line("Population by risk group");
  for (int s = 0; s <= 2; ++s) {
    io.RowLabel(GetHVSexLabel, s);
    for (int r = 0; r <= 10; ++r) {
      if (!io.Has(r < 7)) continue;
      io.RowLabel(GetHVRiskGroupLabel, r);
      for (int h = 0; h <= 4; ++h) {
        for (int v = 0; v <= 4; ++v) {
          io.RowLabel(GetHVVaccStateLabel, v);
          io.Row(n, [&](int y) -> float& { return d.Adults(s, r, h, v, y); });
        }
        io.Line("");
      }
      io.Line("");
    }
    io.Line("");
  }
  io.Line("");

  bySex("Population", d.Populations, 0);
  bySex("Percent of Population", d.PercentPop, 1);
  bySexGroup("Calculated Prevalence", d.CalcPrevalence);
  bySexGroupState("New Infections", d.NewInfections, 1, 0, GetHVVaccStateLabel);
  single("Infections Averted", d.InfectionsAverted);
  single("Cum Infections Averted", d.CumInfectionsAverted);
  single("Deaths Averted", d.DeathsAverted);
  single("Cum Deaths Averted", d.CumDeathsAverted);
  single("Cost Output", d.CostOutput);
  single("Cum cost per Infection Averted", d.CumCostIA);
  single("Cum cost per Death Averted", d.CumCostDA);
}

// A block of rows over the interventions, each under its file number, closed by its end line. The reader
// takes the rows in any order until the end line; layout 1.0 has 12 rows without numbers and no end line
// in the blocks that existed then (`numberedSince10` false).
template <typename ReadRow>
void InterventionBlock(HVFileIO& io, const char* title, const char* end, bool numberedSince10, ReadRow row) {
  io.Line(title);
  if (!io.Reading()) {
    for (int i = 1; i <= HV_NumInterventions; ++i) {
      int32_t number = FindHVInterventionOrder(i);
      io.Integer(number);
      row(i);
    }
    io.Line(end);
    return;
  }
  if (io.Layout() == kLayout10 && !numberedSince10) {
    for (int k = 1; k <= 12; ++k) row(GetHVInterventionOrder(k));
    return;
  }
  for (;;) {
    const std::string line = io.TextLine();
    if (IsEndLine(line)) return;
    const auto number = plat::TryParseInt(Trimmed(line));
    if (!number) throw plat::EConvertError("'" + line + "' is not a valid integer value");
    if (*number < 0 || *number > 255)
      throw plat::ERangeError("Row number " + std::to_string(*number) + " is outside 0..255");
    row(GetHVInterventionOrder(static_cast<int>(*number)));
  }
}

void SupportFunctionBlock(HVFileIO& io, THVData& d) {
  const int n = d.FinalIndex;
  io.Line("Support Function Unit Costs");
  if (!io.Reading()) {
    for (int j = 1; j <= HV_NumSupportFunctions; ++j) {
      int32_t number = FindHVSupportFuncOrder(j);
      io.Integer(number);
      io.Row(n, Years(d.suppFuncUnitCosts, j));
    }
    io.Line("End Support Function Unit Costs");
    return;
  }
  // Only the end line ends the block early; any other line that is not a support function's number
  // refuses the file.
  for (int t = 1; t <= HV_NumSupportFunctions; ++t) {
    const std::string line = io.TextLine();
    if (IsEndLine(line)) return;
    const auto number = plat::TryParseInt(Trimmed(line));
    if (!number || *number < 1 || *number > HV_NumSupportFunctions) io.Invalid();
    io.Row(n, Years(d.suppFuncUnitCosts, GetHVSupportFuncOrder(static_cast<int>(*number))));
  }
  if (!IsEndLine(io.TextLine())) io.Invalid();
}

void LaterSections(HVFileIO& io, THVData& d) {
  const int n = d.FinalIndex;
  SetStatusBarProgress(50);
  io.Line("Proportion of adults on ART surviving to the following year (0-1)");
  io.Value(d.ARTSurviving);
  io.Line("");
  io.Line("Reduction when Circumcised");
  io.Line("Susceptibility");
  io.Value(d.RedWHenCircum[1]);
  io.Line("Infectiousness");
  io.Value(d.RedWHenCircum[2]);
  io.Line("");
  io.Line("Vaccine Targeting");
  io.Integer(d.Targeting);
  io.Line("");
  io.Line("Behavioral Effect- All Vaccinated");
  io.Value(d.BehavEffect[1]);
  io.Line("");
  io.Line("Behavioral Effect- Adults");
  io.Value(d.BehavEffect[2]);
  io.Line("");
  io.Line("Percent of Males Circumcised");
  io.Row(n, Years(d.MalesCircum));
  io.Line("Percent of adults in need of ART receiving it");
  io.Row(n, Years(d.ARTReceive));

  SetStatusBarProgress(95);
  io.Heading(816);
  io.Notes(d.EdHVSource);

  // Sections added after the first layouts: an older file may end before any of these groups (a file of
  // the layout written holds them all).
  if (!io.Ended()) {
    io.Line("Years In Asymptomatic Stage Label");
    io.Integer(d.YearsInAsymptomaticStage);
    io.Line("Years In Symptomatic Stage Label");
    io.Integer(d.YearsInSymptomaticStage);
  }
  if (!io.Ended()) {
    io.Line("Current year");
    uint8_t current = static_cast<uint8_t>(d.OstrelCurYearIdx);  // held in the file as a byte
    io.Integer(current);
    d.OstrelCurYearIdx = current;
    io.Line("Secondary School Enrollment Rate");
    io.Value(d.SecondarySchoolEnrollRate);
    io.Line("Percent of Adults in Formal Sector Employment");
    io.Value(d.PercAdultsFormalSectorEmp);
    io.Line("Microbicide Effectiveness");
    io.Value(d.MicrobicideEff);
    io.Line("PreP Effectiveness");
    io.Value(d.PrePEff);
    // Layout 1.1 holds the ten columns of its time (1, 2, 3, 7, 8, 9, 13, 14, 15, 17), layout 1.0 the
    // first ten.
    InterventionBlock(io, "Impact Matrix", "End Impact Matrix", false, [&](int i) {
      static constexpr int columns11[] = {1, 2, 3, 7, 8, 9, 13, 14, 15, 17};
      const int count = io.Layout() == kLayout12 ? HV_NumImpactColumns : 10;
      io.Row(count, [&](int c) -> double& {
        return d.ImpactMatrix(i, io.Layout() == kLayout11 ? columns11[c - 1] : c);
      });
    });
    InterventionBlock(io, "Intervention Coverage", "End Intervention Coverage", false,
                      [&](int i) { io.Row(n, Years(d.IntCoverage, i)); });
    io.Line("Microbicide Percent");
    for (int c = 0; c <= 9; ++c)
      if (io.Has(c < 7)) io.Row(n, Years(d.MicrobicidePercent, c));
    io.Line("PrEP Percent");
    for (int c = 0; c <= 10; ++c)
      if (io.Has(c < 7)) io.Row(n, Years(d.PrEPPercent, c));
  }
  if (!io.Ended()) {
    io.Line("Months in Primary Stage");
    io.Value(d.MonthsInPrimaryStage);
  }
  if (!io.Ended()) {
    io.Line("Secondary Students per Teacher");
    io.Integer(d.secStudentsPerTeacher, 20);
    io.Line("Teacher Training Frequency (in Years)");
    io.Integer(d.teacherTrainFreq, 20);
    io.Line("Treatable STI Cases per Year");
    io.Integer(d.treatSTICasesPerYr, 20);
    io.Line("Units of Blood Transfused per 1000 Population");
    io.Value(d.bloodTransfPerThous);
    io.Line("Medical Injections per Person per Year");
    io.Integer(d.medInjectPerPersPerYr, 20);
    io.Line("Number of Hospital Beds");
    io.Integer(d.numHospitalBeds, 20);
    InterventionBlock(io, "Intervention Unit Costs", "End Intervention Unit Costs", true,
                      [&](int i) { io.Row(n, Years(d.intervUnitCosts, i)); });
    SupportFunctionBlock(io, d);
  }
  if (!io.Ended()) {
    InterventionBlock(io, "Intervention Unit Cost Outputs", "End Intervention Unit Cost Outputs", true,
                      [&](int i) { io.Row(n, Years(d.intervUCOutput, i)); });
    io.Line("");
  }
  if (!io.Ended()) {
    io.Line("Number of MSM Risk Groups");
    io.Integer(d.NumMSMRiskGroups);
  }
  SetStatusBarProgress(100);
}

// The layout of a version number: within 0.0001 of 1.0 or 1.1, else 1.2 (also for numbers above 1.2 or
// below 1.0).
int LayoutOf(double version) {
  if (std::fabs(version - 1.0) <= 0.0001) return kLayout10;
  if (std::fabs(version - 1.1) <= 0.0001) return kLayout11;
  return kLayout12;
}

void ReadFile(plat::TextReader& f, const std::string& fileName, THVData& d) {
  HVFileIO header(f, fileName, kLayout12);
  const std::string title = f.ReadLine(kShortString);
  if (title != HV_FileTitle) {
    if (TitleCutShort(f, title, HV_FileTitle)) header.Cut();
    header.Invalid();
  }
  // A file of the module that ends after its title, or whose last line has no line end (every line the
  // writer writes has one), was cut short.
  if (f.Eof() || !FileEndsWithLineEnd(fileName)) header.Cut();
  // "Version =  1.20": the number stands from column 11 up to the line's last character, which is left out.
  const std::string versionLine = f.ReadLine(kShortString);
  const std::string_view tail =
      versionLine.size() > 11 ? std::string_view(versionLine).substr(10, versionLine.size() - 11) : "";
  std::string_view digits = tail;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  const auto version = plat::TryParseDouble(digits);
  if (!version) header.Invalid();

  HVFileIO io(f, fileName, LayoutOf(*version));
  d.FileName = fileName;
  io.Line("First year");
  io.Integer(d.FirstYear);
  io.Line("Last year");
  io.Integer(d.FinalYear);
  d.FinalIndex = HVYearCount(d.FirstYear, d.FinalYear);
  if (GetGBNumYears() != 0 && (d.FirstYear != GetGBFirstYear() || d.FinalYear != GetGBFinalYear()))
    throw HV_EFileInvalid(GetStr(956) + " " + fileName);
  // Every layout holds the input sections after the validity: a file that ends before it was cut short.
  io.Line("Projection Valid");
  uint8_t valid = 0;
  io.Integer(valid);
  d.ProjectionValid = valid != 0;
  SetStatusBarProgress(10);
  io.Line("");
  InputSections(io, d);
  ResultSections(io, d);
  LaterSections(io, d);
  // A base year outside the projection would fail every calculation.
  d.OstrelCurYearIdx = HVClampCurYearIdx(d.OstrelCurYearIdx, d.FinalIndex);
}

}  // namespace

bool ReadHVDataFile(int p, const std::string& fileName) {
  THVData& d = HVData(p);
  GB_TStatusScope status(GetStr(813));
  SetStatusBarProgress(0);
  try {
    plat::TextReader f(fileName);
    ReadFile(f, fileName, d);
    return false;
  } catch (const HV_EFileInvalid& e) {
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return true;
  } catch (const plat::EError&) {
    // A file that is missing, cannot be read or holds a token that is no number is refused like any other
    // file that is not one: the module is left out, not the whole projection refused.
    GBMessageDlg(GetStr(954) + " " + fileName, GetStr(1360), GB_mkOk);
    return true;
  }
}

void WriteHVDataFile(int p, const std::string& fileName) {
  THVData& d = HVData(p);
  // Checked before the file is touched: the year rows hold at most 101 years, the base year is a byte.
  if (d.FinalIndex > HV_MaxYearIdx)
    throw plat::ERangeError("The HIV-vaccine data hold " + std::to_string(d.FinalIndex) + " years; at most " +
                            std::to_string(HV_MaxYearIdx) + " can be written");
  plat::CheckRange(d.OstrelCurYearIdx, 0, 255);

  GB_TStatusScope status(GetStr(814));
  SetStatusBarProgress(0);
  plat::TextWriter f(fileName);
  f.Writeln(HV_FileTitle);
  f.Writeln("Version = " + plat::FormatFixed(1.2L, 5, 2));
  f.Writeln("First year");
  f.Writeln(plat::FormatInt(d.FirstYear));
  f.Writeln("Last year");
  f.Writeln(plat::FormatInt(d.FinalYear));
  f.Writeln("Projection Valid");
  f.Writeln(d.ProjectionValid ? "1" : "0");
  f.Writeln("");
  SetStatusBarProgress(10);
  HVFileIO io(f);
  InputSections(io, d);
  ResultSections(io, d);
  LaterSections(io, d);
  f.Close();
}
