#pragma once
// The catalogue of the PMTCT input variables: label, grid number format and range, whether the variable
// has a value for every year or one value held in year 1, and its default.

#include <bitset>
#include <cstdint>
#include <string>

constexpr int MT_PerYearAttribute = 1;  // bit of MT_TInputFormat::Attrs: one value per year

struct MT_TInputFormat {
  uint8_t IntDigits = 0;
  uint8_t Decimals = 0;
  float MinValue = 0;
  float MaxValue = 0;
  std::bitset<256> Attrs;
};

struct MT_TInputDef {
  int label;  // language text; 0 for the treatment options, named by the projection
  uint8_t intDigits, decimals;
  float maxValue;
  bool perYear;
  float defaultValue;  // in every year (per-year rows) or in year 1
};

// Variable 1..53; plat::ERangeError outside.
const MT_TInputDef& GetMTInputDef(int variable);

// The variable's label: a language text for 1..45, the option's name of projection p for 46..53; any
// other variable leaves `name` unchanged.
void GetMTInputName(int p, int variable, std::string& name);
// The variable's number format and range; any other variable leaves `format` unchanged.
void GetMTInputFormat(int variable, MT_TInputFormat& format);
