// The queue of in-app popups that are due, and the lobby's component that shows them one after another.
#pragma once

#include <vector>

#include "lobby/marketing/in_app_model.h"

namespace lobby {

// On the lobby's node "InAppManager"; the popups go under "InAppsContainer", above its image "Overlay".
class InAppManager : public Component {
 public:
  static constexpr int MaxInApps = 3;
  static constexpr double OverlayTransparency = 200.0 / 255;

  // What outlives a lobby: the run's queue, highest priority first.
  struct Queue {
    std::vector<InAppModel> InApps;
    // For the bundles, at the next showing.
    double WaitingTime = 0;
    Json InAppsArray;
    // Set by a switch to the other game, until the lobby that is left has emptied the queue.
    bool IsSwitching = false;
  };
  static Queue& Shared() { return RunState<Queue>(); }
  // The active lobby's; empty elsewhere.
  static Ref<InAppManager> Current() { return Find<InAppManager>("InAppManager"); }

  // Queues the due items of the user data's array and downloads their art. Throws at an item that cannot be
  // read, keeping those before it.
  static void StartDownloading(const Json& inAppsArray, bool isNewSession);
  // For the switch to the other game. The lobby that is left empties the queue after this, and the queue
  // is filled again right after, for the next lobby.
  static void RestartDownloading();
  static bool IsNeedToShow(const InAppModel& inApp, bool isNewSession);
  // Empties the queue and raises InappsFinished; refills it once after a switch.
  static void UnloadAllBundles();

  void Declare(Declaration& declare) override;

  void ShowInApps();
  // After the third popup of this lobby, the queue is given up instead.
  void ShowNextInApp(double waitingTime);
  void ShowNextInApp() { ShowNextInApp(0); }

  int CurrentlySeenInApps = 0;

 private:
  Routine ShowNext(double waitingTime);
  // True when it has started showing one.
  bool ShowFirstReady();
  // False when its art cannot be made, and then nothing of it is left on screen.
  bool ShowPopup(const InAppModel& inApp);

  Ref<Node> Loader;
};

}  // namespace lobby
