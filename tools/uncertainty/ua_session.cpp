#include "tools/uncertainty/ua_session.h"

#include <chrono>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "modules/aidsimpact/engine/running_mark.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/paths.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"
#include "tools/uncertainty/ua_results.h"

namespace {

constexpr int kUAModuleId = 23;
constexpr int kProj = 1;
constexpr int kHIVPopulationId = 1;  // the uncertainty indicator of the HIV population

double AsSingle(long double v) {
  return static_cast<double>(static_cast<float>(v));
}

}  // namespace

// Everything a run writes into projection 1, copied when the analysis opens.
struct TUAInputCopy {
  int n = 0;
  std::vector<double> incidence, prevalence, sexRatio, survFY;
  double hivToAids[3][31] = {}, aidsToDeath[3][31] = {};
  std::vector<double> dist;  // year 1..101, sex 1..2, group 4..13
  double mtct[6] = {}, hivTfr[11] = {}, effect[4][11] = {};
  double survAdultSY = 0, survChildLT1Y = 0, survChildFY = 0, survChildSY = 0;
  bool dataChanged = false;

  void Take() {
    n = GetQMFinalIndex(kProj);
    incidence.assign(n + 1, 0);
    prevalence.assign(n + 1, 0);
    sexRatio.assign(n + 1, 0);
    survFY.assign(n + 1, 0);
    for (int y = 1; y <= n; ++y) {
      incidence[y] = GetQMIncidenceInput(kProj, y);
      prevalence[y] = GetQMAdultPrevalence(kProj, y);
      sexRatio[y] = GetQMHIVSexRatio(kProj, y);
      survFY[y] = GetQMPropSurvFYART(kProj, y);
    }
    for (int s = 1; s <= 2; ++s)
      for (int t = 0; t <= 30; ++t) {
        hivToAids[s][t] = GetQMHIVtoAIDS(kProj, s, t);
        aidsToDeath[s][t] = GetQMProgAIDSDeathNoART(kProj, s, t);
      }
    dist.clear();
    for (int y = 1; y <= 101; ++y)
      for (int s = 1; s <= 2; ++s)
        for (int g = 4; g <= 13; ++g) dist.push_back(GetQMDistOfHIV(kProj, 1, y, s, g));
    for (int i = 1; i <= 5; ++i) mtct[i] = GetQMProbMToCTransHIVData(kProj, i);
    for (int g = 4; g <= 10; ++g) hivTfr[g] = GetQMHIVTFR(kProj, g);
    for (int r = 2; r <= 3; ++r)
      for (int y = 1; y <= 10; ++y) effect[r][y] = GetQMEffectTreatChild(kProj, r, y);
    survAdultSY = GetQMSurvARTadultSY(kProj);
    survChildLT1Y = GetQMSurvARTchildLT1Y(kProj);
    survChildFY = GetQMSurvARTchildFY(kProj);
    survChildSY = GetQMSurvARTchildSY(kProj);
    dataChanged = GetQMDataChanged(kProj);
  }

  void Put() const {
    for (int y = 1; y <= n; ++y) {
      SetQMIncidenceInput(kProj, y, incidence[y]);
      SetQMAdultPrevalence(kProj, y, prevalence[y]);
      SetQMHIVSexRatio(kProj, y, sexRatio[y]);
      SetQMPropSurvFYART(kProj, y, survFY[y]);
    }
    for (int s = 1; s <= 2; ++s)
      for (int t = 0; t <= 30; ++t) {
        SetQMHIVtoAIDS(kProj, s, t, hivToAids[s][t]);
        SetQMProgAIDSDeathNoART(kProj, s, t, aidsToDeath[s][t]);
      }
    size_t i = 0;
    for (int y = 1; y <= 101; ++y)
      for (int s = 1; s <= 2; ++s)
        for (int g = 4; g <= 13; ++g) SetQMDistOfHIV(kProj, 1, y, s, g, dist[i++]);
    for (int k = 1; k <= 5; ++k) SetQMProbMToCTransHIVData(kProj, k, mtct[k]);
    for (int g = 4; g <= 10; ++g) SetQMHIVTFR(kProj, g, hivTfr[g]);
    for (int r = 2; r <= 3; ++r)
      for (int y = 1; y <= 10; ++y) SetQMEffectTreatChild(kProj, r, y, effect[r][y]);
    SetQMSurvARTadultSY(kProj, survAdultSY);
    SetQMSurvARTchildLT1Y(kProj, survChildLT1Y);
    SetQMSurvARTchildFY(kProj, survChildFY);
    SetQMSurvARTchildSY(kProj, survChildSY);
    SetQMDataChanged(kProj, dataChanged);
  }
};

