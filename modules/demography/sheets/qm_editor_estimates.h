#pragma once
// Estimates the demographic inputs editor shows while the user types: the infant mortality rate that the
// typed life expectancy implies in each model life table, and the crude birth rate that the typed TFR, a
// model fertility pattern and the typed first-year population imply. Both read the sheets' unsaved values.

#include <string>

class Qm_TLifeExSheet;
class Qm_TTFRSheet;
class QM_TFirstYearPopSheet;

// Infant mortality per 1000 of sex Sex (0 both, 1 male, 2 female) in year index YearIdx by model life table
// TableNum (1..10) of projection p, interpolated in the table's life expectancies at the typed value; both
// sexes weighted by the births of each sex at SexRatio (males per 100 females). A table file that does not
// exist: message 485 (caption 475) and 0. A sex whose life expectancy is 0 or less counts 0.
float GetQMEditorIMR(int p, int TableNum, int YearIdx, int Sex, const Qm_TLifeExSheet& LifeExSheet,
                     float SexRatio);

// Crude birth rate of the first year by model fertility pattern Pattern (1..4), written width 4 with one
// decimal into Result ("35.2", " 0.0"); 0 when the population typed is 0.
void GetQMEditorCBR(int Pattern, const Qm_TTFRSheet& TFRSheet, const QM_TFirstYearPopSheet& PopSheet,
                    std::string& Result);
