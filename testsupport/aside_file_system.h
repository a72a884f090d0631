#pragma once
// A file system for tests of saving that lets a save make its files durable on other threads, as the real
// one does: the calls go through to the real ones, each sync is slow (a busy disk), and the sync of any
// temporary file whose name holds `failing` fails with EIO. Installed for its lifetime.

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <cerrno>

#include "platform/core/file_system.h"

namespace testsupport {

class AsideSyncingFileSystem : public plat::FileSystem {
public:
  AsideSyncingFileSystem() : previous_(plat::SetFileSystem(this)) {}
  ~AsideSyncingFileSystem() override { plat::SetFileSystem(previous_); }
  AsideSyncingFileSystem(const AsideSyncingFileSystem&) = delete;
  AsideSyncingFileSystem& operator=(const AsideSyncingFileSystem&) = delete;

  bool SyncsOnAnyThread() const override { return true; }
  int CreateTemp(std::string& path, int& fd) override {
    const int err = plat::FileSystem::CreateTemp(path, fd);
    std::lock_guard<std::mutex> lock(mutex_);
    if (err == 0) names_[fd] = path;
    return err;
  }
  int Sync(int fd) override {
    std::string name;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      name = names_[fd];
      if (std::this_thread::get_id() != saver_) ++syncsAside_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int err =
        !failing.empty() && name.find(failing) != std::string::npos ? EIO : plat::FileSystem::Sync(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    ++syncsDone_;
    return err;
  }
  int Rename(const std::string& from, const std::string& to) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      syncsDoneAtFirstRename_ = std::min(syncsDoneAtFirstRename_, syncsDone_);
      ++renames_;
    }
    return plat::FileSystem::Rename(from, to);
  }

  std::string failing;  // set before the save

  // Read after the save.
  int SyncsAside() const { return syncsAside_; }
  int Renames() const { return renames_; }
  // How many syncs had come back when the first file was put in place (-1: none was).
  int SyncsDoneAtFirstRename() const { return renames_ == 0 ? -1 : syncsDoneAtFirstRename_; }

private:
  plat::FileSystem* previous_;
  std::mutex mutex_;
  std::map<int, std::string> names_;
  const std::thread::id saver_ = std::this_thread::get_id();
  int syncsAside_ = 0, syncsDone_ = 0, renames_ = 0, syncsDoneAtFirstRename_ = 1 << 30;
};

}  // namespace testsupport
