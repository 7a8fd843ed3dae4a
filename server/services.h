// The core of the stand-in services: it maps a request and the time to a reply, now or later.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/accounts/account.h"
#include "server/games/arrangement.h"
#include "server/games/table_view.h"
#include "server/request.h"
#include "server/services_options.h"

namespace server {

struct Backend;
class Games;

class Services {
 public:
  explicit Services(ServicesOptions options);
  ~Services();

  // `respond` is called once: at once, or from a later Tick for a long poll.
  void Handle(const Request& request, Respond respond);
  // Lets matches, clocks, bots and waiting polls catch up with the time.
  void Tick();
  DateTime Now() const;

  // The rest is for the driver and for tests; no endpoint leads here.

  // `what` is "level", "chips" or "boosts" (set to the argument), "tutorials", or a grant that a module
  // offers. Throws for an unknown player or grant.
  void Grant(const std::string& playerId, const std::string& what, const std::string& argument = "");
  std::optional<Account> FindAccount(const std::string& playerId) const;
  void ChangeAccount(const std::string& playerId, const std::function<void(Account&)>& change);
  // The player's latest table, also for some minutes after it has ended.
  std::optional<TableView> FindTable(const std::string& playerId) const;
  // Each call arranges one more round, in order.
  void Arrange(Arrangement arrangement);

 private:
  std::unique_ptr<Backend> backend_;
  Games* games_;
};

}  // namespace server
