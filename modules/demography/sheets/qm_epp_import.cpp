#include "modules/demography/sheets/qm_epp_import.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/xlsx/sheet_rows.h"

namespace {

constexpr int kMaxEpidemics = 40;
constexpr int kNotReadText = 483;  // the file is not a transfer file that can be read
constexpr int kTooManyEpidemicsText = 3980;
constexpr int kWorkbookFailedText = 506;

// Why a file was refused.
enum class TRefusal { None, NotReadable, TooManyEpidemics };

struct EFileRefused {
  TRefusal Why;
};

[[noreturn]] void Refuse(TRefusal why = TRefusal::NotReadable) {
  throw EFileRefused{why};
}

// ---------------------------------------------------------------------------------------------------------
// A target that keeps every write until the whole file was read.

class TStagedTarget : public QM_IEPPTarget {
public:
  explicit TStagedTarget(QM_IEPPTarget& real) : real_(real), epp_(real.EPP()) {}

  int FirstYear() const override { return real_.FirstYear(); }
  int YearCount() const override { return real_.YearCount(); }
  void SetHIVPrevToEditor(int T, float v) override { Keep(kPrev, T, 0, v); }
  void SetIncidenceToEditor(int T, double v) override { Keep(kInc, T, 0, v); }
  void SetHIVSexRatioToEditor(int T, float v) override { Keep(kRatio, T, 0, v); }
  void SetPropSurvFYARTToEditor(int T, float v) override { Keep(kSurv, T, 0, v); }
  void SetHAARTToEditor(int T, int PerNum, float v) override { Keep(kFirst, T, PerNum, v); }
  void SetHAART2ndlineToEditor(int T, int PerNum, float v) override { Keep(kSecond, T, PerNum, v); }
  QM_TEPPData& EPP() override { return epp_; }

  // Hands everything to the real target, in the order it was written.
  void Commit() {
    for (const Write& w : writes_) switch (w.Kind) {
        case kPrev:
          real_.SetHIVPrevToEditor(w.T, static_cast<float>(w.Value));
          break;
        case kInc:
          real_.SetIncidenceToEditor(w.T, w.Value);
          break;
        case kRatio:
          real_.SetHIVSexRatioToEditor(w.T, static_cast<float>(w.Value));
          break;
        case kSurv:
          real_.SetPropSurvFYARTToEditor(w.T, static_cast<float>(w.Value));
          break;
        case kFirst:
          real_.SetHAARTToEditor(w.T, w.PerNum, static_cast<float>(w.Value));
          break;
        case kSecond:
          real_.SetHAART2ndlineToEditor(w.T, w.PerNum, static_cast<float>(w.Value));
          break;
      }
    real_.EPP() = epp_;
  }

private:
  enum TKind { kPrev, kInc, kRatio, kSurv, kFirst, kSecond };
  struct Write {
    TKind Kind;
    int T;
    int PerNum;
    double Value;
  };
  void Keep(TKind k, int T, int PerNum, double v) {
    if (T < 1 || T > YearCount()) return;
    writes_.push_back({k, T, PerNum, v});
  }

