/*
 * Downloads one file over HTTPS into an atomic file and reports the outcome as a result code.
 * Fetch waits in a local event loop while signal handlers write the body as it arrives; afterwards
 * it judges status, errors and dates, and calls Commit only when these checks have passed.
 * TScopedHttpsDownloader installs such a downloader as the program's shared one and takes it out
 * again.
 */
#include "shell/https_downloader.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimeZone>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "ui/qt_text.h"

THttpsDownloader::THttpsDownloader() : network_(std::make_unique<QNetworkAccessManager>()) {}

THttpsDownloader::~THttpsDownloader() = default;

GB_TFetchResult THttpsDownloader::Fetch(const std::string& Url, const plat::DateTime* NewerThan,
                                        const std::string& TargetPath, const GB_TFetchProgress& Progress) {
  if (!IsHttpsUrl(Url)) return GB_TFetchResult::NotSecure;
  const QUrl url(plat::qt::ToQString(Url));
  // Checked again on the parsed form, which is what the request uses.
  if (!url.isValid() || url.scheme() != QLatin1String("https")) return GB_TFetchResult::NotSecure;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(60000);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Halvorin"));
  // Without NewerThan this stays invalid, and both the request header and the later date test are
  // skipped.
  const QDateTime newerThan = NewerThan == nullptr
                                  ? QDateTime()
                                  : QDateTime::fromSecsSinceEpoch(EndOfDayUtc(*NewerThan), QTimeZone::utc());
  if (newerThan.isValid()) request.setHeader(QNetworkRequest::IfModifiedSinceHeader, newerThan);

  std::unique_ptr<plat::AtomicFile> out;
  bool writeFailed = false;
  QNetworkReply* reply = network_->get(request);
  // Declared after the variables the handlers capture, so it is destroyed first and the
  // connections, which have it as context, end with it.
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    if (writeFailed) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only a 200 body is written, so a server's error page stays out of the file.
    if (status != 200) return;
    try {
      if (!out) out = std::make_unique<plat::AtomicFile>(TargetPath);
      const QByteArray chunk = reply->readAll();
      out->Write(std::string_view(chunk.constData(), static_cast<size_t>(chunk.size())));
    } catch (const plat::EError&) {
      writeFailed = true;
      // Aborting makes the reply emit finished, which ends the loop.
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
    // Qt gives -1 for an unknown total; Progress gets 0 instead.
    if (Progress) Progress(received, total > 0 ? total : 0);
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  const QDateTime modified = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
  if (status == 200 && error == QNetworkReply::NoError && !writeFailed) {
    try {
      // An empty body may bring no readyRead, so the file is created here.
      if (!out) out = std::make_unique<plat::AtomicFile>(TargetPath);
      const QByteArray rest = reply->readAll();
      out->Write(std::string_view(rest.constData(), static_cast<size_t>(rest.size())));
    } catch (const plat::EError&) {
      writeFailed = true;
    }
  }
  reply->deleteLater();

  // Must come before the status test below, which would turn 304 into NotFound.
  if (status == 304) return GB_TFetchResult::NotNewer;
  if (writeFailed) return GB_TFetchResult::Failed;
  // Not there, or the server could not be reached: either way the file could not be had from it.
  if (status != 200 || error != QNetworkReply::NoError || !out) return GB_TFetchResult::NotFound;
  // A server that ignores the date: its file is not newer when it says so itself.
  if (newerThan.isValid() && modified.isValid() && modified <= newerThan) return GB_TFetchResult::NotNewer;
  try {
    out->Commit();
  } catch (const plat::EError&) {
    return GB_TFetchResult::Failed;
  }
  return GB_TFetchResult::Fetched;
}

TScopedHttpsDownloader::TScopedHttpsDownloader() {
  if (GetGBDownloader() != nullptr) return;
  own_ = std::make_unique<THttpsDownloader>();
  SetGBDownloader(own_.get());
}

TScopedHttpsDownloader::~TScopedHttpsDownloader() {
  // Clears the shared pointer only if it still points here, so one installed since stays.
  if (own_ && GetGBDownloader() == own_.get()) SetGBDownloader(nullptr);
}
