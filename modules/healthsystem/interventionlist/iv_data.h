#pragma once
// The intervention list: the master list of 75 health interventions and 7 intervention groups, read from
// the shipped tables "IV/MstIVDB.csv" and "IV/GroupDB.csv" of the program folder, and, per open
// projection, which of the interventions are active.
//
// Every per-intervention array of the health-system and child-survival modules is indexed by the
// intervention's slot 1..75, its line in the master table; data files name interventions by their master
// id, which GetIVRecByMstID turns back into the slot. Several modules give fixed slots fixed roles (see
// data/README.md), so the shipped table is one design they share.
//
// The table of 10 data objects follows the projection slots. Every accessor range-checks the projection
// index (1..10) and the slot (1..75) and raises plat::ERangeError outside them; asking for a projection
// slot that holds no list raises plat::EError.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/array.h"

constexpr int IV_NumInterventions = 75;
constexpr int IV_NumGroups = 7;
constexpr int IV_NumDelivChannels = 12;

// Delivery types (column 9 of the master table): "Peri", "ANC", "Deliv", "Vacc", "Prev", "Cur"; any other
// text is type 7, which the child-survival combination never processes.
enum : uint8_t {
  IV_DelivPeri = 1,
  IV_DelivANC = 2,
  IV_DelivDeliv = 3,
  IV_DelivVacc = 4,
  IV_DelivPrev = 5,
  IV_DelivCur = 6,
  IV_DelivOther = 7,
};

// Elements of ListSet (columns 17..26): the lists that show the intervention and the flags the
// child-survival calculation tests.
enum : int {
  IV_ListMatEfficacy = 1,      // maternal efficacy sheet
  IV_ListNeoEfficacy = 2,      // neonatal efficacy sheet
  IV_ListPostNeoEfficacy = 3,  // post-neonatal efficacy sheet
  IV_ListCoverage = 4,         // coverage lists (child survival and the intervention-list sheets)
  IV_ListQuickEntry = 5,       // child survival's quick-entry coverage sheet
  IV_ListScenario = 6,         // child-survival scenario generator
  IV_ListRankCoverage = 7,     // ranked by its coverage change; child deaths prevented by intervention
  IV_ListMaternal = 8,         // acts on maternal causes; maternal deaths prevented by intervention
  IV_ListExportCoverage = 9,   // coverage rows of the spreadsheet export
  IV_ListExposure = 10,        // effect scaled by the share of deaths among the exposed
};

// Elements of AttrSet (columns 10, 26, 35, 27, 31..34, 37, 8 for elements 1..10).
enum : int {
  IV_AttrNoCoverage = 1,       // no coverage of its own; ranked by its deaths prevented
  IV_AttrExposure = 2,         // the second value of each efficacy pair is fixed (same column as 10 above)
  IV_AttrVaccine = 4,          // a vaccine: its efficacy depends on the coverage reached
  IV_AttrDerived = 5,          // derived under its calculate-from-inputs option
  IV_AttrOptionInput = 6,      // input of its calculate-from-inputs option
  IV_AttrStuntingMatrix = 7,   // derived from the stunting matrix
  IV_AttrOption2Only = 8,      // present only under option 2
  IV_AttrZeroPlaceholder = 9,  // a missing coverage is 0, not the placeholder 99.9
  IV_AttrRegularLabel = 10,    // row label drawn without bold
};

// Elements of ExtraSet.
enum : int {
  IV_ExtraNoScenario = 6,  // cannot be ticked in the child-survival scenario generator (column 36)
  IV_ExtraNoSlot = 15,     // the row carries no slot (never set by the reader)
};

