#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <dirent.h>
#include <libdeflate.h>

#include "platform/core/errors.h"
#include "platform/core/file_system.h"
#include "platform/core/side_by_side.h"

namespace plat {

namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::string Describe(const std::string& what, const std::string& path, int err) {
  std::string message = what + " \"" + path + "\"";
  if (err != 0) message += ": " + std::string(std::strerror(err));
  return message;
}

[[noreturn]] void FailWrite(const std::string& what, const std::string& path, int err) {
  throw EWriteError(Describe(what, path, err), path);
}

// The process's umask, read without changing it (umask() can only be read by setting it, which is not
// safe while other threads create files). Linux reports it in /proc/self/status.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
  }
  return 022;
}

// Folder part of a path ("" -> "."), and the file name part.
void SplitTarget(const std::string& path, std::string& folder, std::string& name) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

// Makes renames and removals in the folder durable. A folder that cannot be synced is not an error: the
// change is made as far as this process can tell, and nothing could be done about it here.
void SyncFolder(const std::string& folder) {
  TheFileSystem().SyncFolder(folder);
}

thread_local SaveTransaction* activeTransaction = nullptr;

// The temporary file of a target is "." + its name + "." + six characters of mkstemp.
constexpr size_t kTempSuffix = 6;

std::string FingerprintText(uint64_t size, uint32_t crc) {
  char text[48];
  std::snprintf(text, sizeof text, "%llu-%08x", static_cast<unsigned long long>(size), crc);
  return text;
}

// The CRC-32 of zlib (and of gzip and ZIP): libdeflate's gives the same values, several times faster than
// zlib's own, as it folds the bytes with the processor's carry-less multiplication. Every save and every
// open runs it over each file.
uint32_t Crc32(uint32_t crc, std::string_view bytes) {
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

// A step that must wait for the transaction cannot be made later when the target is a folder: said now,
// before anything on disk has changed.
void RefuseFolderTarget(const std::string& target, const char* what) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) FailWrite(what, target, EISDIR);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& targetPath) : target_(targetPath) {
  std::string name;
  SplitTarget(target_, folder_, name);
  if (name.empty()) FailWrite("Cannot write file", target_, EISDIR);

  FileSystem& fs = TheFileSystem();
  std::string temp = (folder_ == "/" ? "/" : folder_ + "/") + "." + name + ".XXXXXX";
  int fd = -1;
  if (int err = fs.CreateTemp(temp, fd); err != 0)
    FailWrite("Cannot create a temporary file for", target_, err);
  temp_ = temp;
  fd_ = fd;
  if (SaveTransaction::Active()) fingerprinted_ = true;

  // The temporary file is created private (0600). The saved file keeps the permissions of the file it
  // replaces, or gets the ordinary ones of a new file.
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777)
                                                                               : (0666 & ~CurrentUmask());
  if (int err = fs.SetMode(fd_, mode); err != 0) FailAndDiscard("Cannot set the permissions of", err);
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::FailAndDiscard(const std::string& what, int err) {
  Discard();
  FailWrite(what, target_, err);
}

void AtomicFile::Flush() {
  if (buffer_.empty()) return;
  const int err = TheFileSystem().Write(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  if (err != 0) FailAndDiscard("Cannot write file", err);
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 || prepared_) FailWrite("Cannot write file (already closed)", target_, 0);
  if (fingerprinted_) {
    crc_ = Crc32(crc_, bytes);
    size_ += bytes.size();
  }
  if (buffer_.size() + bytes.size() <= kBufferSize) {
    buffer_ += bytes;
    return;
  }
  Flush();
  if (bytes.size() < kBufferSize) {
    buffer_ += bytes;
    return;
  }
  if (int err = TheFileSystem().Write(fd_, bytes.data(), bytes.size()); err != 0)
    FailAndDiscard("Cannot write file", err);
}

void AtomicFile::Prepare() {
  if (prepared_) return;
  if (fd_ < 0) FailWrite("Cannot write file (already closed)", target_, 0);
  Flush();
  FileSystem& fs = TheFileSystem();
  if (SaveTransaction* t = SaveTransaction::Active(); t != nullptr && fs.SyncsOnAnyThread()) {
    // A save of several files writes the next one while the disk catches up with this one.
    const int fd = fd_;
    fd_ = -1;
    prepared_ = true;
    t->SyncAside(fd, target_);
    return;
  }
  if (int err = fs.Sync(fd_); err != 0) FailAndDiscard("Cannot write file", err);
  const int fd = fd_;
  fd_ = -1;
  if (int err = fs.Close(fd); err != 0) {
    fs.Remove(temp_);
    temp_.clear();
    FailWrite("Cannot write file", target_, err);
  }
  prepared_ = true;
}