std::string UAProgressionPatternsFile() {
  return plat::ResolvePath("UA/UAProgressionPatterns.csv", GetAppPath());
}
std::string UAAgePatternsFile() {
  return plat::ResolvePath("UA/UAAgePatterns.csv", GetAppPath());
}

TUASession::TUASession() = default;
TUASession::~TUASession() = default;

bool TUASession::Open() {
  InitUAIndicatorTable();
  const std::string uaName = GetGBPrjDir() + GetGBPrjBaseName(kProj) + ".UA";
  if (!CreateUAData(1, GetQMFirstYear(kProj), GetQMFinalYear(kProj), uaName)) return false;
  SetUADefaultsFromProjection(1, kProj);
  copy_ = std::make_unique<TUAInputCopy>();
  copy_->Take();
  try {
    ReadUAProgFile(UAProgressionPatternsFile(), Patterns);
    ReadUAAgePatterns(UAAgePatternsFile(), Patterns);
  } catch (const std::exception&) {
    GBMessageDlg(GetStr(1359), GetStr(1508), GB_mkOk);
    Close();
    return false;
  }
  BaseProjValid = CalcBaseProjection();
  if (plat::FileExists(uaName) && ReadUADataFile(1, uaName)) {
    // The reader showed why; start afresh, keeping the base projection just calculated.
    UA_TUAResults base = UAData(1).CalcResult;
    CreateUAData(1, GetQMFirstYear(kProj), GetQMFinalYear(kProj), uaName);
    SetUADefaultsFromProjection(1, kProj);
    UAData(1).CalcResult = std::move(base);
    if (BaseProjValid) InsertUAIteration(0);
  }
  return true;
}

void TUASession::WriteUA() {
  WriteUADataFile(1, UAData(1).FileName);
}

bool TUASession::CalcBaseProjection() {
  if (!ZRCalcDriver(true, 0)) {
    processCancelled = true;
    return false;
  }
  StoreUAProjectionResults(1, 0);
  InsertUAIteration(0);
  return true;
}

long double TUASession::GetNormalDistr(long double mean, long double sd, long double min, long double max) {
  const long double v = Random.Normal(mean, sd);
  return v < min ? min : (v > max ? max : v);
}

namespace {
constexpr const char* kRunTimeHead = "Process Time: ";
}  // namespace

std::string TUASession::FormatRunTime(int64_t seconds) {
  const int64_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  std::string t = kRunTimeHead;
  if (h != 0) t += std::to_string(h) + " hours ";
  return t + std::to_string(m) + " minutes " + std::to_string(s) + " seconds";
}

std::string TUASession::RunTimeText(int64_t seconds) {
  const int64_t h = seconds / 3600;
  // %1 hours, %2 minutes, %3 seconds, wherever the language puts them.
  return FillForm(GetStrList(5366, 2)[h != 0 ? 1 : 0],
                  {std::to_string(h), std::to_string(seconds % 3600 / 60), std::to_string(seconds % 60)});
}

std::string TUASession::ShownRunTime(const std::string& kept) {
  // Read back exactly what FormatRunTime writes: [h " hours "] m " minutes " s " seconds".
  if (kept.rfind(kRunTimeHead, 0) != 0) return kept;
  std::vector<std::string> words;
  for (size_t i = std::char_traits<char>::length(kRunTimeHead); i < kept.size();) {
    const size_t blank = kept.find(' ', i);
    words.push_back(kept.substr(i, blank == std::string::npos ? std::string::npos : blank - i));
    i = blank == std::string::npos ? kept.size() : blank + 1;
  }
  static const char* const units[3] = {"hours", "minutes", "seconds"};
  const size_t first = words.size() == 6 ? 0 : 1;
  if (words.size() != 6 && words.size() != 4) return kept;
  int64_t seconds = 0;
  for (size_t k = 0; k < words.size() / 2; ++k) {
    const auto v = plat::TryParseInt(words[2 * k]);
    if (!v || *v < 0 || words[2 * k + 1] != units[first + k]) return kept;
    seconds = seconds * 60 + *v;
  }
  if (FormatRunTime(seconds) != kept) return kept;
  return RunTimeText(seconds);
}