  QM_IEPPTarget& real_;
  QM_TEPPData epp_;
  std::vector<Write> writes_;
};

// The lines of a text file.
class TLines {
public:
  explicit TLines(const std::string& Fn) {
    plat::TextReader f(Fn);
    while (!f.Eof()) lines_.push_back(f.ReadLine());
  }
  bool Eof() const { return pos_ >= lines_.size(); }
  // The next line; past the end the file is cut short.
  const std::string& Next() {
    if (Eof()) Refuse();
    return lines_[pos_++];
  }
  // Blank lines before the next line of text are passed over; true when none is left.
  bool SkipBlankLines() {
    while (!Eof() && TrimShortStr(lines_[pos_]).empty()) ++pos_;
    return Eof();
  }
  const std::string& First() const {
    static const std::string empty;
    return lines_.empty() ? empty : lines_.front();
  }

private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
};

double Number(std::string_view text) {
  const auto v = plat::TryParseDouble(TrimShortStr(text));
  if (!v || !std::isfinite(*v)) Refuse();
  return *v;
}

std::string Sub(const std::string& s, size_t from, size_t n = std::string::npos) {
  return from >= s.size() ? std::string() : s.substr(from, n);
}

// The number in front of the first blank of a line's text after its first `skip` characters.
double LeadingNumber(const std::string& line, size_t skip) {
  return Number(GetFirstWord(Sub(line, skip)));
}

// The text between the first "\" and the first ":" after it (the end of the line when there is none).
std::string EpidemicName(const std::string& line) {
  const size_t slash = line.find('\\');
  const size_t from = slash == std::string::npos ? 0 : slash + 1;
  const size_t colon = line.find(':', from);
  return CutChars(line.substr(from, colon == std::string::npos ? std::string::npos : colon - from), 255);
}

// ---------------------------------------------------------------------------------------------------------
// Prevalence transfer files ("EPP 1.0", "EPP 2.0")

struct TKRBLine {
  int Year = 0;
  double V1 = 0;
  double V2 = 0;
};

// Year in characters 1..4, then one value (version 1 lines) or two values separated by a comma, "?"
// standing for 0 (version 2 lines).
TKRBLine ParseKRBLine(const std::string& line, int version) {
  TKRBLine l;
  const auto year = plat::TryParseInt(TrimShortStr(Sub(line, 0, 4)));
  if (!year || *year < 0 || *year > 9999) Refuse();
  l.Year = static_cast<int>(*year);
  if (version == 1) {
    l.V1 = Number(Sub(line, 5));
    return l;
  }
  const std::string rest = Sub(line, 5);
  const size_t comma = rest.find(',');
  if (comma == std::string::npos) Refuse();
  auto value = [](std::string_view t) { return TrimShortStr(t) == "?" ? 0.0 : Number(t); };
  l.V1 = value(std::string_view(rest).substr(0, comma));
  l.V2 = value(std::string_view(rest).substr(comma + 1));
  return l;
}

// A block of data lines up to a line holding "=" (used up) or the end of the file; true when the end of
// the file ended it.
bool ReadKRBBlock(TLines& lines, int version, std::vector<TKRBLine>& block) {
  block.clear();
  while (!lines.Eof()) {
    const std::string& line = lines.Next();
    if (line.find('=') != std::string::npos) return false;
    block.push_back(ParseKRBLine(line, version));
  }
  return true;
}

// A block that the file must close with "=" before its next part.
void ReadClosedBlock(TLines& lines, int version, std::vector<TKRBLine>& block) {
  if (ReadKRBBlock(lines, version, block)) Refuse();
}

// Moves a block's lines onto the year columns: years before a line's year get the filler, the line's year
// its value, lines of years already passed write nothing, and after the last line the years left to the
// final year repeat the last value. Skipped lines (Skip true) write nothing at all and carry no tail.
template <typename Write, typename Filler, typename Skip>
void TransferBlock(const std::vector<TKRBLine>& block, int F, int L, Write write, Filler filler, Skip skip) {
  int y = F;
  const TKRBLine* last = nullptr;
  for (const TKRBLine& l : block) {
    last = &l;
    if (skip(l)) continue;
    while (y < l.Year && y <= L) {
      filler(y - F + 1, l);
      ++y;
    }
    if (y == l.Year && y <= L) {
      write(y - F + 1, l);
      ++y;
    }
  }
  if (last && !skip(*last))
    for (; y <= L; ++y) write(y - F + 1, *last);
}

constexpr auto kNoSkip = [](const TKRBLine&) { return false; };
constexpr auto kSkipUnknownRatio = [](const TKRBLine& l) { return l.V1 == -1; };

double InverseRatio(double v) {
  if (v == 0) Refuse();
  return 1.0 / v;
}

void TransferNationalPrevalence(const std::vector<TKRBLine>& b, QM_IEPPTarget& t, int F, int L) {
  TransferBlock(
      b, F, L, [&](int c, const TKRBLine& l) { t.SetHIVPrevToEditor(c, static_cast<float>(l.V1 * 100)); },
      [&](int c, const TKRBLine&) { t.SetHIVPrevToEditor(c, 0); }, kNoSkip);
}

void TransferRatio1(const std::vector<TKRBLine>& b, QM_IEPPTarget& t, int F, int L) {
  for (const TKRBLine& l : b)
    if (!kSkipUnknownRatio(l)) InverseRatio(l.V1);
  TransferBlock(
      b, F, L,
      [&](int c, const TKRBLine& l) { t.SetHIVSexRatioToEditor(c, static_cast<float>(InverseRatio(l.V1))); },
      [&](int c, const TKRBLine&) { t.SetHIVSexRatioToEditor(c, 0.2f); }, kSkipUnknownRatio);
}

void TransferRatio2(const std::vector<TKRBLine>& b, QM_IEPPTarget& t, int F, int L) {
  for (const TKRBLine& l : b)
    if (!kSkipUnknownRatio(l)) InverseRatio(l.V1);
  TransferBlock(
      b, F, L,
      [&](int c, const TKRBLine& l) {
        t.SetHIVSexRatioToEditor(c, static_cast<float>(InverseRatio(l.V1)));
        t.EPP().PropIDU_WB(0, c) = l.V2 / 100;
      },
      [&](int c, const TKRBLine& l) {
        t.SetHIVSexRatioToEditor(c, 0.2f);
        t.EPP().PropIDU_WB(0, c) = l.V2 / 100;
      },
      kSkipUnknownRatio);
}

void TransferEpidemicPrevalence(const std::vector<TKRBLine>& b, QM_IEPPTarget& t, int n, int F, int L,
                                double factor) {
  TransferBlock(
      b, F, L, [&](int c, const TKRBLine& l) { t.EPP().EPPPrevData(n, c) = l.V1 * factor; },
      [&](int c, const TKRBLine&) { t.EPP().EPPPrevData(n, c) = 0; }, kNoSkip);
}

void TransferEpidemicDrugUse(const std::vector<TKRBLine>& b, QM_IEPPTarget& t, int n, int F, int L) {
  auto put = [&](int c, const TKRBLine& l) { t.EPP().PropIDU_WB(n, c) = l.V2 / 100; };
  TransferBlock(b, F, L, put, put, kSkipUnknownRatio);
}

// The next epidemic group's number; a 41st refuses the file.
int NextEpidemic(int n) {
  if (n >= kMaxEpidemics) Refuse(TRefusal::TooManyEpidemics);
  return n + 1;
}

void ReadKRBVer1(TLines& lines, QM_IEPPTarget& t, int F, int L) {
  std::vector<TKRBLine> b;
  lines.Next();
  lines.Next();
  for (int pass = 1; pass <= 2; ++pass) {
    ReadClosedBlock(lines, 1, b);
    TransferNationalPrevalence(b, t, F, L);
    const bool atEnd = ReadKRBBlock(lines, 1, b);
    TransferRatio1(b, t, F, L);
    if (pass == 1) {
      if (atEnd) Refuse();
      const std::string& country = lines.Next();
      t.EPP().EPPCountryName = CutChars(country.substr(0, country.empty() ? 0 : country.size() - 1), 255);
    }
  }
  int n = 0;
  while (!lines.SkipBlankLines()) {
    n = NextEpidemic(n);
    t.EPP().EPPEpiName[n] = EpidemicName(lines.Next());
    ReadClosedBlock(lines, 1, b);
    TransferEpidemicPrevalence(b, t, n, F, L, 100);
    ReadKRBBlock(lines, 1, b);  // the epidemic's ratios are not kept
  }
  t.EPP().NumOfEPPEpidemics = static_cast<uint8_t>(n);
}

void ReadKRBVer2(TLines& lines, QM_IEPPTarget& t, int F, int L) {
  std::vector<TKRBLine> b;
  lines.Next();
  t.EPP().EPPCountryName = CutChars(lines.Next(), 255);
  t.EPP().YrPtPrevalence_WB[0] = TrimShortStr(Sub(lines.Next(), 8, 13));
  for (int pass = 1; pass <= 2; ++pass) {
    ReadClosedBlock(lines, 1, b);
    TransferNationalPrevalence(b, t, F, L);
    const bool atEnd = ReadKRBBlock(lines, 2, b);
    TransferRatio2(b, t, F, L);
    if (pass == 1) {
      if (atEnd) Refuse();
      lines.Next();
      t.EPP().EPPBaseYrPop[0] = LeadingNumber(lines.Next(), 4);
    }
  }
  int n = 0;
  while (!lines.SkipBlankLines()) {
    n = NextEpidemic(n);
    t.EPP().EPPEpiName[n] = EpidemicName(lines.Next());
    t.EPP().EPPBaseYrPop[n] = LeadingNumber(lines.Next(), 4);
    t.EPP().IDUMortality[n] = Number(Sub(lines.Next(), 8));
    ReadClosedBlock(lines, 1, b);
    TransferEpidemicPrevalence(b, t, n, F, L, 1);
    ReadKRBBlock(lines, 2, b);
    TransferEpidemicDrugUse(b, t, n, F, L);
  }
  t.EPP().NumOfEPPEpidemics = static_cast<uint8_t>(n);
}

// ---------------------------------------------------------------------------------------------------------
// Incidence transfer file ("EPP 4.0")

// Field n of a comma-separated line as a number; a field that is missing or no number refuses the file.
double Field(const std::string& line, int n) {
  int code = 0;
  const long double v = GetDelimitedNumber(line, ",", n, code);
  if (code != 0 || !std::isfinite(static_cast<double>(v))) Refuse();
  return static_cast<double>(v);
}

class TKRB4Reader {
public:
  TKRB4Reader(TLines& lines, QM_IEPPTarget& t) : lines_(lines), t_(t) {
    F_ = t.FirstYear();
    L_ = F_ + t.YearCount() - 1;
  }

