#include "platform/core/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/atomic_file.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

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
    e.Size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.IsDirectory = !e.Name.empty() && IsSeparator(e.Name.back());
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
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
  zip_source_t* source = zip_source_file(archive_, sourcePath.c_str(), 0, -1);
  if (source == nullptr)
    throw EInOutError("Cannot open file \"" + sourcePath + "\": " + zip_strerror(archive_));
  const zip_int64_t index =
      zip_file_add(archive_, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    throw EZipError("Cannot add \"" + entryName + "\" to the archive \"" + path_ +
                    "\": " + zip_strerror(archive_));
  }
  zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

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

ZipExtractResult ExtractZipSafely(const ZipReader& reader, const std::string& folder,
                                  const std::function<ZipOverwrite(const std::string& path)>& askOverwrite) {
  ZipExtractResult result;
  const std::string base = IncludeTrailingPathDelimiter(folder);
  const auto refuse = [&](const ZipEntry& e) {
    result.Refused = true;
    result.RefusedEntry = e.Name;
    return result;
  };
  // Everything is checked before the first byte is written: a refused archive leaves no trace.
  for (const ZipEntry& e : reader.Entries()) {
    if (e.IsLink || !IsSafeEntryName(e.Name)) return refuse(e);
    // A folder on the way that exists must be a real folder, not a link that leads elsewhere.
    std::string path = base;
    const std::vector<std::string> parts = Components(e.Name);
    const size_t folders = e.IsDirectory ? parts.size() : parts.size() - 1;
    for (size_t k = 0; k < folders; ++k) {
      path += parts[k];
      const mode_t mode = EntryMode(path);
      if (mode != 0 && !S_ISDIR(mode)) return refuse(e);
      path += '/';
    }
    if (!e.IsDirectory && S_ISDIR(EntryMode(path + parts.back()))) return refuse(e);
  }

  if (!ForceDirectories(base)) throw EInOutError("Cannot create the folder \"" + base + "\"");
  for (const ZipEntry& e : reader.Entries()) {
    const std::vector<std::string> parts = Components(e.Name);
    std::string path = base;
    const size_t folders = e.IsDirectory ? parts.size() : parts.size() - 1;
    for (size_t k = 0; k < folders; ++k) {
      path += parts[k];
      std::error_code ec;
      fs::create_directory(path, ec);
      if (ec) throw EInOutError("Cannot create the folder \"" + path + "\": " + ec.message());
      path += '/';
    }
    if (e.IsDirectory) continue;
    path += parts.back();
    if (EntryMode(path) != 0 && askOverwrite) {
      const ZipOverwrite answer = askOverwrite(path);
      if (answer == ZipOverwrite::Stop) {
        result.Stopped = true;
        break;
      }
      if (answer == ZipOverwrite::Keep) continue;
    }
    reader.ExtractTo(e, path);
    result.Files.push_back(path);
  }
  return result;
}

}  // namespace plat
