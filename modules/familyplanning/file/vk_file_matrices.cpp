/*
 * Writes and reads the numbered matrices of the data file from one table, in which each entry
 * joins a title and its dimension bits to a function that returns a reference to a single cell.
 * The writer reads through that reference and the reader assigns through it, so both sides address
 * the same storage. Both also walk the rows with the same recursive loop, which keeps their order
 * alike. Titles and labels are not compared on reading, so the caller must ask for the entries in
 * the order they were written and with the ranges they were written with.
 */
#include "modules/familyplanning/file/vk_file_matrices.h"

#include "framework/language.h"
#include "modules/familyplanning/data/vk_definitions.h"
#include "modules/familyplanning/file/vk_file.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/text_file.h"

namespace {

// The indexes of one row; a dimension the matrix lacks stays 0.
struct TIndex {
  int Age = 0;
  int Method = 0;
  int Source = 0;
  int Need = 0;
  int Pregnancy = 0;
};

using TCell = float& (*)(TVKData& d, const TIndex& i, int y);

// Dims has to name the indexes that Cell uses: one left out stays 0, and the writer would then
// store the values of index 0 alone. The lambdas capture nothing, which lets them convert to the
// plain function pointer.
struct TMatrix {
  const char* Title;
  uint8_t Dims;
  TCell Cell;
};

// Goes together with the table below: with fewer initialisers than this, the last entries would be
// zeroed and have a null Cell.
constexpr int VK_NumMatrixEntries = 44;
// These have to be constants: A | M | N is an int (1 + 2 + 8 = 11), and the braces of the table
// accept it as a uint8_t only because its value is known to fit.
constexpr uint8_t A = VK_DimAge, M = VK_DimMethod, S = VK_DimSource, N = VK_DimNeed, G = VK_DimPregnancy;

// Matrices 1..44 in file order (index 0 unused).
const TMatrix kMatrices[VK_NumMatrixEntries + 1] = {
    {"", 0, nullptr},
    {"Method mix", A | M | N,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.MethodMix(i.Age, i.Method, i.Need, y); }},
    {"Source mix", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.SourceMix(i.Method, i.Source, y); }},
    {"Effectiveness", A | M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.effectiveness(i.Age, i.Method, y); }},
    {"Units per CYP", M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.UnitsPerCYP(i.Method, y); }},
    {"Average age", M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.AverageAge(i.Method, y); }},
    {"Duration of use", M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.DurationOfUse(i.Method, y); }},
    {"Cost per user/acceptor", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.CostPerUA(i.Method, i.Source, y); }},
    {"Fees", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.Fees(i.Method, i.Source, y); }},
    {"Percent in union", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.PercentInUnion(i.Age, y); }},
    {"PPI", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.PPI(i.Age, y); }},
    {"Abortion rate", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.TAR(i.Age, y); }},
    {"Abortion percent", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.AbortionPercent(i.Age, y); }},
    {"Sterility", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.Sterility(i.Age, y); }},
    {"Prevalence", A | N,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.prevalence(i.Age, i.Need, y); }},
    {"Unmet need reduction", N,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.UnmetNeedReduction(i.Need, y); }},
    {"TFR difference", 0, [](TVKData& d, const TIndex&, int y) -> float& { return d.TFRdifference[y]; }},
    {"AcceptanceRate", A | M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.AcceptanceRate(i.Age, i.Method, y); }},
    {"Budget", 0, [](TVKData& d, const TIndex&, int y) -> float& { return d.Budget[y]; }},
    {"Expenditure proportion", M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.Expenditure_Proportion(i.Method, y); }},
    {"User growth rate", S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.UserGrowthRate(i.Source, y); }},
    {"Traditional growth rate", 0,
     [](TVKData& d, const TIndex&, int y) -> float& { return d.TraditionalGrowthRate[y]; }},
    {"Marriage index", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.MarriageIndex(i.Age, y); }},
    {"PPI index", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.PPIindex(i.Age, y); }},
    {"Abortion index", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.AbortionIndex(i.Age, y); }},
    {"Sterility index", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.SterilityIndex(i.Age, y); }},
    {"Prevalence index", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.PrevalenceIndex(i.Age, y); }},
    {"Average effectiveness", A | N,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.AverageEffectiveness(i.Age, i.Need, y); }},
    {"TFR", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.TFR(i.Age, y); }},
    {"WRA", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.WRA(i.Age, y); }},
    {"MWRA", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.MWRA(i.Age, y); }},
    {"Discontinuation rate", M,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.DiscontinuationRate(i.Method, y); }},
    {"Mortality rate", A,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.MortalityRate(i.Age, y); }},
    {"Users", A | M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.Users(i.Age, i.Method, i.Source, y); }},
    {"Acceptors", A | M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.Acceptors(i.Age, i.Method, i.Source, y); }},
    {"Gross cost", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.GrossCost(i.Method, i.Source, y); }},
    {"Revenue", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.Revenue(i.Method, i.Source, y); }},
    {"Expenditure", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.NetCost(i.Method, i.Source, y); }},
    {"Commodities", M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.Commodities(i.Method, i.Source, y); }},
    {"Births", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.Births(i.Age, y); }},
    {"Abortions", A, [](TVKData& d, const TIndex& i, int y) -> float& { return d.abortions(i.Age, y); }},
    {"Pregnancies", A | G,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.pregnancies(i.Age, i.Pregnancy, y); }},
    // Total fecundity has no year: every year of a row carries the age's one value, and reading stores each
    // in turn, so the row's last value stays.
    {"TF", A, [](TVKData& d, const TIndex& i, int) -> float& { return d.TF[i.Age]; }},
    {"Unmet need", A | N,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.UnmetNeed(i.Age, i.Need, y); }},
    {"Growth Rates", A | M | S,
     [](TVKData& d, const TIndex& i, int y) -> float& { return d.GrowthRate(i.Age, i.Method, i.Source, y); }},
};

