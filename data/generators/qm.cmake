# Demography default files of the program folder's qm/ folder: model life tables (from the published tables
# in sources/model-life-tables/; the default own table Custom is a copy of UNGen), fertility age patterns,
# HIV age-ratio, sex-ratio and progression patterns and child CD4 tables, all written by qm_defaults as
# data/README.md documents. Included by data/CMakeLists.txt.

add_executable(qm_defaults "${CMAKE_CURRENT_SOURCE_DIR}/generators/qm_defaults.cpp")
set_target_properties(qm_defaults PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/generators")

set(qm_folder "${HALVORIN_PROGRAM_FOLDER}/qm")
set(qm_outputs)
foreach(base IN ITEMS CDWest CDNorth CDEast CDSouth UNGen UNLa UNChile UNSA UNEA Custom)
  list(APPEND qm_outputs "${qm_folder}/${base}.M" "${qm_folder}/${base}.F")
endforeach()
foreach(ext IN ITEMS AFR ARB ASA AVG)
  list(APPEND qm_outputs "${qm_folder}/ASFR.${ext}")
endforeach()
list(APPEND qm_outputs
  "${qm_folder}/AgeRatioPatterns.ARP"
  "${qm_folder}/AgeRatioPatternsIncidence.csv"
  "${qm_folder}/ProgressionPatterns.csv"
  "${qm_folder}/Cd4count.txt"
  "${qm_folder}/Cd4percent.txt")

set(model_life_tables "${CMAKE_CURRENT_SOURCE_DIR}/sources/model-life-tables/model_life_tables_single_age.csv")
add_custom_command(OUTPUT ${qm_outputs}
  COMMAND qm_defaults "${qm_folder}" "${model_life_tables}"
  DEPENDS qm_defaults "${model_life_tables}"
  COMMENT "Generating the demography default files (qm/)")

list(APPEND shipped_outputs ${qm_outputs})
