/*
 * Fills a projection's costing data object with defaults parsed from six comma-separated tables.
 * Five readers walk their table through one shared line loop, while the incidence reader has its
 * own because its heading differs. In the tables keyed by intervention, a master id becomes a slot
 * of the projection's intervention list, which indexes the records in ICData(p), so that list and
 * the data object must exist beforehand. A failed parse or range check throws at once and leaves
 * what was already stored, so cleanup falls to the caller.
 */
#include "modules/healthsystem/interventioncosting/ic_tables.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/healthsystem/interventioncosting/ic_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kSkippedLines = 11;

std::string TablePath(const std::string& folder, const char* name) {
  const std::string dir = folder.empty() ? plat::ResolvePath("IC", GetAppPath()) : folder;
  return plat::ResolvePath(name, dir);
}

std::string Field(const std::string& line, int n) {
  return TrimShortStr(GetDelimitedField(line, ',', n));
}

// The bounds are checked before the narrowing cast, so 3000000000 raises the conversion error
// rather than wrapping.
int32_t ToInt(const std::string& line, int n) {
  const std::string s = Field(line, n);
  const auto v = plat::TryParseInt(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw plat::EConvertError("'" + s + "' is not a valid integer value");
  return static_cast<int32_t>(*v);
}

double ToReal(const std::string& line, int n) {
  const std::string s = Field(line, n);
  const auto v = plat::TryParseDouble(s);
  if (!v) throw plat::EConvertError("'" + s + "' is not a valid floating point value");
  return *v;
}

// The slot of the master intervention id in field n (held in a byte); 0 when the list lacks it.
int SlotOf(int p, const std::string& line, int n) {
  const int id = plat::CheckRange(ToInt(line, n), 0, 255);
  TIVRecord rec;
  GetIVRecByMstID(p, id, rec);
  return rec.SlotID;
}

// Calls f for every data line after the skipped ones (blank lines are passed over).
void ForDataLines(const std::string& path, const std::function<void(const std::string&)>& f) {
  plat::TextReader in(path);
  for (int i = 0; i < kSkippedLines && !in.Eof(); ++i) in.ReadLine();
  while (!in.Eof()) {
    const std::string line = in.ReadLine();
    if (TrimShortStr(line).empty()) continue;
    f(line);
  }
}

}  // namespace

void ReadICDrugSupplyPricesDB(int p, const std::string& folder) {
  ForDataLines(TablePath(folder, "DrugSupplyPricesDB.csv"), [p](const std::string& line) {
    IC_TIngredientRec rec;
    rec.mstIngrID = ToInt(line, 1);
    rec.ingrID = plat::CheckRange(ToInt(line, 2), 1, IC_NumIngredients);
    rec.name = Field(line, 3);
    // One price, from field 5, fills both entries; field 4 is not read.
    rec.unitCost[1] = rec.unitCost[2] = ToReal(line, 5);
    SetICIngredientRec(p, rec.ingrID, rec);
  });
}

// Seven lines precede the data, and the fourth of them holds the master ids of the columns.
// Reading stops at the first line whose code equals the country.
void ReadICIncidenceDB(int p, int country, const std::string& folder) {
  constexpr int kColumns = 66;
  plat::TextReader in(TablePath(folder, "IncidenceDB.csv"));
  for (int i = 0; i < 3 && !in.Eof(); ++i) in.ReadLine();
  const std::string header = in.Eof() ? std::string() : in.ReadLine();
  // Index 0 is unused so that columns count from 1 as the fields do; an id left at 0 marks a
  // column to skip.
  std::vector<int> ids(kColumns + 1, 0);
  for (int c = 1; c <= kColumns; ++c) {
    const std::string f = Field(header, c);
    if (f.empty() || f == "ID") continue;
    ids[static_cast<size_t>(c)] = plat::CheckRange(ToInt(header, c), 0, 255);
  }
  for (int i = 0; i < 3 && !in.Eof(); ++i) in.ReadLine();
  TICData& d = ICData(p);
  d.needDefaults = TICNeedDefaults::None;
  d.needDefaultsModel.clear();
  std::map<std::string, std::string> names;  // the names of the lines with values of their own, by code
  while (!in.Eof()) {
    const std::string line = in.ReadLine();
    const std::string code = Field(line, 3);
    if (code.empty()) continue;
    // Field 2 names the model country whose values a line carries; blank on a line of its own values.
    const std::string model = Field(line, 2);
    if (model.empty()) names.emplace(code, Field(line, 1));
    const auto v = plat::TryParseInt(code);
    if (!v || *v != country) continue;
    d.needDefaults = model.empty() ? TICNeedDefaults::Own : TICNeedDefaults::RegionalModel;
    if (!model.empty()) {
      // The model's name is found only if its own line came before this one; otherwise its code is
      // kept in place of the name. Of repeated codes the first name stands.
      const auto name = names.find(model);
      d.needDefaultsModel = name != names.end() ? name->second : model;
    }
    for (int c = 1; c <= kColumns; ++c) {
      const int id = ids[static_cast<size_t>(c)];
      if (id == 0) continue;
      // The table holds fractions and the data percent: 0.25 is stored as 25.0 in both entries for
      // each year up to IC_MaxYears. A field that does not parse counts as 0.
      const double share = plat::TryParseDouble(Field(line, c)).value_or(0.0);
      TIVRecord rec;
      GetIVRecByMstID(p, id, rec);
      if (rec.SlotID == 0) continue;
      for (int y = 1; y <= IC_MaxYears; ++y)
        d.intervRecords[rec.SlotID].popInNeed(1, y) = d.intervRecords[rec.SlotID].popInNeed(2, y) =
            share * 100.0;
    }
    break;
  }
}

