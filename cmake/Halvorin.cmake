# halvorin_library(<target> [QT] [DEPS <targets...>])
#
# One static library per folder: every .cpp of the folder (not of tests/) is a source, the folder's
# parent is on the include path so code includes "platform/core/text_file.h" and the like.
# The core libraries do not link Qt, so a Qt include there does not compile; pass QT for UI libraries.
# A tests/ folder beside the sources becomes one GoogleTest executable run by CTest.
function(halvorin_library target)
  cmake_parse_arguments(ARG "QT" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(NOT sources)
    # A folder whose code has not landed yet: an empty target keeps the layout building.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(test_sources)
    add_executable(${target}_tests ${test_sources})
    set_target_properties(${target}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${HALVORIN_TEST_OUTPUT_DIRECTORY}")
    if(ARG_QT)
      set_target_properties(${target}_tests PROPERTIES AUTOMOC ON)
    endif()
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPS} halvorin_testsupport GTest::gtest GTest::gmock)
    target_compile_definitions(${target}_tests PRIVATE
      HALVORIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      HALVORIN_PROGRAM_FOLDER="${HALVORIN_PROGRAM_FOLDER}")
    if(ARG_QT)
      gtest_discover_tests(${target}_tests DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
    else()
      # The core libraries' tests carry the label "core" and make up the target core_tests: the Clang build
      # (scripts/test-clang) builds and runs only them, without Qt.
      gtest_discover_tests(${target}_tests DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS core)
      set_property(GLOBAL APPEND PROPERTY HALVORIN_CORE_TESTS ${target}_tests)
      # The tests of the calculation engines (the engine/ folders) make up the target calc_tests: what CI
      # builds and runs under clang by default (scripts/test-clang).
      if(target MATCHES "_engine$")
        set_property(GLOBAL APPEND PROPERTY HALVORIN_CALC_TESTS ${target}_tests)
      endif()
    endif()
  endif()
endfunction()

# halvorin_benchmark(<target> <source> [QT] DEPS <targets...>)
#
# A Google Benchmark program in build/bench/, built when the benchmark library is installed and never run by
# CTest. It links the test folders (temporary settings and documents folders over the build's program
# folder), and the shipped data is built before it.
function(halvorin_benchmark target source)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  find_package(benchmark QUIET)
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} halvorin_testfolders benchmark::benchmark)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  add_dependencies(${target} shipped_data)
endfunction()

# halvorin_hot_loops(<target>)
#
# Compiles a calculation library whose loops are what a planner waits for at -O3 in the optimised builds
# (RelWithDebInfo and Release): GCC unrolls and vectorises them only there. Without -ffast-math this keeps
# every floating-point operation and its order, so the results stay bit for bit those of -O2
# (modules/tests/identical_results_test.cpp holds them; the whole tree is built with -ffp-contract=off, so
# no multiply and add is fused either). Debug builds stay unoptimised.
function(halvorin_hot_loops target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O3>)
endfunction()
