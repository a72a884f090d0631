#pragma once
// The program's downloader: HTTPS through Qt's network access, never plain HTTP, and no redirect to a less
// safe address. A transfer runs while the window keeps handling events; it ends after a minute without
// data.

#include <memory>

#include "shell/core/downloads.h"

class QNetworkAccessManager;

class THttpsDownloader : public GB_IDownloader {
public:
  THttpsDownloader();
  ~THttpsDownloader() override;
  GB_TFetchResult Fetch(const std::string& Url, const plat::DateTime* NewerThan,
                        const std::string& TargetPath, const GB_TFetchProgress& Progress) override;

private:
  std::unique_ptr<QNetworkAccessManager> network_;
};

// Installs a THttpsDownloader for its lifetime unless a downloader is installed already (a test's).
class TScopedHttpsDownloader {
public:
  TScopedHttpsDownloader();
  ~TScopedHttpsDownloader();
  TScopedHttpsDownloader(const TScopedHttpsDownloader&) = delete;
  TScopedHttpsDownloader& operator=(const TScopedHttpsDownloader&) = delete;

private:
  std::unique_ptr<THttpsDownloader> own_;
};
