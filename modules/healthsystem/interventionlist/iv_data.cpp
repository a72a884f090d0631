/*
 * Keeps one intervention list per projection slot and answers lookups on it. CreateIVData builds a
 * TIVData, whose ReadInterventionDB turns each line of the master table into a record through
 * GetCSVField and the TextTo converters, then goes on to the group table and the ordering of each
 * group's slots. The accessors reach that object through IVData, so a list must have been created
 * for the projection before they are called. The delivery-channel and type names at the end need
 * no list, only the language texts.
 */
#include "modules/healthsystem/interventionlist/iv_data.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/language.h"
#include "framework/projection_slots.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// The one table behind every projection function here. As a function-local static it is built at
// the first call, so it does not depend on the order in which globals are initialised.
TProjectionSlots<TIVData>& Table() {
  static TProjectionSlots<TIVData> table("intervention list");
  return table;
}

// The quote rule of the databases: every third double quote opens a protected group, every sixth closes
// it, so only fields wrapped in tripled quotes protect their commas.
struct QuoteState {
  // Quotes counted since the scan began. In """a,b""" the third quote opens the group and the
  // sixth closes it, so the comma is kept; in "a,b" the count reaches only 2 and the comma still
  // separates.
  int quotes = 0;
  bool protectedGroup = false;
  void See(char c) {
    if (c != '"') return;
    ++quotes;
    if (quotes % 6 == 0)
      protectedGroup = false;
    else if (quotes % 3 == 0)
      protectedGroup = true;
  }
};

int32_t TextToInt(const std::string& s) {
  const auto v = plat::TryParseInt(s);
  // The parsed value is checked against the 32-bit limits before the cast, so a number too large
  // for the field raises instead of wrapping.
  if (!v || *v < INT32_MIN || *v > INT32_MAX)
    throw plat::EConvertError("'" + s + "' is not a valid integer value");
  return static_cast<int32_t>(*v);
}

// Checks before narrowing: 256 raises a range error rather than being stored as 0.
uint8_t TextToByte(const std::string& s) {
  return static_cast<uint8_t>(plat::CheckRange(TextToInt(s), 0, 255));
}

// Takes true or false in any letter case, or a number, where anything but zero is true. An empty
// cell arrives from GetCSVField as "0" and so reads as false.
bool TextToBool(const std::string& s) {
  std::string lower = s;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  const auto v = plat::TryParseFloat(s);
  if (!v) throw plat::EConvertError("'" + s + "' is not a valid boolean value");
  return *v != 0;
}

uint8_t DelivTypeOf(const std::string& s) {
  static const char* const kTypes[] = {"Peri", "ANC", "Deliv", "Vacc", "Prev", "Cur"};
  // The match is exact, including case, and the position gives the type: "Deliv" at index 2
  // becomes 3. The order of kTypes must therefore stay that of the IV_Deliv constants.
  for (int i = 0; i < 6; ++i)
    if (s == kTypes[i]) return static_cast<uint8_t>(i + 1);
  return IV_DelivOther;
}

std::string DatabasePath(const char* name) {
  return plat::ResolvePath(name, GetAppPath());
}

// Opens a shipped database and passes over its 11 header lines.
plat::TextReader OpenDatabase(const std::string& path) {
  plat::TextReader f(path);
  for (int i = 0; i < 11 && !f.Eof(); ++i) f.Readln();
  return f;
}

}  // namespace

std::string GetCSVField(std::string_view line, int n) {
  std::string_view taken;
  if (n <= 1) {
    taken = line.empty() ? line : line.substr(0, line.size() - 1);
  } else {
    taken = line;
    // The first pass finds where field n starts, counting only commas outside a protected group:
    // for n = 3 it stops after the second such comma.
    QuoteState q;
    int commas = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      q.See(line[i]);
      if (line[i] == ',' && !q.protectedGroup && ++commas == n - 1) {
        taken = line.substr(i + 1);
        break;
      }
    }
  }
  // The second pass starts a fresh quote count at the field itself. For field 2 of a,"""b,c""",d
  // it opens at the third quote, passes the inner comma, closes at the sixth and ends before d.
  QuoteState q;
  size_t end = taken.size();
  for (size_t i = 0; i < taken.size(); ++i) {
    q.See(taken[i]);
    if (taken[i] == ',' && !q.protectedGroup) {
      end = i;
      break;
    }
  }
  const std::string_view field = taken.substr(0, end);
  // Gives the numeric converters something they can parse, so a blank cell counts as 0 or false.
  if (field.empty()) return "0";
  return TrimShortStr(plat::CutToChars(field));
}

TIVData::TIVData(const std::string& name) : fileName(name) {}

