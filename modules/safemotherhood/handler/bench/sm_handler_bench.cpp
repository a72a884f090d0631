// Time to create a projection's safe-motherhood data (code 9: the object with the two shipped country
// tables read) and to open them from a saved file (code 3), for a 101-year projection.
//
//   build/bench/safemotherhood_handler_bench --benchmark_repetitions=10
//   --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/module_table.h"
#include "modules/safemotherhood/data/sm_data.h"
#include "modules/safemotherhood/file/sm_file.h"
#include "testsupport/folders.h"

namespace {

// folders_ is a member so that the program folders are in place before the constructor body loads
// from them, and stay so as long as the saved file is needed.
class Environment {
  testsupport::ScopedProgramFolders folders_{testsupport::ShippedProgramFolder()};

public:
  Environment() {
    CreateGBVariables();
    LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT");
    InstallModuleTable();
    if (!InitAllModules()) std::abort();
    // 2000 to 2100 makes 101 years. The shared years must equal those in the file, or reading
    // refuses it.
    SetGBFirstYear(2000);
    SetGBFinalYear(2100);
    file = folders_.DocumentsDir() + "Bench.SM";
    if (!CreateSMData(1, 2000, 2100, file)) std::abort();
    WriteSMDataFile(1, file);
    FreeSMData(1);
  }
  std::string file;
};

// Built once, on the first call, which both benchmarks make before their timed loop.
Environment& Env() {
  static Environment env;
  return env;
}

// The message holds a pointer to file, so the string must outlive it.
GB_TModuleMsg Message(int code, std::string& file) {
  GB_TModuleMsg m;
  m.ModID = GB_ModSafeMotherhood;
  m.Code = static_cast<uint8_t>(code);
  m.Proj = 1;
  m.Data = &file;
  return m;
}

// The data are freed once, after the loop: from the second pass on, the message arrives while
// projection 1 still has data.
void BM_CreateSMData(benchmark::State& state) {
  Environment& env = Env();
  for (auto _ : state) {
    GB_TModuleMsg m = Message(mcNewData, env.file);
    SendModuleMessage(m);
    if (m.Result != 0) std::abort();
  }
  FreeSMData(1);
}
BENCHMARK(BM_CreateSMData)->Unit(benchmark::kMillisecond);

void BM_OpenSMData(benchmark::State& state) {
  Environment& env = Env();
  for (auto _ : state) {
    GB_TModuleMsg m = Message(mcReadFile, env.file);
    SendModuleMessage(m);
    // Stops the run, so a refused read is not timed as a fast one.
    if (m.Result != 0) std::abort();
  }
  FreeSMData(1);
}
BENCHMARK(BM_OpenSMData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
