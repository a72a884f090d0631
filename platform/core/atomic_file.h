#pragma once
// Atomic replacement of a file: everything is written to a temporary file in the target's folder, which
// is renamed over the target only after the whole write succeeded and reached the disk. A failed or
// abandoned save never destroys the last good file. Every call goes through plat::TheFileSystem().

#include <string>
#include <string_view>

namespace plat {

class AtomicFile {
public:
  // Creates the temporary file; throws EWriteError when the folder is not writable.
  explicit AtomicFile(const std::string& targetPath);
  // Without Commit() the temporary file is removed and the target is left as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);  // throws EWriteError
  // Writes what is still buffered, makes the temporary file durable and closes it; the target is not
  // touched yet. Throws EWriteError (the temporary file is then removed).
  void Prepare();
  // Prepare() when not done yet, then renames the temporary file over the target and makes the rename
  // durable; throws EWriteError on failure (target untouched).
  void Commit();
  void Discard();

  const std::string& TargetPath() const { return target_; }
  const std::string& TempPath() const { return temp_; }

private:
  void Flush();
  [[noreturn]] void FailAndDiscard(const std::string& what, int err);

  std::string target_;
  std::string folder_;
  std::string temp_;
  std::string buffer_;
  int fd_ = -1;
  bool prepared_ = false;
};

// Writes `bytes` to `path` atomically.
void AtomicWriteFile(const std::string& path, std::string_view bytes);
// Removes the file `path` (nothing when there is none) and makes the removal durable before answering, so
// that whatever is renamed into the folder afterwards cannot reach the disk before it. Throws EWriteError
// when the file is there and cannot be removed (a folder of that name, a read-only folder).
void RemoveFileDurably(const std::string& path);
// Reads a whole file; throws EInOutError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

}  // namespace plat
