#pragma once
// Sections of the demography data file that carry the population, HIV and death figures: "<AIDS 3>",
// "<HIV Distribution>", "<Total Population2>", "<Births>" and "<Deaths3>", written and read; and the
// superseded sections that only older files hold and that are only read: "<Total Population>", "<Urban>",
// "<Deaths>", "<Deaths2>", "<Survival Rates>", "<AIDS>" and "<AIDS 2>".

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMPopulationSections(TQMSectionTable& table);

void ReadQMAIDS3Section(TQMFileRead& read);
void ReadQMHIVDistributionSection(TQMFileRead& read);
// With UseUrban set, also derives the rural area as total minus urban.
void ReadQMTotalPopulation2Section(TQMFileRead& read);
// Also splits the births by sex with the sex ratio at birth read before.
void ReadQMBirthsSection(TQMFileRead& read);
void ReadQMDeaths3Section(TQMFileRead& read);
void ReadQMTotalPopulationSection(TQMFileRead& read);
void ReadQMUrbanSection(TQMFileRead& read);
void ReadQMDeathsSection(TQMFileRead& read);
void ReadQMDeaths2Section(TQMFileRead& read);
void ReadQMSurvivalRatesSection(TQMFileRead& read);
void ReadQMAIDSSection(TQMFileRead& read);
void ReadQMAIDS2Section(TQMFileRead& read);

void WriteQMAIDS3Section(TQMFileWrite& write);
void WriteQMHIVDistributionSection(TQMFileWrite& write);
void WriteQMTotalPopulation2Section(TQMFileWrite& write);
void WriteQMBirthsSection(TQMFileWrite& write);
void WriteQMDeaths3Section(TQMFileWrite& write);

// The two mortality series "<AIDS 3>" writes for year index y (per 1000, including AIDS deaths); 0 for a
// year without births.
double QMInfantMortalityWithAIDS(int p, int y);
double QMChildMortalityWithAIDS(int p, int y);
