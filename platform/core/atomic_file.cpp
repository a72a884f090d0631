#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/errors.h"
#include "platform/core/file_system.h"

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
  FileSystem& fs = TheFileSystem();
  const int err = fs.Remove(path);
  if (err == ENOENT) return;
  if (err != 0) FailWrite("Cannot replace file", path, err);
  std::string folder, name;
  SplitTarget(path, folder, name);
  SyncFolder(folder);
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
  return result;
}

}  // namespace plat
