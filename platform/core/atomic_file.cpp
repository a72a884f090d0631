#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/errors.h"

namespace plat {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  std::string message = what + " \"" + path + "\"";
  if (err != 0) message += ": " + std::string(std::strerror(err));
  throw EInOutError(message);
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

void SyncFolder(const std::string& folder) {
  // Makes the rename itself durable. A folder that cannot be opened for this is not an error: the data
  // is already on disk under its new name as far as this process can tell.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& targetPath) : target_(targetPath) {
  std::string folder, name;
  SplitTarget(target_, folder, name);
  if (name.empty()) Fail("Cannot write file", target_, EISDIR);

  std::string pattern = (folder == "/" ? "/" : folder + "/") + "." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) Fail("Cannot create a temporary file for", target_, errno);
  temp_.assign(buffer.data());

  // mkstemp creates the file with mode 0600. The saved file keeps the permissions of the file it
  // replaces, or gets the ordinary ones of a new file.
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777)
                                                                               : (0666 & ~CurrentUmask());
  if (::fchmod(fd, mode) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    Fail("Cannot set the permissions of", temp_, err);
  }

  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp_.c_str());
    Fail("Cannot open", temp_, err);
  }
}

AtomicFile::~AtomicFile() {
  Discard();
}

void AtomicFile::Write(std::string_view bytes) {
  if (file_ == nullptr) Fail("Cannot write file (already closed)", target_, 0);
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("Cannot write file", target_, errno);
  }
}

void AtomicFile::Commit() {
  if (file_ == nullptr) Fail("Cannot write file (already closed)", target_, 0);
  std::FILE* f = file_;
  file_ = nullptr;
  int err = 0;
  if (std::fflush(f) != 0) err = errno;
  if (err == 0 && ::fsync(::fileno(f)) != 0) err = errno;
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp_.c_str());
    Fail("Cannot write file", target_, err);
  }
  std::string folder, name;
  SplitTarget(target_, folder, name);
  SyncFolder(folder);
}

void AtomicFile::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  ::unlink(temp_.c_str());
}

void AtomicWriteFile(const std::string& path, std::string_view bytes) {
  AtomicFile file(path);
  file.Write(bytes);
  file.Commit();
}

std::string ReadWholeFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) Fail("Cannot open file", path, errno);
  std::string result;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) result.append(chunk, n);
  // A folder opens with fopen on Linux but fails on reading (EISDIR).
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) Fail("Cannot read file", path, err);
  return result;
}

}  // namespace plat
