#pragma once
// The names of the safe-motherhood module: budget items, score groups, MNPI items, the two built-in
// scenarios and the countries of the shipped tables; the index maps between the rows of the budget and
// score sheets and item numbers; and the module's display-indicator table (one indicator).
//
// Every name operation copies the name into the caller's string and leaves it unchanged for a number
// outside its table. Names other than the countries' are language texts fetched at each call, so they
// follow the current language.

#include <cstdint>
#include <string>
#include <vector>

void GetSMBudgetItemName(int item, std::string& name);  // budget items 1..21
void GetSMScoreItemName(int group, std::string& name);  // score groups 1..24
void GetSMScenarioName(int n, std::string& name);       // built-in scenarios 1..2
void GetSMMNPIItemName(int item, std::string& name);    // MNPI items 1..86
void GetSMCountryName(int country, std::string& name);  // countries 1..52

// The text numbers behind the names (0 outside the tables), for the sheets' row labels.
int SMBudgetItemText(int item);
int SMScoreGroupText(int group);

// Budget sheet: items 1..6, 7..12, 13..16, 17..21 on rows 1..6, 8..13, 15..18, 20..24 (rows 7, 14 and 19
// head their sections). Score sheet: groups 1..8, 9..10, 11..12, 13..14, 15..16, 17..24 on rows 1..8,
// 10..11, 13..14, 16..17, 19..20, 22..29. A number the map does not list gives 1.
int SMBudgetItemToRow(int item);
int SMBudgetRowToItem(int row);
int SMScoreRowToItem(int row);

// ---- The display-indicator table ------------------------------------------------------------------------

struct SM_TIndRec {
  uint8_t indID = 0;
  uint8_t sectID = 0;
  std::string name;
};

// Fills the table (module initialisation).
void InitSMDisplayTables();
// Re-reads the indicator's name in the current language.
void SetSMIndicatorNames();
// Appends the names / the records of section n, in table order.
void ListSMSectionIndicators(int n, std::vector<std::string>& list);
void ListSMSectionIndicatorRecs(int n, std::vector<const SM_TIndRec*>& list);
