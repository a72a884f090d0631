/*
 * Reads, writes and unpacks ZIP archives through libzip. ZipReader lists name, size and kind of
 * the live entries when it opens, and lookup and extraction work from that list by stored index.
 * ZipWriter collects sources and writes nothing until Commit. ExtractZipSafely drives a reader in
 * stages whose order matters: check the names and limits, ask the caller, make the folder, extract
 * into a staging folder, then rename into place. A bad entry comes back as a refusal, while disk
 * errors in making folders or moving files are thrown.
 */
#include "platform/core/zip_archive.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/atomic_file.h"
#include "platform/core/file_system.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// zip_open reports failure as a bare code because there is no archive to ask. The message belongs
// to the zip_error_t, so it is copied before zip_error_fini releases it.
std::string LibzipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The components of an entry name, split at "/" and "\"; a trailing separator gives no empty component.
std::vector<std::string> Components(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (IsSeparator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// lstat without following a link: 0 = nothing there, else the st_mode.
mode_t EntryMode(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

bool IsSafeEntryName(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) return false;
  const std::vector<std::string> parts = Components(name);
  if (parts.empty()) return false;
  return std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return IsPlainFileName(p); });
}

// ---------------------------------------------------------------------------------------------------------
// Reader

ZipReader::ZipReader(const std::string& path) : path_(path) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip compare the archive's own records while opening, so an inconsistent
  // archive already fails here.
  archive_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive_ == nullptr) throw EZipError("Cannot open the archive \"" + path + "\": " + LibzipError(code));
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      continue;  // a deleted slot
    ZipEntry e;
    e.Index = i;
    e.Name = st.name;
    // An entry of unknown size counts as 0 bytes; ExtractEntryTo then refuses it as soon as it
    // yields one byte.
    e.Size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.IsDirectory = !e.Name.empty() && IsSeparator(e.Name.back());
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // On entries marked as Unix the upper 16 bits of the attributes hold the st_mode: 0xA1FF0000
    // >> 16 is 0xA1FF, octal 120777, a link. Entries of another system keep IsLink false and are
    // folders only by a trailing separator.
    if (zip_file_get_external_attributes(archive_, static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) ==
            0 &&
        opsys == ZIP_OPSYS_UNIX) {
      const mode_t mode = static_cast<mode_t>(attributes >> 16);
      e.IsLink = S_ISLNK(mode);
      e.IsDirectory = e.IsDirectory || S_ISDIR(mode);
    }
    entries_.push_back(std::move(e));
  }
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

// The mask applies to the part after the last separator, so "*.txt" finds "docs/a.txt". The
// pointer returned leads into entries_, which is filled once in the constructor, so it holds for
// as long as the reader lives.
const ZipEntry* ZipReader::FindFirst(std::string_view mask) const {
  for (const ZipEntry& e : entries_) {
    if (e.IsDirectory) continue;
    const size_t sep = e.Name.find_last_of("/\\");
    const std::string_view name =
        sep == std::string::npos ? std::string_view(e.Name) : std::string_view(e.Name).substr(sep + 1);
    if (MatchesMask(name, mask)) return &e;
  }
  return nullptr;
}

void ZipReader::ExtractTo(const ZipEntry& entry, const std::string& path) const {
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(entry.Index), 0);
  if (file == nullptr)
    throw EZipError("Cannot read \"" + entry.Name + "\" of the archive \"" + path_ +
                    "\": " + zip_strerror(archive_));
  AtomicFile out(path);
  char buffer[65536];
  zip_int64_t n = 0;
  // The checksum is compared when the last bytes are read: a damaged entry fails here, before Commit.
  while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
    out.Write(std::string_view(buffer, static_cast<size_t>(n)));
  const std::string error = n < 0 ? zip_file_strerror(file) : std::string();
  zip_fclose(file);
  if (n < 0) throw EZipError("Cannot read \"" + entry.Name + "\" of the archive \"" + path_ + "\": " + error);
  out.Commit();
}

// ---------------------------------------------------------------------------------------------------------
// Writer

ZipWriter::ZipWriter(const std::string& path) : path_(path) {
  int code = 0;
  archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive_ == nullptr)
    throw EZipError("Cannot create the archive \"" + path + "\": " + LibzipError(code));
}