void AtomicFile::Commit() {
  if (SaveTransaction* t = SaveTransaction::Active()) {
    RefuseFolderTarget(target_, "Cannot write file");
    Prepare();
    SaveTransaction::Step step{temp_, target_, folder_, {}};
    if (fingerprinted_) step.digest = FingerprintText(size_, crc_);
    t->steps_.push_back(std::move(step));
    // The temporary file is the transaction's now.
    temp_.clear();
    prepared_ = false;
    return;
  }
  Prepare();
  FileSystem& fs = TheFileSystem();
  if (int err = fs.Rename(temp_, target_); err != 0) {
    fs.Remove(temp_);
    temp_.clear();
    prepared_ = false;
    FailWrite("Cannot write file", target_, err);
  }
  prepared_ = false;
  temp_.clear();
  SyncFolder(folder_);
}

void AtomicFile::Discard() {
  FileSystem& fs = TheFileSystem();
  buffer_.clear();
  if (fd_ >= 0) {
    fs.Close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    fs.Remove(temp_);
    temp_.clear();
  }
  prepared_ = false;
}

void AtomicWriteFile(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

void RemoveFileDurably(const std::string& path) {
  if (SaveTransaction* t = SaveTransaction::Active()) {
    RefuseFolderTarget(path, "Cannot replace file");
    std::string folder, name;
    SplitTarget(path, folder, name);
    t->steps_.push_back(SaveTransaction::Step{{}, path, folder, {}});
    return;
  }
  FileSystem& fs = TheFileSystem();
  const int err = fs.Remove(path);
  if (err == ENOENT) return;
  if (err != 0) FailWrite("Cannot replace file", path, err);
  std::string folder, name;
  SplitTarget(path, folder, name);
  SyncFolder(folder);
}

// ---------------------------------------------------------------------------------------------------------
// Transactions

SaveTransaction::SaveTransaction() : previous_(activeTransaction) {
  activeTransaction = this;
}

struct SaveTransaction::Sync {
  std::string target;
  std::unique_ptr<WorkerJob> job;
  int err = 0;  // of the sync, else of the close; read after the job has been waited for
};

SaveTransaction::~SaveTransaction() {
  JoinSyncs();
  if (open_) {
    Discard(0);
    Close();
  }
}

SaveTransaction* SaveTransaction::Active() {
  return activeTransaction;
}

void SaveTransaction::Close() {
  open_ = false;
  if (activeTransaction == this) activeTransaction = previous_;
}

void SaveTransaction::Discard(size_t from) {
  FileSystem& fs = TheFileSystem();
  for (size_t k = from; k < steps_.size(); ++k)
    if (!steps_[k].temp.empty()) fs.Remove(steps_[k].temp);
  steps_.resize(std::min(from, steps_.size()));
}

void SaveTransaction::SyncAside(int fd, const std::string& target) {
  FileSystem& fs = TheFileSystem();
  Sync* sync = nullptr;
  try {
    syncs_.push_back(std::make_unique<Sync>());
    sync = syncs_.back().get();
    sync->target = target;
  } catch (...) {
    fs.Close(fd);
    throw;
  }
  auto work = [&fs, fd, sync] {
    const int err = fs.Sync(fd);
    const int closed = fs.Close(fd);
    sync->err = err != 0 ? err : closed;
  };
  try {
    sync->job = std::make_unique<WorkerJob>(work);
  } catch (const std::system_error&) {
    work();  // no thread to be had: made durable here
  }
}

void SaveTransaction::JoinSyncs() {
  for (auto& sync : syncs_)
    if (sync->job) sync->job->Wait();
}

void SaveTransaction::WaitPrepared() {
  JoinSyncs();
  for (const auto& sync : syncs_) {
    if (sync->err == 0) continue;
    const std::string target = sync->target;
    const int err = sync->err;
    syncs_.clear();
    Discard(0);
    Close();
    FailWrite("Cannot write file", target, err);
  }
  syncs_.clear();
}

std::string SaveTransaction::Fingerprint(const std::string& target) const {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
    if (it->target == target) return it->temp.empty() ? std::string() : it->digest;
  return {};
}

void SaveTransaction::Commit() {
  if (!open_) return;
  WaitPrepared();
  // Renames made from here on are real ones.
  Close();
  FileSystem& fs = TheFileSystem();
  // The first folder whose entries the disk did not confirm: the renames go on (each file is better in
  // place than not), and the save is then told that it is not known to be stored.
  std::string unconfirmed;
  int unconfirmedErr = 0;
  for (size_t k = 0; k < steps_.size(); ++k) {
    const Step& step = steps_[k];
    int err = 0;
    if (step.temp.empty()) {
      err = fs.Remove(step.target);
      if (err == ENOENT) continue;
    } else {
      err = fs.Rename(step.temp, step.target);
    }
    if (err != 0) {
      const std::string target = step.target;
      const bool removal = step.temp.empty();
      Discard(k);
      FailWrite(removal ? "Cannot replace file" : "Cannot write file", target, err);
    }
    const int synced = fs.SyncFolder(step.folder);
    if (synced != 0 && unconfirmed.empty()) {
      unconfirmed = step.folder;
      unconfirmedErr = synced;
    }
  }
  steps_.clear();
  if (!unconfirmed.empty())
    throw ENotDurable(Describe("Cannot make the folder's entries durable", unconfirmed, unconfirmedErr),
                      unconfirmed);
}

std::string FingerprintOf(std::string_view bytes) {
  return FingerprintText(bytes.size(), Crc32(0, bytes));
}

namespace {
thread_local ReadFingerprints* t_readFingerprints = nullptr;
}  // namespace

ReadFingerprints::ReadFingerprints(std::vector<std::string> paths) : previous_(t_readFingerprints) {
  for (std::string& path : paths) files_.emplace_back(std::move(path), std::string());
  t_readFingerprints = this;
}

ReadFingerprints::~ReadFingerprints() {
  t_readFingerprints = previous_;
}

std::string ReadFingerprints::Of(const std::string& path) const {
  for (const auto& [named, fingerprint] : files_)
    if (named == path) return fingerprint;
  return {};
}

void ReadFingerprints::Read(const std::string& path, std::string_view bytes) {
  for (ReadFingerprints* r = t_readFingerprints; r != nullptr; r = r->previous_)
    for (auto& [named, fingerprint] : r->files_)
      if (named == path) fingerprint = FingerprintOf(bytes);
}

bool IsFingerprint(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 20 || text.size() != dash + 9) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (k < dash ? !std::isdigit(c) : k > dash && !std::isxdigit(c)) return false;
  }
  return true;
}

