#pragma once
// Atomic replacement of a file: everything is written to a temporary file in the target's folder, which
// is renamed over the target only after the whole write succeeded. A failed or abandoned save never
// destroys the last good file.

#include <cstdio>
#include <string>
#include <string_view>

namespace plat {

class AtomicFile {
public:
  // Creates the temporary file; throws EInOutError when the folder is not writable.
  explicit AtomicFile(const std::string& targetPath);
  // Without Commit() the temporary file is removed and the target is left as it was.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void Write(std::string_view bytes);  // throws EInOutError
  // Flushes, syncs and renames over the target; throws EInOutError on failure (target untouched).
  void Commit();
  void Discard();

  const std::string& TargetPath() const { return target_; }
  const std::string& TempPath() const { return temp_; }

private:
  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
};

// Writes `bytes` to `path` atomically.
void AtomicWriteFile(const std::string& path, std::string_view bytes);
// Reads a whole file; throws EInOutError when it cannot be opened.
std::string ReadWholeFile(const std::string& path);

}  // namespace plat
