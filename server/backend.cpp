/*
 * Builds the shared services and runs work as a single transaction. The members are built in the
 * order of their declaration, which matters: the run is counted in the open database, and the
 * random numbers are seeded from the run.
 */
#include "server/backend.h"

#include "server/module.h"

namespace server {
namespace {

// Commits by itself, since it runs during construction, outside Atomically.
int CountRun(Database& database) {
  const int run = database.Recall("runs").IntOr("count") + 1;
  database.Remember("runs", Json::Object({{"count", run}}));
  database.Commit();
  return run;
}

}  // namespace

// The run shifts the seed by whole steps of 2^32: run 1 adds nothing, run 2 adds 4294967296.
Backend::Backend(ServicesOptions servicesOptions)
    : options(std::move(servicesOptions)),
      world(options.contentFolder / "config"),
      database(options.dataFolder / "services.sqlite"),
      run(CountRun(database)),
      random(options.seed + (uint64_t(run - 1) << 32)),
      accounts(database),
      tokens(database, *options.clock),
      router(*this) {}

Backend::~Backend() = default;

void Backend::Atomically(const std::function<void()>& work) {
  try {
    work();
    accounts.StoreEdits();
    database.Commit();
  } catch (...) {
    // Without this, the failed work's edits would be stored along with the next work that
    // succeeds.
    accounts.DropEdits();
    database.Rollback();
    throw;
  }
}

}  // namespace server
