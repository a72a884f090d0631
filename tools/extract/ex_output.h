#pragma once
// The CSV files the extract tool writes: the Excel form (one row per series, one column per year of all
// listed projections), the data list (one row per series and year) and the Excel form rewritten
// transposed in pages of at most 243 series.

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/text_file.h"
#include "tools/extract/ex_data.h"

// One series: year index 1..101 of the projection being written, as the indicator routine gives them (the
// demography's in Double, the others' in Single), so that the file holds the value the display shows.
using TEXRow = std::array<double, 101>;

constexpr int EXTransposePageColumns = 243;

// A value that the model does not estimate (the orphans of the projection's first years, an indicator it
// does not calculate): written as an empty field, never as 0.
constexpr double EXNotEstimated = std::numeric_limits<double>::quiet_NaN();
// Marks the values of year indexes 1..first-1 of a row as not estimated.
void EXLeaveNotEstimated(TEXRow& row, int first);

// A value in a field of 10: with `decimals` when the value is at least 1 or `everyValue` is set, else with 4
// decimals; empty for a value not estimated (EXNotEstimated).
std::string FormatEXValue(double v, int decimals, bool everyValue = false);
// The data list beside a CSV file: its folder, its name up to the first "." and "_DataList.csv".
std::string EXDataListName(const std::string& CSVFileName);
// Page p of the transposed output: the CSV file's folder, its name up to the first ".", "_Trans", p, ".csv".
std::string EXTransposedPageName(const std::string& CSVFileName, int page);
// Five-year age groups 1..17 (" 0-4 ", ..., " 80+"), orphan types and orphan age groups; empty otherwise.
std::string GetEXAgeGroupLabel(int g);
std::string GetEXOrphanTypeLabel(int k);
std::string GetEXOrphanAgeGroupLabel(int a);

class TEXOutput {
public:
  TEXOutput(bool formExcel, bool dataList, int minYear, int maxYear)
      : FormExcel(formExcel), DataList(dataList), MinYear(minYear), MaxYear(maxYear) {}

  // Creates the chosen files under CSVFileName with their header lines.
  void Open(const std::string& CSVFileName);
  // A scheduled run: only the data list, under the name the scheduler gave, with the run's header line.
  void OpenBatch(const std::string& dataListName, const std::string& regionsFile, const std::string& when);
  // Writes one series to each chosen output (every value with `decimals` when `everyValue` is set).
  void WriteIndicatorRow(const std::string& text, const std::string& label, const TProjObject& prj,
                         const TIndObject& ind, const TEXRow& row, int decimals, bool everyValue = false);
  // The lower bound, median and upper bound rows of an uncertainty result, every value with the indicator's
  // decimals as the uncertainty display shows them: a range's years read alike, 0 beside 76212.
  void WriteUARows(const std::string& text, const TProjObject& prj, const TIndObject& ind,
                   const std::array<TEXRow, 3>& rows, int decimals);
  // Puts the files in place.
  void Close();

  const bool FormExcel, DataList;
  const int MinYear, MaxYear;
  std::string CSVFileName;
  int SeriesWritten = 0;

private:
  void AppendDataListRows(const TProjObject& prj, const std::string& text, const std::string& label,
                          const TEXRow& row, int decimals, bool everyValue);
  std::unique_ptr<plat::TextWriter> csv_, list_;
  std::string line_;
};

// Rewrites the Excel form CSVFileName transposed: one row per projection and year, one column per series
// of the selection, in pages of at most 243 series. Answers the page files written (none without series).
std::vector<std::string> TransposeEXOutput(const std::string& CSVFileName, const TIndList& selection,
                                           int MinYear, int MaxYear);
