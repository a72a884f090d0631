#pragma once
// Surroundings of the targets that read a module's data file the way opening a projection reads it: the
// real module table, initialised, and projection 1 built as the projection manager builds a new one (the
// demography and the named modules, with the modules they need, all created new, from the shipped tables
// of the build's program folder). Each input then goes through the module's own open path: its data of
// projection 1 is closed (code 8) and the input read (code 3), as a file named in a projection file is.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace fuzz {

// Builds projection 1 (2010-2030) with the demography and `modules` once per process; a build that fails
// ends the process with a message.
void SetUpProjection(std::initializer_list<int> modules);

// Projection 1 with intervention costing (SetUpProjection), whose data file Fuzz.IC and ingredient file
// Fuzz.ICI beside it the module saved once in the documents folder: its two targets each put their input in
// place of one of them.
void SetUpInterventionCostingFiles();

// Sends `code` to module m about projection 1 with the file name `file` (codes 3, 7, 9), answering Result.
int SendToModule(int m, int code, const std::string& file = {});

// One input through module m's open path: written as "Fuzz" + ext in the documents folder and read with
// code 3 after code 8 closed what the module held. A file read is then saved with code 7 and must read back
// (fuzz::ExpectReadBack; in a fuzz run one input in 16). Code 3 is given the name with the extension
// `through` (ext when not given): a module that keeps two files reads the one named, and the other beside
// it, which the target writes once.
void ReadThroughModule(int m, const std::string& ext, const uint8_t* data, size_t size);
void ReadThroughModule(int m, const std::string& ext, const uint8_t* data, size_t size,
                       const std::string& through);

}  // namespace fuzz
