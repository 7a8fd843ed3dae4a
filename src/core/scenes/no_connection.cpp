/*
 * Covers the screen while it tests the connection. Each attempt repeats a delayed test until one
 * succeeds or the bar is half full, when the reconnect button appears and a press begins a new
 * attempt. Success announces the connection, reloads the splash if no game is under way, and
 * removes the overlay.
 */
#include "core/scenes/no_connection.h"

#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"

namespace core {
namespace {

// The seconds in which the bar fills; testing stops half way.
constexpr double TryingTime = 10;
constexpr double SecondsBetweenTests = 0.5;

// Elsewhere a game is under way, and goes on with the requests that are sent again.
bool IsStartUpOrLobby() {
  const std::string& scene = Stage::SceneName();
  return SceneLoader::IsInSplash() || SceneLoader::IsInLobby() || scene == Scenes::Login ||
         scene == Scenes::LoginBingo;
}

}  // namespace

REGISTER_COMPONENT(NoConnection);

void NoConnection::Declare(Declaration& declare) {
  declare.Field("NoConnectionLoader", NoConnectionLoader);
  declare.Field("NoConnectionReconnectButton", NoConnectionReconnectButton);
  declare.Field("NoConnectionText", NoConnectionText);
  declare.Operation("ReconnectButtonAction", this, &NoConnection::ReconnectButtonAction);
}

void NoConnection::Start() {
  GetNode()->SetWorldPosition({0, 0});
  // Opening the overlay counts as the first press, so testing begins without the player.
  ReconnectButtonAction();
}

void NoConnection::Update() {
  // The bar reaches one half after about 5 seconds and goes on to full, where it is capped.
  NoConnectionLoader->SetFill(std::min(1.0, NoConnectionLoader->Fill() + FrameTime / TryingTime));
  // The flag keeps the offer from being made again in every frame after that.
  if (!IsStopReconnecting && NoConnectionLoader->Fill() >= 0.5) OfferReconnect(true);
}

void NoConnection::ReconnectButtonAction() {
  // Raised before TestSoon, which captures the new number.
  ++attempt;
  NoConnectionLoader->SetFill(0);
  OfferReconnect(false);
  TestSoon();
}

void NoConnection::OfferReconnect(bool isOffered) {
  IsStopReconnecting = isOffered;
  NoConnectionText->SetText(isOffered ? "Reconnect" : "Reconnecting");
  NoConnectionReconnectButton->Get<Image>()->SetEnabled(isOffered);
  NoConnectionReconnectButton->Get<Button>()->SetEnabled(isOffered);
}

void NoConnection::TestSoon() {
  // `asked` holds the number at the time of asking. An answer from attempt 1 that arrives after
  // the next press meets attempt 2 and is dropped, as is one that comes while the button is
  // offered.
  const auto answered = [this, asked = attempt](bool isOK) {
    if (asked == attempt && !IsStopReconnecting) ConnectionTestResponse(isOK);
  };
  After(SecondsBetweenTests, [this, answered] { HttpRequestHelper::IsConnectionOK({this, answered}); });
}

void NoConnection::ConnectionTestResponse(bool isOK) {
  // A failed test leads to another after the same pause; this repetition ends when the button is
  // offered.
  if (!isOK) return TestSoon();

  EventManager::TriggerEvent(eventNames::ConnectionIsBack);
  // Read before the splash is loaded, since the answer depends on the current scene.
  const bool isLoadSplashScene = IsStartUpOrLobby();
  ErrorManager::ClientLog("Connection resolved", "isLoadSplashScene " + BoolText(isLoadSplashScene));
  if (isLoadSplashScene) SceneLoader::LoadSplashScene();
  GetNode()->Destroy();
}

}  // namespace core
