#pragma once
// Every result the displays of a projection's modules draw, year by year, by module and indicator: the
// demography's indicators (each sex), family planning's (the projection's methods and sources, all ages
// and needs), those of AIDS impact, PMTCT, the HIV vaccine (every risk group), child survival (its age
// groups where it has them) and population impact (every sector's indicators), each as the module's own
// display values give them. Safe motherhood and allocation calculate nothing of their own: their displays
// show the demography's and family planning's results with their inputs. A module whose values cannot be
// given for an indicator has that indicator under the name "... fails: <reason>".

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/data/zr_indicators_table.h"
#include "modules/aidsimpact/engine/zr_costs.h"
#include "modules/aidsimpact/pmtct/data/mt_indicators_table.h"
#include "modules/aidsimpact/pmtct/engine/mt_calc.h"
#include "modules/childsurvival/displays/core/cs_display_values.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/indicators/qm_indicator_values.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/engine/vk_indicator_values.h"
#include "modules/hivvaccine/data/hv_display_tables.h"
#include "modules/hivvaccine/data/hv_display_values.h"
#include "modules/populationimpact/engine/xw_calc.h"

namespace moduleresults {

// Name of a series -> its values of years 1..the projection's last.
using TModuleResults = std::map<std::string, std::vector<double>>;

class TResultsOf {
public:
  explicit TResultsOf(int p) : p_(p), years_(GetQMFinalIndex(p)) {}

  TModuleResults Take() {
    Demography();
    if (IsModuleActive(p_, GB_ModFamilyPlanning)) FamilyPlanning();
    if (IsModuleActive(p_, GB_ModAIDSImpact)) AIDSImpact();
    if (IsModuleActive(p_, GB_ModPMTCT)) PMTCT();
    if (IsModuleActive(p_, GB_ModHIVVaccine)) HIVVaccine();
    if (IsModuleActive(p_, GB_ModChildSurvival)) ChildSurvival();
    if (IsModuleActive(p_, GB_ModPopImpact)) PopulationImpact();
    return std::move(results_);
  }

private:
  // The series `name` of value(y), or the reason it cannot be given.
  void Add(const std::string& name, const std::function<void()>& fill,
           const std::function<double(int)>& value) {
    try {
      fill();
      std::vector<double>& series = results_[name];
      for (int y = 1; y <= years_; ++y) series.push_back(value(y));
    } catch (const std::exception& e) {
      results_[name + " fails: " + e.what()];
    }
  }

  void Demography() {
    const int n = GetGBFinalProj();
    for (int i = 1; i <= QM_NumIndicators; ++i) {
      const int id = QMIndicators[i].IndID;
      QM_TIndicatorValues v;
      std::string title;
      bool filled = false;
      const auto fill = [&] {
        if (!filled) GetQMIndicatorData(id, n, 0, 15, 49, title, v, 1, years_);
        filled = true;
      };
      for (int s = 0; s <= 2; ++s)
        Add("demography " + std::to_string(id) + " sex " + std::to_string(s), fill,
            [&](int y) { return v(p_, y, s); });
    }
  }

  void FamilyPlanning() {
    VK_byteSet methods, sources;
    for (int m = 1; m <= VK_MaxMethod; ++m)
      if (GetVKMethods(p_, m)) methods.Include(m);
    for (int s = 1; s <= GetVKnum_of_sources(p_); ++s) sources.Include(s);
    const auto slot = static_cast<uint8_t>(p_);
    for (int i = 1; i <= VK_NumIndicators; ++i) {
      const int id = VKIndicators[i].indID;
      VK_byteSet flags;
      GetVKIndicatorFlags(id, flags);
      VK_TValueMatrix v;
      Add(
          "family planning " + std::to_string(id),
          [&] {
            GetVKIndicatorValues(static_cast<uint8_t>(id), slot, slot,
                                 flags.Contains(VK_AttrByMethod) ? methods : VK_byteSet{0},
                                 flags.Contains(VK_AttrBySource) ? sources : VK_byteSet{0}, {0}, {0},
                                 flags.Contains(VK_AttrByPregnancy) ? VK_byteSet{1, 2, 3} : VK_byteSet{0}, v,
                                 1, years_);
          },
          [&](int y) { return v(p_, y); });
    }
  }

