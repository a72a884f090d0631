#pragma once
// ZIP archives (libzip underneath): writing an archive of files under entry names of our choosing, reading
// an archive's entries, and extracting them only inside a target folder.
//
// Names inside an archive come from outside: an entry is extracted only when its name is a relative path
// whose every component is a plain file name (no "..", no root, no drive) and it is not a link. An archive
// that holds any other entry is refused as a whole before anything is written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/errors.h"

struct zip;

namespace plat {

struct ZipEntry {
  int64_t Index = 0;
  std::string Name;  // as stored, UTF-8
  bool IsDirectory = false;
  bool IsLink = false;  // a symbolic link (Unix attributes)
  uint64_t Size = 0;
};

// The archive cannot be opened or read (not a ZIP archive, damaged).
class EZipError : public EInOutError {
public:
  using EInOutError::EInOutError;
};

class ZipReader {
public:
  // Opens the archive read-only; throws EZipError when it cannot be opened as one.
  explicit ZipReader(const std::string& path);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // The first file entry (folders excluded) whose file name matches the mask ("*.PJN", "*"; letters compared
  // without regard to case); null when none does.
  const ZipEntry* FindFirst(std::string_view mask) const;
  // Writes the entry's bytes to `path`, replacing a file there only after the whole entry was read and its
  // checksum verified; throws EZipError on a damaged entry, EInOutError when the file cannot be written.
  void ExtractTo(const ZipEntry& entry, const std::string& path) const;
  // Writes the entry's bytes into the new file `path` (it must not exist), made durable, checking its
  // checksum and that it holds exactly the size the archive declares; false with the reason otherwise.
  bool ExtractEntryTo(const ZipEntry& entry, const std::string& path, std::string& why) const;

private:
  std::string path_;
  zip* archive_ = nullptr;
  std::vector<ZipEntry> entries_;
};

class ZipWriter {
public:
  // Starts a new archive at `path`; an existing file there is replaced by Commit (and kept if Commit is
  // never reached). Throws EZipError when the archive cannot be started.
  explicit ZipWriter(const std::string& path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds the file `sourcePath` under `entryName`, compressed at the fastest level. Throws EInOutError when
  // the file cannot be read (at once or on Commit).
  void AddFile(const std::string& sourcePath, const std::string& entryName);
  // Writes the archive; throws EZipError on failure (the previous file at the path stays).
  void Commit();

private:
  std::string path_;
  zip* archive_ = nullptr;
};

// True for a name that may be extracted: relative, components separated by "/" or "\", each a plain file
// name (not "." or "..", no ":" and no NUL); a trailing separator (a folder entry) is allowed.
bool IsSafeEntryName(std::string_view name);

// What to do with an entry whose target file exists already.
enum class ZipOverwrite { Replace, Keep, Stop };

// Why an archive was not extracted.
enum class ZipRefusal {
  None,
  UnsafeEntry,  // a name that leads outside the folder, a link, or a folder on the way that is a link
  TooLarge,     // more entries or more bytes than any archive of its kind holds, or the user declined
  NoSpace,      // the folder's file system has not the room for what the archive expands to
  Damaged,      // an entry that cannot be read whole (checksum, size, compression) or cannot be written
};

// The expanded size and number of files above which the user is asked, and above which an archive is
// refused whatever the answer. The defaults are generous for a projection, a trend file or a help set.
struct ZipExtractLimits {
  uint64_t AskBytes = 256ull << 20;
  uint64_t AskEntries = 1000;
  uint64_t MaxBytes = 8ull << 30;
  uint64_t MaxEntries = 10000;
};

struct ZipExtractResult {
  bool Refused = false;  // nothing was written
  ZipRefusal Why = ZipRefusal::None;
  std::string RefusedEntry;        // the entry concerned (UnsafeEntry, Damaged)
  std::string Detail;              // what went wrong with it, for a log (Damaged)
  bool Stopped = false;            // the overwrite question answered Stop: nothing was written
  uint64_t Entries = 0;            // the archive's file entries
  uint64_t Bytes = 0;              // and their expanded size, as the archive declares it
  std::vector<std::string> Files;  // full paths of the files written
};

// Extracts every entry of the archive into `folder` (created when missing), entries keeping their relative
// folders, so that either every file is in place or nothing has changed:
//  - every entry is checked first: an unsafe name, a link, a folder on the way that is a link, a name too
//    long for the file system, or a name that is both a file and a folder of the archive refuse the whole
//    archive; so do more entries or bytes than `limits` allow at most, or more bytes than the folder's file
//    system has free; above the asking limits `askLarge` (null: go on) is asked and may decline;
//  - `askOverwrite` (null: replace) is asked, before anything is written, for every target file that exists;
//  - the entries are extracted into a temporary folder inside `folder`, each checked against its checksum
//    and its declared size; a failure removes that folder and refuses the archive (Damaged);
//  - only then the files are moved into place, and the temporary folder removed.
// Errors of the disk while moving throw EInOutError; nothing else is thrown for what an archive holds.
ZipExtractResult ExtractZipSafely(
    const ZipReader& reader, const std::string& folder,
    const std::function<ZipOverwrite(const std::string& path)>& askOverwrite = {},
    const std::function<bool(uint64_t entries, uint64_t bytes)>& askLarge = {},
    const ZipExtractLimits& limits = {});

}  // namespace plat
