/*
 * Brings a file to its target from the installed downloader or from a local path, and lets it stay
 * only when its SHA-256 checksum matches. FetchVerified and CopyVerified differ in where the bytes
 * come from and meet in Checked, which deletes a target that does not match. CopyIfNewer does the
 * copying for CopyVerified and for the folder downloader alike. The installed downloader is a
 * plain global pointer, which has to be set before FetchVerified can fetch.
 */
#include "shell/core/downloads.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/sha256.h"

namespace {

// Not owned: nothing here deletes it, so whoever installs a downloader keeps it alive until
// another one or null is installed.
GB_IDownloader* g_downloader = nullptr;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An escape needs two hexadecimal digits after the percent sign: "%20" becomes one byte, 2 * 16 +
// 0 = 32, while "%2" or "%zz" stays as written.
std::string PercentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Copies the regular file Source to TargetPath, replacing a file there only once the copy is whole, when it
// was changed after the day NewerThan (when given).
GB_TFetchResult CopyIfNewer(const std::string& Source, const plat::DateTime* NewerThan,
                            const std::string& TargetPath, const GB_TFetchProgress& Progress) {
  struct stat st {};
  if (::stat(Source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return GB_TFetchResult::NotFound;
  // EndOfDayUtc gives the day's last second, so equality still counts as not newer: for 1 January
  // 1970 a file time of 86399 is refused and 86400 is copied.
  if (NewerThan != nullptr && static_cast<int64_t>(st.st_mtime) <= EndOfDayUtc(*NewerThan))
    return GB_TFetchResult::NotNewer;
  try {
    plat::AtomicWriteFile(TargetPath, plat::ReadWholeFile(Source));
  } catch (const plat::EError&) {
    return GB_TFetchResult::Failed;
  }
  if (Progress) Progress(static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_size));
  return GB_TFetchResult::Fetched;
}

// A file that arrived is used only when it matches its checksum; otherwise it goes.
GB_TFetchResult Checked(GB_TFetchResult Result, const std::string& TargetPath, const std::string& Sha256) {
  // Any other result passes through before the target is touched, so after NotNewer a file already
  // there stays.
  if (Result != GB_TFetchResult::Fetched) return Result;
  if (!plat::FileMatchesSha256(TargetPath, Sha256)) {
    plat::DeleteFileAt(TargetPath);
    return GB_TFetchResult::BadChecksum;
  }
  return Result;
}

}  // namespace

GB_IDownloader* SetGBDownloader(GB_IDownloader* Downloader) {
  GB_IDownloader* previous = g_downloader;
  g_downloader = Downloader;
  return previous;
}

GB_IDownloader* GetGBDownloader() {
  return g_downloader;
}

bool IsHttpsUrl(const std::string& Url) {
  constexpr std::string_view kScheme = "https://";
  if (Url.size() <= kScheme.size() ||
      !plat::SameText(std::string_view(Url).substr(0, kScheme.size()), kScheme))
    return false;
  const char first = Url[kScheme.size()];
  return first != '/' && first != '?' && first != '#' && Url.find_first_of(" \t\r\n") == std::string::npos;
}

std::string UrlPathOf(const std::string& Name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that a byte above 127 still gives table indexes from 0 to 15: 0xC3 becomes "%C3".
  for (unsigned char c : Name) {
    if (c == '\\' || c == '/') {
      out += '/';
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int64_t EndOfDayUtc(const plat::DateTime& Day) {
  std::tm t{};
  t.tm_year = Day.year - 1900;
  t.tm_mon = Day.month - 1;
  t.tm_mday = Day.day;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 59;
  return static_cast<int64_t>(timegm(&t));
}

GB_TFetchResult FetchVerified(const std::string& Url, const plat::DateTime* NewerThan,
                              const std::string& TargetPath, const std::string& Sha256,
                              const GB_TFetchProgress& Progress) {
  if (!IsHttpsUrl(Url)) return GB_TFetchResult::NotSecure;
  GB_IDownloader* downloader = GetGBDownloader();
  if (downloader == nullptr) return GB_TFetchResult::Failed;
  return Checked(downloader->Fetch(Url, NewerThan, TargetPath, Progress), TargetPath, Sha256);
}

GB_TFetchResult CopyVerified(const std::string& Source, const plat::DateTime* NewerThan,
                             const std::string& TargetPath, const std::string& Sha256) {
  return Checked(CopyIfNewer(Source, NewerThan, TargetPath, {}), TargetPath, Sha256);
}

GB_TFetchResult GB_TFolderDownloader::Fetch(const std::string& Url, const plat::DateTime* NewerThan,
                                            const std::string& TargetPath,
                                            const GB_TFetchProgress& Progress) {
  requests_.push_back(Url);
  if (!IsHttpsUrl(Url)) return GB_TFetchResult::NotSecure;
  const size_t host = Url.find('/', 8);
  if (host == std::string::npos) return GB_TFetchResult::NotFound;
  std::string path = PercentDecode(Url.substr(host + 1));
  const size_t query = path.find_first_of("?#");
  if (query != std::string::npos) path.erase(query);
  // The address stays inside the mirror's folder.
  for (size_t start = 0; start <= path.size();) {
    // The last segment has no slash after it, so min puts its end at the path's length; start then
    // passes that length and the loop ends. Segments are judged after decoding, so an encoded
    // slash separates too.
    const size_t end = std::min(path.find('/', start), path.size());
    if (!plat::IsPlainFileName(path.substr(start, end - start))) return GB_TFetchResult::NotFound;
    start = end + 1;
  }
  return CopyIfNewer(plat::IncludeTrailingPathDelimiter(folder_) + path, NewerThan, TargetPath, Progress);
}
