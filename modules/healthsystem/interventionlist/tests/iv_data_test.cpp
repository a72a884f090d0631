// The intervention list's data object: the field splitter of the shipped tables, the readers, the
// accessors and names, and the roles that child survival, intervention costing and bottleneck analysis
// give fixed slots of the shipped table.

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "modules/healthsystem/interventionlist/tests/iv_fixture.h"
#include "platform/core/errors.h"

namespace ivtest {
namespace {

// Each case gives a line, a 1-based field number and the text expected back. The odd results are
// rules that the table readers rely on: an empty field comes back as "0" so that it still converts
// to a number, while a field of blanks comes back empty.
TEST(IVCSVField, SplitsFieldsAsTheDatabasesNeed) {
  struct Case {
    const char* line;
    int n;
    const char* field;
  };
  const Case cases[] = {
      {"a,b,c", 1, "a"},
      {"a,b,c", 2, "b"},
      {"a,b,c", 3, "c"},
      {"a,,c", 2, "0"},     // nothing between two commas
      {"a, ,c", 2, ""},     // blanks only
      {"a,b", 5, "a"},      // fewer fields: the whole line, cut at its first comma
      {"abc", 1, "ab"},     // the first field drops the line's last character
      {",x", 1, "0"},       // a line that begins with a comma
      {" 12 ,x", 1, "12"},  // trimmed
      {"1,\"\"\"a, b\"\"\",c", 2, "\"\"\"a, b\"\"\""},  // tripled quotes protect commas and stay
      {"1,\"a, b\",c", 2, "\"a"},                       // single quotes do not protect
      {"1,\"\"\"x,y\"\"\",z", 3, "z"},                  // the protected comma is not counted either
  };
  // The line and field number go into the failure text because several cases share the same line.
  for (const Case& c : cases) EXPECT_EQ(GetCSVField(c.line, c.n), c.field) << c.line << " field " << c.n;
  // 300 one-byte letters come back as 255, so here the limit in characters and the size in bytes
  // agree.
  EXPECT_EQ(GetCSVField("x," + std::string(300, 'a'), 2).size(), 255u);
  // A long field is cut to 255 characters, never inside one.
  std::string accents;
  // Each of these letters takes two bytes in UTF-8, so the field is 600 bytes long but only 300
  // characters.
  for (int i = 0; i < 300; ++i) accents += "\u00e9";
  const std::string cut = GetCSVField("x," + accents, 2);
  // 255 characters of two bytes each are 510 bytes. A limit counted in bytes would stop at byte
  // 255, which is the first half of the 128th letter, and leave broken text.
  EXPECT_EQ(cut, accents.substr(0, 510));
}

// The probes sit at the edges of the levels: channel 10 is the last of level 3 and channel 11 the
// first of level 4. Numbers outside the channels, such as 0 and 200, also answer level 4.
TEST(IVNames, DeliveryChannelLevelsAndRanges) {
  EXPECT_EQ(GetDelivChanLevel(0), 4);
  EXPECT_EQ(GetDelivChanLevel(1), 1);
  EXPECT_EQ(GetDelivChanLevel(8), 2);
  EXPECT_EQ(GetDelivChanLevel(10), 3);
  EXPECT_EQ(GetDelivChanLevel(11), 4);
  EXPECT_EQ(GetDelivChanLevel(200), 4);
  // The -1 values show whether the call wrote anything. Level 5 does not exist, so both must come
  // back untouched, and a caller has to set them beforehand.
  int first = -1, last = -1;
  GetDelivChanRange(5, first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
  // Both ends of a range are inclusive and must agree with GetDelivChanLevel: 9..10 for level 3
  // and 11..12 for level 4.
  GetDelivChanRange(3, first, last);
  EXPECT_EQ(first, 9);
  EXPECT_EQ(last, 10);
  GetDelivChanRange(4, first, last);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(last, 12);
}

using IVDataTest = IVTest;

// The lookups are tried at the ends of their ranges. A number outside them (type 7, level 0,
// channel 13) gives an empty name and raises nothing. Channels 1 and 12 stand at texts 2195 and
// 2206, eleven apart like the channel numbers.
TEST_F(IVDataTest, NamesComeFromTheDictionary) {
  EXPECT_EQ(GetIVTypeName(1), T(2075));
  EXPECT_EQ(GetIVTypeName(6), T(1756));
  EXPECT_EQ(GetIVTypeName(7), "");
  EXPECT_EQ(GetDelivChanLevelName(2), T(1651));
  EXPECT_EQ(GetDelivChanLevelName(0), "");
  EXPECT_EQ(GetDelivChanName(1), T(2195));
  EXPECT_EQ(GetDelivChanName(12), T(2206));
  EXPECT_EQ(GetDelivChanName(13), "");
}

TEST_F(IVDataTest, ShippedTablesFillSeventyFiveSlotsAndSevenGroups) {
  ASSERT_TRUE(CreateIVData(1, "a.IV"));
  TIVData& d = IVData(1);
  // Filled across the whole list, so that a value repeated in a different group is found too.
  std::set<int> ids, texts, inGroups;
  for (int k = 1; k <= IV_NumInterventions; ++k) {
    const TIVRecord& r = d.Interventions[k];
    // Slots count from 1, and each record carries its own index, so a record copied out of the
    // list still tells where it came from.
    EXPECT_EQ(r.SlotID, k);
    EXPECT_GE(r.MstID, 1) << "slot " << k;
    // The ranking sections of the child-survival file hold master ids in a signed byte.
    EXPECT_LE(r.MstID, 127) << "slot " << k;
    // insert reports false in second when the value was already there. Master ids must be unique
    // because the data file and the lookups find an intervention by that id alone.
    EXPECT_TRUE(ids.insert(r.MstID).second) << "master id " << r.MstID << " twice";
    EXPECT_TRUE(texts.insert(r.StringID).second) << "name text " << r.StringID << " twice";
    EXPECT_FALSE(r.Name.empty());
    EXPECT_GE(r.GroupID, 1);
    EXPECT_LE(r.GroupID, IV_NumGroups);
    // A newly created list has nothing switched on; flags come only from a data file or from an
    // editor.
    EXPECT_FALSE(d.activeIVs[k]);
  }
  for (int g = 1; g <= IV_NumGroups; ++g) {
    const TIVGroupRecord& gr = d.Groups[g];
    EXPECT_EQ(gr.GroupID, g);
    EXPECT_FALSE(gr.Name.empty());
    ASSERT_FALSE(gr.GroupInterventions.empty()) << "group " << g;
    // Display positions are exactly 1..k within the group.
    for (size_t i = 0; i < gr.GroupInterventions.size(); ++i) {
      // A group lists slot numbers, not master ids, so its entries index Interventions directly.
      const TIVRecord& r = d.Interventions[gr.GroupInterventions[i]];
      EXPECT_EQ(r.GroupID, g);
      // The group's entries must already be sorted: entry 0 has position 1, entry 1 position 2,
      // and so on. A gap or a repeated position in the table fails here.
      EXPECT_EQ(r.DisplayOrder, i + 1) << "group " << g;
      // Subgroups count from 1 in the group's list of texts, so the number may equal the list's
      // size but not exceed it.
      EXPECT_LE(r.SubGroupID, gr.SubGroupStringsIDs.size()) << "slot " << r.SlotID;
      inGroups.insert(r.SlotID);
    }
  }
  // The set holds each slot once, and a slot's GroupID has to match the group that lists it. A
  // size of 75 therefore means that no slot is left out of the groups.
  EXPECT_EQ(inGroups.size(), static_cast<size_t>(IV_NumInterventions));
}

TEST_F(IVDataTest, EveryNameTextHasAnEnglishWording) {
  std::set<long> english;
  std::istringstream in(
      testsupport::ReadFileBytes(std::string(HALVORIN_SOURCE_DIR) + "/data/lang/english.tsv"));
  // Only lines with a tab are entries. stol reads the number at the start of the line and stops at
  // the tab; an entry that does not begin with a number would throw and fail the test.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.find('\t') != std::string::npos) english.insert(std::stol(line));
  ASSERT_TRUE(CreateIVData(1, "a.IV"));
  TIVData& d = IVData(1);
  for (int k = 1; k <= IV_NumInterventions; ++k)
    EXPECT_TRUE(english.count(d.Interventions[k].StringID)) << "slot " << k;
  for (int g = 1; g <= IV_NumGroups; ++g) {
    EXPECT_TRUE(english.count(d.Groups[g].StringID)) << "group " << g;
    for (int id : d.Groups[g].SubGroupStringsIDs) EXPECT_TRUE(english.count(id)) << "group " << g;
  }
}

// Goes from slot to master id and back, which must end at the same slot for all 75 records.
TEST_F(IVDataTest, EverySlotIsFoundAgainByItsMasterId) {
  ASSERT_TRUE(CreateIVData(1, "a.IV"));
  for (int k = 1; k <= IV_NumInterventions; ++k) {
    TIVRecord byId, bySlot;
    GetIVRec(1, k, bySlot);
    GetIVRecByMstID(1, bySlot.MstID, byId);
    EXPECT_EQ(byId.SlotID, k);
    EXPECT_EQ(byId.Name, bySlot.Name);
  }
  // The record is filled beforehand to show what a failed lookup does: it sets SlotID to 0 and
  // leaves the other fields alone. A caller must therefore test SlotID, since Name may still hold
  // an earlier record's text.
  TIVRecord none;
  none.SlotID = 9;
  none.Name = "kept";
  GetIVRecByMstID(1, 0, none);
  EXPECT_EQ(none.SlotID, 0);
  EXPECT_EQ(none.Name, "kept");
  GetIVRecByMstID(1, 100000, none);
  EXPECT_EQ(none.SlotID, 0);
}

// Roles that the lives-saved calculation, intervention costing, bottleneck analysis and the spreadsheet
// export give fixed slots. A later edit of the shipped table that breaks one fails here, not silently in
// a calculation.
TEST_F(IVDataTest, FixedSlotsKeepTheirRoles) {
  ASSERT_TRUE(CreateIVData(1, "a.IV"));
  TIVData& d = IVData(1);
  auto rec = [&](int k) -> const TIVRecord& { return d.Interventions[k]; };
  // True only if every listed age group is flagged; appliesToAny below is content with one in an
  // inclusive range.
  auto appliesTo = [&](int k, std::initializer_list<int> ages) {
    for (int a : ages)
      if (!rec(k).FlagsA[a]) return false;
    return true;
  };
  auto appliesToAny = [&](int k, int from, int to) {
    for (int a = from; a <= to; ++a)
      if (rec(k).FlagsA[a]) return true;
    return false;
  };
  // Collects the slots that meet a condition as a set. Comparing it with an exact set catches a
  // flag missing from a slot as well as one added to a slot that should not have it.
  auto slotsWith = [&](const std::function<bool(const TIVRecord&)>& f) {
    std::set<int> s;
    for (int k = 1; k <= IV_NumInterventions; ++k)
      if (f(rec(k))) s.insert(k);
    return s;
  };

  // Flags that only the slots with the role may carry.
  EXPECT_EQ(slotsWith([](const TIVRecord& r) { return r.AttrSet.Contains(IV_AttrVaccine); }),
            (std::set<int>{50, 53, 54, 55, 56, 57}))
      << "vaccines: the coverage-dependent efficacy maps slots 53..57 and 50 to vaccines 1..6";
  EXPECT_EQ(slotsWith([](const TIVRecord& r) { return r.ListSet.Contains(IV_ListExposure); }),
            (std::set<int>{51, 52, 69, 71}))
      << "the nine exposure combinations name slots 51, 71 (status 1) and 52, 69 (status 2)";
  // The check before this one pins the list flag to four slots, so equality pins the attribute to
  // the same four.
  EXPECT_EQ(slotsWith([](const TIVRecord& r) { return r.AttrSet.Contains(IV_AttrExposure); }),
            slotsWith([](const TIVRecord& r) { return r.ListSet.Contains(IV_ListExposure); }))
      << "column 26 sets both";

  // One rule about fixed slots: the reason printed on failure, the slots it covers, and the
  // condition each of them must meet.
  struct Role {
    const char* why;
    std::vector<int> slots;
    std::function<bool(int)> holds;
  };
  // t is captured by copy because the returned function is stored in the table and called after
  // this one has returned; a reference to t would dangle by then.
  const auto type = [&](uint8_t t) { return [&, t](int k) { return rec(k).DelivType == t; }; };
  const std::vector<Role> roles = {
      {"growth-restriction pathway and its interventions are antenatal care (the attribution tests the "
       "antenatal sum)",
       {12, 14, 15, 17, 23},
       type(IV_DelivANC)},
      {"stunting, breastfeeding, complementary feeding, diarrhoea-incidence and zinc rows share the "
       "preventive type (their stunting share is taken from the preventive sum)",
       {39, 41, 44, 45, 46, 47, 48, 49, 52},
       type(IV_DelivPrev)},
      {"vaccines are of the vaccine type", {50, 53, 54, 55, 56, 57}, type(IV_DelivVacc)},
      {"group sums are combined through their sum row, which needs a type 1..6",
       {3, 31, 66},
       [&](int k) { return rec(k).DelivType >= 1 && rec(k).DelivType <= 6; }},
      {"members of group sums are never combined on their own (type 7)",
       {4, 5, 6, 28, 29, 30, 36, 63, 64, 65},
       type(IV_DelivOther)},
      {"members of the maternal group sums 3 and 31 do not act on maternal causes on their own",
       {4, 5, 6, 28, 29, 30, 36},
       [&](int k) { return !rec(k).ListSet.Contains(IV_ListMaternal); }},
      {"sum rows 3 and 31 act on maternal causes",
       {3, 31},
       [&](int k) { return rec(k).ListSet.Contains(IV_ListMaternal); }},
      {"group-sum members stand in the group of their sum row",
       {28, 29, 30, 36},
       [&](int k) { return rec(k).GroupID == rec(31).GroupID; }},
      {"neonatal-infection members stand in the group of row 66",
       {63, 64, 65},
       [&](int k) { return rec(k).GroupID == rec(66).GroupID; }},
      {"abortion members stand in the group of row 3",
       {4, 5, 6},
       [&](int k) { return rec(k).GroupID == rec(3).GroupID; }},
      {"the growth-restriction pathway and its interventions act at birth (age group 1)",
       {12, 14, 15, 17, 23},
       [&](int k) { return appliesTo(k, {1}); }},
      {"stunting and wasting act after the first month (age groups 2..5)",
       {41, 73},
       [&](int k) { return appliesToAny(k, 2, 5) && !rec(k).FlagsA[1]; }},
      {"breastfeeding promotion applies to the breastfeeding age groups 1..4",
       {39},
       [&](int k) {
         return appliesTo(k, {1, 2, 3, 4});
       }},
      {"diarrhoea-incidence interventions apply to every age group",
       {45, 46, 47, 48, 49},
       [&](int k) {
         return appliesTo(k, {1, 2, 3, 4, 5});
       }},
      {"stunting-pathway interventions reach some child age group",
       {42, 43, 44, 52},
       [&](int k) { return appliesToAny(k, 1, 5); }},
      {"vaccines reach the post-neonatal age groups",
       {50, 53, 54, 55, 56, 57},
       [&](int k) { return appliesToAny(k, 2, 5); }},
      {"pathway and sum rows have no coverage of their own and are ranked by their deaths prevented",
       {23, 41, 44, 31, 66},
       [&](int k) { return rec(k).AttrSet.Contains(IV_AttrNoCoverage); }},
      {"sum rows 31 and 66 are ranked by the change of their group's coverage",
       {31, 66},
       [&](int k) { return rec(k).ListSet.Contains(IV_ListRankCoverage); }},
      {"option 1: 11 is the input and 12 derived",
       {11, 12},
       [&](int k) {
         // One condition serves both slots: slot 11 must be marked as the input and slot 12 as
         // derived, and both must carry the flag of option 1.
         return rec(k).FlagsB[1] && rec(k).AttrSet.Contains(k == 11 ? IV_AttrOptionInput : IV_AttrDerived);
       }},
      {"option 2: 24 and 25 are the inputs",
       {24, 25},
       [&](int k) { return rec(k).FlagsB[2] && rec(k).AttrSet.Contains(IV_AttrOptionInput); }},
      {"option 2 derives 26..30 and 34..38",
       {26, 27, 28, 29, 30, 34, 35, 36, 37, 38},
       [&](int k) { return rec(k).FlagsB[2] && rec(k).AttrSet.Contains(IV_AttrDerived); }},
      {"option 3: 3 is the input",
       {3},
       [&](int k) { return rec(k).FlagsB[3] && rec(k).AttrSet.Contains(IV_AttrOptionInput); }},
      {"option 3 derives 4..6",
       {4, 5, 6},
       [&](int k) { return rec(k).FlagsB[3] && rec(k).AttrSet.Contains(IV_AttrDerived); }},
      {"stunting pathway follows the stunting matrix",
       {41},
       [&](int k) { return rec(k).AttrSet.Contains(IV_AttrStuntingMatrix); }},
  };
  // EXPECT rather than ASSERT, so one run lists every slot and rule that an edit of the table
  // broke.
  for (const Role& role : roles)
    for (int k : role.slots) EXPECT_TRUE(role.holds(k)) << "slot " << k << ": " << role.why;

  // Every intervention acting on maternal causes is counted with the coverage of age group 1.
  for (int k : slotsWith([](const TIVRecord& r) { return r.ListSet.Contains(IV_ListMaternal); }))
    EXPECT_TRUE(rec(k).FlagsA[1]) << "slot " << k << " acts on maternal causes";
  // The spreadsheet export has room for 71 coverage rows and 61 rows of deaths by intervention.
  EXPECT_LE(slotsWith([](const TIVRecord& r) { return r.ListSet.Contains(IV_ListExportCoverage); }).size(),
            71u);
  EXPECT_LE(slotsWith([](const TIVRecord& r) { return r.ListSet.Contains(IV_ListRankCoverage); }).size(),
            61u);
  // Every intervention has a row in the coverage lists (intervention costing lists them).
  EXPECT_EQ(slotsWith([](const TIVRecord& r) { return r.ListSet.Contains(IV_ListCoverage); }).size(), 75u);
}

TEST_F(IVDataTest, ShippedChannelMappingNamesEveryInterventionOnce) {
  ASSERT_TRUE(CreateIVData(1, "a.IV"));
  std::istringstream in(ShippedTable("OQ/DelivChanMappingDB.csv"));
  std::string line;
  // Passes over the 11 header lines, the same number that Table below puts before its data.
  for (int i = 0; i < 11; ++i) std::getline(in, line);
  std::set<int> slots;
  while (std::getline(in, line)) {
    // getline splits at LF only, so the CR of a CR LF ending would otherwise stay in the last cell
    // and make it differ from "0" or "1".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TIVRecord r;
    // The added comma guards the id: in a line without any comma, field 1 loses its last
    // character, so "12" would be read as 1.
    GetIVRecByMstID(1, std::stoi(GetCSVField(line + ",", 1)), r);
    EXPECT_NE(r.SlotID, 0) << line;
    EXPECT_TRUE(slots.insert(r.SlotID).second) << line;
    // Columns 2 to 13 are the twelve cells after the id. An empty cell is read as "0" and passes.
    for (int c = 2; c <= 13; ++c) {
      const std::string f = GetCSVField(line, c);
      EXPECT_TRUE(f == "0" || f == "1") << line;
    }
  }
  // Unknown ids and repeats have failed above, so 75 different slots mean that the mapping covers
  // the whole list.
  EXPECT_EQ(slots.size(), 75u);
}

// A small master table: `lines` data lines after the 11 header lines.
std::string Table(const std::vector<std::string>& lines) {
  std::string s;
  for (int i = 0; i < 11; ++i) s += "header\r\n";
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Builds a master line of 40 columns: id in 1, display order in 3, group in 4, delivery type in 9,
// and zeros from 10 to 38. Line(7, 2, 1, "cur") gives "7,x,2,1,0,0,1,0,cur", then 29 zeros, then
// "4100,Name 7".
std::string Line(int id, int order, int group, const std::string& type = "Prev") {
  std::string f =
      std::to_string(id) + ",x," + std::to_string(order) + "," + std::to_string(group) + ",0,0,1,0," + type;
  for (int c = 10; c <= 38; ++c) f += ",0";
  return f + ",4100,Name " + std::to_string(id);
}

TEST_F(IVDataTest, ASeventySixthInterventionRefusesTheTableByName) {
  std::vector<std::string> lines;
  // Ids and display orders differ from line to line and the group is valid, so the number of lines
  // is what the reader has to refuse.
  for (int k = 1; k <= 76; ++k) lines.push_back(Line(k, k, 1));
  const std::string path = WriteProgramFile("IV/MstIVDB.csv", Table(lines));
  try {
    CreateIVData(2, "a.IV");
    FAIL() << "a table of 76 interventions was taken";
  } catch (const plat::ERangeError& e) {
    // The message must name the table's path, because the module handler shows it to the user as
    // it stands.
    EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
  }
  // The exception must not leave a partly filled list in the slot.
  EXPECT_FALSE(IVDataExists(2));
}

TEST_F(IVDataTest, ReaderRulesForColumnsAndGroups) {
  // Slots follow the order of the lines: id 7 takes slot 1, id 9 slot 2 and id 3 slot 3. The first
  // two have their display orders swapped, so that slot order and display order can be told apart.
  WriteProgramFile("IV/MstIVDB.csv", Table({Line(7, 2, 1, "cur"), Line(9, 1, 1, "Cur"), Line(3, 1, 2, "")}));
  // A "g" line opens a group and gives its number, its count of subgroups and its name text; the
  // "s" lines after it supply the subgroup texts. Group 1 announces two and gets 11 and 12, group
  // 2 announces none.
  WriteProgramFile("IV/GroupDB.csv", Table({"g,1,2,First,,10", "s,,,,,11", "s,,,,,12", "g,2,0,Second,,20"}));
  ASSERT_TRUE(CreateIVData(1, "a.IV"));
  TIVData& d = IVData(1);
  EXPECT_EQ(d.Interventions[1].DelivType, IV_DelivOther);  // "cur": the comparison is case-sensitive
  EXPECT_EQ(d.Interventions[2].DelivType, IV_DelivCur);
  EXPECT_EQ(d.Interventions[3].DelivType, IV_DelivOther);  // an empty field reads as "0"
  EXPECT_EQ(d.Interventions[4].SlotID, 0);                 // slots after the last line stay empty
  EXPECT_EQ(d.Groups[1].SubGroupStringsIDs, (std::vector<int32_t>{11, 12}));
  EXPECT_TRUE(d.Groups[2].SubGroupStringsIDs.empty());  // nothing carried over from group 1
  EXPECT_EQ(d.Groups[1].GroupInterventions, (std::vector<int32_t>{2, 1}));  // by display order
  EXPECT_EQ(d.Groups[2].GroupInterventions, (std::vector<int32_t>{3}));
  EXPECT_TRUE(d.Groups[3].GroupInterventions.empty());
  // The second argument is the subgroup and the third the group. Subgroup 0 asks for the group's
  // own name, and subgroup 2 of group 1 is its second text, 12.
  EXPECT_EQ(GetIVGroupName(1, 0, 1), T(10));
  EXPECT_EQ(GetIVGroupName(1, 2, 1), T(12));
  // Group 1 has two subgroups, so a third raises an error, whereas the unknown group 9 below only
  // gives an empty name.
  EXPECT_THROW(GetIVGroupName(1, 3, 1), plat::ERangeError);
  EXPECT_EQ(GetIVGroupName(1, 0, 9), "");
}

TEST_F(IVDataTest, MalformedTablesRaiseTheirErrors) {
  // The line break inside the string turns this one entry into two data lines: a sound one, then
  // one whose id is not a number.
  WriteProgramFile("IV/MstIVDB.csv", Table({Line(1, 1, 1) + "\r\nabc,1,1,1"}));
  EXPECT_THROW(CreateIVData(1, "a.IV"), plat::EConvertError);
  WriteProgramFile("IV/MstIVDB.csv", Table({Line(1, 300, 1)}));
  EXPECT_THROW(CreateIVData(1, "a.IV"), plat::ERangeError);
  // The master table is made sound again first, so that the next error can only come from the
  // group table, whose group 8 lies beyond the seven allowed.
  WriteProgramFile("IV/MstIVDB.csv", Table({Line(1, 1, 1)}));
  WriteProgramFile("IV/GroupDB.csv", Table({"g,8,0,Eighth,,20"}));
  EXPECT_THROW(CreateIVData(1, "a.IV"), plat::ERangeError);
  std::filesystem::remove(folders_->ProgramDir() + "IV/GroupDB.csv");
  EXPECT_THROW(CreateIVData(1, "a.IV"), plat::EInOutError);
  // Four creations failed in a row, at different stages of reading, and none may have left a list
  // in slot 1.
  EXPECT_FALSE(IVDataExists(1));
}

TEST_F(IVDataTest, ClosingASlotMovesTheLaterOnesDown) {
  // Each list gets a file name of its own, which shows after the move which list ended up in which
  // slot.
  for (int p = 1; p <= 5; ++p) ASSERT_TRUE(CreateIVData(p, "p" + std::to_string(p)));
  CloseIVData(3);
  EXPECT_EQ(IVData(3).fileName, "p4");
  EXPECT_EQ(IVData(4).fileName, "p5");
  // Slot 5 is empty as well: its list moved down to 4 and nothing followed it.
  for (int p = 5; p <= 10; ++p) EXPECT_FALSE(IVDataExists(p));
  // Closing an empty slot within the range is allowed, here the last one, which has no later slot
  // to move down. Slot 11 is outside the range and raises.
  CloseIVData(10);
  EXPECT_THROW(CloseIVData(11), plat::ERangeError);
  EXPECT_THROW(GetIVActive(1, 76), plat::ERangeError);
  EXPECT_THROW(GetIVActive(0, 1), plat::ERangeError);
  // Projection 6 is a valid number, unlike 0 above, but holds no list. Reading from it raises an
  // error instead of answering false, so callers should ask IVDataExists first.
  EXPECT_THROW(GetIVActive(6, 1), plat::EError);  // an empty slot
}

}  // namespace
}  // namespace ivtest