void TUASession::DrawInputs() {
  const TUAData& d = UAData(1);
  const int n = GetQMFinalIndex(kProj);
  // Curve: one of curves 1 .. count - 1 (curve 1 when there is one).
  const int c = Random.RandomRange(1, Curves.HQNCurveCount);
  for (int y = 1; y <= n; ++y) {
    SetQMIncidenceInput(kProj, y, Curves.AdultInc(c, y));
    SetQMAdultPrevalence(kProj, y, Curves.AdultPrev(c, y));
  }
  // Progression: medians drawn, rounded to half a year, and matched to a pattern row. The projection's own
  // male progression of 2.0 % in the first year since infection marks the fast set of medians.
  long double male = 0, female = 0;
  if (GetQMHIVtoAIDS(kProj, 1, 1) == 2.0) {
    male = GetNormalDistr(8.1, 1, 6.5, 10.5);
    female = GetNormalDistr(8.9, 1, 6.5, 10.5);
  } else {
    male = GetNormalDistr(10.5, 1, 9, 13);
    female = GetNormalDistr(11.5, 1, 9, 13);
  }
  auto tenths = [](long double x) {
    return plat::Round(static_cast<long double>(plat::Round(2 * x)) / 2 * 10);
  };
  InfToTxPatternMale = UAPatternRow(Patterns.InfToTxProg, tenths(male));
  InfToTxPatternFemale = UAPatternRow(Patterns.InfToTxProg, tenths(female));
  TxToDeathPattern = UAPatternRow(Patterns.TxtoDeathProg, tenths(male));
  for (int t = 1; t <= 30; ++t) {
    // A median without a row raises the range error here.
    SetQMHIVtoAIDS(kProj, 1, t, AsSingle(100.0L * Patterns.InfToTxProg(InfToTxPatternMale, t)));
    SetQMHIVtoAIDS(kProj, 2, t, AsSingle(100.0L * Patterns.InfToTxProg(InfToTxPatternFemale, t)));
    for (int s = 1; s <= 2; ++s)
      SetQMProgAIDSDeathNoART(kProj, s, t, AsSingle(100.0L * Patterns.TxtoDeathProg(TxToDeathPattern, t)));
  }
  // Age pattern of new infections.
  const int s = GetQMAgeDistIncRG(kProj);
  if (s <= 2) {
    const int a = Random.RandomRange(1, s == 0 ? 14 : (s == 1 ? 17 : 3));
    for (int y = 1; y <= 101; ++y)
      for (int sex = 1; sex <= 2; ++sex)
        for (int g = 4; g <= 13; ++g) SetQMDistOfHIV(kProj, 1, y, sex, g, Patterns.DistOfHIV(a, s, g, sex));
  }
  // Mother-to-child transmission around the projection's own values.
  for (int i = 1; i <= 5; ++i)
    SetQMProbMToCTransHIVData(kProj, i, AsSingle(Random.Normal(copy_->mtct[i], d.TransmissionRateUA)));
  // Fertility of HIV-positive women.
  SetQMHIVTFR(kProj, 4, AsSingle(Random.Normal(d.HIVTFRUA(4, 1), d.HIVTFRUA(4, 2))));
  const double tfr5 = AsSingle(Random.Normal(d.HIVTFRUA(5, 1), d.HIVTFRUA(5, 2)));
  for (int g = 5; g <= 10; ++g) SetQMHIVTFR(kProj, g, tfr5);
  // Cotrimoxazole: years 1..5 drawn, 6..10 none; row 3 = row 2 / y^2.
  for (int y = 1; y <= 10; ++y) {
    const double v = y <= 5 ? AsSingle(Random.Normal(d.CotrimPerNumUA[1], d.CotrimPerNumUA[2])) : 0.0;
    SetQMEffectTreatChild(kProj, 2, y, v);
    SetQMEffectTreatChild(kProj, 3, y, AsSingle(v / (static_cast<double>(y) * y)));
  }
  // Sex ratio of new infections around the projection's own yearly values.
  for (int y = 1; y <= n; ++y)
    SetQMHIVSexRatio(kProj, y, AsSingle(Random.Normal(copy_->sexRatio[y], d.HIVSexRatioUA[2])));
  // Survival on ART: only the upper bound 1.
  auto survival = [&](const plat::ArrayN<float, 1>& p) {
    const long double v = Random.Normal(p[1], p[2]);
    return AsSingle(v > 1 ? 1.0L : v);
  };
  for (int y = 1; y <= n; ++y) SetQMPropSurvFYART(kProj, y, survival(d.UaAdultFYUA));
  SetQMSurvARTadultSY(kProj, survival(d.UaAdultSYUA));
  SetQMSurvARTchildLT1Y(kProj, survival(d.UaChildrenLTOneUA));
  SetQMSurvARTchildFY(kProj, survival(d.UaChildrenGTOneFYUA));
  SetQMSurvARTchildSY(kProj, survival(d.UaChildrenGTOneSYUA));
}

