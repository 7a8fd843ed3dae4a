// How far a player has come in the tutorials, and the chips for finishing them.
#include "server/modules.h"

namespace server {
namespace {

// The account's section, which is kept in the form that the login reply gives it.
constexpr const char* Section = "tutorial";
constexpr Chips FinishingBonus = 5000;

void Finish(Account& account, const char* flag) {
  Json& progress = account.Section(Section);
  if (!progress.Has(flag)) account.balance += FinishingBonus;
  progress.Set(flag, true);
}

// Steps only move on, since their requests can overtake each other.
void ReachStep(Account& account, const char* tutorial, int step) {
  Json& progress = account.Section(Section);
  const std::vector<Json>& steps = progress.ItemsOrNone(tutorial);
  if (steps.empty() || steps.back().IntOr("value") < step) {
    progress.Set(tutorial, Json::Array({Json::Object({{"value", step}})}));
  }
}

class Tutorials : public Module {
 public:
  explicit Tutorials(Backend& backend) : Module(backend) {
    AddRoute("lobbyStep", [](Account& account, int step) { ReachStep(account, "lobby", step); });
    AddRoute("sceneStep", [](Account& account, int step) { ReachStep(account, "scene", step); });
    AddRoute("lobbySkip", [](Account& account, int) { account.Section(Section).Set("lobbySkipped", true); });
    AddRoute("sceneFinished", [](Account& account, int) { Finish(account, "completed"); });
    AddRoute("bingoTutorialFinished", [](Account& account, int) { Finish(account, "bingoCompleted"); });
  }

  void OnLogin(Account& account, Json& reply) override {
    if (account.Section(Section).Size() > 0) reply.Set("tutorial", account.Section(Section));
  }

  bool Grant(Account& account, const std::string& what, const std::string&) override {
    if (what != "tutorials") return false;
    for (const char* flag : {"lobbySkipped", "completed", "bingoCompleted"})
      account.Section(Section).Set(flag, true);
    for (const int room : {FirstCardRoom, FirstBingoRoom}) {
      int& played = account.rooms[room].gamesPlayed;
      played = std::max(played, TutorialGames);
    }
    return true;
  }

 private:
  void AddRoute(const std::string& name, void (*record)(Account&, int step)) {
    backend_.router.Player(Method::Post, "tutorial/" + name, [record](const Call& call, Account& account) {
      record(account, call.body["step"].AsInt());
      return Done();
    });
  }
};

}  // namespace

std::unique_ptr<Module> MakeTutorials(Backend& backend) { return std::make_unique<Tutorials>(backend); }

}  // namespace server
