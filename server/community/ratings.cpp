// Keeps a player's stars and feedback, and pays once for going on to the store's page.
#include "server/modules.h"

namespace server {
namespace {

constexpr const char* Section = "rating";
constexpr int MostStars = 5;
// In bytes: room for the popup's thousand characters, whichever they are.
constexpr size_t LongestFeedback = 4000;

class Ratings : public Module {
 public:
  // Keeps its own copy of the bonus rows, in the order of the config, on which BonusAt depends.
  explicit Ratings(Backend& backend)
      : Module(backend), bonuses_(backend.world.Config("general")["rateUs"]["bonus"].Items()) {
    backend.router.Player(Method::Post, "rateUs", std::bind_front(&Ratings::Record, this));
  }

  // The key is left out, not set to false, for a player who hasn't gone on to the store.
  void OnLogin(Account& account, Json& reply) override {
    if (account.Section(Section).BoolOr("hasRated")) reply.Set("isProvidedRatings", true);
  }

 private:
  Json Record(const Call& call, Account& account) {
    const int stars = call.body["stars"].AsInt();
    const std::string feedback = call.body.StringOr("feedback");
    // Zero stars are accepted, so a request can bring feedback or the click alone. Checking comes
    // before any change.
    if (stars < 0 || stars > MostStars || feedback.size() > LongestFeedback) throw Refusal("Illegal rating");

    Json& rating = account.Section(Section);
    // Zero stars or empty feedback leave what an earlier request stored.
    if (stars > 0) rating.Set("stars", stars);
    if (!feedback.empty()) rating.Set("feedback", feedback);
    // The flag is set along with the payment, so a repeated click pays nothing.
    if (call.body.BoolOr("rateUsClicked") && !rating.BoolOr("hasRated")) {
      rating.Set("hasRated", true);
      account.balance += BonusAt(account.level);
    }
    return Done();
  }

  // The last row whose level is reached wins, so the rows must ascend by level. With rows for
  // levels 1 and 10, level 12 gets the second and level 5 the first; a level below all rows gets
  // 0.
  Chips BonusAt(int level) const {
    Chips bonus = 0;
    for (const Json& row : bonuses_) {
      if (level >= row["level"].AsInt()) bonus = row["bonus"].AsInt64();
    }
    return bonus;
  }

  std::vector<Json> bonuses_;
};

}  // namespace

std::unique_ptr<Module> MakeRatings(Backend& backend) { return std::make_unique<Ratings>(backend); }

}  // namespace server
