#pragma once
// Sections of the demography data file that hold the general HIV/AIDS options with the future-treatment
// targets and the inputs of the progression editor: "<QM AIDS IDs and General Data 2>" and
// "<HIV Progression Editor Inputs 5>", written and read; and their superseded versions
// "<QM AIDS IDs and General Data>" and "<HIV Progression Editor Inputs>" to "... Inputs 4>", only read and
// turned into the current fields.

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMProgressionSections(TQMSectionTable& table);

void ReadQMAIDSIDs2Section(TQMFileRead& read);
// Superseded: the seven values between AgeDistrib and Progression are read and not kept.
void ReadQMAIDSIDsSection(TQMFileRead& read);
// ProgPattern outside -128..127 raises plat::ERangeError.
void ReadQMProgressionInputs5Section(TQMFileRead& read);
// Superseded versions 1 to 4. None of them keeps the adult progression rows (HIVtoAIDS stays as the
// defaults set when "<General>" was read), and all set ProgPattern to 0.
void ReadQMProgressionInputsSection(TQMFileRead& read);
void ReadQMProgressionInputs2Section(TQMFileRead& read);
void ReadQMProgressionInputs3Section(TQMFileRead& read);
void ReadQMProgressionInputs4Section(TQMFileRead& read);

void WriteQMAIDSIDs2Section(TQMFileWrite& write);
void WriteQMProgressionInputs5Section(TQMFileWrite& write);