ZipWriter::~ZipWriter() {
  if (archive_ != nullptr) zip_discard(archive_);
}

void ZipWriter::AddFile(const std::string& sourcePath, const std::string& entryName) {
  if (!FileExists(sourcePath)) throw EInOutError("Cannot open file \"" + sourcePath + "\"");
  // Start 0 and length -1 take the whole file. libzip reads it when the archive is closed, so the
  // file must stay in place and unchanged until Commit.
  zip_source_t* source = zip_source_file(archive_, sourcePath.c_str(), 0, -1);
  if (source == nullptr)
    throw EInOutError("Cannot open file \"" + sourcePath + "\": " + zip_strerror(archive_));
  const zip_int64_t index =
      zip_file_add(archive_, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // zip_file_add takes over the source only when it succeeds; after a failure it is still ours
    // to free.
    zip_source_free(source);
    throw EZipError("Cannot add \"" + entryName + "\" to the archive \"" + path_ +
                    "\": " + zip_strerror(archive_));
  }
  zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

// zip_close frees the archive when it succeeds but leaves it open when it fails, so the failure
// path copies the message and then discards it. Either way archive_ ends null: a second Commit
// does nothing, and AddFile has to come before the first.
void ZipWriter::Commit() {
  if (archive_ == nullptr) return;
  if (zip_close(archive_) != 0) {
    const std::string error = zip_strerror(archive_);
    zip_discard(archive_);
    archive_ = nullptr;
    throw EZipError("Cannot write the archive \"" + path_ + "\": " + error);
  }
  archive_ = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Extraction

namespace {

// An entry on its way: where it goes, relative to the folder, and whether it is a file.
struct TPlanned {
  const ZipEntry* Entry = nullptr;
  std::vector<std::string> Parts;
  std::string Rel;  // the parts joined by "/"
  bool IsFile = false;
  std::string Target;  // full path of a file entry
  bool Keep = false;   // the file there stays (askOverwrite answered Keep)
};

// Removes a folder we made and everything in it, without following links.
void RemoveTree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

}  // namespace

// Streams the entry into a new file while counting bytes against the declared size. With 100000
// declared, reads of 65536 and 34464 reach the total and the next must return 0. A failure can
// leave a partial file at the path; ExtractZipSafely removes it with the staging folder.
bool ZipReader::ExtractEntryTo(const ZipEntry& e, const std::string& path, std::string& why) const {
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(e.Index), 0);
  if (file == nullptr) {
    why = zip_strerror(archive_);
    return false;
  }
  // O_EXCL fails when the name exists, even as a link, so the bytes can land only in a file made
  // by this call.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = std::strerror(errno);
    zip_fclose(file);
    return false;
  }
  FileSystem& disk = TheFileSystem();
  char buffer[65536];
  uint64_t total = 0;
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n < 0) {
      why = zip_file_strerror(file);
      ok = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    // More bytes than the archive declared: its sizes, and so every check made on them, cannot be trusted.
    if (total > e.Size) {
      why = "more bytes than the archive declares";
      ok = false;
      break;
    }
    if (const int err = disk.Write(fd, buffer, static_cast<size_t>(n)); err != 0) {
      why = std::strerror(err);
      ok = false;
      break;
    }
  }
  zip_fclose(file);
  if (ok && total != e.Size) {
    why = "fewer bytes than the archive declares";
    ok = false;
  }
  if (ok) {
    if (const int err = disk.Sync(fd); err != 0) {
      why = std::strerror(err);
      ok = false;
    }
  }
  // The descriptor is closed on the failure paths too, but its error is reported only when nothing
  // failed earlier, so why keeps the first reason.
  if (const int err = disk.Close(fd); err != 0 && ok) {
    why = std::strerror(err);
    ok = false;
  }
  return ok;
}

