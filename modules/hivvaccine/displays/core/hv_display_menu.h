#pragma once
// What the HIV-vaccine Display submenu holds and what one of its items does before a display opens. The
// submenu has one group per display section 1..9, captioned with the section's name, and in it one item
// per indicator of the section in the indicator table's order, each carrying its indicator's id. Captions
// are those of the current language: after a language change the same call gives the same items with new
// captions.
//
// A click first makes the results current (HVCalcDriver), then finds the projections the display is of:
// the comparisons of a base and a vaccine projection need two open HIV-vaccine projections (else message
// 957) and ask for the base (caption 918) and then the vaccine projection (caption 919), which are then
// compared (HVCompareRun); the prevalence comparison and the curves per risk group ask for one projection
// when several are open; every other display is of all of them. Any Cancel or a failed calculation stops
// the click.

#include <functional>
#include <vector>

#include "modules/demography/displays/core/qm_display_menu.h"

std::vector<QM_TDisplayMenuGroup> HVDisplayMenuGroups();

// The projections a display is drawn for.
struct HV_TDisplayTarget {
  int IndId = 0;
  int SelProj = 1;   // the projection of the prevalence comparison and the curves per risk group
  int BaseProj = 0;  // the comparison's base projection (0: none)
  int VaccProj = 0;  // the comparison's vaccine projection (0: none)
};

// Runs a click of the item of IndId up to the configuration: `open` then configures and shows the display
// for the target found. False when the click stopped before (no calculation, too few projections, Cancel).
bool HVMenuClick(int IndId, const std::function<void(const HV_TDisplayTarget&)>& open);
