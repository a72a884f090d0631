#pragma once
// The numbers a display shows for one family-planning display indicator (ids 201..239), over a range of
// projection slots and years, honouring the five selections of the configuration form. It reads only the
// family-planning data of the slots given (the demography results as far as the calculation stored them
// there), computes nothing else and changes no data. The display windows, the summary tables and the
// extract tool call it.

#include <cstdint>

#include "modules/familyplanning/data/vk_definitions.h"
#include "platform/core/array.h"

// [projection slot 1..10][year index 1..101], owned by the caller.
struct VK_TValueMatrix : plat::Array2<float> {
  VK_TValueMatrix() : plat::Array2<float>(1, 10, 1, 101) {}
};

// Sets the cells of slots FirstPrj..LastPrj and years FirstYr..LastYr (year indexes) to the indicator's
// values and leaves the other cells as they are. Only these members of the sets are visited: methods
// 1..14, sources 1..10, ages 0..7, needs 0..2, pregnancy kinds 0..3. Every division is guarded (0). An id
// outside 201..239 gives 0 everywhere. Indicator 218 over a single year has no rate to form: 0.
void GetVKIndicatorValues(uint8_t IndId, uint8_t FirstPrj, uint8_t LastPrj, const VK_byteSet& MethodSet,
                          const VK_byteSet& SourceSet, const VK_byteSet& AgeSet, const VK_byteSet& NeedSet,
                          const VK_byteSet& PregSet, VK_TValueMatrix& Values, int FirstYr, int LastYr);

// Whether the model calculates indicator IndId: the lives saved by post-abortion care (226) are not
// calculated, and its 0 is no estimate; exports leave its values empty.
bool VKIndicatorCalculated(int IndId);
