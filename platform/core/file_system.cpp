/*
 * Carries out the steps of a file save with POSIX calls, turning a failure into the errno it left.
 * Callers reach them through TheFileSystem, which answers the installed replacement or, while
 * there is none, one static real object. SetFileSystem stores a bare pointer and takes no
 * ownership, so a replacement must live until another is installed.
 */
#include "platform/core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace plat {

int FileSystem::CreateTemp(std::string& path, int& fd) {
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  // mkostemp overwrites the X's in place, hence the writable, null-terminated copy; path changes
  // only on success.
  fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  path.assign(buffer.data());
  return 0;
}

int FileSystem::SetMode(int fd, mode_t mode) {
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

int FileSystem::Write(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Zero bytes written sets no errno and would repeat the loop without end.
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int FileSystem::Sync(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

int FileSystem::Close(int fd) {
  // After a failed close the descriptor is gone all the same (Linux); it is never closed twice.
  return ::close(fd) == 0 ? 0 : errno;
}

int FileSystem::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int FileSystem::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int FileSystem::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Taken before the close, which could overwrite errno.
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

namespace {

FileSystem& RealFileSystem() {
  static FileSystem real;
  return real;
}

FileSystem*& Installed() {
  static FileSystem* installed = nullptr;
  return installed;
}

}  // namespace

bool FileSystem::SyncsOnAnyThread() const {
  // A subclass that does not override this answers false, since its address is not that of the
  // real object.
  return this == &RealFileSystem();
}

FileSystem& TheFileSystem() {
  FileSystem* fs = Installed();
  return fs != nullptr ? *fs : RealFileSystem();
}

FileSystem* SetFileSystem(FileSystem* fs) {
  FileSystem* previous = Installed();
  Installed() = fs;
  return previous;
}

}  // namespace plat
