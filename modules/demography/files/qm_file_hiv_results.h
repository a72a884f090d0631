#pragma once
// Sections of the demography data file that keep results of the last HIV/AIDS calculation and additional
// series: "<New OKU Calculation outputs 2>" and "<OKU Additional Data2>", written and read; and the
// superseded "<New OKU Calculation outputs>", "<AIDS Age 0 Deaths>" and "<OKU Additional Data>", only read.

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMHIVResultSections(TQMSectionTable& table);

void ReadQMOKUOutputs2Section(TQMFileRead& read);
void ReadQMOKUAdditionalData2Section(TQMFileRead& read);
// Superseded: reads up to AdjLE, then consumes the next line; only when that line is "Newly Needing first
// line therapy" does it go on and fill NewlyNeedFL.
void ReadQMOKUOutputsSection(TQMFileRead& read);
// Superseded: nothing of it is kept.
void ReadQMAIDSAge0DeathsSection(TQMFileRead& read);
// Superseded: the first six items of "<OKU Additional Data2>"; the three run-together items keep their
// values.
void ReadQMOKUAdditionalDataSection(TQMFileRead& read);

void WriteQMOKUOutputs2Section(TQMFileWrite& write);
void WriteQMOKUAdditionalData2Section(TQMFileWrite& write);
