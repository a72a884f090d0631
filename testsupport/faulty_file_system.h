#pragma once
// A file system for tests of saving: every call goes through to the real one and is recorded, and chosen
// calls fail as a failing disk would make them fail. Installed for its lifetime (plat::SetFileSystem).
//
//   FailAt(n, ENOSPC)  the n-th call (from 1) fails with that errno, doing nothing; the others go through;
//   DieAt(n)           the n-th call and every later one do nothing and fail: the program died there, and
//                      nothing it would still have done (removing temporary files, undoing) reaches the disk;
//   FailWhen(match)    every call that `match` picks fails.
// A test first records the calls of a save that succeeds, then repeats the save failing or dying at each of
// them in turn and looks at what is left on disk.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/file_system.h"

namespace testsupport {

class FaultyFileSystem : public plat::FileSystem {
public:
  enum class Op { CreateTemp, SetMode, Write, Sync, Close, Rename, Remove, SyncFolder };
  struct Step {
    Op op;
    std::string path;  // the file concerned (for calls on an open file, the name it was created with)
    std::string to;    // the new name of a rename
  };

  FaultyFileSystem();
  ~FaultyFileSystem() override;
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  void FailAt(int n, int err);
  void DieAt(int n);
  void FailWhen(std::function<bool(const Step&)> match, int err);
  // Forgets the recorded calls and every fault.
  void Reset();

  const std::vector<Step>& Steps() const { return steps_; }
  // "rename .A.QM.x1Y2z3 -> A.QM" and the like, for messages.
  static std::string Describe(const Step& step);

  int CreateTemp(std::string& path, int& fd) override;
  int SetMode(int fd, mode_t mode) override;
  int Write(int fd, const char* data, size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int SyncFolder(const std::string& folder) override;

private:
  // Records the call and answers the errno it must fail with, 0 when it goes through.
  int Fault(const Step& step);

  plat::FileSystem* previous_ = nullptr;
  std::vector<Step> steps_;
  std::map<int, std::string> open_;  // fd -> path
  int failAt_ = 0;
  int failErr_ = 0;
  int dieAt_ = 0;
  std::function<bool(const Step&)> match_;
  int matchErr_ = 0;
};

}  // namespace testsupport
