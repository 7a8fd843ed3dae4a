/*
 * Wraps one SQLite connection for the accounts, tokens and facts. Reads run directly, while the
 * first write begins a transaction that later writes join. Reads on this connection see those
 * writes before they are committed. The caller has to end the transaction with Commit or Rollback,
 * and `isWriting_` remembers whether there is one to end.
 */
#include "server/accounts/database.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace server {
namespace {

// How long SQLite keeps trying while another connection holds the lock, before the statement
// fails.
constexpr int BusyTimeoutMilliseconds = 2000;
// With a write-ahead log, NORMAL loses nothing to a killed process. A new file is made without waiting for
// the disk, since there is nothing to lose yet; the game's start waits for it.
constexpr const char* Schema = R"(
  PRAGMA synchronous = OFF;
  PRAGMA journal_mode = WAL;
  BEGIN;
  CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, device TEXT, social TEXT, data TEXT);
  CREATE INDEX IF NOT EXISTS accounts_by_device ON accounts (device);
  CREATE INDEX IF NOT EXISTS accounts_by_social ON accounts (social);
  CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, kind INTEGER, player TEXT, expires INTEGER);
  CREATE TABLE IF NOT EXISTS facts (name TEXT PRIMARY KEY, data TEXT);
  COMMIT;
  PRAGMA synchronous = NORMAL;
)";

// SQLite numbers its parameters from 1, so the place is raised before each bind: the first value
// goes to 1, the second to 2.
void Bind(SQLite::Statement& statement, const Database::Values& values) {
  int place = 0;
  for (const auto& value : values) {
    std::visit([&](const auto& held) { statement.bind(++place, held); }, value);
  }
}

}  // namespace

// SQLite creates a missing file but not its folders, so these come first.
Database::Database(const FilePath& file) {
  std::filesystem::create_directories(file.parent_path());
  file_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                             BusyTimeoutMilliseconds);
  file_->exec(Schema);
}

Database::~Database() = default;

void Database::Write(const char* statement, const Values& values) {
  // IMMEDIATE takes the write lock at once, so a rival writer is met here and not halfway through
  // the work.
  if (!isWriting_) file_->exec("BEGIN IMMEDIATE");
  // Set after BEGIN, which may throw and leave nothing to roll back, but before the statement,
  // whose failure must still be rolled back.
  isWriting_ = true;

  SQLite::Statement prepared(*file_, statement);
  Bind(prepared, values);
  prepared.exec();
}

std::vector<std::string> Database::ReadAll(const char* query, const Values& values) const {
  SQLite::Statement prepared(*file_, query);
  Bind(prepared, values);

  std::vector<std::string> rows;
  while (prepared.executeStep()) rows.push_back(prepared.getColumn(0).getString());
  return rows;
}

std::optional<std::string> Database::Read(const char* query, const Values& values) const {
  // Fetches all matching rows to return one, so it suits queries that match few.
  const std::vector<std::string> rows = ReadAll(query, values);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

Json Database::Recall(const std::string& name) const {
  return Json::ParseValue(Read("SELECT data FROM facts WHERE name = ?", {name}).value_or("{}"));
}

void Database::Remember(const std::string& name, const Json& fact) {
  Write("REPLACE INTO facts VALUES (?, ?)", {name, fact.Dump()});
}

void Database::Commit() {
  // If COMMIT throws, the flag stays set, and Rollback still knows that a transaction is open.
  if (isWriting_) file_->exec("COMMIT");
  isWriting_ = false;
}

// Runs while another error is being handled: tryExec returns a code where exec would throw, so the
// first error isn't replaced.
void Database::Rollback() {
  // Some failures have rolled the transaction back already.
  if (std::exchange(isWriting_, false)) file_->tryExec("ROLLBACK");
}

}  // namespace server
