#include "modules/demography/engine/fertility_patterns.h"

#include <memory>
#include <string>

#include "modules/demography/engine/fertility_fit.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/errors.h"
#include "platform/core/file_cache.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// The six lines of a model fertility pattern file (the patterns at total fertility 2..7), read in turn, as
// the file gives them (a line short of numbers takes them from the next one). A number that cannot be read
// stops the reading there: the lines before it serve, and a pattern that needs a later line raises that
// error.
struct TPatternLines {
  double values[6][7] = {};
  int read = 0;
  std::shared_ptr<const plat::EInOutError> error;

  const double* Line(int n) const {
    if (n > read) throw *error;
    return values[n - 1];
  }
};

// What the pattern files held when they were last read.
plat::FileCache<TPatternLines> PatternFiles;

// False, after the open message, when the file of pattern n cannot be opened; n outside 1..4 is no pattern.
bool ReadPatternLines(int n, TPatternLines& lines) {
  static const char* const files[] = {"", "ASFR.AFR", "ASFR.ARB", "ASFR.ASA", "ASFR.AVG"};
  if (n < 1 || n > 4) return false;
  const std::string name = QMFolder + files[n];
  const std::string path = plat::ResolvePath(name);
  const plat::FileStamp stamp = plat::StampOf(path);
  if (const auto kept = PatternFiles.Find(path, stamp)) {
    lines = *kept;
    return true;
  }
  std::unique_ptr<plat::TextReader> f;
  if (!OpenQMTextFile(1, f, name)) return false;
  try {
    for (; lines.read < 6; ++lines.read) {
      for (double& x : lines.values[lines.read]) x = f->ReadDouble();
      f->Readln();
    }
  } catch (const plat::EInOutError& e) {
    lines.error = std::make_shared<const plat::EInOutError>(e);
  }
  PatternFiles.Keep(path, stamp, lines);
  return true;
}

// The pattern at total fertility x: linear between the levels around x (the lowest two below level 2, the
// highest two above level 7), rescaled to add up to 100, into values[1..7].
void InterpolatePattern(const TPatternLines& lines, plat::Array<double>& values, float x) {
  // Lo is the line of the level below x (level 2 at the least), Hi the line of the level above it
  // (clamped to 2..7).
  int L = 2;
  for (int j = 3; j <= 7 && j < x; ++j) L = j;
  int H = L + 1;
  if (x < 2) H = 2;
  if (x > 7) H = 7;
  const double* lo = lines.Line(L - 1);
  const double* hi = lines.Line(H - 1);

  double work[7];
  float sum = 0;
  for (int i = 0; i < 7; ++i) {
    work[i] = lo[i] + (hi[i] - lo[i]) * (static_cast<double>(x) - L);
    sum += static_cast<float>(work[i]);
  }
  if (sum != 0)
    for (double& w : work) w /= static_cast<double>(sum) / 100;
  for (int i = 0; i < 7; ++i) values[i + 1] = work[i];
}

}  // namespace

bool GetQMModelASFRPattern(int n, plat::Array<double>& values, float x) {
  TPatternLines lines;
  if (!ReadPatternLines(n, lines)) return false;
  InterpolatePattern(lines, values, x);
  return true;
}

void SetQMASFRFromModelPattern(int p) {
  TQMData& d = QMData(p);
  if (d.ASFRNum < 0)
    throw plat::ERangeError("Fertility pattern " + std::to_string(d.ASFRNum) + " is not a model pattern");
  // The pattern file is read once for all years.
  TPatternLines lines;
  if (!ReadPatternLines(d.ASFRNum, lines)) return;
  plat::Array<double> values(1, 7);
  for (int t = 1; t <= d.FinalIndex; ++t) {
    InterpolatePattern(lines, values, static_cast<float>(d.TFR[t]));
    float sum = 0;
    for (int g = 4; g <= 10; ++g) {
      d.ASFR(t, g) = values[g - 3];
      sum += static_cast<float>(values[g - 3]);
    }
    d.ASFR(t, 0) = sum;
  }
}

bool FitQMASFRToTFR(plat::Array<double>& pattern, float x) {
  TQMFertilityPattern work(1, 7);
  for (int i = 1; i <= 7; ++i) {
    work[i] = pattern[i];
    pattern[i] = 0;
  }
  if (FitQMFertilityPattern(work, x) != QMFitOk) return false;
  float sum = 0;
  for (int i = 1; i <= 7; ++i) sum += static_cast<float>(work[i]);
  if (sum == 0) return false;  // nothing to rescale: keep the zeros rather than divide by zero
  for (int i = 1; i <= 7; ++i) pattern[i] = work[i] / static_cast<double>(sum) * 100;
  return true;
}

bool SetQMASFRFromCTASFR(int p) {
  TQMData& d = QMData(p);
  bool result = true;
  plat::Array<double> pattern(1, 7);
  for (int t = 1; t <= d.FinalIndex; ++t) {
    for (int g = 4; g <= 10; ++g) pattern[g - 3] = d.CTASFR[g];
    if (!FitQMASFRToTFR(pattern, static_cast<float>(d.TFR[t]))) result = false;
    double sum = 0;
    for (int g = 4; g <= 10; ++g) {
      d.ASFR(t, g) = pattern[g - 3];
      sum += pattern[g - 3];
    }
    d.ASFR(t, 0) = sum;
  }
  return result;
}
