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

struct ZipExtractResult {
  bool Refused = false;            // an unsafe entry: nothing was written
  std::string RefusedEntry;        // its name
  bool Stopped = false;            // the overwrite question answered Stop
  std::vector<std::string> Files;  // full paths of the files written
};

// Extracts every entry of the archive into `folder` (created when missing), entries keeping their relative
// folders. Every entry is checked first: when one is unsafe (IsSafeEntryName false, or a link) the archive
// is refused and nothing is written. A file is written only inside `folder`; a folder on the way that is a
// symbolic link is not followed (the entry is refused). `askOverwrite` is asked for every target file that
// exists (null: replace).
ZipExtractResult ExtractZipSafely(
    const ZipReader& reader, const std::string& folder,
    const std::function<ZipOverwrite(const std::string& path)>& askOverwrite = {});

}  // namespace plat
