/*
 * Records file system calls and makes chosen ones fail. Each override first passes a Step to
 * Fault; a nonzero answer is returned instead of making the real call, and 0 lets the base class
 * do the work. Calls on a descriptor are recorded by file name, which open_ remembers from
 * CreateTemp until Close.
 */
#include "testsupport/faulty_file_system.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace testsupport {

namespace {

std::string BaseName(const std::string& path) {
  // "/a/b.QM" gives "b.QM", and a path without a slash comes back whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FaultyFileSystem::FaultyFileSystem() : previous_(plat::SetFileSystem(this)) {}

// Puts back the file system that was installed before, so nested instances must go in reverse
// order of creation.
FaultyFileSystem::~FaultyFileSystem() {
  plat::SetFileSystem(previous_);
}

void FaultyFileSystem::FailAt(int n, int err) {
  // Counted from construction or the last Reset, not from this call: with 3 steps already
  // recorded, n = 2 never matches.
  failAt_ = n;
  failErr_ = err;
}

void FaultyFileSystem::DieAt(int n) {
  dieAt_ = n;
}

void FaultyFileSystem::FailWhen(std::function<bool(const Step&)> match, int err) {
  match_ = std::move(match);
  matchErr_ = err;
}

void FaultyFileSystem::Reset() {
  steps_.clear();
  // Zero switches both off, as numbering starts at 1. open_ is kept, so files still open keep
  // their names in later steps.
  failAt_ = dieAt_ = 0;
  match_ = nullptr;
}

std::string FaultyFileSystem::Describe(const Step& step) {
  // Indexed by the value of Op, so the order here must follow the enum.
  static const char* const kNames[] = {"create", "chmod",  "write",  "fsync",
                                       "close",  "rename", "remove", "fsync folder"};
  std::string text = std::string(kNames[static_cast<int>(step.op)]) + " " + BaseName(step.path);
  if (step.op == Op::Rename) text += " -> " + BaseName(step.to);
  return text;
}

int FaultyFileSystem::Fault(const Step& step) {
  // Recorded before the decision, so failed calls count too. After DieAt(3), calls 1 and 2 can go
  // through and 3, 4 and later give EIO, ahead of the other two kinds of fault.
  steps_.push_back(step);
  const int n = static_cast<int>(steps_.size());
  if (dieAt_ > 0 && n >= dieAt_) return EIO;
  if (n == failAt_) return failErr_;
  if (match_ && match_(step)) return matchErr_;
  return 0;
}

int FaultyFileSystem::CreateTemp(std::string& path, int& fd) {
  if (int err = Fault({Op::CreateTemp, path, {}}); err != 0) return err;
  const int err = plat::FileSystem::CreateTemp(path, fd);
  // Stored after the real call, which may change `path`; the recorded step holds the path as it
  // was passed in.
  if (err == 0) open_[fd] = path;
  return err;
}

int FaultyFileSystem::SetMode(int fd, mode_t mode) {
  if (int err = Fault({Op::SetMode, open_[fd], {}}); err != 0) return err;
  return plat::FileSystem::SetMode(fd, mode);
}

int FaultyFileSystem::Write(int fd, const char* data, size_t size) {
  if (int err = Fault({Op::Write, open_[fd], {}}); err != 0) return err;
  return plat::FileSystem::Write(fd, data, size);
}

int FaultyFileSystem::Sync(int fd) {
  if (int err = Fault({Op::Sync, open_[fd], {}}); err != 0) return err;
  return plat::FileSystem::Sync(fd);
}

int FaultyFileSystem::Close(int fd) {
  const std::string path = open_[fd];
  // Forgotten even when the close is to fail, because the system may give the same number to the
  // next file opened.
  open_.erase(fd);
  if (int err = Fault({Op::Close, path, {}}); err != 0) {
    // The descriptor goes all the same, as after a failed close (and as when a program dies).
    ::close(fd);
    return err;
  }
  return plat::FileSystem::Close(fd);
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (int err = Fault({Op::Rename, from, to}); err != 0) return err;
  return plat::FileSystem::Rename(from, to);
}

int FaultyFileSystem::Remove(const std::string& path) {
  if (int err = Fault({Op::Remove, path, {}}); err != 0) return err;
  return plat::FileSystem::Remove(path);
}

int FaultyFileSystem::SyncFolder(const std::string& folder) {
  if (int err = Fault({Op::SyncFolder, folder, {}}); err != 0) return err;
  return plat::FileSystem::SyncFolder(folder);
}

}  // namespace testsupport
