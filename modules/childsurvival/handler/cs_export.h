#pragma once
// The child-survival results of one projection handed to the user's costing workbook: the export asks for
// the workbook (Office Open XML, .xlsx), calculates the projection and writes seven fixed sections of
// demography, family-planning, coverage, PMTCT, cause-of-death and deaths-averted figures into its sheet
// "Data from ZuRN", replacing that sheet's cells and leaving every other part of the workbook as it was.
// The workbook is written to a temporary file and renamed over the old one.

class GridData;

// The sheet the export fills.
inline constexpr const char* CS_ExportSheetName = "Data from ZuRN";

// Before the open dialog the export says what it needs (texts 5097, the sheet's name, 5098; caption 1494):
// an existing workbook with the sheet. Everything the export reports it shows itself: no workbook chosen does nothing; an older binary
// workbook (.xls), one that cannot be read or written, one without the sheet, or more interventions than a
// section has rows for is refused with a message and nothing is written; a calculation that failed has
// reported it.
void CSExportResultsToXLS(int p);

// The layout, cell (row, column) of the grid going to the sheet's row and column (column 1 = "A"); the
// grid covers rows 0..281 and columns 0..max(the last year column, 18). Numbers are written with two
// decimals. Fails with plat::EError (text 3991) when a section would run into the next one.
void FillCSExportGrid(int p, GridData& grid);
