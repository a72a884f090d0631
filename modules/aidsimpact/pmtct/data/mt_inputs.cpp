/*
 * Describes the 53 PMTCT inputs in one constant table, where variable v is row v - 1. The
 * definition, the name and the number format are all read from that row, except that the names of
 * the treatment options come from the projection's own data. Only the name lookup therefore
 * depends on a projection.
 */
#include "modules/aidsimpact/pmtct/data/mt_inputs.h"

#include "framework/language.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "platform/core/array.h"

namespace {

// Variables 1..53: label text, digits before and after the point, maximum, per year, default.
constexpr MT_TInputDef kInputs[MT_NumInputs] = {
    {987, 3, 2, 100, true, 0},       {988, 3, 2, 100, true, 90},      {989, 3, 2, 100, true, 90},
    {1004, 4, 0, 9999, true, 0},     {998, 3, 2, 100, true, 0.2f},    {1012, 2, 3, 10, true, 0.5f},
    {990, 3, 2, 100, true, 0},       {991, 3, 2, 100, true, 0},       {992, 3, 2, 100, true, 90},
    {993, 3, 2, 100, true, 100},     {994, 3, 2, 100, true, 0},       {996, 3, 2, 100, true, 0},
    {997, 3, 2, 100, true, 0},       {995, 2, 2, 10, true, 4},        {999, 6, 2, 999999, true, 0},
    {1000, 6, 2, 999999, true, 0},   {1001, 6, 2, 999999, true, 0},   {1002, 6, 2, 999999, true, 0},
    {1003, 6, 2, 999999, true, 0},   {1009, 6, 2, 999999, true, 0},   {1006, 6, 2, 999999, true, 0},
    {1007, 6, 2, 999999, true, 0},   {1008, 2, 0, 99, true, 0},       {1005, 6, 2, 999999, true, 0},
    {1010, 6, 2, 999999, true, 0},   {1011, 6, 2, 999999, true, 0},   {980, 3, 2, 100, true, 0},
    {981, 3, 2, 100, true, 0},       {982, 3, 2, 100, true, 0},       {983, 3, 2, 100, true, 0},
    {984, 3, 2, 100, true, 0},       {985, 2, 2, 10, true, 0},        {986, 3, 0, 5000, true, 0},
    {1013, 1, 4, 1, false, 0.0815f}, {1014, 1, 4, 1, false, 0.1794f}, {1015, 1, 4, 1, false, 0.0833f},
    {1016, 1, 4, 1, false, 0},       {1017, 1, 4, 1, false, 0.169f},  {549, 1, 2, 1, false, 0.32f},
    {550, 1, 2, 1, false, 0.5f},     {551, 1, 2, 1, false, 0.5f},     {1662, 1, 2, 1, false, 0.63f},
    {1663, 1, 2, 1, false, 0.927f},  {1664, 1, 2, 1, false, 0.53f},   {1018, 1, 2, 1, false, 1},
    {0, 6, 2, 999999, true, 4},      {0, 6, 2, 999999, true, 40},     {0, 6, 2, 999999, true, 100},
    {0, 6, 2, 999999, true, 0},      {0, 6, 2, 999999, true, 0},      {0, 6, 2, 999999, true, 0},
    {0, 6, 2, 999999, true, 0},      {0, 6, 2, 999999, true, 0}};

}  // namespace

// The check comes before the subtraction, so variable 0 raises the range error instead of reading
// row -1.
const MT_TInputDef& GetMTInputDef(int variable) {
  return kInputs[plat::CheckRange(variable, 1, MT_NumInputs) - 1];
}

void GetMTInputName(int p, int variable, std::string& name) {
  // Rows 46..53 have label 0, so the split must match the table: 45 still reads text 1018, while
  // 46 asks projection p, which must then have data.
  if (variable >= 1 && variable < MT_FirstOptionInput)
    name = GetStr(kInputs[variable - 1].label);
  else if (variable >= MT_FirstOptionInput && variable <= MT_NumInputs)
    GetMTTreatmentOptions(p, variable, name);
}

// Variable 6, for example, gives 2 digits, 3 decimals, a range of 0 to 10 and the per-year bit.
void GetMTInputFormat(int variable, MT_TInputFormat& format) {
  if (variable < 1 || variable > MT_NumInputs) return;
  const MT_TInputDef& d = kInputs[variable - 1];
  format.IntDigits = d.intDigits;
  format.Decimals = d.decimals;
  // The table has no column for a minimum; it is 0 for every variable.
  format.MinValue = 0;
  format.MaxValue = d.maxValue;
  // Callers may reuse a format: without the reset, one filled for variable 6 and then for 40 would
  // keep the per-year bit.
  format.Attrs.reset();
  if (d.perYear) format.Attrs.set(MT_PerYearAttribute);
}