void TIVData::ReadInterventionDB() {
  const std::string path = DatabasePath("IV/MstIVDB.csv");
  plat::TextReader f = OpenDatabase(path);
  int k = 0;
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    // Tested before the line is parsed or stored, so k never indexes past the last slot.
    if (++k > IV_NumInterventions)
      throw plat::ERangeError("The intervention table \"" + path + "\" holds more than " +
                              std::to_string(IV_NumInterventions) + " interventions");
    TIVRecord r;
    auto field = [&](int n) { return GetCSVField(line, n); };
    r.MstID = TextToInt(field(1));
    r.DisplayOrder = TextToByte(field(3));
    r.GroupID = TextToByte(field(4));
    r.SubGroupID = TextToByte(field(5));
    r.IndentLevel = TextToByte(field(7));
    r.NoSubGroupRow = TextToBool(field(6));
    if (TextToBool(field(8))) r.AttrSet.Include(IV_AttrRegularLabel);
    r.DelivType = DelivTypeOf(field(9));
    if (TextToBool(field(10))) r.AttrSet.Include(IV_AttrNoCoverage);
    for (int i = 0; i <= 5; ++i) r.FlagsA[i] = TextToBool(field(11 + i));
    // Element e comes from column 16 + e: element 1 from column 17, element 10 from column 26.
    for (int e = 1; e <= 10; ++e)
      if (TextToBool(field(16 + e))) r.ListSet.Include(e);
    if (TextToBool(field(26))) r.AttrSet.Include(IV_AttrExposure);
    if (TextToBool(field(27))) r.AttrSet.Include(IV_AttrVaccine);
    for (int i = 1; i <= 3; ++i) r.FlagsB[i] = TextToBool(field(27 + i));
    for (int e = 5; e <= 8; ++e)
      if (TextToBool(field(26 + e))) r.AttrSet.Include(e);
    if (TextToBool(field(35))) r.AttrSet.Include(3);
    if (TextToBool(field(36))) r.ExtraSet.Include(IV_ExtraNoScenario);
    if (TextToBool(field(37))) r.AttrSet.Include(IV_AttrZeroPlaceholder);
    r.Name = field(40);
    r.StringID = TextToInt(field(39));
    // The slot is the line's position among the data lines, so inserting or reordering lines in
    // the table renumbers the slots that other code relies on.
    r.SlotID = k;
    Interventions[k] = std::move(r);
  }
  // Must come last: ordering the groups uses the GroupID and DisplayOrder of the records just
  // stored.
  ReadGroupDB();
}

void TIVData::ReadGroupDB() {
  plat::TextReader f = OpenDatabase(DatabasePath("IV/GroupDB.csv"));
  while (!f.Eof()) {
    const std::string line = f.ReadLine();
    TIVGroupRecord g;
    g.GroupID = TextToByte(GetCSVField(line, 2));
    g.Name = GetCSVField(line, 4);
    g.StringID = TextToInt(GetCSVField(line, 6));
    const int m = TextToByte(GetCSVField(line, 3));
    // A group's line is followed directly by its m sub-group lines. They are consumed here, so the
    // outer loop meets only group lines.
    for (int i = 0; i < m; ++i) g.SubGroupStringsIDs.push_back(TextToInt(GetCSVField(f.ReadLine(), 6)));
    // std::move is only a cast, so the index is still read from g before its contents are moved. A
    // group id outside 1..7 raises here.
    Groups[plat::CheckRange(g.GroupID, 1, IV_NumGroups)] = std::move(g);
  }
  for (int g = 1; g <= IV_NumGroups; ++g) GetIVGroupInts(g);
}

// Slots 3, 8 and 9 with display orders 2, 1 and 2 come out as 8, 3, 9. The result is appended to
// the group's list, so that list must be empty beforehand, as it is in a newly read group.
void TIVData::GetIVGroupInts(int g) {
  std::vector<int32_t> slots;
  for (int k = 1; k <= IV_NumInterventions; ++k)
    if (Interventions[k].GroupID == g) slots.push_back(k);
  // A gap or a repeated position still places every intervention of the group.
  std::stable_sort(slots.begin(), slots.end(), [this](int32_t a, int32_t b) {
    return Interventions[a].DisplayOrder < Interventions[b].DisplayOrder;
  });
  auto& list = Groups[plat::CheckRange(g, 1, IV_NumGroups)].GroupInterventions;
  list.insert(list.end(), slots.begin(), slots.end());
}

// ---------------------------------------------------------------------------------------------------------
// Projection table

void ClearIVDataTable() {
  Table().FreeAll();
}

void FreeAllIVData() {
  Table().FreeAll();
}

