// A player's invite code, and the link that pays its owner when somebody opens it.
#include <fmt/format.h>

#include "server/modules.h"
#include "server/player/gifts.h"

namespace server {
namespace {

constexpr const char* Section = "invites";
constexpr Chips BonusPerInvite = 10'000;
// Whoever opens a link is anonymous, so only the time tells a reloaded page from another friend.
constexpr double RepeatSeconds = 60;

// The fact's name contains the code, so opening a link finds the owner without searching the
// accounts.
std::string FactOf(const std::string& code) { return "invite/" + code; }

class Invites : public Module {
 public:
  explicit Invites(Backend& backend) : Module(backend) {
    backend.router.Player(Method::Post, "createInvite", std::bind_front(&Invites::CreateCode, this));
    backend.router.Open(Method::Get, "invite", std::bind_front(&Invites::OpenLink, this));
  }

 private:
  Reply CreateCode(const Call&, Account& account) {
    Json& invites = account.Section(Section);
    // A player's code is made once; later requests return the same one, so links already shared
    // keep working.
    if (!invites.Has("code")) {
      // A code that already has an owner is drawn again, since remembering it would hand the other
      // player's links to this one.
      std::string code = backend_.random.Identifier();
      while (backend_.database.Recall(FactOf(code)).Has("owner")) code = backend_.random.Identifier();
      // Stored in both directions: the fact leads from the code to its owner, the section from the
      // player to the code.
      backend_.database.Remember(FactOf(code), Json::Object({{"owner", account.id}}));
      invites.Set("code", code);
    }
    return {200, invites["code"].AsString()};
  }

  Reply OpenLink(const Call& call) {
    const Json invite = backend_.database.Recall(FactOf(call.Query("i")));
    if (!invite.Has("owner")) throw Refusal("Unknown invite", 404);

    // An open route brings no account of its own, so the owner's is fetched for editing here.
    Account& inviter = backend_.accounts.Edit(invite["owner"].AsString());
    const auto lastPaid = DateTime::FromMilliseconds(inviter.Section(Section).DoubleOr("lastPaid"));
    // Measured from the last payment, not the last visit. After a payment at second 0, a visit at
    // second 40 pays nothing and leaves the time alone, so one at second 70 pays again. Visitors
    // get the greeting either way.
    if (Now().SecondsSince(lastPaid) >= RepeatSeconds) {
      inviter.Section(Section).Set("lastPaid", Now().Milliseconds());
      GiveInviteBonus(inviter, BonusPerInvite);
    }
    return {200, fmt::format("{} has invited you to Kestrune. See you at the tables!\n", inviter.name)};
  }
};

}  // namespace

std::unique_ptr<Module> MakeInvites(Backend& backend) { return std::make_unique<Invites>(backend); }

}  // namespace server