std::string FileFingerprint(const std::string& path, std::string_view expected) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const std::string size = std::to_string(static_cast<unsigned long long>(st.st_size));
  if (!expected.empty() && expected.substr(0, expected.find('-')) != size) return size;
  try {
    return FingerprintOf(ReadWholeFile(path));
  } catch (const EError&) {
    return {};
  }
}

std::string TemporaryFileTarget(std::string_view entryName) {
  if (entryName.size() < 1 + 1 + 1 + kTempSuffix || entryName.front() != '.') return {};
  const size_t dot = entryName.size() - kTempSuffix - 1;
  if (entryName[dot] != '.') return {};
  for (char c : entryName.substr(dot + 1))
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  return std::string(entryName.substr(1, dot - 1));
}

int RemoveLeftTemporaryFiles(const std::string& folder,
                             const std::function<bool(const std::string& target)>& belongs) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string target = TemporaryFileTarget(e->d_name);
    if (!target.empty() && belongs(target)) names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  for (const std::string& name : names) {
    struct stat st {};
    const std::string path = base + name;
    // Only files: a folder or a link of that name is nobody's temporary file.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (TheFileSystem().Remove(path) == 0) ++removed;
  }
  if (removed > 0) SyncFolder(folder.empty() ? "." : folder);
  return removed;
}

std::string ReadWholeFile(const std::string& path, size_t maxBytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes)
    throw EInOutError(Describe("Too large to be read", path, EFBIG));
  std::string bytes = ReadWholeFile(path);
  // A file that grew meanwhile is refused the same way.
  if (bytes.size() > maxBytes) throw EInOutError(Describe("Too large to be read", path, EFBIG));
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EInOutError(Describe("Cannot open file", path, errno));
  std::string result;
  int err = 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (S_ISDIR(st.st_mode)) {
    err = EISDIR;
  } else {
    // One read into a buffer of the file's size; a file that grows meanwhile (or reports no size, as
    // some special files do) is read on to its end.
    // The one byte more lets the last read see the end without growing the buffer.
    size_t filled = 0;
    result.resize((st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0) + 1);
    for (;;) {
      if (filled == result.size()) result.resize(result.size() + 65536);
      const ssize_t n = ::read(fd, result.data() + filled, result.size() - filled);
      if (n < 0) {
        if (errno == EINTR) continue;
        err = errno;
        break;
      }
      if (n == 0) break;
      filled += static_cast<size_t>(n);
    }
    result.resize(filled);
  }
  ::close(fd);
  if (err != 0) throw EInOutError(Describe("Cannot read file", path, err));
  if (t_readFingerprints != nullptr) ReadFingerprints::Read(path, result);
  return result;
}

}  // namespace plat
