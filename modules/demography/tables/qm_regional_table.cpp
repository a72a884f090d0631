// The regional output of the epidemics of one year (display 104): a column for the whole country and one per
// epidemic, rows of adult and child indicators.

#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

// One row of a block: its label text and the regional-output indicator it shows.
struct Item {
  int Text;
  int Indicator;
};

// A block: a heading and its count rows; the unit comes from its first row (without the scaler in the two
// treatment blocks). A rate row (prevalence or incidence) may follow, shown as stored.
struct Block {
  int Heading;
  std::vector<Item> Rows;
  int Decimals;
  bool BaseScaled;
  Item Rate;  // Text 0: none
  int RateDecimals;
};

const std::vector<Block>& AdultBlocks() {
  static const std::vector<Block> blocks{
      {330, {{309, 1}, {316, 2}, {317, 3}}, 34, true, {301, 4}, 43},
      {334, {{309, 5}, {316, 6}, {317, 7}}, 34, true, {394, 8}, 45},
      {337, {{309, 9}, {316, 10}, {317, 11}}, 81, true, {}, 0},
      {303, {{309, 12}, {316, 13}, {317, 14}}, 38, true, {}, 0},
      {431, {{309, 18}}, 90, false, {}, 0},
      {429, {{309, 19}}, 90, false, {}, 0},
      {345, {{309, 20}, {313, 21}, {314, 22}}, 5, true, {}, 0},
  };
  return blocks;
}

const std::vector<Block>& ChildBlocks() {
  static const std::vector<Block> blocks{
      {330, {{309, 23}, {316, 24}, {317, 25}}, 34, true, {}, 0},
      {334, {{309, 26}, {316, 27}, {317, 28}}, 34, true, {}, 0},
      {337, {{309, 29}, {316, 30}, {317, 31}}, 81, true, {}, 0},
      {303, {{309, 32}, {316, 33}, {317, 34}}, 38, true, {}, 0},
      {419, {{309, 35}, {313, 36}, {314, 37}}, 81, true, {}, 0},
  };
  return blocks;
}

class RegionalTable {
public:
  RegionalTable(GB_TADVGrid& grid, int y, bool scaleValues) : g_(grid), y_(y), scaleValues_(scaleValues) {}

  void AddProjection(int p) {
    p_ = p;
    S_ = GetQMScaler(p);
    N_ = GetQMNumOfEPPEpidemics(p);
    // The columns are those of this projection; a later projection sets them again.
    std::string country = GetQMEPPCountryName(p);
    g_.SetColText(1, country.empty() ? GetStr(511) : country);
    for (int e = 1; e <= N_; ++e) g_.SetColText(e + 1, GetQMEPPEpiName(p, e));
    g_.SetMaxCol(N_ + 1);
    AddMerged(GetGBPrjName(p));
    AddMerged(GetStr(1549) + " = " + std::to_string(QMDisplayYear(y_)));
    AddMerged(GetStr(401));
    for (const Block& b : AdultBlocks()) AddBlock(b);
    AddMerged(GetStr(403));
    for (const Block& b : ChildBlocks()) AddBlock(b);
  }

  int LastRow() const { return r_; }

private:
  double RO(int k, int e) const { return GetQMRegionalOutput(p_, k, e, y_); }

  void AddMerged(const std::string& label) {
    ++r_;
    g_.SetRowText(r_, label);
    g_.GBMergeCells(r_, 0, 1, N_ + 2);
  }

  // S x RO(k, e) / d in the column of each epidemic.
  void AddRow(const std::string& label, const std::string& mask, int k, double S, float d) {
    ++r_;
    g_.SetRowText(r_, label);
    g_.SetTableFormat_bk(r_, 1, r_, N_ + 1, mask);
    for (int e = 0; e <= N_; ++e) g_.GBSetNumberRC(r_, e + 1, S * RO(k, e) / d);
  }

  void AddBlock(const Block& b) {
    const int first = b.Rows.front().Indicator;
    float m = 0;
    for (int e = 0; e <= N_; ++e) {
      const float x = static_cast<float>(b.BaseScaled ? S_ * RO(first, e) : RO(first, e));
      if (x > m) m = x;
    }
    const QM_TScale scale = QMScaleOf(scaleValues_, m);
    AddMerged(QMUnitText(GetStr(b.Heading), scale.Unit));
    for (const Item& row : b.Rows)
      AddRow(QMRowLabel(GetStr(row.Text)), QMCountMask(scale, b.Decimals), row.Indicator, S_, scale.Divisor);
    // Prevalence and incidence as stored.
    if (b.Rate.Text != 0) AddRow(GetStr(b.Rate.Text), QMDecMask(b.RateDecimals), b.Rate.Indicator, 1, 1);
  }

  GB_TADVGrid& g_;
  int y_;
  bool scaleValues_;
  int p_ = 0;
  double S_ = 1;
  int N_ = 0;
  int r_ = 0;
};

}  // namespace

void MakeQMRegionalOutputTable(int, int FirstIdx, int, GB_TADVGrid& Grid, bool ScaleValues) {
  GB_TGridUpdate update(*Grid.Sheet);
  RegionalTable table(Grid, FirstIdx, ScaleValues);
  const int n = QMCountProjections();
  for (int p = 1; p <= n; ++p) table.AddProjection(p);
  Grid.SetMaxRow(table.LastRow());
  Grid.SetTableDefaults();
}
