#pragma once
// What the program made of a file it reads again and again (the shipped model life tables, fertility
// patterns, HIV patterns and country tables), kept for the rest of the session so that a calculation does
// no file input: a kept value serves as long as the file is the one it was made from.
//
// A file counts as the same while its device, inode, size, modification and change times are. A file
// changed within the last seconds before it was read is never kept: the file system stamps times at a
// coarse tick, so a second write of the same size in that tick would not show (the file is then read
// again next time, as it would be without the cache).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace plat {

struct FileStamp {
  bool Exists = false;
  uint64_t Device = 0, Inode = 0;
  int64_t Size = 0;
  int64_t Modified = 0, Changed = 0;  // nanoseconds since the epoch
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path (Exists false when there is no regular file there).
FileStamp StampOf(const std::string& path);

// True when a value made from a file of this stamp may be kept: the file exists and was last written
// long enough ago that a later write would change its stamp.
bool StampIsSettled(const FileStamp& stamp);

// Values made from files, by path. Find answers the value kept for the path when the file still has the
// stamp it was made from, else nullptr; Keep keeps a value made from the file as it was at `stamp` (taken
// before the file was read), unless that stamp is not settled. Values are shared: one that Find answered
// stays valid after the file changes.
template <typename T>
class FileCache {
public:
  std::shared_ptr<const T> Find(const std::string& path, const FileStamp& stamp) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = kept_.find(path);
    if (it == kept_.end() || !(it->second.stamp == stamp)) return nullptr;
    return it->second.value;
  }
  std::shared_ptr<const T> Keep(const std::string& path, const FileStamp& stamp, T value) {
    auto shared = std::make_shared<const T>(std::move(value));
    std::lock_guard<std::mutex> lock(mutex_);
    if (StampIsSettled(stamp))
      kept_[path] = Entry{stamp, shared};
    else
      kept_.erase(path);
    return shared;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.clear();
  }

private:
  struct Entry {
    FileStamp stamp;
    std::shared_ptr<const T> value;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry> kept_;
};

}  // namespace plat
