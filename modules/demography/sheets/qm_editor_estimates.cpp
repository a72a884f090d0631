#include "modules/demography/sheets/qm_editor_estimates.h"

#include <memory>
#include <vector>

#include "framework/language.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/fertility_patterns.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/sheets/qm_input_sheets.h"
#include "modules/demography/sheets/qm_sheet_layout.h"
#include "platform/core/array.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kIMRRow = 82;

// Row 0 (life expectancies) and row 82 (infant probabilities of dying) of a model life table file.
struct TTableRows {
  std::vector<double> le;
  std::vector<double> q0;
};

bool ReadTableRows(const std::string& path, int columns, TTableRows& rows) {
  std::unique_ptr<plat::TextReader> f;
  if (!OpenQMTextFile(1, f, path)) return false;
  rows.le.assign(columns + 1, 0);
  rows.q0.assign(columns + 1, 0);
  for (int r = 0; r <= 83; ++r)
    for (int c = 1; c <= columns; ++c) {
      const double v = f->ReadDouble();
      if (r == 0) rows.le[c] = v;
      if (r == kIMRRow) rows.q0[c] = v;
    }
  return true;
}

// The infant probability of dying at life expectancy e: linear in the columns around e, the line of the
// first (last) two columns extended below (above) the table.
double InterpolateIMR(const TTableRows& rows, int columns, double e) {
  int m = columns;
  for (int c = 2; c <= columns; ++c)
    if (e <= rows.le[c]) {
      m = c;
      break;
    }
  const double a = rows.le[m - 1];
  const double b = rows.le[m];
  const double frac = a == b ? 0 : (e - a) / (b - a);
  return rows.q0[m - 1] + (rows.q0[m] - rows.q0[m - 1]) * frac;
}

}  // namespace

float GetQMEditorIMR(int p, int TableNum, int YearIdx, int Sex, const Qm_TLifeExSheet& LifeExSheet,
                     float SexRatio) {
  std::string name;
  GetQMLifeTableFileName(p, TableNum, name);
  const int columns = TableNum >= 1 && TableNum <= 4 ? 13 : 10;
  double value[3] = {0, 0, 0};
  for (int s = 1; s <= 2; ++s) {
    const std::string path = plat::ResolvePath(QMFolder + name + (s == 1 ? ".M" : ".F"));
    if (name.empty() || !plat::FileExists(path)) {
      QMInform(GetStr(485));
      return 0;
    }
    TTableRows rows;
    // A file that exists but cannot be read has shown its own message; the sex counts 0.
    if (!ReadTableRows(path, columns, rows)) continue;
    const double e = LifeExSheet.GetLEFromEditor(YearIdx, s);
    if (e > 0) value[s] = InterpolateIMR(rows, columns, e);
  }
  const double w = static_cast<double>(SexRatio) / (static_cast<double>(SexRatio) + 100);
  value[0] = w * value[1] + (1 - w) * value[2];
  const int s = Sex >= 0 && Sex <= 2 ? Sex : 0;
  return static_cast<float>(value[s] * 1000);
}

void GetQMEditorCBR(int Pattern, const Qm_TTFRSheet& TFRSheet, const QM_TFirstYearPopSheet& PopSheet,
                    std::string& Result) {
  const float tfr = TFRSheet.GetTFRFromEditor(1);
  plat::Array<double> pattern(1, 7, 0.0);
  GetQMModelASFRPattern(Pattern, pattern, tfr);
  double births = 0;
  for (int g = 4; g <= 10; ++g)
    births += tfr * (pattern[g - 3] / 100) * PopSheet.GetPopFromEditor(0, 2, g) / 5;
  const double P = PopSheet.GetPopFromEditor(0, 0, 0);
  const double cbr = P != 0 ? births / (P / 1000) : 0;
  Result = plat::FormatFixed(cbr, 4, 1);
}
