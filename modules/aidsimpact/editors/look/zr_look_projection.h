#pragma once
// What the AIDS-impact look programs share: a projection of a shipped model country with the AIDS-impact
// module and a small epidemic typed in, opened in a look session (modules/demography/editors/look).

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "framework/projection_file.h"
#include "framework/settings.h"
#include "modules/demography/editors/look/editor_look.h"
#include "modules/demography/engine/qm_accessors.h"

namespace zrlook {

// The next projection, file `name`, of country `code` over the years (the shared years of the first) with
// the AIDS-impact module, an adult prevalence rising to `peak` percent and treatment from the tenth year;
// its slot, or 0 (said on the error output) when it could not be built.
inline int OpenAidsImpactProjection(const std::string& name, int code, int first, int final,
                                    double peak = 4.5) {
  SetGBTarnquilData(GB_TTarnquilData{code, 2, 2, true});
  if (GetGBFinalProj() == 0) {
    SetGBFirstYear(first);
    SetGBFinalYear(final);
  }
  const std::string docs = std::string(std::getenv("HALVORIN_DOCUMENTS_DIR")) + "/";
  GB_TModFileList modules;
  modules[GB_ModDemography] = {docs + name + ".QM", true};
  modules[GB_ModAIDSImpact] = {docs + name + ".OKU", true};
  bool failed = true;
  BuildProjection(modules, name + " (model country)", docs + name + ".PJN", failed, 0);
  if (failed) {
    std::cerr << "the projection could not be built\n";
    return 0;
  }
  const int p = GetGBFinalProj();
  SetQMPrevIncID(p, 0);
  for (int t = 4; t <= GetQMFinalIndex(p); ++t) SetQMAdultPrevalence(p, t, std::min(0.2 * (t - 3), peak));
  for (int t = 10; t <= GetQMFinalIndex(p); ++t) {
    SetQMHAART(p, t, std::min(80.0, 4.0 * (t - 9)));
    SetQMHAARTPerNum(p, t, 1);
  }
  return p;
}

}  // namespace zrlook
