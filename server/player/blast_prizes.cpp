// Blast picks: each one that the configuration allows is credited once, during a running Blast promotion.
#include <fmt/format.h>
#include <algorithm>
#include <map>

#include "rules/blast_prizes.h"
#include "server/modules.h"
#include "server/player/promotions.h"

namespace server {
namespace {

constexpr const char* Section = "blast";

class BlastPrizes : public Module {
 public:
  explicit BlastPrizes(Backend& backend)
      : Module(backend), config_(backend.world.Config("general")["blast"]) {
    backend.router.Player(Method::Post, "blastPrize", std::bind_front(&BlastPrizes::Pick, this));
  }

 private:
  Json Pick(const Call& call, Account& account) {
    const std::optional<Json> promotion = RunningPromotion(account, "blast", Now());
    if (!promotion) throw Refusal("No Blast promotion is running");

    const int session = call.body["sessionNumber"].AsInt();
    const int board = call.body["currentBoard"].AsInt();
    const int closed = call.body["numOfBoxes"].AsInt();
    const int chosen = call.body["chosenBox"].AsInt();
    const Chips prize = call.body["prize"].AsInt64();
    if (session < 1 || board < 0 || board >= Boards() || closed < 1 || chosen < 0 || prize < 0) {
      throw Refusal("Illegal Blast pick");
    }

    Json& state = StateFor(account, *promotion);
    // Within a session and board every pick leaves one box fewer, so these three tell the picks apart.
    const std::string pick = fmt::format("pick {}/{}/{}", session, board, closed);
    if (state.Has(pick)) return state[pick];

    const std::string boardKey = fmt::format("won {}/{}", session, board);
    std::vector<Chips> won;
    for (const Json& amount : state.ItemsOrNone(boardKey)) won.push_back(amount.AsInt64());
    if (prize > 0) {
      won.push_back(prize);
      if (!IsAllowed(won, board, account.level))
        throw Refusal("The Blast configuration allows no such prize");
      account.balance += prize;
      state.Set(boardKey, Json::ArrayOf(won));
    }
    const Json answer = Json::Object({{"prize", prize}});
    state.Set(pick, answer);
    return answer;
  }

  // A new promotion starts the record afresh.
  Json& StateFor(Account& account, const Json& promotion) {
    Json& state = account.Section(Section);
    const int64_t expiry = promotion["expireInMilli"].AsInt64();
    if (!state.Has("promotion") || state["promotion"].AsInt64() != expiry) {
      state = Json::Object({{"promotion", expiry}});
    }
    return state;
  }

  int Boards() const {
    int most = 0;
    for (const Json& row : config_["prizes"].Items())
      most = std::max(most, static_cast<int>(row["boards"].Items().size()));
    return most;
  }

  // The player's Blast level lies at or below the present one, so any row up to it may apply, and the first
  // applies below all of them. Every amount on a board is there to be won once a session.
  bool IsAllowed(const std::vector<Chips>& won, int board, int level) const {
    for (const Json& multiplier : RowsUpTo(config_["multipliers"], level)) {
      for (const Json& prizes : RowsUpTo(config_["prizes"], level)) {
        const std::vector<Json>& boards = prizes["boards"].Items();
        if (board >= static_cast<int>(boards.size())) continue;
        std::map<Chips, int> left;
        for (const Json& configured : boards[board].Items()) {
          ++left[rules::BlastPrizeAmount(configured.AsInt(), multiplier["prizeMultiplier"].AsFloat())];
        }
        if (std::ranges::all_of(won, [&left](Chips amount) { return left[amount]-- > 0; })) return true;
      }
    }
    return false;
  }

  static std::vector<Json> RowsUpTo(const Json& rows, int level) {
    std::vector<Json> found;
    for (const Json& row : rows.Items()) {
      if (found.empty() || row["level"].AsInt() <= level) found.push_back(row);
    }
    return found;
  }

  Json config_;
};

}  // namespace

std::unique_ptr<Module> MakeBlastPrizes(Backend& backend) { return std::make_unique<BlastPrizes>(backend); }

}  // namespace server
