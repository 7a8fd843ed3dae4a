// The popup from which the player sends a personal invite link.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace lobby {

// "friends" of the bundle "friends". The link's code is fetched on the first invite and then kept.
class Friends : public Component {
 public:
  // The numbers that the buttons pass to Invite.
  enum Channel { Email = 1, WhatsApp = 2, Sms = 4, Twitter = 5, Clipboard = 6 };

  void Declare(Declaration& declare) override;
  void Start() override;

  void Invite(int type);
  void TabClick(int /*tab*/) {}
  void ClosePopup();
  void DestroyMe();

  static std::string InviteUrl();
  static std::string MyEscapeURL(std::string_view text) { return PercentEncode(text); }

 private:
  static void SendEmail();
  static void SendWhatsApp();
  static void SendSms();
  static void SendTweet();
  void CopyLink();
  void CreateInviteCodeCallback(const std::string& status, const std::string& text);

  Ref<Image> Overlay;
  Ref<Node> Container;
  Ref<Node> CopyTooltip;
  int LastInviteRequest = 0;
  Ref<Node> loader_;
  bool isClosing_ = false;
};

}  // namespace lobby
