#pragma once
// The file-system calls through which files are saved: making the temporary file, writing it, making it
// durable, closing it, renaming it over the target, removing a file and making a folder's entries durable.
// They all go through one replaceable object, so that a test can make any single call fail (a full disk,
// an I/O error, a rename refused) or stop every call from some point on (a program that dies half-way),
// and see what a save leaves on disk. The program uses the real calls; nothing else is installed outside
// tests.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace plat {

class FileSystem {
public:
  virtual ~FileSystem() = default;
  // Each call answers 0 when it succeeded, else the errno of its failure.

  // Creates and opens a new file from a mkstemp template ("folder/name.XXXXXX"), which receives the name.
  virtual int CreateTemp(std::string& path, int& fd);
  virtual int SetMode(int fd, mode_t mode);
  // Writes all `size` bytes (partial writes and interruptions are continued).
  virtual int Write(int fd, const char* data, size_t size);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  // Removes a file (never a folder); ENOENT when there is none.
  virtual int Remove(const std::string& path);
  virtual int SyncFolder(const std::string& folder);
  // True when Sync and Close of a file that is written may run on another thread while the save goes on
  // writing the next file. The real calls may; a replacement answers false unless it says otherwise, so
  // that the calls a test records or fails come in their order on one thread.
  virtual bool SyncsOnAnyThread() const;
};

// The file system in use.
FileSystem& TheFileSystem();
// Installs fs (nullptr: the real one again) and answers the one it replaces.
FileSystem* SetFileSystem(FileSystem* fs);

}  // namespace plat