ZipExtractResult ExtractZipSafely(const ZipReader& reader, const std::string& folder,
                                  const std::function<ZipOverwrite(const std::string& path)>& askOverwrite,
                                  const std::function<bool(uint64_t entries, uint64_t bytes)>& askLarge,
                                  const ZipExtractLimits& limits) {
  ZipExtractResult result;
  const std::string base = IncludeTrailingPathDelimiter(folder);
  const auto refuse = [&](ZipRefusal why, const std::string& entry = {}, const std::string& detail = {}) {
    result.Refused = true;
    result.Why = why;
    result.RefusedEntry = entry;
    result.Detail = detail;
    result.Files.clear();
    return result;
  };

  // Everything is checked before the first byte is written: a refused archive leaves no trace.
  std::vector<TPlanned> plan;
  // The folders the archive implies as well as those it lists: the file "a/b/c.txt" adds "a" and
  // "a/b", and the folder entry "a/b/" adds the same two.
  std::set<std::string> folders;
  for (const ZipEntry& e : reader.Entries()) {
    if (e.IsLink || !IsSafeEntryName(e.Name)) return refuse(ZipRefusal::UnsafeEntry, e.Name);
    TPlanned t;
    t.Entry = &e;
    t.Parts = Components(e.Name);
    t.IsFile = !e.IsDirectory;
    for (size_t k = 0; k < t.Parts.size(); ++k) {
      // A name the file system cannot hold is refused here, not half-way through writing.
      if (t.Parts[k].size() > NAME_MAX) return refuse(ZipRefusal::Damaged, e.Name, "name too long");
      t.Rel += (k ? "/" : "") + t.Parts[k];
      if (k + 1 < t.Parts.size() || !t.IsFile) folders.insert(t.Rel);
    }
    if (t.IsFile) {
      ++result.Entries;
      result.Bytes += e.Size;
      t.Target = base + t.Rel;
      // PATH_MAX counts the closing NUL and NAME_MAX does not, hence >= here and > for a single
      // component.
      if (t.Target.size() >= PATH_MAX) return refuse(ZipRefusal::Damaged, e.Name, "name too long");
    }
    // A folder on the way that exists must be a real folder, not a link that leads elsewhere.
    std::string path = base;
    const size_t parents = t.IsFile ? t.Parts.size() - 1 : t.Parts.size();
    for (size_t k = 0; k < parents; ++k) {
      path += t.Parts[k];
      // Looked up without a trailing slash, which would make lstat follow a link; the slash is
      // added only after the check.
      const mode_t mode = EntryMode(path);
      if (mode != 0 && !S_ISDIR(mode)) return refuse(ZipRefusal::UnsafeEntry, e.Name);
      path += '/';
    }
    if (t.IsFile) {
      const mode_t mode = EntryMode(t.Target);
      if (mode != 0 && !S_ISREG(mode)) return refuse(ZipRefusal::UnsafeEntry, e.Name);
    }
    plan.push_back(std::move(t));
  }
  // "x" and "x/y": one name cannot be a file and a folder at once.
  for (const TPlanned& t : plan)
    if (t.IsFile && folders.count(t.Rel))
      return refuse(ZipRefusal::Damaged, t.Entry->Name, "a file and a folder of the same name");

  // The comparisons are strict and count files, not folder entries: with the defaults 1000 files
  // pass without a question, 1001 raise it and 10001 are refused without asking.
  if (result.Entries > limits.MaxEntries || result.Bytes > limits.MaxBytes)
    return refuse(ZipRefusal::TooLarge);
  if ((result.Entries > limits.AskEntries || result.Bytes > limits.AskBytes) && askLarge &&
      !askLarge(result.Entries, result.Bytes))
    return refuse(ZipRefusal::TooLarge);

  // The folder's file system must hold the expanded files (the folder, or the nearest that exists).
  {
    std::string probe = ExcludeTrailingPathDelimiter(base);
    while (!probe.empty() && !DirectoryExists(probe)) {
      const size_t slash = probe.find_last_of('/');
      probe = slash == std::string::npos ? std::string() : probe.substr(0, slash);
    }
    struct statvfs vfs {};
    // f_bavail counts blocks of f_frsize bytes open to ordinary users: 1000 blocks of 4096 hold
    // 4096000 bytes, so 4096001 are refused. When statvfs fails the check is skipped, and a full
    // disk shows up as a write error in ExtractEntryTo.
    if (::statvfs(probe.empty() ? "." : probe.c_str(), &vfs) == 0 &&
        static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize < result.Bytes)
      return refuse(ZipRefusal::NoSpace);
  }

  // Files that are there already: asked about before anything is written.
  for (TPlanned& t : plan) {
    if (!t.IsFile || EntryMode(t.Target) == 0 || !askOverwrite) continue;
    const ZipOverwrite answer = askOverwrite(t.Target);
    if (answer == ZipOverwrite::Stop) {
      result.Stopped = true;
      return result;
    }
    // A kept entry is neither extracted nor moved below, so its data is not checked and its path
    // does not appear in Files.
    t.Keep = answer == ZipOverwrite::Keep;
  }

  // The folders that are missing are made; on a refusal from here on, those made are removed again.
  std::vector<std::string> made;
  // Innermost first, since rmdir removes only an empty folder; one that has gained other contents
  // stays.
  const auto unmake = [&] {
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
  };
  {
    std::vector<std::string> missing;
    // Collects from the inside out and creates from the outside in: with "/data" present,
    // "/data/new/sub" lists itself and then "/data/new", and they are made in reverse.
    for (std::string path = ExcludeTrailingPathDelimiter(base); !path.empty() && EntryMode(path) == 0;) {
      missing.push_back(path);
      const size_t slash = path.find_last_of('/');
      path = slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      if (::mkdir(it->c_str(), 0777) != 0) {
        const int err = errno;
        unmake();
        throw EInOutError("Cannot create the folder \"" + *it + "\": " + std::strerror(err));
      }
      made.push_back(*it);
    }
  }

  // Into a temporary folder first: each entry whole and checked, or none of them anywhere.
  std::string staging = base + ".unpack.XXXXXX";
  if (::mkdtemp(staging.data()) == nullptr) {
    const int err = errno;
    unmake();
    throw EInOutError("Cannot create a folder in \"" + base + "\": " + std::strerror(err));
  }
  const auto fail = [&](const ZipEntry& e, const std::string& why) {
    // The staging folder goes first, because unmake can remove the target folder only once it is
    // empty.
    RemoveTree(staging);
    unmake();
    return refuse(ZipRefusal::Damaged, e.Name, why);
  };
  for (const TPlanned& t : plan) {
    std::string path = staging;
    const size_t parents = t.IsFile ? t.Parts.size() - 1 : t.Parts.size();
    for (size_t k = 0; k < parents; ++k) {
      path += "/" + t.Parts[k];
      if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return fail(*t.Entry, std::strerror(errno));
    }
    if (!t.IsFile || t.Keep) continue;
    std::string why;
    // Two file entries of the same path meet O_EXCL at the second one, so the archive is refused
    // as Damaged instead of one quietly replacing the other.
    if (!reader.ExtractEntryTo(*t.Entry, path + "/" + t.Parts.back(), why)) return fail(*t.Entry, why);
  }

  // Every entry is good: into place.
  FileSystem& disk = TheFileSystem();
  // Folders whose listing changes through a new folder or a renamed file. The set lets each be
  // synced once, after the moves.
  std::set<std::string> touched;
  for (const TPlanned& t : plan) {
    std::string path = base;
    const size_t parents = t.IsFile ? t.Parts.size() - 1 : t.Parts.size();
    for (size_t k = 0; k < parents; ++k) {
      path += t.Parts[k];
      if (EntryMode(path) == 0) {
        if (::mkdir(path.c_str(), 0777) != 0) {
          const int err = errno;
          RemoveTree(staging);
          throw EInOutError("Cannot create the folder \"" + path + "\": " + std::strerror(err));
        }
        touched.insert(ExcludeTrailingPathDelimiter(ExtractFilePath(path)));
      }
      path += '/';
    }
    if (!t.IsFile || t.Keep) continue;
    std::string staged = staging;
    for (const std::string& part : t.Parts) staged += "/" + part;
    if (const int err = disk.Rename(staged, t.Target); err != 0) {
      RemoveTree(staging);
      throw EWriteError("Cannot write file \"" + t.Target + "\": " + std::strerror(err), t.Target);
    }
    touched.insert(ExcludeTrailingPathDelimiter(ExtractFilePath(t.Target)));
    result.Files.push_back(t.Target);
  }
  // Only the folder tree is left in it by now, since each extracted file has been moved out.
  RemoveTree(staging);
  // A rename is sure to last through a power loss only once the folder holding the name is synced.
  for (const std::string& f : touched) disk.SyncFolder(f.empty() ? "/" : f);
  return result;
}

}  // namespace plat
