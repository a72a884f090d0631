#pragma once
// The real file system without its syncs, installed for its lifetime: what a save does to the disk is the
// same, only the waits for the disk are left out, so tests that save many times stay quick. For tests that
// are not about files being made durable.

#include <string>

#include "platform/core/file_system.h"

namespace testsupport {

class UnsyncedFileSystem : public plat::FileSystem {
public:
  UnsyncedFileSystem() : previous_(plat::SetFileSystem(this)) {}
  ~UnsyncedFileSystem() override { plat::SetFileSystem(previous_); }
  UnsyncedFileSystem(const UnsyncedFileSystem&) = delete;
  UnsyncedFileSystem& operator=(const UnsyncedFileSystem&) = delete;

  int Sync(int) override { return 0; }
  int SyncFolder(const std::string&) override { return 0; }

private:
  plat::FileSystem* previous_;
};

}  // namespace testsupport
