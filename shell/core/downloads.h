#pragma once
// Downloads of the program's own data (trend projections, help files): through a downloader that the
// program installs (HTTPS in the Qt program, a local folder in tests). Every address must be an https://
// address, and a file is used only after its SHA-256 checksum matched the one its list gives.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"

enum class GB_TFetchResult {
  Fetched,      // the file arrived whole at the target
  NotNewer,     // the server's file is not newer than the date given: nothing fetched
  NotFound,     // the address names no file
  Failed,       // the transfer failed
  NotSecure,    // the address is not an https:// address: nothing was asked
  BadChecksum,  // the file arrived but did not match its checksum: it has been deleted
};

// Progress of one transfer: bytes so far and in all (0 when unknown).
using GB_TFetchProgress = std::function<void(int64_t Received, int64_t Total)>;

class GB_IDownloader {
public:
  virtual ~GB_IDownloader() = default;
  // Fetches Url into the file TargetPath, replacing a file there only once the whole file arrived. With
  // NewerThan set, fetches only when the server's file is newer than that day (a file of that day is not).
  virtual GB_TFetchResult Fetch(const std::string& Url, const plat::DateTime* NewerThan,
                                const std::string& TargetPath, const GB_TFetchProgress& Progress) = 0;
};

// The installed downloader (null = none: nothing can be downloaded). Answers the previous one.
GB_IDownloader* SetGBDownloader(GB_IDownloader* Downloader);
GB_IDownloader* GetGBDownloader();

// True for an "https://" address with a host.
bool IsHttpsUrl(const std::string& Url);
// A relative file name as the path of an address: "/" for "\", and every byte outside the unreserved
// characters (letters, digits, "-", ".", "_", "~") percent-encoded.
std::string UrlPathOf(const std::string& Name);
// Seconds since 1970 (UTC) at the end of the given day: a file of that day is not newer than it.
int64_t EndOfDayUtc(const plat::DateTime& Day);

// Fetches through the installed downloader and checks the file against Sha256 (64 hexadecimal digits)
// before answering Fetched; a file that does not match, or a checksum that is missing, is deleted and
// answered BadChecksum. A non-https address is answered NotSecure without asking; without a downloader
// the answer is Failed.
GB_TFetchResult FetchVerified(const std::string& Url, const plat::DateTime* NewerThan,
                              const std::string& TargetPath, const std::string& Sha256,
                              const GB_TFetchProgress& Progress = {});

// The program's own copy of a file, for a list that names no address: the file Source is copied to
// TargetPath as a download would be (NotFound when it is not there, NotNewer when NewerThan is set and the
// file was not changed after that day) and checked against Sha256 as FetchVerified checks a download.
GB_TFetchResult CopyVerified(const std::string& Source, const plat::DateTime* NewerThan,
                             const std::string& TargetPath, const std::string& Sha256);

// A downloader over a local folder that mirrors a server: "https://host/a/b.zip" is the folder's "a/b.zip"
// and a file is newer when it was modified after the day given. For tests and offline mirrors.
class GB_TFolderDownloader : public GB_IDownloader {
public:
  explicit GB_TFolderDownloader(std::string Folder) : folder_(std::move(Folder)) {}
  GB_TFetchResult Fetch(const std::string& Url, const plat::DateTime* NewerThan,
                        const std::string& TargetPath, const GB_TFetchProgress& Progress) override;
  // Every address asked for, in order.
  const std::vector<std::string>& Requests() const { return requests_; }

private:
  std::string folder_;
  std::vector<std::string> requests_;
};
