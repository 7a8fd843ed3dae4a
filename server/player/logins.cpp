// Creating players, the three logins, access tokens and the profile.
#include <algorithm>

#include "platform/base/strings.h"
#include "platform/sdk/stand_in_proofs.h"
#include "server/modules.h"

namespace server {
namespace {

// The first login adds the first week's first prize.
constexpr Chips StartingChips = 40'000;
constexpr int StartingBoosts = 10;
constexpr int AvatarsPerGender = 25;
constexpr size_t LongestName = 40;
constexpr size_t LongestNote = 4000;

bool IsLegalName(const std::string& name) {
  const auto isLegal = [](unsigned char letter) {
    return (letter < 128 && std::isalnum(letter)) ||
           std::string_view(" _-.$").find(letter) != std::string_view::npos;
  };
  return !name.empty() && name.size() <= LongestName && std::ranges::all_of(name, isLegal);
}

void SetProfile(Account& account, const Json& body) {
  account.name = platform::Trim(body["name"].AsString());
  account.image = body["image"].AsInt64();
  account.isMale = body["isMale"].AsBool();

  const bool isAvatar = account.image >= 1 && account.image <= AvatarsPerGender;
  if (!IsLegalName(account.name)) throw Refusal("Illegal name");
  if (!isAvatar && std::to_string(account.image) != account.socialId) throw Refusal("Unknown picture");
}

Json Profile(const Account& account, const std::string& refreshToken) {
  return Json::Object({{"id", account.id},
                       {"name", account.name},
                       {"ref_token", refreshToken},
                       {"image", account.ImageJson()},
                       {"isMale", account.isMale},
                       {"createDate", account.created.ToString()}});
}

void Link(Account& account, const platform::SocialAccount& social) {
  account.socialId = social.userId;
  account.image = platform::ParseInt64(social.userId);
  account.Section("social") =
      Json::Object({{"first_name", social.firstName}, {"last_name", social.lastName}});
  if (account.name.empty()) account.name = IsLegalName(social.firstName) ? social.firstName : "Player";
}

class Logins : public Module {
 public:
  explicit Logins(Backend& backend) : Module(backend) {
    Router& router = backend.router;
    router.Open(Method::Post, "createUser", std::bind_front(&Logins::CreateUser, this));
    router.Open(Method::Post, "guestLogin", std::bind_front(&Logins::GuestLogin, this));
    router.Open(Method::Post, "userLogin",
                [this](const Call& call) { return LogIn(Sender(call), TokenOf(call)); });
    router.Open(Method::Post, "FBLogin", std::bind_front(&Logins::SocialLogin, this));
    router.Open(Method::Get, "userAccessToken", std::bind_front(&Logins::AccessToken, this));
    router.Player(Method::Post, "updateUser", [](const Call& call, Account& account) {
      SetProfile(account, call.body);
      return Profile(account, TokenOf(call));
    });
    for (const std::string note : {"geoData", "saveConversionData"}) {
      router.Open(Method::Post, note, [this, note](const Call& call) { return KeepNote(call, note); });
    }
  }

 private:
  static const std::string& TokenOf(const Call& call) { return call.body["ref_token"].AsString(); }

  std::optional<std::string> HolderOf(const std::string& refreshToken) const {
    return backend_.tokens.Holder(TokenKind::Refresh, refreshToken);
  }

  Account& Sender(const Call& call) {
    const std::optional<std::string> id = HolderOf(TokenOf(call));
    if (!id) throw Refusal("Failed to find existing user", 500);
    return backend_.accounts.Edit(*id);
  }

  Account& NewAccount(const std::string& deviceId) {
    std::string id = backend_.random.Identifier();
    while (backend_.accounts.Find(id)) id = backend_.random.Identifier();
    return backend_.accounts.Add({.id = id,
                                  .created = Now(),
                                  .deviceId = deviceId,
                                  .balance = StartingChips,
                                  .boosts = StartingBoosts});
  }

  Json CreateUser(const Call& call) {
    const std::string& deviceId = call.body["deviceId"].AsString();
    if (deviceId.empty()) throw Refusal("No device");

    const std::optional<std::string> guest = backend_.accounts.GuestOfDevice(deviceId);
    const Account& account = guest ? backend_.accounts.Edit(*guest) : NewAccount(deviceId);
    return Profile(account, backend_.tokens.Issue(TokenKind::Refresh, account.id));
  }

  Json GuestLogin(const Call& call) {
    Account& account = Sender(call);
    SetProfile(account, call.body);
    return LogIn(account, TokenOf(call));
  }

  Json SocialLogin(const Call& call) {
    const std::optional<platform::SocialAccount> social =
        platform::ReadSocialToken(call.body["fb_token"].AsString());
    if (!social || social->userId != call.body["fb_id"].AsString()) throw Refusal("Bad social token", 403);

    const std::optional<std::string> sender = HolderOf(TokenOf(call));
    Account& account = AccountFor(*social, sender);
    return LogIn(account, account.id == sender ? TokenOf(call)
                                               : backend_.tokens.Issue(TokenKind::Refresh, account.id));
  }

  // The player linked to the social account. The first time, that is the sender, if still a guest.
  Account& AccountFor(const platform::SocialAccount& social, const std::optional<std::string>& sender) {
    if (const auto linked = backend_.accounts.LinkedTo(social.userId)) return backend_.accounts.Edit(*linked);

    const bool isGuest = sender && backend_.accounts.Edit(*sender).socialId.empty();
    Account& account = isGuest ? backend_.accounts.Edit(*sender) : NewAccount("");
    Link(account, social);
    return account;
  }

  Json LogIn(Account& account, const std::string& refreshToken) {
    Json reply = Profile(account, refreshToken);
    if (!account.socialId.empty()) reply.Set("fb_id", account.socialId);
    for (const auto& [key, value] : account.Section("social").Members()) reply.Set(key, value);
    for (const auto& module : backend_.modules) module->OnLogin(account, reply);
    return reply;
  }

  Json AccessToken(const Call& call) {
    const std::string& id = call.Query("id");
    if (HolderOf(call.Query("ref_token")) != id) throw Refusal("Unauthorized", 401);
    return Json::Object({{"accessToken", backend_.tokens.Issue(TokenKind::Access, id)}});
  }

  Json KeepNote(const Call& call, const std::string& name) {
    Json note = call.body;
    note.Remove("ref_token");
    if (note.Dump().size() > LongestNote) throw Refusal("Too long");
    Sender(call).Section(name) = note;
    return Done();
  }
};

}  // namespace

std::unique_ptr<Module> MakeLogins(Backend& backend) { return std::make_unique<Logins>(backend); }

}  // namespace server
