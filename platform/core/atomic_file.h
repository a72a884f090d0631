#pragma once
// Atomic replacement of a file: everything is written to a temporary file in the target's folder, which
// is renamed over the target only after the whole write succeeded and reached the disk. A failed or
// abandoned save never destroys the last good file. Every call goes through plat::TheFileSystem().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/errors.h"

namespace plat {

class SaveTransaction;

// A save whose files are all in place, but whose folder the disk did not confirm as stored (making the
// folder's entries durable failed): after a crash or a power cut the folder may still show the files saved
// before. Not an EWriteError, which says that nothing was replaced.
class ENotDurable : public EInOutError {
public:
  ENotDurable(const std::string& message, std::string folder)
      : EInOutError(message), folder_(std::move(folder)) {}
  const std::string& Folder() const { return folder_; }

private:
  std::string folder_;
};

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
  // touched yet. Throws EWriteError (the temporary file is then removed). While a SaveTransaction is open
  // and the file system allows it, the file is made durable and closed on a thread of its own while the
  // save goes on; the transaction waits for it, and reports its failure, before it puts anything in place.
  void Prepare();
  // Prepare() when not done yet, then renames the temporary file over the target and makes the rename
  // durable; throws EWriteError on failure (target untouched). While a SaveTransaction is open the rename
  // waits for the transaction's Commit: the prepared file is handed to it.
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
  bool fingerprinted_ = false;  // while a transaction is open: the CRC-32 and size of the bytes written
  uint32_t crc_ = 0;
  uint64_t size_ = 0;
};

// A save of several files that puts none of them in place before every one of them is written and durable.
// While the object is open (one at a time, on the thread that made it), AtomicFile::Commit and
// RemoveFileDurably only prepare: the temporary files are written, synced and closed, and their renames and
// the removals wait, in the order they were asked for, for Commit. A save that fails before Commit leaves
// the disk as it was (the destructor removes the prepared temporary files); Commit then renames and removes
// in that order, each step durable before the next.
class SaveTransaction {
public:
  SaveTransaction();
  // Without Commit every prepared temporary file is removed and nothing else changes.
  ~SaveTransaction();
  SaveTransaction(const SaveTransaction&) = delete;
  SaveTransaction& operator=(const SaveTransaction&) = delete;

  // The transaction open on this thread; null when none is.
  static SaveTransaction* Active();

  // The fingerprint (FileFingerprint) of the bytes prepared for `target`; empty when none were.
  std::string Fingerprint(const std::string& target) const;
  // Waits until every file prepared while the transaction was open is durable. One that could not be made
  // durable throws EWriteError naming it ("Cannot write file"): nothing has been put in place, every
  // prepared temporary file is removed and the transaction is closed. Commit begins with it.
  void WaitPrepared();
  // Puts everything in place. A step that fails throws EWriteError naming the file it concerned; the steps
  // after it are not made and their temporary files are removed. The transaction is then closed. When every
  // file is in place but a folder's entries could not be made durable, it throws ENotDurable naming the
  // first such folder.
  void Commit();

private:
  friend class AtomicFile;
  friend void RemoveFileDurably(const std::string& path);
  struct Sync;  // a prepared file being made durable and closed on a thread of its own
  void SyncAside(int fd, const std::string& target);
  void JoinSyncs();
  struct Step {
    std::string temp;  // empty for a removal
    std::string target;
    std::string folder;
    std::string digest;
  };
  void Discard(size_t from);
  void Close();

  std::vector<Step> steps_;
  std::vector<std::unique_ptr<Sync>> syncs_;
  SaveTransaction* previous_ = nullptr;
  bool open_ = true;
};

// What a save records of a file so that it knows the file again: its size and its CRC-32, "235966-1a2b3c4d".
// Not a defence against forgery, only against bytes that are not the ones saved.
std::string FingerprintOf(std::string_view bytes);
// Of a file on disk; empty when it cannot be read. A file whose size differs from `expected`'s is not
// read at all (the answer then has its size and no checksum).
std::string FileFingerprint(const std::string& path, std::string_view expected = {});
// While one lives, every file among `paths` that ReadWholeFile reads on this thread has the fingerprint of
// the bytes read kept, so that the files an open has just read are checked without reading them again.
class ReadFingerprints {
public:
  explicit ReadFingerprints(std::vector<std::string> paths);
  ~ReadFingerprints();
  ReadFingerprints(const ReadFingerprints&) = delete;
  ReadFingerprints& operator=(const ReadFingerprints&) = delete;
  // The fingerprint of the bytes last read from `path` (as named when read); empty when it was not read.
  std::string Of(const std::string& path) const;
  // ReadWholeFile's report of what it read.
  static void Read(const std::string& path, std::string_view bytes);

private:
  std::vector<std::pair<std::string, std::string>> files_;  // path, fingerprint (empty until read)
  ReadFingerprints* previous_;
};
// True for a text of FingerprintOf's form.
bool IsFingerprint(std::string_view text);

// The file that the temporary file `entryName` (a name in a folder, ".A.QM.x1Y2z3") is being written for
// ("A.QM"); empty when the name is not that of a temporary file of a save.
std::string TemporaryFileTarget(std::string_view entryName);
// Removes the temporary files that saves which died left in `folder`, for the targets `belongs` picks.
// Answers how many were removed. Removal goes through TheFileSystem(); a file that cannot be removed is left.
int RemoveLeftTemporaryFiles(const std::string& folder,
                             const std::function<bool(const std::string& target)>& belongs);

// Writes `bytes` to `path` atomically.
void AtomicWriteFile(const std::string& path, std::string_view bytes);
// Removes the file `path` (nothing when there is none) and makes the removal durable before answering, so
// that whatever is renamed into the folder afterwards cannot reach the disk before it. Throws EWriteError
// when the file is there and cannot be removed (a folder of that name, a read-only folder). While a
// SaveTransaction is open the removal waits for its Commit, in its place among the renames.
void RemoveFileDurably(const std::string& path);
// Reads a whole file; throws EInOutError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& path);
// The same for a file that can only be of a modest size (settings, dictionaries): one larger than
// maxBytes throws EInOutError before anything of it is read.
std::string ReadWholeFile(const std::string& path, size_t maxBytes);

}  // namespace plat
