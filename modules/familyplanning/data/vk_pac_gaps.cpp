#include "modules/familyplanning/data/vk_pac_gaps.h"

#include "framework/language.h"

namespace {

// The texts of the abortion-death inputs not entered.
std::vector<int> AbortionDeathInputs(const TVKData& d) {
  std::vector<int> texts;
  if (d.PACInputs(2, 1) == 0) texts.push_back(716);
  if (d.PACInputs(4, 1) == 0) texts.push_back(2052);
  if (d.PACInputs(5, 1) == 0) texts.push_back(718);
  return texts;
}

std::vector<GB_TInputGap> PACGaps(const std::vector<int>& texts) {
  std::vector<GB_TInputGap> gaps;
  for (int t : texts) gaps.push_back({GetStr(t), GBEditPath({1404, 713})});
  return gaps;
}

}  // namespace

std::vector<GB_TInputGap> VKAbortionDeathGaps(const TVKData& d) {
  return PACGaps(AbortionDeathInputs(d));
}

std::vector<GB_TInputGap> VKPACInputGaps(int IndId, const TVKData& d, int years) {
  const auto in = [&](int item, int y) { return d.PACInputs(item, y); };
  const auto zeroAll = [&](int item) {
    for (int y = 1; y <= years; ++y)
      if (in(item, y) != 0) return false;
    return true;
  };
  // Complications needing treatment: those of illegal abortions, and of legal ones.
  const bool illegalNeed = in(2, 1) != 0;
  const bool legalNeed = !zeroAll(1) && d.LegalAbortNeedTreat != 0;
  bool treated = false;  // some year spends on care at some cost per case
  for (int y = 1; y <= years && !treated; ++y) treated = in(7, y) != 0 && in(8, y) + in(9, y) != 0;
  const bool ratio = in(4, 1) != 0 && in(5, 1) != 0;  // the maternal deaths due to abortion

  std::vector<int> texts;
  const auto need = [&](bool any) {
    if (!any) texts.push_back(716);
  };
  const auto deaths = [&] {
    const std::vector<int> inputs = AbortionDeathInputs(d);
    texts.insert(texts.end(), inputs.begin(), inputs.end());
  };
  const auto care = [&] {
    if (treated) return;
    if (zeroAll(7)) texts.push_back(717);
    if (zeroAll(8) && zeroAll(9)) texts.insert(texts.end(), {720, 721});
  };
  switch (IndId) {
    case 224:  // maternal deaths from treated illegal abortions
      if (illegalNeed && ratio && treated) return {};
      deaths();
      care();
      break;
    case 225:  // from untreated ones
      if (illegalNeed && ratio && in(6, 1) != 0) return {};
      deaths();
      if (in(6, 1) == 0) texts.push_back(719);
      break;
    case 230:  // abortions needing treatment
    case 232:  // untreated
      if (illegalNeed || legalNeed) return {};
      need(false);
      break;
    case 231:  // treated
      if ((illegalNeed || legalNeed) && treated) return {};
      need(illegalNeed || legalNeed);
      care();
      break;
    case 234:  // maternal deaths per 100,000 abortions
      if (illegalNeed && ratio) return {};
      deaths();
      break;
    default:
      return {};
  }
  return PACGaps(texts);
}
