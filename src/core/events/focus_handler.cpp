/*
 * Keeps the moment of leaving in the preferences and, on return, compares it with the clock to
 * reload the splash scene after ten minutes or more. `Start` must have run before a return can
 * count.
 */
#include "core/events/focus_handler.h"

#include "core/log/error_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/login_helper.h"
#include "core/session/player_prefs_names.h"
#include "platform/io/device.h"

namespace core {
namespace {

constexpr double ResetGameAfterMinutes = 10;

}  // namespace

REGISTER_COMPONENT(FocusHandler);

void FocusHandler::Start() {
  LoginHelper::Shared().IsNewSession = true;
  // A time left by an earlier run must not count as an absence in this one.
  Preferences::Remove(PlayerPrefsNames::PausedTime);
  isInitiated = true;
}

void FocusHandler::OnFocus(bool hasFocus) {
  if (isInitiated) ErrorManager::ClientLog(GetNode()->Name(), BoolText(hasFocus));

  const std::optional<DateTime> pausedTime = Preferences::GetDateTime(PlayerPrefsNames::PausedTime);
  if (!isInitiated || !hasFocus || !pausedTime) {
    return Preferences::SetDateTime(PlayerPrefsNames::PausedTime, LocalNow());
  }

  Preferences::Remove(PlayerPrefsNames::PausedTime);
  // Left at 12:00, a return at 12:09 goes on as before, and one at 12:10 starts anew.
  if (LocalNow() < pausedTime->AddMinutes(ResetGameAfterMinutes)) return;
  LoginHelper::Shared().IsNewSession = true;
  Device::KeepScreenAwake(false);
  SceneLoader::LoadSplashScene();
}

}  // namespace core
