#pragma once
// Sections of the demography data file that carry a projection's settings and demographic inputs:
// "<General>", "<TFR>", "<Age Specific Fert Dis>", "<Birth Ratio>", "<LE>", "<IMR>", "<Migration>",
// "<Urban2>", "<Coale Trussel>", "<Source Data>", "<DHS>", "<Tarnquil Data>" and "<Given Mortality>".
//
// Readers start on the line after the opening tag line and read "n" values per year series: the file year
// count that "<General>" set (the same number as FinalIndex once "<General>" is read).

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMSettingsSections(TQMSectionTable& table);

// "<General>": version, years, scale, options, life table. Sets the answer code: 1 when the first line does
// not begin with "Version", when the file's mode differs from projection 1's or its years give no usable
// year count; 2 when its years differ from the shared years.
void ReadQMGeneralSection(TQMFileRead& read);
void ReadQMTFRSection(TQMFileRead& read);
void ReadQMASFRSection(TQMFileRead& read);
void ReadQMBirthRatioSection(TQMFileRead& read);
// Also derives SurvRate, IMR and CMR from the model life table at the life expectancies read.
void ReadQMLESection(TQMFileRead& read);
void ReadQMIMRSection(TQMFileRead& read);
// Mortality given in place of the life table's (written only for a projection that has it): its values
// take the place of those the life expectancies gave.
void ReadQMGivenMortalitySection(TQMFileRead& read);
void ReadQMMigrationSection(TQMFileRead& read);
void ReadQMUrban2Section(TQMFileRead& read);
// Also reads the companion file when it exists, and marks the projection as not calculated otherwise.
void ReadQMCoaleTrusselSection(TQMFileRead& read);
void ReadQMSourceDataSection(TQMFileRead& read);
void ReadQMDHSSection(TQMFileRead& read);
void ReadQMTarnquilDataSection(TQMFileRead& read);

void WriteQMGeneralSection(TQMFileWrite& write);
void WriteQMTFRSection(TQMFileWrite& write);
void WriteQMASFRSection(TQMFileWrite& write);
void WriteQMBirthRatioSection(TQMFileWrite& write);
void WriteQMLESection(TQMFileWrite& write);
void WriteQMIMRSection(TQMFileWrite& write);
void WriteQMGivenMortalitySection(TQMFileWrite& write);
void WriteQMMigrationSection(TQMFileWrite& write);
void WriteQMUrban2Section(TQMFileWrite& write);
void WriteQMCoaleTrusselSection(TQMFileWrite& write);
void WriteQMSourceDataSection(TQMFileWrite& write);
void WriteQMDHSSection(TQMFileWrite& write);
void WriteQMTarnquilDataSection(TQMFileWrite& write);