void TUASession::CalcProjections() {
  TUAData& d = UAData(1);
  d.ProjectionValid = false;
  Random.SetSeed(UARandomStartSeed);
  const std::string hqn = d.HQNFileName;
  try {
    GetHQNYears(hqn, Curves);
    if (Curves.HQNFirstYear > d.FirstYear || Curves.HQNFinalYear < d.FinalYear) {
      GBMessageDlg(GetStr(1353) + " " + hqn, GetStr(1360), GB_mkOk);
      processCancelled = true;
    } else {
      ReadHQNFile(hqn, d.FirstYear, d.FinalIndex, Curves);
    }
  } catch (const std::exception&) {
    GBMessageDlg(GetStr(1352) + " " + hqn, GetStr(1508), GB_mkOk);
    processCancelled = true;
  }
  if (!processCancelled) processCancelled = !CanRescale();
  ZeroSortedProjResults();
  for (int k = 1; k <= d.NumIterations; ++k) {
    if (processCancelled) continue;
    if (ProcessMessages) ProcessMessages();
    if (processCancelled) continue;
    // Every iteration starts from the projection's own inputs: what a draw reads of them (the progression
    // marker) must not be what the previous iteration wrote.
    copy_->Put();
    try {
      DrawInputs();
    } catch (const std::exception&) {
      processCancelled = true;
    }
    {
      TRunningCalculationMark mark(kUAModuleId);
      if (!ZRCalcDriver(true, 0)) processCancelled = true;
    }
    StoreUAProjectionResults(1, k);
    if (IterationDone) IterationDone(k);
  }
  // The sorted runs once, after the last iteration: the same runs as inserting each iteration as it
  // comes, without moving up to a thousand values per indicator and year after every one.
  if (!processCancelled) BuildUASortedRuns(d.NumIterations);
  RestoreInputs();
}

bool TUASession::HasEpidemic() const {
  if (!BaseProjValid || !UADataExists(1)) return false;
  const TUAData& d = UAData(1);
  for (int y = 1; y <= d.FinalIndex; ++y)
    if (d.CalcResult(0, kHIVPopulationId, y) > 0) return true;
  return false;
}

bool TUASession::CanRescale() const {
  const TUAData& d = UAData(1);
  // Every iteration is scaled to the projection's own results: a projection without HIV would turn every
  // range into zeros.
  if (!HasEpidemic()) {
    GBMessageDlg(GetStr(5045), GetStr(1360), GB_mkOk);
    return false;
  }
  // The projection takes its epidemic as prevalence or as incidence, and draws that series from the curves:
  // curves without it would give every iteration no epidemic either.
  const bool prevalence = GetQMPrevIncID(kProj) == 0;
  for (int c = 1; c <= Curves.HQNCurveCount; ++c)
    for (int y = 1; y <= d.FinalIndex; ++y)
      if ((prevalence ? Curves.AdultPrev(c, y) : Curves.AdultInc(c, y)) > 0) return true;
  GBMessageDlg(GetStr(prevalence ? 5046 : 5047) + " " + d.HQNFileName, GetStr(1360), GB_mkOk);
  return false;
}

void TUASession::RestoreInputs() {
  if (!copy_) return;
  copy_->Put();
  // The results in memory belong to the last iteration: bring them back to the projection's own.
  const bool changed = copy_->dataChanged;
  ZRCalcDriver(true, 0);
  SetQMDataChanged(kProj, changed);
}

bool TUASession::Process(int iterations) {
  const auto start = std::chrono::steady_clock::now();
  if (iterations < 1 || iterations > UAMaxIterations) {
    GBMessageDlg(GetStr(1354), GetStr(1360), GB_mkOk);
    if (Beep && !GetGBHalvSchedActive()) Beep();
    return false;
  }
  TUAData& d = UAData(1);
  d.NumIterations = iterations;
  processCancelled = false;
  InProcess = true;
  {
    // The iterations calculate the projection from drawn inputs and then from its own again: one run, so
    // that what shows the projection hears only of its results as they end.
    GB_TCalcRun calculation;
    CalcProjections();
  }
  if (!processCancelled) RescaleUAToBaseMedian();
  if (processCancelled) {
    d.ProjectionValid = false;
    d.SortingValid = false;
  } else {
    d.ProjectionValid = true;
    d.SortingValid = true;
    const auto secs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    d.calcRunTime = FormatRunTime(secs.count());
  }
  if (Beep && !GetGBHalvSchedActive()) Beep();
  InProcess = false;
  return !processCancelled;
}

void TUASession::Close() {
  copy_.reset();
  FreeUAData(1);
}
