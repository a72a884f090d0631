#pragma once
// Test support: every input of a projection that the allocation display can write (family planning's
// prevalence, unmet-need reduction, TFR, wanted-fertility gap, budget and post-abortion-care inputs, safe
// motherhood's proposed budgets), kept when made, to tell whether any of them changed, to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modules/familyplanning/data/vk_slots.h"
#include "modules/safemotherhood/data/sm_data.h"

namespace jytest {

class JYWritableInputs {
public:
  explicit JYWritableInputs(int p)
      : p_(p),
        prevalence_(VKData(p).prevalence),
        unmet_(VKData(p).UnmetNeedReduction),
        tfr_(VKData(p).TFR),
        gap_(VKData(p).TFRdifference),
        budget_(VKData(p).Budget),
        pac_(VKData(p).PACInputs),
        proposed_(SMData(p).PropAnnBudInput) {}

  // The projection's inputs are still these, every bit; otherwise the first series that differs.
  ::testing::AssertionResult Unchanged() const {
    const JYWritableInputs now(p_);
    if (!Same(now.prevalence_, prevalence_)) return Differs("prevalence");
    if (!Same(now.unmet_, unmet_)) return Differs("unmet-need reduction");
    if (!Same(now.tfr_, tfr_)) return Differs("TFR");
    if (!Same(now.gap_, gap_)) return Differs("wanted-fertility gap");
    if (!Same(now.budget_, budget_)) return Differs("budget");
    if (!Same(now.pac_, pac_)) return Differs("post-abortion-care inputs");
    if (!Same(now.proposed_, proposed_)) return Differs("proposed safe-motherhood budgets");
    return ::testing::AssertionSuccess();
  }

  // The family-planning prevalence of need 0, all ages, year index t, as kept.
  float Prevalence(int t) const { return prevalence_(0, 0, t); }

private:
  template <typename A>
  static bool Same(const A& a, const A& b) {
    return a.Size() == b.Size() && std::memcmp(a.Data(), b.Data(), a.Size() * sizeof(a.Data()[0])) == 0;
  }
  static ::testing::AssertionResult Differs(const std::string& series) {
    return ::testing::AssertionFailure() << "the " << series << " changed";
  }

  int p_;
  decltype(TVKData::prevalence) prevalence_;
  decltype(TVKData::UnmetNeedReduction) unmet_;
  decltype(TVKData::TFR) tfr_;
  decltype(TVKData::TFRdifference) gap_;
  decltype(TVKData::Budget) budget_;
  decltype(TVKData::PACInputs) pac_;
  SM_TPropAnnBudInput proposed_;
};

}  // namespace jytest
