// "getUserData": the player's figures and rooms, with whatever the other modules add.
#include "platform/base/strings.h"
#include "server/accounts/receipts.h"
#include "server/modules.h"
#include "server/player/progress.h"

namespace server {
namespace {

Json RoomEntry(const Room& room, const RoomProgress& progress) {
  Json entry = Json::Object({{"room", room.number},
                             {"gamesPlayed", progress.gamesPlayed},
                             {"wins", progress.wins},
                             {"rings", progress.rings}});
  if (!room.albumStars.empty()) {
    entry.Set("album", Json::ArrayOf(progress.album));
    entry.Set("albumLowPrize", room.albumPrize);
    entry.Set("albumHighPrize", room.albumPrize);
  }
  return entry;
}

class UserData : public Module {
 public:
  explicit UserData(Backend& backend) : Module(backend) {
    backend.router.Player(Method::Get, "getUserData",
                          [this](const Call&, Account& account) { return Report(account); });
  }

  bool Grant(Account& account, const std::string& what, const std::string& argument) override {
    if (what == "chips") {
      account.balance = std::max<Chips>(0, platform::ParseInt64(argument));
    } else if (what == "boosts") {
      account.boosts = std::max(0, platform::ParseInt(argument));
    } else if (what == "level") {
      account.level = std::clamp(platform::ParseInt(argument), 1, 9999);
      account.xp = XpAtLevel(account.level);
    } else {
      return false;
    }
    return true;
  }

 private:
  Json Report(Account& account) const {
    Json reply = Json::Object({{"ab_test", 0}});
    for (const auto& module : backend_.modules) module->OnUserData(account, reply);
    ForgetReceipts(account);

    reply.Set("balance", account.balance);
    reply.Set("xp", account.xp);
    reply.Set("level", account.level);
    reply.Set("currentLevelXp", XpAtLevel(account.level));
    reply.Set("nextLevelXp", XpAtLevel(account.level + 1));
    reply.Set("tier", account.tier);
    reply.Set("vipPoints", account.vipPoints);
    reply.Set("lastMedal", account.lastMedal);
    reply.Set("bingoBoosts", account.boosts);

    // Every room, so that a client's counters are also set back where it has counted too far.
    Json rooms = Json::Array();
    for (const auto& [number, room] : backend_.world.Rooms())
      rooms.Add(RoomEntry(room, account.Room(number)));
    reply.Set("rooms", std::move(rooms));
    return reply;
  }
};

}  // namespace

std::unique_ptr<Module> MakeUserData(Backend& backend) { return std::make_unique<UserData>(backend); }

}  // namespace server
