#pragma once
// Sections of the demography data file that hold the HIV epidemic as it was imported or entered:
// "<EPP>" (the epidemics imported from the outside estimation package with their regional summary table),
// "<Prevalence Incidence>", "<Prevalence Incidence 15 Plus>" and "<Prevalence Adjustment>".

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMEpidemicSections(TQMSectionTable& table);

// Refuses the file (answer code 1) when its epidemic count lies outside 0..40.
void ReadQMEPPSection(TQMFileRead& read);
void ReadQMPrevalenceIncidenceSection(TQMFileRead& read);
void ReadQMPrevalenceIncidence15PlusSection(TQMFileRead& read);
void ReadQMPrevalenceAdjustmentSection(TQMFileRead& read);

void WriteQMEPPSection(TQMFileWrite& write);
void WriteQMPrevalenceIncidenceSection(TQMFileWrite& write);
void WriteQMPrevalenceIncidence15PlusSection(TQMFileWrite& write);
void WriteQMPrevalenceAdjustmentSection(TQMFileWrite& write);
