#pragma once
// The HIV/AIDS sections of the demography data file: the epidemic inputs, treatment, progression and
// general options, mother-to-child transmission, and the stored HIV/AIDS results (qm_file_hiv_*.h).

#include "modules/demography/files/qm_file.h"

// Installs the readers and writers of all of them.
void AddQMHIVSections(TQMSectionTable& table);
