// Brings the downloadable bundles up to date behind the splash, a few at each start, then removes itself.
#pragma once

#include <string>
#include <string_view>

#include "core/assets/bundle_list.h"

namespace core {

class AssetsDownloader : public Component {
 public:
  void Start() override;

 private:
  enum class Outcome { Saved, Failed, NotSaved };

  // How one try at one bundle ended.
  struct Attempt {
    Outcome outcome = Outcome::Saved;
    std::string message;
    std::string details;
  };

  void OnSceneLoaded(const std::string& scene);
  Routine CheckList();
  void VersionFileCallback(const std::string& status, const std::string& text);
  void QueueChanged(const BundleList& server);

  void StartRun();
  Routine DownloadRun();
  Task<Outcome> DownloadFromEitherBucket(Json entry);
  Routine RetryUnsaved(BundleList failed, int wanted);
  Task<Attempt> TryOnce(Json entry);
  Attempt Save(const Json& entry, std::string_view bytes);
  // False once both buckets have had all their tries.
  bool CountFailure(const Attempt& attempt);
  void Finish();

  void WaitForConnection();
  void ConnectionIsBack();

  // The server's entries that are to be downloaded, and the position among them.
  BundleList Bundles;
  size_t Index = 0;
  bool IsNoConnection = false;
  int RetryCount = 0;
  bool isSwitchedToSecondary = false;
  Running run_;
};

}  // namespace core
