/*
 * Builds a note on a rising sex ratio in two steps: one function reduces a yearly series to two
 * quoted values, the other puts language texts around such strings and skips empty ones.
 */
#include "modules/demography/engine/qm_sex_ratio_note.h"

#include <algorithm>
#include <utility>

#include "framework/language.h"
#include "framework/language_forms.h"
#include "platform/core/number_text.h"

std::string QMRisingSexRatioValues(int firstYear, const std::vector<double>& ratio) {
  if (ratio.size() < 2) return {};
  // Thirty values give index 9, five give index 4. The size check above must come first, as size()
  // - 1 would wrap round for an empty series.
  const size_t later = std::min<size_t>(QM_SexRatioNoteSpan, ratio.size() - 1);
  // The ratio is entered with two decimals: a rise that does not show in them is none.
  if (plat::FormatFixed(ratio[later], 0, 2) == plat::FormatFixed(ratio[0], 0, 2) || ratio[later] < ratio[0])
    return {};
  auto part = [&](size_t t) {
    return GBLabelValue(std::to_string(firstYear + static_cast<int>(t)), plat::FormatFixed(ratio[t], 0, 2));
  };
  return part(0) + ", " + part(later);
}

std::string QMSexRatioStartNote(const std::string& prevalenceValues, const std::string& incidenceValues) {
  std::string note;
  for (const auto& [text, values] : {std::pair{5151, &prevalenceValues}, std::pair{5262, &incidenceValues}})
    if (!values->empty()) note += GetStr(text) + " " + *values + ". ";
  return note.empty() ? note : note + GetStr(5152);
}
