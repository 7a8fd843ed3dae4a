#include "server/player/gifts.h"

#include "platform/base/strings.h"
#include "server/modules.h"

namespace server {
namespace {

constexpr const char* Section = "gifts";

class Gifts : public Module {
 public:
  using Module::Module;

  void OnUserData(Account& account, Json& reply) override {
    const Json gifts = std::exchange(account.Section(Section), Json::Object());
    if (const Chips bonus = gifts.Int64Or("admin"); bonus > 0) {
      account.balance += bonus;
      reply.Set("adminBonus", Json::Object({{"bonus", bonus},
                                            {"title", "A GIFT FOR YOU!"},
                                            {"subtitle", "Thank you for playing Kestrune"}}));
    }
    for (const Json& invite : gifts.ItemsOrNone("invites")) account.balance += invite["bonus"].AsInt64();
    reply.Set("invites", Json::Array(gifts.ItemsOrNone("invites")));
  }

  bool Grant(Account& account, const std::string& what, const std::string& amount) override {
    if (what != "admin" && what != "invite") return false;
    const auto give = what == "admin" ? GiveAdminBonus : GiveInviteBonus;
    give(account, std::max<Chips>(0, platform::ParseInt64(amount)));
    return true;
  }
};

}  // namespace

void GiveAdminBonus(Account& account, Chips bonus) {
  Json& gifts = account.Section(Section);
  gifts.Set("admin", gifts.Int64Or("admin") + bonus);
}

void GiveInviteBonus(Account& account, Chips bonus) {
  AddToList(account.Section(Section), "invites", Json::Object({{"bonus", bonus}}));
}

std::unique_ptr<Module> MakeGifts(Backend& backend) { return std::make_unique<Gifts>(backend); }

}  // namespace server
