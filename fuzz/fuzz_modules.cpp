/*
 * Builds projection 1 once per process and then drives a module's data file through the same
 * messages as opening a projection. SendToModule carries each request; ReadThroughModule strings
 * them together as close, read, save, close, read back and save again. A refused input stops after
 * the first read, and an input that ReadBackThis does not pick stops there too. The projection and
 * the documents folder are shared by all inputs of the process, so each read has to start by
 * closing what the last one left.
 */
#include "fuzz/fuzz_modules.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "fuzz/fuzz_support.h"
#include "modules/module_table.h"
#include "testsupport/folders.h"
#include "testsupport/test_env.h"

namespace fuzz {

void SetUpProjection(std::initializer_list<int> modules) {
  // The first call fixes the modules for the whole process: a later call returns here, whatever
  // list it brings.
  static bool done = false;
  if (done) return;
  done = true;
  const std::string program = Environment::Get().ProgramDir();
  const std::string docs = Environment::Get().DocumentsDir();
  WriteDemographyTables();
  testsupport::WriteModuleStartupFiles(program);
  for (const char* folder : {"IV", "CS", "OQ", "TagIndex", "sm", "BA", "FS", "IC"})
    testsupport::CopyShippedFolder(program, folder);
  InstallModuleTable();
  if (!InitAllModules()) {
    std::fprintf(stderr, "a module could not be initialised\n");
    std::abort();
  }
  SetGBFirstYear(2010);
  SetGBFinalYear(2030);
  // A country of the shipped tables, for the modules that take their new data from them.
  SetGBTarnquilData(GB_TTarnquilData{2001, 2, 2, false});
  GB_TModFileList list;
  list[GB_ModDemography] = {docs + "Base.QM", true};
  for (int m : modules) list[m] = {docs + "Base" + GetModuleFileExt(m), true};
  // Starts as true, so that a build that returns without clearing it counts as failed.
  bool failed = true;
  BuildProjection(list, "Fuzz", docs + "Base.PJN", failed, 0);
  for (int m : modules)
    if (failed || !IsModuleActive(1, m)) {
      std::fprintf(stderr, "projection 1 could not be built with module %d\n", m);
      std::abort();
    }
}

void SetUpInterventionCostingFiles() {
  static const bool saved = [] {
    SetUpProjection({GB_ModInterventionCosting});
    return SendToModule(GB_ModInterventionCosting, mcWriteFile,
                        Environment::Get().DocumentsDir() + "Fuzz.IC") == 0;
  }();
  (void)saved;
}

int SendToModule(int m, int code, const std::string& file) {
  std::string name = file;
  GB_TModuleMsg msg;
  msg.ModID = static_cast<uint8_t>(m);
  msg.Code = static_cast<uint8_t>(code);
  msg.Proj = 1;
  msg.Result = 0;
  // Data points at the local copy, which lives until the handler has returned; an empty file name
  // is sent as null.
  msg.Data = file.empty() ? nullptr : &name;
  SendModuleMessage(msg);
  return msg.Result;
}

void ReadThroughModule(int m, const std::string& ext, const uint8_t* data, size_t size) {
  ReadThroughModule(m, ext, data, size, ext);
}

void ReadThroughModule(int m, const std::string& ext, const uint8_t* data, size_t size,
                       const std::string& through) {
  const std::string docs = Environment::Get().DocumentsDir();
  Environment::Get().WriteDocument("Fuzz" + ext, data, size);
  const auto read = [m](const std::string& path) {
    // The read back uses this lambda too, so closing here also drops the data just saved, and
    // ExpectReadBack needs no reset of its own.
    SendToModule(m, mcCloseData);
    return SendToModule(m, mcReadFile, path) != 0;
  };
  const bool refused = read(docs + "Fuzz" + through);
  Tell(refused ? "refused" : "read");
  if (refused || !ReadBackThis(data, size)) return;
  const auto write = [m](const std::string& path) {
    // ExpectReadBack learns of a failed save only through an exception, so a result other than 0
    // is turned into one.
    if (SendToModule(m, mcWriteFile, path) != 0) throw std::runtime_error("the module could not save it");
  };
  const auto nothingToReset = [] {};
  ExpectReadBack("FuzzSaved" + through, write, nothingToReset, read);
  ExpectSavedAgainTheSame("FuzzSaved" + through, write);
}

}  // namespace fuzz
