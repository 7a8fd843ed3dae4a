// The players who have won the most chips in games.
#include <algorithm>

#include "server/modules.h"

namespace server {
namespace {

constexpr size_t Places = 7;

class Leaderboard : public Module {
 public:
  explicit Leaderboard(Backend& backend) : Module(backend) {
    backend.router.Player(Method::Get, "data/leaderboard",
                          [this](const Call&, Account&) { return Leaders(); });
  }

 private:
  // Reads and sorts all accounts on each request, so its cost grows with the number of players.
  Json Leaders() const {
    std::vector<Account> winners = backend_.accounts.All();
    // Players who have won nothing are left out, so the list may be short or empty.
    std::erase_if(winners, [](const Account& account) { return account.winnings <= 0; });
    // Accounts arrive oldest first, and a stable sort keeps that order among equal winnings.
    std::ranges::stable_sort(winners, std::greater(), &Account::winnings);
    // Resizing to a larger number would add blank accounts, hence the minimum: 3 winners stay 3,
    // and 20 become 7.
    winners.resize(std::min(winners.size(), Places));

    Json entries = Json::Array();
    for (const Account& winner : winners) {
      entries.Add(Json::Object({{"name", winner.name},
                                {"sum", winner.winnings},
                                {"image", winner.ImageJson()},
                                {"isMale", winner.isMale}}));
    }
    return Json::Object({{"val", entries}});
  }
};

}  // namespace

std::unique_ptr<Module> MakeLeaderboard(Backend& backend) { return std::make_unique<Leaderboard>(backend); }

}  // namespace server