const TMatrix& Matrix(int entry) {
  // Starts at 1 because entry 0 is a placeholder whose Cell is null.
  plat::CheckRange(entry, 1, VK_NumMatrixEntries);
  return kMatrices[entry];
}

// One dimension of a matrix: its bit, the name in labels, its index range and the index it sets.
struct TDim {
  uint8_t Bit;
  const char* Name;
  // A pointer to member, so that one loop can set whichever index belongs to the dimension.
  int TIndex::*Field;
};
// The order here is part of the file format: it fixes the nesting of the rows and, reversed, the
// order of the parts of a label.
const TDim kDims[5] = {
    {VK_DimAge, "Age", &TIndex::Age},
    {VK_DimMethod, "Method", &TIndex::Method},
    {VK_DimSource, "Source", &TIndex::Source},
    {VK_DimNeed, "Need", &TIndex::Need},
    {VK_DimPregnancy, "Pregnancy status", &TIndex::Pregnancy},
};

// The highest index, itself included in the loops. Pregnancy status is the one bit left for the
// default, and its range does not depend on the file.
int MaxIndex(uint8_t bit, const TVKFileRanges& r) {
  switch (bit) {
    case VK_DimAge:
      return r.MaxAge;
    case VK_DimMethod:
      return r.MaxMethod;
    case VK_DimSource:
      return r.MaxSource;
    case VK_DimNeed:
      return r.MaxNeed;
    default:
      return VK_MaxPregnancyKind;
  }
}

// The text for a label only; reading passes over labels, so a renamed source does not affect it.
// Age group i starts at 5 * i + 10: 1 gives 15-19 and 7 gives 45-49.
std::string IndexText(const TVKData& d, uint8_t bit, int i) {
  std::string text;
  switch (bit) {
    case VK_DimAge:
      return i == 0 ? "All" : std::to_string(5 * i + 10) + "-" + std::to_string(5 * i + 14);
    case VK_DimMethod:
      if (i == 0) return "All";
      GetVKMethodDefaultName(i, text);
      return text;
    case VK_DimSource:
      return d.Sources[i];
    case VK_DimNeed:
      GetVKNeedName(i, text);
      return text;
    default:
      GetVKPregnancyName(i, text);
      return text;
  }
}

// Visits the rows of a matrix with dimensions dims in file order: the last dimension present outermost.
template <typename Row>
void ForEachRow(uint8_t dims, const TVKFileRanges& r, Row row) {
  // Filled in the order of kDims, so present[0] is the innermost loop. For Method and Source with
  // 14 methods and 2 sources there are 3 * 15 = 45 rows: source 0 with methods 0..14, then source
  // 1, then source 2.
  const TDim* present[5];
  int k = 0;
  for (const TDim& dim : kDims)
    if (dims & dim.Bit) present[k++] = &dim;
  // One index shared by all levels and changed in place; the row callback gets a reference to it
  // that holds the row's values only during the call.
  TIndex index;
  // Depth-first over present[k-1] (outermost) .. present[0] (innermost).
  auto visit = [&](auto& self, int level) -> void {
    // Below level 0 every dimension present has its value, so this is a row. With no dimensions it
    // would be reached once, but both callers deal with that case first because such a matrix has
    // no label line.
    if (level < 0) {
      row(index, present, k);
      return;
    }
    const TDim& dim = *present[level];
    for (int i = 0; i <= MaxIndex(dim.Bit, r); ++i) {
      index.*dim.Field = i;
      // The lambda is handed to itself because it cannot name itself while its type is still being
      // deduced.
      self(self, level - 1);
    }
  };
  visit(visit, k - 1);
}

}  // namespace

