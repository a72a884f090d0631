// Generates intervention costing's incidence table IC/IncidenceDB.csv of the program folder (see
// data/README.md): the three model countries' lines as authored in ic_model_incidence.csv, then a line for
// every real country of the simplified projection's country list (wz/CountryListMaster.csv) carrying the
// population in need of its regional model country (the rule of the child-survival country table: A for
// sub-Saharan Africa, C for Europe and Northern America, B for the rest). None of the sourced fields of
// the child-survival table is an intervention's population in need, so every value stays the model's:
// illustrative, not an estimate. Field 2, which the program's reader passes over, names the model country
// whose values a line carries, so that the program can say so.
//
//   ic_tables <model rows> <country list> <UN locations> <output file>
//
// Standard C++ only: it runs at build time. Lines end with CR LF.

#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "write_table.h"
#include "wz_models.h"

namespace {

using wzmodels::ReadWholeFile;
using wzmodels::SplitLines;

constexpr size_t kFirstCountryLine = 7;  // 0-based: lines 1-7 are the notes and the column headings

// The text after the n-th comma outside double quotes (n >= 1).
std::string_view AfterField(std::string_view line, int n) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ',' && !quoted && --n == 0) return line.substr(i + 1);
  }
  throw std::runtime_error("a line with too few fields: " + std::string(line.substr(0, 40)));
}

std::string Quoted(const std::string& name) {
  std::string s = "\"";
  for (char c : name) s += c == '"' ? std::string("\"\"") : std::string(1, c);
  return s + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: ic_tables <model rows> <country list> <UN locations> <output file>\n";
    return 2;
  }
  try {
    const std::string modelText = ReadWholeFile(argv[1]);
    const auto modelLines = SplitLines(modelText);
    if (modelLines.size() < kFirstCountryLine + 3)
      throw std::runtime_error("the model rows file needs 7 heading lines and 3 rows");
    struct TModel {
      std::string code;
      std::string_view values;  // fields 4 on
    };
    std::array<TModel, 3> models;
    for (size_t k = 0; k < 3; ++k) {
      const std::string_view line = modelLines[kFirstCountryLine + k];
      const std::string_view fromCode = AfterField(line, 2);
      models[k] = {std::string(fromCode.substr(0, fromCode.find(','))), AfterField(line, 3)};
    }

    std::string out;
    out += "Halvorin population in need by country (IC/IncidenceDB.csv)\r\n";
    out +=
        "Line 4: master intervention id of each column; from line 8: country name, the code of the model "
        "country whose values the line carries (blank on the model countries' own lines), country code, then "
        "the\r\n";
    out +=
        "population in need of each intervention as a fraction of its target population. Illustrative: a "
        "real country carries its regional model country's values; see data/README.md.\r\n";
    for (size_t i = 3; i < kFirstCountryLine + 3; ++i) out += std::string(modelLines[i]) + "\r\n";

    const wzmodels::ReleaseTable locations(argv[3]);
    const size_t sub = locations.Column("agcode_947000");
    const size_t area = locations.Column("area_code");
    for (const auto& [code, name] : wzmodels::CountryList(argv[2])) {
      if (code >= 2001) continue;  // the model countries have their own lines
      const auto& loc = locations.Row(code);
      const TModel& m = models[static_cast<size_t>(wzmodels::RegionalModelIndex(loc[sub], loc[area]))];
      out += Quoted(name) + "," + m.code + "," + std::to_string(code) + "," + std::string(m.values) + "\r\n";
    }
    WriteTableFile(argv[4], out);
  } catch (const std::exception& e) {
    std::cerr << "ic_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
