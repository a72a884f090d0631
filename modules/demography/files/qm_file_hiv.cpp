/*
 * Hands one section table to five installers in turn, so the entries they set all end up in the
 * table the caller passed in.
 */
#include "modules/demography/files/qm_file_hiv.h"

#include "modules/demography/files/qm_file_hiv_general.h"
#include "modules/demography/files/qm_file_hiv_inputs.h"
#include "modules/demography/files/qm_file_hiv_mtct.h"
#include "modules/demography/files/qm_file_hiv_results.h"
#include "modules/demography/files/qm_file_hiv_treatment.h"

void AddQMHIVSections(TQMSectionTable& t) {
  AddQMEpidemicSections(t);
  AddQMTreatmentSections(t);
  AddQMProgressionSections(t);
  AddQMMTCTSections(t);
  AddQMHIVResultSections(t);
}
