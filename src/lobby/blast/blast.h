// The Blast manager on the persistent object "Blast": it finds the running Blast promotion, opens its bundle
// and puts the progress bar on card tables and the button into the card lobby.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/config/configuration.h"
#include "core/net/reply_models.h"
#include "core/session/lobby_services.h"
#include "lobby/prelude.h"

namespace lobby {

class BlastProgressBar;

class Blast : public Component {
 public:
  // The one of the persistent scene; empty before it has started.
  static Ref<Blast> BlastManager();

  // A pick is ready. Setting it false also empties the bar.
  static bool IsBlastReady();
  static void SetBlastReady(bool isReady);
  static bool IsBlastPromotionActive();
  // The loaded configuration, when it has a Blast section.
  static const BlastConfig* LoadedConfig();
  static void DestroyProgressBar();
  // The level that the prizes go by: the one stored as the promotion or its last round of boards began, else
  // the player's own.
  static int PlayerLevel();

  void Start() override;

  // Of the running promotion's bundle; empty, with a client error, when there is none.
  Template LoadAsset(std::string_view name);
  std::optional<std::string> LoadText(std::string_view name);
  // Clears the state of an earlier promotion.
  static void ResetBlastPlayerPrefs();

  std::optional<Promotion> CurrentPromotion;

 private:
  void LevelWasLoaded(const std::string& scene);
  Routine SetUpScene(std::string scene, Promotion promotion);
  Bundle OpenBundle(const std::string& name);
  void CreateProgressBar();
  void CreateLobbyButton();

  BlastConfig config;
  Ref<BlastProgressBar> ProgressBar;
  Ref<Node> ProgressBarObj;
  Bundle bundle_;
  std::string bundleName_;
};

// What the games ask of Blast, answered by the manager.
class BlastGate : public BlastService {
 public:
  bool IsBlastReady() override { return Blast::IsBlastReady(); }
  bool IsBlastPromotionActive() override { return Blast::IsBlastPromotionActive(); }
  Template LoadAsset(std::string_view name) override;
  void DestroyProgressBar() override { Blast::DestroyProgressBar(); }
};

}  // namespace lobby
