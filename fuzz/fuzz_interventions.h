#pragma once
// Surroundings of the intervention-list and child-survival file targets: the shipped "IV/" and "CS/"
// tables of the source tree in the program folder, projection 1's intervention list and, for the
// child-survival file, its data object.

#include <string>

#include "fuzz/fuzz_support.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "testsupport/test_env.h"

namespace fuzz {

inline void SetUpInterventionTables() {
  Environment::Get();
  for (const char* t : {"IV/MstIVDB.csv", "IV/GroupDB.csv", "CS/DefaultData.csv",
                        "CS/MaternalEffectiveness.csv", "CS/TargetYrCoverage.csv", "CS/DataByCountry.csv"})
    WriteProgramFile(t, testsupport::ReadFileBytes(std::string(HALVORIN_PROGRAM_FOLDER) + "/" + t));
  ClearIVDataTable();
  CreateIVData(1, "");
}

}  // namespace fuzz