// One intervention of the master table.
struct TIVRecord {
  std::string Name;                      // column 40
  int32_t StringID = 0;                  // column 39: language text of the display name
  std::string AltName;                   // not set by the module
  int32_t MstID = 0;                     // column 1: master intervention id
  int32_t SlotID = 0;                    // the slot 1..75 holding the record; 0 = none
  uint8_t DisplayOrder = 0;              // column 3: position within its group
  uint8_t IndentLevel = 0;               // column 7
  uint8_t GroupID = 0;                   // column 4: group 1..7
  uint8_t SubGroupID = 0;                // column 5: 0 = none, n = entry n of the group's sub-group list
  bool NoSubGroupRow = false;            // column 6
  uint8_t DelivType = 0;                 // column 9
  plat::Array<uint8_t> FlagsA{0, 5, 0};  // columns 11..16: applies to child age group 0..5 (0/1)
  plat::Array<uint8_t> FlagsB{1, 3, 0};  // columns 28..30: linked to calculate-from-inputs option 1..3
  GB_TByteSet ListSet;                   // columns 17..26 -> elements 1..10
  GB_TByteSet ExtraSet;                  // column 36 -> element 6
  GB_TByteSet AttrSet;                   // columns 10, 26, 35, 27, 31..34, 37, 8 -> elements 1..10
};

// One intervention group.
struct TIVGroupRecord {
  std::string Name;
  int32_t StringID = 0;
  uint8_t GroupID = 0;
  std::vector<int32_t> SubGroupStringsIDs;  // sub-group n at position n - 1
  std::vector<int32_t> GroupInterventions;  // slots in display order
};

class TIVData {
public:
  explicit TIVData(const std::string& fileName);

  // Reads "IV/MstIVDB.csv" of the program folder into the 75 slots, then the group table. A missing
  // table raises plat::EInOutError, a malformed number or flag plat::EConvertError, a value outside its
  // field plat::ERangeError, and a 76th data line plat::ERangeError naming the file.
  void ReadInterventionDB();
  // Reads "IV/GroupDB.csv", then orders the interventions of each group.
  void ReadGroupDB();
  // Fills Groups[g].GroupInterventions with the group's slots ordered by DisplayOrder (slot order among
  // equal positions).
  void GetIVGroupInts(int g);

  bool dataChanged = false;
  bool projectionValid = false;
  std::string fileName;
  plat::Array<uint8_t> activeIVs{1, IV_NumInterventions, 0};  // 0/1
  plat::Array<TIVRecord> Interventions{1, IV_NumInterventions};
  plat::Array<TIVGroupRecord> Groups{1, IV_NumGroups};
};

// Field n (1-based) of one line of the shipped databases, at most 255 characters, trimmed. A field
// wrapped in tripled double quotes keeps its commas (and its quotes); two commas in a row give "0".
std::string GetCSVField(std::string_view line, int n);

// ---- Projection table
void ClearIVDataTable();
void FreeAllIVData();
// Frees slot p's object, makes a new one and reads the master tables into it; answers true. Errors of
// the tables pass on, and the slot is then left empty.
bool CreateIVData(int p, const std::string& fileName);
void FreeIVData(int p);
// Frees slot p and moves slots p+1..10 down one place.
void CloseIVData(int p);
bool IVDataExists(int p);
// The object of slot p (module code); plat::EError when the slot is empty.
TIVData& IVData(int p);

// ---- Accessors
bool GetIVDataChanged(int p);
void SetIVDataChanged(int p, bool changed);
void SetIVFileName(int p, const std::string& name);
bool GetIVActive(int p, int slot);
void SetIVActive(int p, int slot, bool active);
void GetIVRec(int p, int slot, TIVRecord& rec);
// Sets rec.SlotID to 0, then copies the first record whose MstID equals id; without one the output keeps
// SlotID 0 and its other fields.
void GetIVRecByMstID(int p, int64_t id, TIVRecord& rec);
// Copies the first group whose GroupID equals id; the output is unchanged when none has it.
void GetIVGroupRec(int p, int id, TIVGroupRecord& rec);
// n = 0: the group's name; n > 0: the title of sub-group n (range error when the group has fewer).
// Empty for a group id that no group has.
std::string GetIVGroupName(int p, int n, int groupID);
std::vector<int32_t> GetIVGroupInterventions(int p, int g);  // g 1..7

// ---- Names (empty outside the range)
std::string GetIVTypeName(int type);           // 1..6
std::string GetDelivChanLevelName(int level);  // 1..4
std::string GetDelivChanName(int channel);     // 1..12
// 1 for channels 1..4, 2 for 5..8, 3 for 9..10, 4 for anything else.
uint8_t GetDelivChanLevel(int channel);
// 1 -> 1..4, 2 -> 5..8, 3 -> 9..10, 4 -> 11..12; another level leaves both outputs unchanged.
void GetDelivChanRange(int level, int& first, int& last);
