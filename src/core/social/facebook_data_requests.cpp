/*
 * Fetches a picture in a coroutine, writes it to a file and tells the callback whether that
 * worked. The player and opponent pictures go through FetchPlayerPicture, which stops waiting at a
 * deadline, and the sized ones through FetchSizedPicture, which waits until the transfer ends.
 * Both build the address with PictureUrl and accept a result only if HasPicture agrees.
 */
#include "core/social/facebook_data_requests.h"

#include "core/assets/saved_files.h"
#include "core/config/service_settings.h"
#include "core/log/error_manager.h"
#include "core/net/base_helper.h"

namespace core {
namespace {

constexpr double PatienceSeconds = 5;

std::string PictureUrl(std::string_view id, FacebookProfilePictureSizes size) {
  // The id is percent-encoded so that a character such as "/" or "?" cannot change the shape of
  // the address.
  return fmt::format("{}v8.0/{}/picture?type={}", ServiceSettings::Current().picturesUrl, PercentEncode(id),
                     NameOf(size));
}

bool HasPicture(const Transfer& download) {
  // Both tests must pass: status 200 and no failure reported for the transfer.
  return BaseHelper::GetResponseCode(download) == 200 && DownloadFailure(download).empty();
}

bool SavePlayerPicture(const Transfer& download, const std::string& id, bool isUserProfile) {
  ErrorManager::ClientLog("Finished downloading FB image " + id);
  if (!HasPicture(download)) {
    ErrorManager::ClientLog("Failed downloading FB image",
                            fmt::format("fb_id: {0}, responseCode : {1}, error: {2}", id,
                                        BaseHelper::GetResponseCode(download), DownloadFailure(download)));
    return false;
  }
  return Guard("Failed to download FB image " + id, [&] {
    // PicturePath takes the flag the other way round, hence the negation.
    WriteFile(FacebookProfilePictureManager::PicturePath(!isUserProfile), download.Body());
  });
}

bool SaveSizedPicture(const Transfer& download, const std::string& id, FacebookProfilePictureSizes size,
                      const FilePath& file) {
  if (!HasPicture(download)) {
    ErrorManager::ClientLog(
        fmt::format("Failed to download FB image {}, size: {}", id, NameOf(size)),
        fmt::format("responseCode: {}. url: {}", BaseHelper::GetResponseCode(download), download.Url()));
    return false;
  }
  ErrorManager::ClientLog(
      "Successfully downloaded FB image",
      fmt::format("fb_id: {}, size: {}, bytes: {}", id, NameOf(size), download.Body().size()));
  try {
    WriteFile(file, download.Body());
    // Announced only after the write has succeeded, since an exception from WriteFile skips it.
    FacebookProfilePictureManager::SavedNewImage(file);
    return true;
  } catch (const std::exception& error) {
    // The exception ends here and becomes `false`, so the coroutine still reaches its callback.
    ErrorManager::ClientError(
        "Error while handling the downloaded FB image",
        fmt::format("fb_id: {}. message: {}. url: {}", id, error.what(), download.Url()));
    return false;
  }
}

}  // namespace

REGISTER_COMPONENT(FacebookDataRequests);

void FacebookDataRequests::GetPlayerProfilePicture(std::string fb_id, bool isUserProfile, Callback<bool> cf) {
  Run(FetchPlayerPicture(std::move(fb_id), isUserProfile, std::move(cf)));
}

void FacebookDataRequests::DownloadProfilePicture(std::string fb_id, FacebookProfilePictureSizes size,
                                                  Callback<bool> cf) {
  Run(FetchSizedPicture(std::move(fb_id), size, std::move(cf)));
}

// The id and callback are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait.
Routine FacebookDataRequests::FetchPlayerPicture(std::string fb_id, bool isUserProfile, Callback<bool> cf) {
  const Transfer download = Transfer::Get(PictureUrl(fb_id, FacebookProfilePictureSizes::large));
  ErrorManager::ClientLog(fmt::format("Downloading FB image {0}, url: {1}", fb_id, download.Url()));
  // The deadline is checked once a frame, so the wait can run over 5 seconds by up to a frame.
  const double deadline = RunSeconds() + PatienceSeconds;
  while (!download.IsDone() && RunSeconds() < deadline) co_await NextFrame();

  // Asks the transfer and not the clock, so a download that finishes in the last frame still
  // counts.
  if (download.IsDone()) {
    cf(SavePlayerPicture(download, fb_id, isUserProfile));
  } else {
    ErrorManager::ClientError("Downloading FB image took more than 5 secs");
    cf(false);
  }
}

Routine FacebookDataRequests::FetchSizedPicture(std::string fb_id, FacebookProfilePictureSizes size,
                                                Callback<bool> cf) {
  const auto file = FacebookProfilePictureManager::PicturePath(fb_id, size);
  // Without a path for this id and size there is nowhere to save, so no request is made.
  if (!file) {
    cf(false);
    co_return;
  }
  const Transfer download = Transfer::Get(PictureUrl(fb_id, size));
  ErrorManager::ClientLog(
      fmt::format("Downloading FB image {0}, size: {1}, url: {2}", fb_id, NameOf(size), download.Url()));
  co_await download;
  cf(SaveSizedPicture(download, fb_id, size, *file));
}

}  // namespace core
