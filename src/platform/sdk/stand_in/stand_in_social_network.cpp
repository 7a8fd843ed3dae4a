/*
 * Signs a player in by name through a sheet and records app events in the SDK storage. LogIn
 * stores the callback and starts AskForName, which offers a name, waits for the answer, turns the
 * name into a token with SignInAs and hands the result to the stored callback.
 */
#include "platform/sdk/stand_in/stand_in_social_network.h"

#include <fmt/format.h>

#include <array>

#include "platform/base/strings.h"
#include "platform/run/environment.h"
#include "platform/sdk/stand_in/sdk_sheet.h"
#include "platform/sdk/stand_in/sdk_storage.h"
#include "platform/sdk/stand_in_proofs.h"
#include "platform/ui/input_field.h"

namespace platform {
namespace {

constexpr std::string_view Service = "social";

// The name of the last sign-in, else a made-up one, so that one tap is enough.
std::string NameToOffer() {
  constexpr std::array FirstNames = {"Alex", "Casey", "Charlie", "Jamie", "Jordan", "Riley", "Robin", "Sam"};
  constexpr std::array LastNames = {"Ash", "Brook", "Fields", "Frost", "Hill", "Lake", "Stone", "Woods"};
  std::string name;
  LoadSdkState(Service, [&name](const Json& state) { name = state.StringOr("name"); });
  if (!name.empty()) return name;
  // Picked in a statement of its own, because the order in which arguments are evaluated is not
  // fixed and both picks draw from Random().
  const char* firstName = Random().Pick(FirstNames);
  return fmt::format("{} {}", firstName, Random().Pick(LastNames));
}

SocialLoginResult SignInAs(const std::string& name) {
  const std::string token = MakeSocialToken(name);
  const auto account = ReadSocialToken(token);
  // A name without any word gives no account. This comes before the save, so such a name never
  // replaces the stored one.
  if (!account) return {.error = "No name was given"};
  SaveSdkState(Service, Json::Object({{"name", name}}));
  return {.userId = account->userId, .token = token};
}

}  // namespace

void StandInSocialNetwork::Initialize(Callback<> done) { RunFor(this, FinishInitializing(std::move(done))); }

Routine StandInSocialNetwork::FinishInitializing(Callback<> done) {
  co_await NextFrame();
  isInitialized_ = true;
  done();
}

void StandInSocialNetwork::ActivateApp() { RecordSdkEvent(Service, "activate_app", Json::Object()); }

void StandInSocialNetwork::LogAppEvent(const std::string& name, double valueToSum, const Json& parameters) {
  RecordSdkEvent(Service, name, Json(parameters).Set("valueToSum", valueToSum));
}

// A login that is asked for while the sheet is open takes the sheet over.
void StandInSocialNetwork::LogIn(const std::vector<std::string>&, Callback<const SocialLoginResult&> done) {
  // Replaces the callback of a login still in progress, which then gets no result.
  loginDone_ = std::move(done);
  if (!signIn_.IsRunning()) signIn_ = RunFor(this, AskForName());
}

Routine StandInSocialNetwork::AskForName() {
  const Ref<SdkSheet> sheet = SdkSheet::Open("SignInSheet");
  sheet->Entry->SetText(NameToOffer());
  const bool isAccepted = co_await AnswerTo(sheet);

  SocialLoginResult result{.isCancelled = true};
  if (isAccepted) result = SignInAs(Trim(sheet->Entry->GetText()));
  // A token is set only on success, so a cancelled or nameless sign-in leaves this false even if
  // it was true before.
  isLoggedIn_ = !result.token.empty();
  signIn_ = {};
  loginDone_(result);
}

}  // namespace platform
