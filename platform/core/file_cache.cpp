#include "platform/core/file_cache.h"

#include <sys/stat.h>

#include <ctime>

namespace plat {

namespace {

// Longer than any tick of the file systems' time stamps, and than a clock step between two writes.
constexpr int64_t SettleNanoseconds = 3'000'000'000;

int64_t Nanoseconds(const timespec& t) {
  return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  struct stat st {};
  FileStamp stamp;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.Exists = true;
  stamp.Device = st.st_dev;
  stamp.Inode = st.st_ino;
  stamp.Size = st.st_size;
  stamp.Modified = Nanoseconds(st.st_mtim);
  stamp.Changed = Nanoseconds(st.st_ctim);
  return stamp;
}

bool StampIsSettled(const FileStamp& stamp) {
  if (!stamp.Exists) return false;
  // The file system's own clock, not the program's (which tests may fix at another date).
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int64_t latest = stamp.Modified > stamp.Changed ? stamp.Modified : stamp.Changed;
  return Nanoseconds(now) - latest >= SettleNanoseconds;
}

}  // namespace plat