void ReadICIVIngredientsDB(int p, const std::string& folder) {
  TICData& d = ICData(p);
  ForDataLines(TablePath(folder, "IVIngredientsDB.csv"), [&](const std::string& line) {
    const int slot = SlotOf(p, line, 1);
    // Leaving before the other fields are parsed means a malformed number in the rest of an
    // unlisted intervention's line raises nothing.
    if (slot == 0) return;
    IC_TIngredientRec ingr;
    GetICIngredientRecByMstID(p, ToInt(line, 2), ingr);
    IC_TIngredientsObj obj;
    obj.intID = slot;
    obj.ingrID = ingr.ingrID;
    const double coverage = ToReal(line, 3), number = ToReal(line, 4);
    const int32_t times = ToInt(line, 5), days = ToInt(line, 6);
    for (int s = 1; s <= 2; ++s)
      for (int l = 1; l <= IC_NumLevels; ++l) {
        obj.coverage(s, l) = coverage;
        obj.number(s, l) = number;
        obj.timesPerDay(s, l) = times;
        obj.daysPerCase(s, l) = days;
      }
    // Lines are appended without clearing the list, so a second read into the same data object
    // would repeat the ingredients.
    auto& list = d.intervRecords[slot].ingredientList;
    if (!list) list.emplace();
    list->push_back(std::move(obj));
  });
  for (int n = 1; n <= IC_NumInterventions; ++n)
    if (!d.intervRecords[n].ingredientList) d.intervRecords[n].ingredientList.emplace();
}

void ReadICPersonnelPerCaseDB(int p, const std::string& folder) {
  TICData& d = ICData(p);
  ForDataLines(TablePath(folder, "PersonnelPerCaseDB.csv"), [&](const std::string& line) {
    const int slot = SlotOf(p, line, 1);
    if (slot == 0) return;
    IC_TStaffObj obj;
    obj.intID = slot;
    // Checked before the cast, as 256 would otherwise become staff type 0.
    obj.staffID = static_cast<uint8_t>(plat::CheckRange(ToInt(line, 2), 0, 255));
    const int32_t perc = ToInt(line, 3), days = ToInt(line, 5);
    const double minutes = ToReal(line, 4);
    for (int s = 1; s <= 2; ++s) {
      obj.percTreatedBy[s] = perc;
      obj.minutes[s] = minutes;
      obj.numOfDays[s] = days;
    }
    auto& list = d.intervRecords[slot].staffList;
    if (!list) list.emplace();
    list->push_back(std::move(obj));
  });
  for (int n = 1; n <= IC_NumInterventions; ++n)
    if (!d.intervRecords[n].staffList) d.intervRecords[n].staffList.emplace();
}

void ReadICVisitsHospitalDaysDB(int p, const std::string& folder) {
  TICData& d = ICData(p);
  ForDataLines(TablePath(folder, "VisitsHospitalDaysDB.csv"), [&](const std::string& line) {
    const int slot = SlotOf(p, line, 1);
    if (slot == 0) return;
    IC_TIntervRec& r = d.intervRecords[slot];
    // Assigned rather than appended: with two lines for one intervention the later one stands.
    r.visitsPerCase[1] = r.visitsPerCase[2] = ToInt(line, 2);
    r.hospDaysPerCase[1] = r.hospDaysPerCase[2] = ToInt(line, 3);
  });
}

void ReadICDelivChanCoverageDefDB(int p, const std::string& folder) {
  TICData& d = ICData(p);
  ForDataLines(TablePath(folder, "DelivChanCoverageDefDB.csv"), [&](const std::string& line) {
    const int slot = SlotOf(p, line, 1);
    if (slot == 0) return;
    // Fields come in pairs after the id: level 1 reads fields 2 and 3, level 2 fields 4 and 5. The
    // even field goes to entry 1 and the odd one to entry 2.
    for (int l = 1; l <= IC_NumLevels; ++l) {
      d.intervRecords[slot].percDelivAtChanLevel(1, l) = ToInt(line, 2 * l);
      d.intervRecords[slot].percDelivAtChanLevel(2, l) = ToInt(line, 2 * l + 1);
    }
  });
}

// Prices go first because the ingredient reader looks up ingredient numbers in them; the remaining
// readers need the intervention list but not each other.
void ReadICDefaultTables(int p, int country, const std::string& folder) {
  ReadICDrugSupplyPricesDB(p, folder);
  ReadICIncidenceDB(p, country, folder);
  ReadICIVIngredientsDB(p, folder);
  ReadICPersonnelPerCaseDB(p, folder);
  ReadICVisitsHospitalDaysDB(p, folder);
  ReadICDelivChanCoverageDefDB(p, folder);
}
