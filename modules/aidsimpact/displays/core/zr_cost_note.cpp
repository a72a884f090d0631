#include "modules/aidsimpact/displays/core/zr_cost_note.h"

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/demography/displays/core/qm_epidemic_note.h"
#include "modules/demography/displays/core/qm_treatment_note.h"

namespace {

using Get = float (*)(int p, int year);

// A cost input of the treatment-costs editor: its label (the row's text), the editor's page and its getter.
struct TCostInput {
  int Text;
  int Page;
  Get Value;
};

const TCostInput kFirstLineDrugs{1578, 1587, GetZRFirstLineARTDrugs};
const TCostInput kSecondLineDrugs{1579, 1587, GetZRSecondLineARTDrugs};
const TCostInput kTBMale{1580, 1587, GetZRAdditARTDrugCostsTBmale};
const TCostInput kTBFemale{1581, 1587, GetZRAdditARTDrugCostsTBfemale};
const TCostInput kLab{1582, 1587, GetZRLabCostsARTTr};
const TCostInput kOIDrugs{1583, 1587, GetZRDrugLabCostsTrInf};
const TCostInput kCotrim{1584, 1587, GetZRCotrimProphylaxis};
const TCostInput kTBProphylaxis{1585, 1587, GetZRTBProphylaxis};
const TCostInput kNutrition{1586, 1587, GetZRNutritionSuppSixMo};
const TCostInput kInpatientDay{1588, 1590, GetZRCostPerInpatientDay};
const TCostInput kOutpatientDay{1589, 1590, GetZRCostPerOutpatientDay};
const TCostInput kARTInDays{1591, 1595, GetZRARTinpatientDays};
const TCostInput kARTOutDays{1592, 1595, GetZRARToutpatientDays};
const TCostInput kOIInDays{1593, 1595, GetZROItreatmentInpatientDays};
const TCostInput kOIOutDays{1594, 1595, GetZROItreatmentOutpatientDays};

bool Zero(const TCostInput& in, int p, int n) {
  for (int y = 1; y <= n; ++y)
    if (in.Value(p, y) != 0) return false;
  return true;
}

GB_TInputGap Gap(const TCostInput& in) {
  return {GetStr(in.Text), GBEditPath({1405, 1577, in.Page})};
}

// The gaps of one cost per person: the input when it is 0.
void Single(std::vector<GB_TInputGap>& gaps, const TCostInput& in, int p, int n) {
  if (Zero(in, p, n)) gaps.push_back(Gap(in));
}

// A sum of products (days x cost per day, or two halves of one cost): 0 in every year when every term
// is; then each factor that is 0 is named.
void Products(std::vector<GB_TInputGap>& gaps, const std::vector<std::vector<TCostInput>>& terms, int p,
              int n) {
  for (int y = 1; y <= n; ++y) {
    double sum = 0;
    for (const auto& term : terms) {
      double v = 1;
      for (const TCostInput& in : term) v *= in.Value(p, y);
      sum += v;
    }
    if (sum != 0) return;
  }
  for (const auto& term : terms)
    for (const TCostInput& in : term)
      if (Zero(in, p, n)) gaps.push_back(Gap(in));
}

}  // namespace

std::vector<GB_TInputGap> ZRCostInputGaps(int IndId, int p, int n) {
  using T = QM_TTreatment;
  std::vector<GB_TInputGap> gaps;
  std::vector<T> treated;  // the people on ART the cost counts
  switch (IndId) {
    case 143:
      Single(gaps, kFirstLineDrugs, p, n);
      treated = {T::FirstLine};
      break;
    case 144:
      Single(gaps, kSecondLineDrugs, p, n);
      treated = {T::FirstLine, T::SecondLine};
      break;
    case 145:  // the extra drugs of new first-line patients with TB, the mean of men's and women's costs
      Products(gaps, {{kTBMale}, {kTBFemale}}, p, n);
      treated = {T::FirstLine};
      break;
    case 146:
      Single(gaps, kLab, p, n);
      treated = {T::FirstLine};
      break;
    case 147:  // adults treated for opportunistic infections: those newly in need and those dying of AIDS
      Single(gaps, kOIDrugs, p, n);
      break;
    case 148:
      Single(gaps, kCotrim, p, n);
      break;
    case 149:
      Single(gaps, kTBProphylaxis, p, n);
      break;
    case 150:
      Single(gaps, kNutrition, p, n);
      treated = {T::FirstLine};
      break;
    case 151:
      Products(gaps, {{kInpatientDay, kARTInDays}, {kOutpatientDay, kARTOutDays}}, p, n);
      treated = {T::FirstLine};
      break;
    case 152:
      Products(gaps, {{kInpatientDay, kARTInDays}, {kOutpatientDay, kARTOutDays}}, p, n);
      treated = {T::FirstLine, T::SecondLine};
      break;
    case 153:
      Products(gaps, {{kInpatientDay, kOIInDays}, {kOutpatientDay, kOIOutDays}}, p, n);
      break;
    default:
      return {};
  }
  const std::vector<GB_TInputGap> treatment = QMTreatmentGaps(p, treated);
  // Whatever is missing makes the cost 0; when nothing is, the note names nothing either.
  if (gaps.empty() && treatment.empty()) return {};
  gaps.insert(gaps.begin(), treatment.begin(), treatment.end());
  return gaps;
}

std::string ZRCostInputsNote(int IndId, int Count, int n) {
  const bool total = IndId == 154 || IndId == 155;
  if (!total && (IndId < 143 || IndId > 153)) return {};
  std::vector<GB_TProjectionGaps> gaps;
  for (int p = 1; p <= Count; ++p) {
    // Without HIV nobody is treated whatever was entered: the epidemic note says why.
    if (!QMProjectionHasHIV(p)) continue;
    GB_TProjectionGaps g{GetGBPrjName(p), {}};
    if (total) {
      for (int id = 143; id <= 153; ++id) {
        const std::vector<GB_TInputGap> cost = ZRCostInputGaps(id, p, n);
        if (cost.empty()) {  // this cost has what it needs: the total is not 0 for want of inputs
          g.Inputs.clear();
          break;
        }
        g.Inputs.insert(g.Inputs.end(), cost.begin(), cost.end());
      }
    } else {
      g.Inputs = ZRCostInputGaps(IndId, p, n);
    }
    gaps.push_back(std::move(g));
  }
  return GBInputGapNote(gaps);
}
