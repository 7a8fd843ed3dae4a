// What all modules of the stand-in share: the time, the world, the accounts and the routes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "server/accounts/accounts.h"
#include "server/accounts/database.h"
#include "server/accounts/tokens.h"
#include "server/router.h"
#include "server/services_options.h"
#include "server/world/world.h"

namespace server {

class Module;

struct Backend {
  explicit Backend(ServicesOptions options);
  ~Backend();

  DateTime Now() const { return options.clock->UtcNow(); }
  // Stores all that `work` changed, or none of it when it throws. Requests and ticks already run in one.
  void Atomically(const std::function<void()>& work);

  const ServicesOptions options;
  const World world;
  Database database;
  // Counts the starts on this data folder, so that no two runs hand out the same game id.
  const int run;
  RandomSource random;
  Accounts accounts;
  Tokens tokens;
  Router router;
  std::vector<std::unique_ptr<Module>> modules;
};

}  // namespace server
