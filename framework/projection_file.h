#pragma once
// The projection file (".PJN") and the table of open projections: reading a projection file, building a
// table slot from named module files (which modules are required, which are created new, which are read,
// what happens when one fails), saving, and closing with the shift of later slots. The table itself, its
// accessors and the recent list belong to the settings object.
//
// Projection file, one item a line (CR LF):
//   Projection File Version 2.0      ("Projection File Version 1.0" is read too)
//   Version 3.56                     (the writer's program version; not in version 1.0 files)
//   <title>
//   0 CRC-32 <id> <size>-<crc>       the fingerprint of each module file as it was saved with this file
//   <id> <data file name>            one line per active module, in increasing id; the name has no folder
//
// A reader that does not know the check lines passes them over (module id 0 names no module); this one
// compares every module file it opened with its fingerprint: a file that differs was left from another save
// (one that died or failed half-way), and the projection then opens with every module marked to be
// calculated again, and says so. Every module line has its check line, and the check lines come first (files
// of earlier versions of this program have them after the module lines): a file that ends before all its
// writer writes -- without a module line for one of its check lines, a check line for one of its module
// lines, its last line end, or any module line -- was cut short, and is refused whole. Files written without
// check lines (by older programs) are read as they stand.
//
// All open projections share one first and final year and, from the second on, projection 1's modules.

#include <functional>
#include <string>

#include "framework/gb_types.h"
#include "platform/core/array.h"
#include "platform/core/errors.h"

// A projection file that cannot be one (unknown header, a module line that is not a plain file name).
class GB_EPrjFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};
// A projection whose modules do not match those of projection 1.
class GB_EModMisMatch : public plat::EError {
public:
  using plat::EError::EError;
};
// A required module that could not be read or created.
class GB_EModuleFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

// A module file named for a projection being built.
struct GB_TModFileRec {
  std::string FName;     // full path; empty = not named
  bool NewFile = false;  // create new data instead of reading the file
};

// The module files of a projection being built, by module id [1..22].
struct GB_TModFileList : plat::Array<GB_TModFileRec> {
  GB_TModFileList() : plat::Array<GB_TModFileRec>(1, GB_MaxModules) {}
};

constexpr const char* GB_PrjFileHeader1 = "Projection File Version 1.0";
constexpr const char* GB_PrjFileHeader2 = "Projection File Version 2.0";
constexpr const char* GB_PrjFileProgramVersion = "Version 3.56";

namespace plat {
class TextReader;
}
// Reads the title of a projection file, the reader at the title line: the title and, as the same title, the
// lines after it up to the first module line (a module's id 0..22, then a blank or the line's end: "2030
// scenario" is title). A title that held a line end reached the file as several lines when an older program
// saved it; such a file still opens. Answers the title as one line (GBOneLineTitle).
std::string ReadProjectionTitle(plat::TextReader& F);

// Reads the projection file PJN (full path) and builds a new slot from it. True when the file was read
// (the build may still have failed; it reports that itself); False when it could not be read, after
// showing why (text 1364, 1371 for modules that do not match projection 1, or 5028 and the file's name for
// a file cut short). A file that names a module
// twice, has more module lines than there are modules, or is far larger than any projection file is
// refused (text 1364) without being read on. A line naming an id between the modules (6, 7, 9, 10, 11) is
// left out with a warning (text 4881). Temporary files that a save of this projection left when it died
// are removed first.
bool ReadProjectionFile(const std::string& PJN);

// Builds slot Slot (0 = a new slot after the last one) from the module files, the title and the projection
// file name. Failed is True on return when the build did not succeed (the new slot is then gone again; a
// rebuilt slot is closed).
void BuildProjection(GB_TModFileList Modules, const std::string& Title, const std::string& PJN, bool& Failed,
                     int Slot);

// Reads (code 3) or creates (code 9) the modules of slot p in increasing id, skipping those in Keep.
// Loaded receives the modules that answered 0. A module that fails is left out with a warning (text 1363,
// its file, 1369), and so is every module that needs it (its dependency set, code 15): those are not read
// (a kept one is closed) and the user is told which file each needed (texts 5001, 5002). The demography,
// and from slot 2 on a module of slot 1, cannot be left out: when it fails or needs a module left out, or
// when a required module stays neither loaded nor kept, it ends with text 1370 and False.
bool ReadProjectionModules(const GB_TModFileList& Modules, int p, const GB_TModSet& Keep, GB_TModSet& Loaded,
                           GB_TModSet Required);

// Writes slot p's projection file, replacing the old one only when the whole file was written, with the
// fingerprint of each module file: as the open save transaction prepared it, else as it is on disk. Ids
// that name no module are never written. True; an input/output error raises plat::EInOutError.
bool WriteProjectionFile(int p);

// Module m of slot p writes its data file FileName (code 7). True when written; otherwise the user has been
// told which file and why (a module that raises instead of answering is caught here).
bool WriteModuleDataFile(int p, int m, const std::string& FileName);

// Every module active in slot p writes its data file (code 7), then the projection file is written; all of
// them inside one plat::SaveTransaction, so that no file is put in place before every one is written and
// durable. Then the changed flag is cleared and the projection put at the top of the recent list. When a
// module fails to write, or the projection file cannot be written, the user is told which file (a module
// that raises instead of answering is caught here), no file on disk has changed, the changed flag and the
// recent list stay, and the answer is False. When putting the files in place fails half-way the user is
// told which file (text 4883); the projection file is the last one, so the next open finds the files that
// do not belong to it. When every file is in place but the disk did not confirm the folder's entries, the
// user is told so (text 5005 and the folder), the changed flag stays and the answer is False. Temporary files
// of a save that died before are removed first. No error leaves it. False for a slot that is not open.
bool SaveProjection(int p);
// SaveProjection for every open slot in turn; True when every one saved.
bool SaveAllProjections();

// Code 8 to module m for slot p when m is active there (nothing when p is 0).
void CloseProjectionModule(int p, int m);
// Closes slot p: its modules free their data, later slots move down one place, the vacated last slot is
// emptied; with the last projection closed the shared years are 0. Nothing for a slot that is not open.
void CloseProjection(int p);
// CloseProjection from the last slot down to the first.
void CloseAllProjections();

// Where the shared first and final year come from when the demography module of projection p has just
// been read and no shared years are set: answers False when it cannot tell. Installed by the module table
// with the demography module; without one the shared years stay as they are.
using GB_TSharedYearsSource = std::function<bool(int p, int& FirstYear, int& FinalYear)>;
void SetSharedYearsSource(GB_TSharedYearsSource Source);
