#pragma once
// Sections of the demography data file that hold the mother-to-child transmission inputs: "<PMTCT Per Num>",
// "<AIDS MTCT Editor Inputs 2>", "<Children PMTCT>", "<Transmission and efficacy assumptions 3>",
// "<Perinatal Transmission>", "<HIV+ Pregnancy terminated abortions>", "<QMPCR>", "<Prob BF Transmission2>",
// "<Median duration of breastfeeding>", "<Proportion of infants in need of treatment dying of AIDS in the
// first year of life>" and "<Infant Feeding>", written and read; and the superseded "<AIDS MTCT Editor
// Inputs>", "<Transmission and efficacy assumptions>", "... assumptions 2>" and "<Prob BF Transmission>",
// only read.

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of these sections.
void AddQMMTCTSections(TQMSectionTable& table);

void ReadQMPMTCTPerNumSection(TQMFileRead& read);
// Regimen 1's first column reads as 0 in every year, whatever the file holds.
void ReadQMMTCTInputs2Section(TQMFileRead& read);
void ReadQMChildrenPMTCTSection(TQMFileRead& read);
void ReadQMTransmissionAssumptions3Section(TQMFileRead& read);
void ReadQMPerinatalTransmissionSection(TQMFileRead& read);
// Leaves the line of its last value unfinished; the frame passes over the rest.
void ReadQMPregTermAbortionSection(TQMFileRead& read);
// Leaves the line of its last value, which holds the closing tag, unfinished; the frame passes over it.
void ReadQMPCRSection(TQMFileRead& read);
void ReadQMProbBFTransmission2Section(TQMFileRead& read);
void ReadQMMedDurBFSection(TQMFileRead& read);
void ReadQMPropInfDyingAidsFYSection(TQMFileRead& read);
void ReadQMInfantFeedingSection(TQMFileRead& read);
// Superseded: five regimens; the file's fifth goes to regimen 6, regimen 5 keeps its values.
void ReadQMMTCTInputsSection(TQMFileRead& read);
// Superseded: their numbers are read and not kept.
void ReadQMTransmissionAssumptionsSection(TQMFileRead& read);
void ReadQMTransmissionAssumptions2Section(TQMFileRead& read);
// Superseded: elements 1 and 4 of ProbBFTransmission; 2 and 3 keep their values.
void ReadQMProbBFTransmissionSection(TQMFileRead& read);

void WriteQMPMTCTPerNumSection(TQMFileWrite& write);
void WriteQMMTCTInputs2Section(TQMFileWrite& write);
void WriteQMChildrenPMTCTSection(TQMFileWrite& write);
void WriteQMTransmissionAssumptions3Section(TQMFileWrite& write);
void WriteQMPerinatalTransmissionSection(TQMFileWrite& write);
void WriteQMPregTermAbortionSection(TQMFileWrite& write);
// Leaves the line of the last value open: the frame's closing tag "</QMPCR>" ends it.
void WriteQMPCRSection(TQMFileWrite& write);
void WriteQMProbBFTransmission2Section(TQMFileWrite& write);
void WriteQMMedDurBFSection(TQMFileWrite& write);
void WriteQMPropInfDyingAidsFYSection(TQMFileWrite& write);
void WriteQMInfantFeedingSection(TQMFileWrite& write);
