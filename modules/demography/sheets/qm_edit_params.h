#pragma once
// TQmEdPrmModel: the projection parameters form without its widgets. It sets the population scale, the
// urban/rural split, the currency name and whether the first-year population is entered by single ages,
// and shows the projection's years and period.

#include <array>
#include <string>

class TQmEdPrmModel {
public:
  // The scale choices: caption texts, the unit text stored (PopScale) and the multiplier (Scaler).
  static constexpr std::array<int, 3> ScaleTexts = {322, 323, 324};
  static constexpr std::array<int, 3> PopScaleTexts = {140, 325, 326};
  static constexpr std::array<double, 3> Scalers = {1, 1000, 1000000};

  // Reads the projection's parameters (FillParams).
  explicit TQmEdPrmModel(int p);

  int Proj = 0;
  std::string Caption;      // text 155 - the projection's file base name
  int ScaleItem = -1;       // 0..2; -1 when the stored multiplier is none of the three
  int UrbanItem = 1;        // 0 with the urban/rural split (text 159), 1 without (text 160)
  std::string Currency;     // the currency name
  bool SingleAges = false;  // first-year population by single ages
  // False when the first-year single-age population is empty for either sex: single ages cannot be chosen.
  bool SingleAgesEnabled = true;
  int FirstYear = 0;
  int FinalYear = 0;
  int PeriodText = 161;  // 161 single-year projection, 162 five-year steps

  // OK: stores the choices. Switching the split on makes the urban share a percentage by year; a split
  // that stays on keeps its method. A scale left without a choice keeps the stored one. Always true.
  bool StoreParams();
  // Cancel: true when the user confirms (text 1496 under caption 583, Yes).
  bool CancelClose() const;
};
