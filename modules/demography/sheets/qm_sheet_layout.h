#pragma once
// Layout pieces every demography input sheet shares, and the conventions they follow.
//
// Conventions of a demography input sheet (this folder and the HIV/AIDS sheets that follow it):
// - Cells are addressed (row, column) from 1; row 0 and column 0 are the fixed titles.
// - Year columns: column c (1..FinalIndex) is year index c, titled with the calendar year FirstYear + c - 1
//   as plain digits (QMSetYearColumns). Age rows carry the module's five-year labels (QMAgeGroupLabels).
// - A sheet reads the demography data object only in SetSSData and writes it only in GetSSData; its editor
//   calls GetSSData only after Valid answered true. Nothing reaches the data object before OK.
// - Values typed but not saved are offered to other forms and estimates through Get...FromEditor functions
//   of the sheet (they read cells, never the data object, and change nothing).
// - Importers that fill a sheet (a transfer file, a workbook, a pick-list dialog) write into the cells
//   through Set...ToEditor functions of the sheet and then call ReCalcGrid, so that what they bring is
//   staged in the editor like typed values: it reaches the data object on OK and is dropped on Cancel.
// - Checks the user may override ask a Yes/No question under caption text 475 (QMAskOverride): No accepts
//   the typed values, Yes keeps the editor open on the sheet. Plain range errors of the base only inform.

#include <functional>
#include <string>

class GB_TADVGrid;

// Column count := FinalIndex of projection p; column c titled with its calendar year.
void QMSetYearColumns(GB_TADVGrid& sheet, int p);
// The calendar year of year index t of projection p, as a column title shows it.
std::string QMYearText(int p, int t);
// Rows first..first + (last - firstGroup) titled with the age-group labels firstGroup..lastGroup.
void QMSetAgeRows(GB_TADVGrid& sheet, int firstRow, int firstGroup, int lastGroup);
// The age-group label g (1..17) as rows show it.
std::string QMAgeLabel(int g);
// Population columns by sex: top-left text 192, column 1 male (313), 2 female (314) and, with the urban
// split, 3 urban male (190) and 4 urban female (191).
void QMSetSexColumns(GB_TADVGrid& sheet, bool urban);

// First-year population sheets by sex (columns as QMSetSexColumns): with the urban split no urban cell may
// exceed the total of its row (informs 497 for men, 498 for women, with the cursor on the cell; women's
// when both are).
bool QMUrbanWithinTotal(GB_TADVGrid& sheet, int firstRow, int lastRow);
// Year 1's all-ages group 0 of each sex and the both-sexes cells of every group, made from groups 1..17 of
// the total area and, with the urban split, of the urban and rural areas: the projection reads them as
// stored.
void QMSumFirstYearPopGroups(int p, bool urban);

// A row of year values: cell (r, t) := get(t) for every year column, or set(t, cell (r, t)).
void QMReadYearRow(GB_TADVGrid& sheet, int r, const std::function<double(int t)>& get);
void QMWriteYearRow(const GB_TADVGrid& sheet, int r, const std::function<void(int t, double v)>& set);

// A check the user may override: asks Text under caption 475 (Yes/No) with the cursor already placed;
// true (accept the typed values) when the answer is No, false on Yes and on a refused or batch dialog.
bool QMAskOverride(const std::string& Text);
// An information message under caption 475.
void QMInform(const std::string& Text);
