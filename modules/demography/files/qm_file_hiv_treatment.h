#pragma once
// Sections of the demography data file that hold the treatment side of the HIV/AIDS inputs and results:
// "<ART>", "<Child Treatment Inputs 2>", "<Number of children needing cotrimoxazole>",
// "<Effectiveness of treatment 2>", "<HAART Per Num 2>", "<Cotrim Per Num>", "<HAART 2nd Line 2>",
// "<Switch_eligibility>" and "<Eligibility Treatment for Children>", written and read; and the superseded
// "<Child Treatment Inputs>", "<HAART Per Num>" and "<HAART Fail>", only read. "<Effectiveness of
// treatment>" has no reader: the frame passes over it.

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMTreatmentSections(TQMSectionTable& table);

void ReadQMARTSection(TQMFileRead& read);
void ReadQMChildTreatmentInputs2Section(TQMFileRead& read);
// The row key lines are passed over whatever their text, so a file written in any language reads alike.
void ReadQMChildrenNeedingCotrimSection(TQMFileRead& read);
void ReadQMEffectivenessOfTreatment2Section(TQMFileRead& read);
void ReadQMHAARTPerNum2Section(TQMFileRead& read);
void ReadQMCotrimPerNumSection(TQMFileRead& read);
void ReadQMHAART2ndLine2Section(TQMFileRead& read);
void ReadQMSwitchEligibilitySection(TQMFileRead& read);
void ReadQMEligibilityTreatmentChildrenSection(TQMFileRead& read);
// Superseded: rows 1 and 2 go to ChildTreatInputs; of rows 3 to 5 only the first number is consumed.
void ReadQMChildTreatmentInputsSection(TQMFileRead& read);
// Superseded: the flags were written as reals; each is truncated toward zero (plat::ERangeError outside
// 0..255).
void ReadQMHAARTPerNumSection(TQMFileRead& read);
// Superseded: only the second-line series; HAART2ndlinePerNum keeps its values.
void ReadQMHAARTFailSection(TQMFileRead& read);

void WriteQMARTSection(TQMFileWrite& write);
void WriteQMChildTreatmentInputs2Section(TQMFileWrite& write);
void WriteQMChildrenNeedingCotrimSection(TQMFileWrite& write);
void WriteQMEffectivenessOfTreatment2Section(TQMFileWrite& write);
void WriteQMHAARTPerNum2Section(TQMFileWrite& write);
void WriteQMCotrimPerNumSection(TQMFileWrite& write);
void WriteQMHAART2ndLine2Section(TQMFileWrite& write);
void WriteQMSwitchEligibilitySection(TQMFileWrite& write);
void WriteQMEligibilityTreatmentChildrenSection(TQMFileWrite& write);