  void AIDSImpact() {
    for (int i = 1; i <= ZR_NumIndicators; ++i) {
      const int id = ZRIndicators[i].indID;
      if (id == 0) continue;
      ZR_TValues v;
      Add(
          "AIDS impact " + std::to_string(id), [&] { GetZRIndicatorValues(id, p_, p_, 0, v, 1, years_); },
          [&](int y) { return v(p_, y); });
    }
  }

  void PMTCT() {
    for (int i = 1; i <= MT_NumIndicators; ++i) {
      const int id = MTIndicators[i].indID;
      ZR_TValues v;
      Add(
          "PMTCT " + std::to_string(id), [&] { GetMTIndicatorValues(id, p_, p_, v, 1, years_); },
          [&](int y) { return v(p_, y); });
    }
  }

  void HIVVaccine() {
    GB_TByteSet groups;
    for (int g = 1; g <= 10; ++g) groups.Include(g);
    for (int id = 1; id <= HV_NumIndicatorSlots; ++id) {
      HV_TValueMatrix v;
      Add(
          "HIV vaccine " + std::to_string(id),
          [&] { GetHVIndicatorValues(id, p_, p_, 0, groups, v, 1, years_); },
          [&](int y) { return v(p_, y); });
    }
  }

  void ChildSurvival() {
    for (int id = 1; id <= 23; ++id) {
      const bool byAge = id == 16 || id == 17 || id == 19;
      for (int age = byAge ? 1 : 0; age <= (byAge ? 4 : 0); ++age)
        Add(
            "child survival " + std::to_string(id) + " age group " + std::to_string(age), [] {},
            [&](int y) { return CSIndicatorValue(id, p_, age, y); });
    }
  }

  void PopulationImpact() {
    for (int sector = 1; sector <= 5; ++sector)
      for (int ind = 1; ind <= 12; ++ind) {
        XW_TResultMatrix v = MakeGBChartData();
        bool done = false;
        Add(
            "population impact " + std::to_string(sector) + "." + std::to_string(ind),
            [&] { done = XWCalcDriver(sector, ind, p_, v, 1, years_); },
            [&](int y) { return done ? v(p_, y) : std::nan(""); });
      }
  }

  int p_;
  int years_;
  TModuleResults results_;
};

inline TModuleResults ModuleResults(int p) {
  return TResultsOf(p).Take();
}

// The series of `got` are those of `expected`, value by value within a relative `tolerance` (results are
// held as 4-byte floats); the first few that differ are reported, each with its first year that differs.
inline void ExpectSameResults(const TModuleResults& got, const TModuleResults& expected, double tolerance) {
  int differing = 0;
  for (const auto& [name, series] : expected) {
    const auto found = got.find(name);
    if (found == got.end()) {
      ADD_FAILURE() << name << " is missing";
      continue;
    }
    if (found->second.size() != series.size()) {
      ADD_FAILURE() << name << ": " << found->second.size() << " years for " << series.size();
      continue;
    }
    for (size_t y = 0; y < series.size(); ++y) {
      const double e = series[y], g = found->second[y];
      const bool same = (std::isnan(e) && std::isnan(g)) || std::fabs(g - e) <= tolerance * std::fabs(e);
      if (same) continue;
      if (++differing <= 10) ADD_FAILURE() << name << " in year " << y + 1 << ": " << g << " for " << e;
      break;
    }
  }
  for (const auto& [name, series] : got)
    if (!expected.count(name)) ADD_FAILURE() << name << " is new";
  EXPECT_EQ(differing, 0) << "series that differ";
}

}  // namespace moduleresults