bool CreateIVData(int p, const std::string& fileName) {
  auto& slot = Table().Slot(p);
  slot.reset();
  // The new object stays in this local owner until both tables are read. If reading throws, it is
  // destroyed here and no half-filled list reaches the slot.
  auto data = std::make_unique<TIVData>(fileName);
  data->ReadInterventionDB();
  slot = std::move(data);
  return true;
}

void FreeIVData(int p) {
  Table().Free(p);
}

void CloseIVData(int p) {
  Table().Close(p);
}

bool IVDataExists(int p) {
  return Table().Exists(p);
}

TIVData& IVData(int p) {
  return Table().Get(p);
}

// ---------------------------------------------------------------------------------------------------------
// Accessors

bool GetIVDataChanged(int p) {
  return IVData(p).dataChanged;
}
void SetIVDataChanged(int p, bool changed) {
  IVData(p).dataChanged = changed;
}
void SetIVFileName(int p, const std::string& name) {
  IVData(p).fileName = name;
}
bool GetIVActive(int p, int slot) {
  return IVData(p).activeIVs[slot];
}
void SetIVActive(int p, int slot, bool active) {
  // Stored as 0 or 1; a newly created list starts with every intervention inactive.
  IVData(p).activeIVs[slot] = active;
}
void GetIVRec(int p, int slot, TIVRecord& rec) {
  rec = IVData(p).Interventions[slot];
}

void GetIVRecByMstID(int p, int64_t id, TIVRecord& rec) {
  TIVData& d = IVData(p);
  // A caller recognises a miss by SlotID 0. The data file reader reuses one record from line to
  // line, so without this reset an unknown id would seem to be the previous intervention.
  rec.SlotID = 0;
  for (int k = 1; k <= IV_NumInterventions; ++k)
    if (d.Interventions[k].MstID == id) {
      rec = d.Interventions[k];
      return;
    }
}

void GetIVGroupRec(int p, int id, TIVGroupRecord& rec) {
  TIVData& d = IVData(p);
  for (int g = 1; g <= IV_NumGroups; ++g)
    if (d.Groups[g].GroupID == id) {
      rec = d.Groups[g];
      return;
    }
}

std::string GetIVGroupName(int p, int n, int groupID) {
  TIVGroupRecord g;
  GetIVGroupRec(p, groupID, g);
  // The local record starts with GroupID 0 and the lookup leaves it alone on a miss, so 0 here
  // means not found.
  if (g.GroupID == 0) return {};
  if (n == 0) return GetStr(g.StringID);
  // Also stops a negative n, which would become a huge index in the cast below.
  plat::CheckRange(n, 1, static_cast<int>(g.SubGroupStringsIDs.size()));
  return GetStr(g.SubGroupStringsIDs[static_cast<size_t>(n - 1)]);
}

std::vector<int32_t> GetIVGroupInterventions(int p, int g) {
  return IVData(p).Groups[g].GroupInterventions;
}

// ---------------------------------------------------------------------------------------------------------
// Names

std::string GetIVTypeName(int type) {
  switch (type) {
    case 1:
      return GetStr(2075);
    case 2:
      return GetStr(2086);
    case 3:
      return GetStr(1758);
    case 4:
      return GetStr(1759);
    case 5:
      return GetStr(1755);
    case 6:
      return GetStr(1756);
    default:
      return {};
  }
}

std::string GetDelivChanLevelName(int level) {
  switch (level) {
    case 1:
      return GetStr(1649);
    case 2:
      // The text numbers do not follow the levels: level 2 uses 1651 and level 3 uses 1650, so
      // they cannot be computed from the level.
      return GetStr(1651);
    case 3:
      return GetStr(1650);
    case 4:
      return GetStr(1676);
    default:
      return {};
  }
}

std::string GetDelivChanName(int channel) {
  if (channel < 1 || channel > IV_NumDelivChannels) return {};
  // Channels 1..12 map to the consecutive texts 2195..2206.
  return GetStr(2194 + channel);
}

uint8_t GetDelivChanLevel(int channel) {
  if (channel >= 1 && channel <= 4) return 1;
  if (channel >= 5 && channel <= 8) return 2;
  if (channel >= 9 && channel <= 10) return 3;
  return 4;
}

// The inverse of GetDelivChanLevel for channels 1..12; a change to the bounds in one must be made
// in the other.
void GetDelivChanRange(int level, int& first, int& last) {
  switch (level) {
    case 1:
      first = 1, last = 4;
      break;
    case 2:
      first = 5, last = 8;
      break;
    case 3:
      first = 9, last = 10;
      break;
    case 4:
      first = 11, last = 12;
      break;
    default:
      break;
  }
}