  void Read(const std::vector<std::string>& all) {
    PreScan(all);
    lines_.Next();
    t_.EPP().EPPCountryName = CutChars(lines_.Next(), 255);
    const std::string range = lines_.Next();
    t_.EPP().EppAgeRange = range.find("15+") != std::string::npos     ? 80
                           : range.find("15-49") != std::string::npos ? 49
                           : range.find("15-54") != std::string::npos ? 54
                           : range.find("15-64") != std::string::npos ? 64
                                                                      : 0;
    t_.EPP().YrPtPrevalence_WB[0] = TrimShortStr(Sub(lines_.Next(), 8, 13));

    // National prevalence and incidence.
    Block(
        Y1_ + 1,
        [](const std::string& l) {
          return std::pair{Field(l, 2), Field(l, 3)};
        },
        [this](int c, std::pair<double, double> v) {
          t_.SetIncidenceToEditor(c, v.second);
          t_.SetHIVPrevToEditor(c, static_cast<float>(v.first));
        },
        [this](int c) {
          t_.SetIncidenceToEditor(c, 0);
          t_.SetHIVPrevToEditor(c, 0);
        });
    lines_.Next();
    // National sex ratio of new infections and injecting drug use.
    Block(
        Y1_ + 1,
        [](const std::string& l) {
          const double r = Field(l, 2);
          const double idu = Field(l, 3);
          if (r == 0) Refuse();
          return std::pair{r, idu};
        },
        [this](int c, std::pair<double, double> v) {
          if (v.first == -1) return;
          t_.SetHIVSexRatioToEditor(c, static_cast<float>(1 / v.first));
          t_.EPP().PropIDU_WB(0, c) = v.second / 100;
        },
        [this](int c) {
          t_.SetHIVSexRatioToEditor(c, 0.2f);
          t_.EPP().PropIDU_WB(0, c) = 0;
        });
    for (int i = 0; i < 3; ++i) lines_.Next();
    // Treatment: survival in the first year, first and second line numbers.
    struct TArt {
      double Surv, First, Second;
    };
    Block(
        Y1_,
        [](const std::string& l) {
          return TArt{Field(l, 2), Field(l, 3), Field(l, 4)};
        },
        [this](int c, TArt v) {
          t_.SetPropSurvFYARTToEditor(c, static_cast<float>(v.Surv / 100));
          t_.SetHAARTToEditor(c, 0, static_cast<float>(v.First));
          t_.SetHAART2ndlineToEditor(c, 0, static_cast<float>(v.Second));
        },
        [this](int c) {
          t_.SetPropSurvFYARTToEditor(c, 0);
          t_.SetHAARTToEditor(c, 0, 0);
          t_.SetHAART2ndlineToEditor(c, 0, 0);
        });
    lines_.Next();
    lines_.Next();
    t_.EPP().EPPBaseYrPop[0] = LeadingNumber(lines_.Next(), 4);

    int k = 0;
    while (!lines_.Eof()) {
      const std::string& line = lines_.Next();
      if (line.find('\\') == std::string::npos) continue;
      k = NextEpidemic(k);
      t_.EPP().EPPEpiName[k] = EpidemicName(line);
      t_.EPP().EPPBaseYrPop[k] = LeadingNumber(lines_.Next(), 4);
      t_.EPP().IDUMortality[k] = Number(Sub(lines_.Next(), 8));
      Block(
          Y1_ + 1, [](const std::string& l) { return Field(l, 2); },
          [this, k](int c, double v) { t_.EPP().EPPPrevData(k, c) = v; },
          [this, k](int c) { t_.EPP().EPPPrevData(k, c) = 0; });
      lines_.Next();
      Block(
          Y1_ + 1,
          [](const std::string& l) {
            return std::pair{Field(l, 2), Field(l, 3)};
          },
          [this, k](int c, std::pair<double, double> v) {
            if (v.first != -1) t_.EPP().PropIDU_WB(k, c) = v.second / 100;
          },
          [this, k](int c) { t_.EPP().PropIDU_WB(k, c) = 0; });
    }
    t_.EPP().NumOfEPPEpidemics = static_cast<uint8_t>(k);
  }

private:
  // Line 5 holds the first data year; the national block runs to the line holding "=".
  void PreScan(const std::vector<std::string>& all) {
    if (all.size() < 6) Refuse();
    Y0_ = Year(all[4]);
    Y1_ = Y0_ - 1;
    for (size_t i = 4; i < all.size() && all[i].find('=') == std::string::npos; ++i) Y1_ = Year(all[i]);
    if (Y1_ < Y0_) Refuse();
  }

