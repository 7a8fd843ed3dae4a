/*
 * Builds the player's invite link and hands it to another app or to the clipboard. Invite needs a
 * code in the preferences; without one it remembers the channel, asks the server, and is called
 * again by the callback once the code is stored. Each sender then escapes the text in the way its
 * target needs. Closing slides the popup out, and only the end of that slide destroys the node and
 * unloads the bundle.
 */
#include "lobby/lobby/friends.h"

#include "core/assets/assets_manager.h"
#include "core/config/service_settings.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/ui/loader.h"
#include "lobby/lobby/lobby_additional_objects_loader.h"
#include "platform/io/device.h"

namespace lobby {
namespace {

constexpr Vec2 BelowTheScreen{0, -2500};
constexpr auto Subject = "You'll LOVE playing Kestrune Bingo & Card Game";
constexpr auto Invitation = "Come play Bingo with me at Kestrune!";
constexpr auto Promise = "It's so much fun and also FREE to play!";

// The places are numbered because the line break, argument 0, is used twice: invitation, promise
// and link each end up on a line of their own. A caller that does not encode the whole text passes
// a break that is already escaped.
std::string Message(std::string_view lineBreak, std::string_view link) {
  return fmt::format("Hey! {1}{0}{2}{0}{3}", lineBreak, Invitation, Promise, link);
}

}  // namespace

REGISTER_COMPONENT(Friends);

void Friends::Declare(Declaration& declare) {
  declare.Field("Overlay", Overlay);
  declare.Field("Container", Container);
  declare.Field("CopyTooltip", CopyTooltip);
  declare.Operation("Invite", this, &Friends::Invite);
  declare.Operation("TabClick", this, &Friends::TabClick);
  declare.Operation("ClosePopup", this, &Friends::ClosePopup);
}

void Friends::Start() {
  Overlay->FadeTo(0.75, 0.5);
  Container->SetWorldPosition(BelowTheScreen);
  Container->MoveTo({}, 0.5);
  ErrorManager::ClientLog("Friends popup opened");
}

void Friends::Invite(int type) {
  if (!Preferences::Has(PlayerPrefsNames::InviteCode)) {
    loader_ = CreateLoader(GetNode()->Parent());
    LastInviteRequest = type;
    return HttpRequestHelper::CreateInviteCode({this, &Friends::CreateInviteCodeCallback});
  }

  ErrorManager::ClientLog("Invite", std::to_string(type));
  switch (type) {
    case Email:
      return SendEmail();
    case WhatsApp:
      return SendWhatsApp();
    case Sms:
      return SendSms();
    case Twitter:
      return SendTweet();
    case Clipboard:
      return CopyLink();
  }
}

void Friends::CreateInviteCodeCallback(const std::string& status, const std::string& text) {
  // Comes before the check, so that the loader goes away on a failure too. A failed reply stores
  // nothing, and the next tap on a channel asks the server again.
  Destroy(loader_);
  if (IsFailedOrNull(status, text)) return;
  ErrorManager::ClientLog("CreateInviteCodeCallback", text);
  Preferences::SetString(PlayerPrefsNames::InviteCode, text);
  // The code must be stored by now, or Invite would find none and send another request.
  Invite(LastInviteRequest);
}

std::string Friends::InviteUrl() {
  return HttpRequestHelper::ServerUrl() +
         "invite?i=" + PercentEncode(Preferences::GetString(PlayerPrefsNames::InviteCode));
}

void Friends::SendEmail() {
  // Mail wants both characters at a line's end, so the break arrives encoded as %0D%0A.
  Device::OpenLink(fmt::format("mailto:?subject={}&body={}", MyEscapeURL(Subject),
                               MyEscapeURL(Message("\r\n", InviteUrl()))));
}

void Friends::SendWhatsApp() {
  // The receiver decodes the text once, and the code's own escapes must survive that.
  const std::string link = ReplaceAll(InviteUrl(), "%", "%25");
  // A code "a/b" is "a%2Fb" in the link and "a%252Fb" here; one decoding gives "a%2Fb" again.
  Device::OpenLink(fmt::format("{}?text={}", ServiceSettings::Current().whatsAppUrl, Message("%0A", link)));
}

// The message is encoded as a whole, so its line break goes in plain.
void Friends::SendSms() { Device::OpenLink("sms:?body=" + PercentEncode(Message("\n", InviteUrl()))); }

void Friends::SendTweet() {
  // The link travels in a parameter of its own, so the text holds just the two sentences.
  Device::OpenLink(fmt::format("{}?text={}%0A{}&url={}", ServiceSettings::Current().twitterUrl, Invitation,
                               Promise, MyEscapeURL(InviteUrl())));
}

void Friends::CopyLink() {
  Device::CopyToClipboard(InviteUrl());
  CopyTooltip->SetActive(true);
}

void Friends::ClosePopup() {
  // A second tap during the slide ends here, so the node is destroyed and the bundle unloaded
  // once.
  if (std::exchange(isClosing_, true)) return;
  Overlay->FadeTo(0, 0.5);
  GetNode()->SetTakesTouches(false);
  Container->MoveTo(BelowTheScreen, 1).OnComplete({this, &Friends::DestroyMe});
  LobbyAdditionalObjectsLoader::Current()->CloseFriends();
}

void Friends::DestroyMe() {
  GetNode()->Destroy();
  AssetsManager::Unload(AssetsNames::friends, true);
}

}  // namespace lobby
