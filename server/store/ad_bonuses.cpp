// "collectAdBonus": boosts for a watched video, a few times in a sliding window of minutes.
#include "server/accounts/receipts.h"
#include "server/modules.h"

namespace server {
namespace {

constexpr const char* Section = "videos";
// No two videos end closer together than one lasts, so a collect sooner than this is the last one again.
constexpr double RepeatSeconds = 5;

class AdBonuses : public Module {
 public:
  explicit AdBonuses(Backend& backend) : Module(backend), config_(backend.world.Config("bonuses")["videos"]) {
    backend.router.Player(Method::Post, "collectAdBonus", std::bind_front(&AdBonuses::Collect, this));
  }

 private:
  Json Collect(const Call& call, Account& account) {
    if (call.body["type"].AsString() != config_["type"].AsString() ||
        call.body["amount"].AsDouble() != config_["amount"].AsDouble()) {
      throw Refusal("No such reward");
    }
    std::vector<DateTime> views = RecentViews(account);
    if (!views.empty() && Now().SecondsSince(views.back()) < RepeatSeconds) {
      if (std::optional<Json> first = FindReceipt(account, Section)) return *first;
    }
    if (std::ssize(views) >= config_["views"].AsInt()) throw Refusal("Too many videos");

    views.push_back(Now());
    Json stored = Json::Array();
    for (const DateTime& view : views) stored.Add(view.ToString());
    account.Section(Section).Set("views", std::move(stored));
    account.boosts += config_["amount"].AsInt();
    return KeepReceipt(account, Section,
                       Json::Object({{"type", config_["type"]}, {"amount", config_["amount"]}}));
  }

  // Those within the window, oldest first.
  std::vector<DateTime> RecentViews(const Account& account) const {
    std::vector<DateTime> views;
    const DateTime since = Now().AddMinutes(-config_["minutes"].AsDouble());
    for (const Json& view : account.Section(Section).ItemsOrNone("views")) {
      const std::optional<DateTime> time = DateTime::TryParse(view.AsString());
      if (time && *time > since) views.push_back(*time);
    }
    return views;
  }

  const Json config_;
};

}  // namespace

std::unique_ptr<Module> MakeAdBonuses(Backend& backend) { return std::make_unique<AdBonuses>(backend); }

}  // namespace server