  // Field 1 of a data line as a calendar year: a year no transfer file holds (1e10, -5) refuses the file
  // before it is made an integer.
  static int Year(const std::string& line) {
    const double y = std::trunc(Field(line, 1));
    if (!(y >= 0 && y <= 9999)) Refuse();
    return static_cast<int>(y);
  }

  // One block of lines of the years Y0..Y1: the years of the projection before Y0 get the fill, each line
  // its own year, and the years from tailFrom to the final year the last line's values. A line whose
  // first field is -1 in the ratio blocks leaves its own year as it was.
  template <typename Parse, typename Write, typename Fill>
  void Block(int tailFrom, Parse parse, Write write, Fill fill) {
    for (int y = F_; y <= std::min(Y0_ - 1, L_); ++y) fill(y - F_ + 1);
    decltype(parse(std::string())) last{};
    for (int fileYear = Y0_; fileYear <= Y1_; ++fileYear) {
      last = parse(lines_.Next());
      if (fileYear >= F_ && fileYear <= L_) write(fileYear - F_ + 1, last);
    }
    for (int y = std::max(tailFrom, F_); y <= L_; ++y) write(y - F_ + 1, last);
  }

  TLines& lines_;
  QM_IEPPTarget& t_;
  int F_ = 0, L_ = 0, Y0_ = 0, Y1_ = 0;
};

std::vector<std::string> AllLines(const std::string& Fn) {
  std::vector<std::string> all;
  plat::TextReader f(Fn);
  while (!f.Eof()) all.push_back(f.ReadLine());
  return all;
}

void ShowRefusal(TRefusal why) {
  GBMessageDlg(GetStr(why == TRefusal::TooManyEpidemics ? kTooManyEpidemicsText : kNotReadText), GetStr(475),
               GB_mkOk);
}

// Runs a reader on a staged copy of the target and hands the result over only when it read the file whole.
template <typename Reader>
bool Staged(QM_IEPPTarget& Target, Reader reader) {
  TStagedTarget staged(Target);
  try {
    reader(staged);
  } catch (const EFileRefused& e) {
    ShowRefusal(e.Why);
    return false;
  } catch (const plat::ERangeError&) {
    ShowRefusal(TRefusal::NotReadable);
    return false;
  }
  staged.Commit();
  return true;
}

void TransferFileImported(const std::string& Fn, QM_IEPPTarget& Target) {
  Target.EPP().EPPKRBName = CutChars(Fn, 255);
  if (!Target.EPP().EPPWBName.empty()) GBMessageDlg(GetStr(508), GetStr(1508), GB_mkOk);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Staged fields

void LoadQMEPPData(int p, QM_TEPPData& d) {
  const TQMData& q = QMData(p);
  d.EPPCountryName = q.EPPCountryName;
  d.EppAgeRange = q.EppAgeRange;
  d.NumOfEPPEpidemics = q.NumOfEPPEpidemics;
  d.EPPEpiName = q.EPPEpiName;
  d.IDUMortality = q.IDUMortality;
  d.EPPPrevData = q.EPPPrevData;
  d.EPPBaseYrPop = q.EPPBaseYrPop;
  d.PropIDU_WB = q.PropIDU_WB;
  d.YrPtPrevalence_WB = q.YrPtPrevalence_WB;
  d.PopofPtPrevalence_WB = q.PopofPtPrevalence_WB;
  d.AdHIVPrevalence_WB = q.AdHIVPrevalence_WB;
  d.ProjHIVPrevCurve_WB = q.ProjHIVPrevCurve_WB;
  d.EPPKRBName = q.EPPSPTName;
  d.EPPWBName = q.EPPWBName;
}

void StoreQMEPPData(int p, const QM_TEPPData& d) {
  TQMData& q = QMData(p);
  q.EPPCountryName = d.EPPCountryName;
  q.EppAgeRange = d.EppAgeRange;
  q.NumOfEPPEpidemics = d.NumOfEPPEpidemics;
  q.EPPEpiName = d.EPPEpiName;
  q.IDUMortality = d.IDUMortality;
  q.EPPPrevData = d.EPPPrevData;
  q.EPPBaseYrPop = d.EPPBaseYrPop;
  q.PropIDU_WB = d.PropIDU_WB;
  q.YrPtPrevalence_WB = d.YrPtPrevalence_WB;
  q.PopofPtPrevalence_WB = d.PopofPtPrevalence_WB;
  q.AdHIVPrevalence_WB = d.AdHIVPrevalence_WB;
  q.ProjHIVPrevCurve_WB = d.ProjHIVPrevCurve_WB;
  q.EPPSPTName = d.EPPKRBName;
  q.EPPWBName = d.EPPWBName;
}

// ---------------------------------------------------------------------------------------------------------
// Readers

bool ReadQMPrevalenceTransferFile(const std::string& Fn, QM_IEPPTarget& Target) {
  TLines lines(Fn);
  const std::string version = TrimShortStr(lines.First());
  if (version != "EPP 1.0" && version != "EPP 2.0") {
    ShowRefusal(TRefusal::NotReadable);
    return false;
  }
  const int F = Target.FirstYear();
  const int L = F + Target.YearCount() - 1;
  if (!Staged(Target, [&](QM_IEPPTarget& t) {
        if (version == "EPP 1.0")
          ReadKRBVer1(lines, t, F, L);
        else
          ReadKRBVer2(lines, t, F, L);
      }))
    return false;
  TransferFileImported(Fn, Target);
  return true;
}

bool ReadQMIncidenceTransferFile(const std::string& Fn, QM_IEPPTarget& Target) {
  const std::vector<std::string> all = AllLines(Fn);
  if (all.empty() || TrimShortStr(all.front()) != "EPP 4.0") {
    ShowRefusal(TRefusal::NotReadable);
    return false;
  }
  TLines lines(Fn);
  if (!Staged(Target, [&](QM_IEPPTarget& t) { TKRB4Reader(lines, t).Read(all); })) return false;
  TransferFileImported(Fn, Target);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Workbooks

namespace {

// Rows beyond what a prevalence workbook holds (its header rows and at most 101 year rows) are not read.
constexpr size_t kMaxWorkbookRows = 1000;

bool ReadSheetRows(const std::string& FileName, bool xlsx, QM_TWorkbookRows& Rows) {
  plat::SheetRows rows;
  const bool read = xlsx ? plat::ReadXlsxSheetRows(FileName, QM_WorkbookSheetName, 2, kMaxWorkbookRows, rows)
                         : plat::ReadXlsSheetRows(FileName, QM_WorkbookSheetName, 2, kMaxWorkbookRows, rows);
  if (!read) return false;
  for (const auto& row : rows) Rows.emplace_back(row[0], row[1]);
  return true;
}

// The extension in small letters, without its dot.
std::string Extension(const std::string& FileName) {
  const size_t dot = FileName.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = FileName.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// A number of a workbook cell in the user's format, with or without a percent sign.
std::optional<double> PercentNumber(const std::string& text) {
  return plat::TryParseDouble(TrimShortStr(RemovePercentSigns(NormalizeNumberText(TrimShortStr(text)))));
}

double Required(std::optional<double> v) {
  if (!v || !std::isfinite(*v)) Refuse();
  return *v;
}

void ReadWorkbookInto(const std::string& FileName, const QM_TWorkbookRows& Rows, QM_IEPPTarget& t) {
  auto row = [&](size_t r) -> const std::pair<std::string, std::string>& {
    if (r < 1 || r > Rows.size()) Refuse();
    return Rows[r - 1];
  };
  QM_TEPPData& e = t.EPP();
  e.NumOfEPPEpidemics = 0;
  e.EPPCountryName = CutChars(row(3).second, 255);
  e.YrPtPrevalence_WB[0] = CutChars(row(4).second, 255);
  e.PopofPtPrevalence_WB[0] =
      Required(plat::TryParseDouble(TrimShortStr(RemoveCommas(TrimShortStr(row(5).second))))) / 100;
  const double idu = Required(PercentNumber(row(6).second)) / 100;
  for (int c = 1; c <= t.YearCount(); ++c) e.PropIDU_WB(0, c) = idu;
  e.IDUMortality[1] = 1.07;
  e.AdHIVPrevalence_WB[0] = PercentNumber(row(7).second).value_or(0) / 100;

  std::vector<int> years;
  for (size_t r = 8;; ++r) {
    const auto& [a, b] = row(r);
    const int k = static_cast<int>(years.size()) + 1;
    if (k > 101) Refuse();
    const auto year = plat::TryParseInt(TrimShortStr(a));
    if (!year || *year < -100000 || *year > 100000) Refuse();
    e.ProjHIVPrevCurve_WB(0, k) = PercentNumber(b).value_or(0);
    years.push_back(static_cast<int>(*year));
    if (TrimShortStr(a) == "2007") break;
  }

  e.EPPWBName = CutChars(FileName, 255);
  // The curve by year into the prevalence cells: from the row of the first year on (when the workbook
  // starts earlier; the first row of a later year when that year is missing).
  const int F = t.FirstYear();
  const int L = F + t.YearCount() - 1;
  size_t first = 0;
  if (years.front() < F)
    while (first + 1 < years.size() && years[first] < F) ++first;
  int y = F;
  for (size_t k = first; k < years.size() && k - first < static_cast<size_t>(t.YearCount()); ++k) {
    while (y < years[k] && y <= L) t.SetHIVPrevToEditor(y++ - F + 1, 0);
    if (years[k] == y && y <= L) {
      t.SetHIVPrevToEditor(y - F + 1,
                           static_cast<float>(e.ProjHIVPrevCurve_WB(0, static_cast<int>(k) + 1) * 100));
      ++y;
    }
  }
  const double lastValue = e.ProjHIVPrevCurve_WB(0, static_cast<int>(years.size())) * 100;
  for (; y <= L; ++y) t.SetHIVPrevToEditor(y - F + 1, static_cast<float>(lastValue));
  t.SetHIVPrevToEditor(1, 0);
  e.EPPBaseYrPop[0] = e.PopofPtPrevalence_WB[0];
}

}  // namespace

bool ReadQMWorkbookRows(const std::string& FileName, QM_TWorkbookRows& Rows) {
  Rows.clear();
  const std::string ext = Extension(FileName);
  if (ext != "csv") return ReadSheetRows(FileName, ext == "xlsx", Rows);
  try {
    plat::TextReader f(FileName);
    while (!f.Eof()) {
      const std::string line = f.ReadLine();
      Rows.emplace_back(GetDelimitedField(line, ',', 1), GetDelimitedField(line, ',', 2));
    }
  } catch (const plat::EError&) {
    return false;
  }
  return true;
}

bool ReadQMWorkbookRowsInto(const std::string& FileName, const QM_TWorkbookRows& Rows,
                            QM_IEPPTarget& Target) {
  TStagedTarget staged(Target);
  try {
    ReadWorkbookInto(FileName, Rows, staged);
  } catch (const EFileRefused&) {
    GBMessageDlg(GetStr(kWorkbookFailedText), GetStr(1508), GB_mkOk);
    return false;
  }
  staged.Commit();
  if (!Target.EPP().EPPKRBName.empty()) GBMessageDlg(GetStr(507), GetStr(1508), GB_mkOk);
  return true;
}

bool ReadQMWorkbook(const std::string& FileName, QM_IEPPTarget& Target) {
  QM_TWorkbookRows rows;
  if (!ReadQMWorkbookRows(FileName, rows)) {
    GBMessageDlg(GetStr(kWorkbookFailedText), GetStr(1508), GB_mkOk);
    return false;
  }
  return ReadQMWorkbookRowsInto(FileName, rows, Target);
}