// Taken from the slot as it stands, so before a file is read with these ranges the slot must
// already hold that file's age option, source and need counts and final index.
TVKFileRanges VKFileRanges(const TVKData& d, int maxMethod) {
  TVKFileRanges r;
  // Option 1 keeps just age 0, the row labelled "All".
  r.MaxAge = d.AgeGroupOption == 1 ? 0 : VK_MaxAge;
  r.MaxMethod = maxMethod;
  r.MaxSource = d.num_of_sources;
  r.MaxNeed = d.num_of_needs;
  r.Years = d.FinalIndex;
  return r;
}

std::string VKMatrixTitle(int entry) {
  return Matrix(entry).Title;
}

uint8_t VKMatrixDims(int entry) {
  return Matrix(entry).Dims;
}

std::string VKFileReal(double value) {
  plat::RequireFiniteForFile(value);  // the reader would refuse it
  return plat::FormatFixed(value, 20, 6);
}

void WriteVKMatrix(plat::TextWriter& f, TVKData& d, int entry, const TVKFileRanges& r) {
  const TMatrix& m = Matrix(entry);
  f.Writeln(std::string("---") + m.Title + "---");
  const auto series = [&](const TIndex& i) {
    // Ten values to a line: 21 years take lines of 10, 10 and 1.
    WriteVKSeries(f, r.Years, 10, [&](int y) { return static_cast<double>(m.Cell(d, i, y)); });
  };
  if (m.Dims == 0) {
    series(TIndex{});
    return;
  }
  ForEachRow(m.Dims, r, [&](const TIndex& i, const TDim* const* present, int k) {
    std::string label;
    // Counts down because the outermost dimension is the last in present and comes first in the
    // label.
    for (int level = k - 1; level >= 0; --level) {
      const TDim& dim = *present[level];
      label += dim.Name;
      label += '=';
      label += IndexText(d, dim.Bit, i.*dim.Field);
      label += "  ";
    }
    f.Writeln(label);
    series(i);
  });
}

std::string TVKFileIn::Line(size_t maxLen) {
  if (f_.Eof()) Cut();
  return f_.ReadLine(maxLen);
}

void TVKFileIn::Skip() {
  if (f_.Eof()) Cut();
  f_.Readln();
}

int64_t TVKFileIn::Int() {
  // SeekEof rather than Eof, since a number may lie beyond blanks and line ends: if only those
  // remain, there is no number left to read.
  if (f_.SeekEof()) Cut();
  return f_.ReadInt();
}

float TVKFileIn::Single() {
  if (f_.SeekEof()) Cut();
  return f_.ReadSingle();
}

void TVKFileIn::Cut() const {
  throw VK_EFileInvalid(GetStr(5028) + " " + fileName_);
}

// Values go into the slot as they are read, so an exception partway leaves the earlier cells
// already overwritten. The rows follow the dims passed in, not those of the table: entry 3 read
// with the method bit alone and methods 0..13 takes 14 rows, all stored at age 0.
void ReadVKMatrix(TVKFileIn& f, TVKData& d, int entry, uint8_t dims, const TVKFileRanges& r) {
  const TMatrix& m = Matrix(entry);
  f.Skip();  // title, not checked
  const auto series = [&](const TIndex& i) {
    for (int y = 1; y <= r.Years; ++y) m.Cell(d, i, y) = f.Single();
    // Moves past the line of the last number; otherwise the next Skip would use up the rest of
    // that line and leave the label to be read as a number. With 0 years it takes the empty line
    // the writer leaves.
    f.EndOfLine();
  };
  if (dims == 0) {
    series(TIndex{});
    return;
  }
  ForEachRow(dims, r, [&](const TIndex& i, const TDim* const*, int) {
    f.Skip();  // label, not checked
    series(i);
  });
}
