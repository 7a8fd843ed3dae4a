// Starts a session behind a loading bar: configuration, login and the first bundles, then the next scene.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

class LoginHelper;

class Splash : public Component {
 public:
  struct Statics {
    bool isDoneLoadingConfig = false;
    // Whether the login scene comes next, rather than the lobby.
    bool isNewUser = false;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void ContactSupport();
  void CopyPlayerId();

  Ref<LoginHelper> loginHelper;
  Ref<Image> Loader;
  // Travels with the bar's edge, between the two markers.
  Ref<Image> Light;
  bool IsFadeInLight = false;
  Ref<Node> LightStartPos;
  Ref<Node> LightEndPos;
  Ref<Text> PlayerId;

 private:
  void StartGame();
  Routine Initialize();
  Routine CheckInitialBundles();
  void TryToLogin();
  void FinsihedLogin();
  void SetPlayerId();
  void ShowVersionControl();
  void UnderMaintenanceIsShown() { IsUnderMaintenance = true; }

  bool IsEverythingLoaded() const;
  std::string GateDetails() const;
  void AdvanceToNextScene();
  void AdvanceWhileWaiting();
  void ReportStatus();
  void RecoverFromStall();
  void MoveLoader();
  void LoadNextScene();
  void GoToNextScene();

  bool isFinsihedLogin = false;
  bool isInitialBundlesLoaded = false;
  bool IsUnderMaintenance = false;
  bool IsStuck = false;
  // In seconds of the bar's own time, which runs faster and slower than the game's. 0 until it starts.
  double loaderDuration = 0;
  double timePassed = 0;
  double accelerator = 1;
  double FillAmount = 0;
  double ExtraWaitingTime = 20;
  size_t statusReportsSent = 0;
  SceneLoad sceneLoad;
};

}  // namespace core
