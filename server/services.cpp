#include "server/services.h"

#include "server/games/games.h"
#include "server/modules.h"

namespace server {

Services::Services(ServicesOptions options) : backend_(std::make_unique<Backend>(std::move(options))) {
  backend_->Atomically([this] {
    auto games = std::make_unique<Games>(*backend_);
    games_ = games.get();
    backend_->modules.push_back(std::move(games));
    for (const auto make : ModuleMakers) backend_->modules.push_back(make(*backend_));
  });
}

Services::~Services() = default;

void Services::Handle(const Request& request, Respond respond) {
  backend_->router.Handle(request, std::move(respond));
}

void Services::Tick() {
  backend_->Atomically([this] {
    for (const auto& module : backend_->modules) module->Tick();
  });
  backend_->router.AnswerWaitingPolls();
}

DateTime Services::Now() const { return backend_->Now(); }

void Services::Grant(const std::string& playerId, const std::string& what, const std::string& argument) {
  ChangeAccount(playerId, [&](Account& account) {
    for (const auto& module : backend_->modules) {
      if (module->Grant(account, what, argument)) return;
    }
    throw std::invalid_argument("There is no such grant: " + what + " " + argument);
  });
}

std::optional<Account> Services::FindAccount(const std::string& playerId) const {
  return backend_->accounts.Find(playerId);
}

void Services::ChangeAccount(const std::string& playerId, const std::function<void(Account&)>& change) {
  backend_->Atomically([&] { change(backend_->accounts.Edit(playerId)); });
}

std::optional<TableView> Services::FindTable(const std::string& playerId) const {
  return games_->ViewOf(playerId);
}

void Services::Arrange(Arrangement arrangement) { games_->Arrange(std::move(arrangement)); }

}  // namespace server
