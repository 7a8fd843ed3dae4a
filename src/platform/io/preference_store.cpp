#include "platform/io/preference_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Value = PreferenceStore::Value;

SQLite::Database OpenDatabase(const FilePath& file) {
  SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // With a write-ahead log, NORMAL loses nothing to a killed process and waits for the disk only at
  // checkpoints. The file is made without waiting, since there is nothing to lose yet.
  database.exec(
      "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL;"
      "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
      "PRAGMA synchronous = NORMAL");
  return database;
}

// As opposed to a file that is sound but cannot be reached just now.
bool MeansDamage(const SQLite::Exception& error) {
  const int code = error.getErrorCode();
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

FilePath SetAside(const FilePath& file) {
  std::string place;
  for (int number = 1; place.empty() || fs::exists(place); ++number) {
    place = fmt::format("{}.damaged-{}", file.string(), number);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, place + suffix);
  }
  return place;
}

Value ValueOf(const SQLite::Column& column) {
  if (column.isInteger()) return column.getInt64();
  if (column.isFloat()) return column.getDouble();
  if (column.isBlob()) return PreferenceStore::Sealed{column.getString()};
  return column.getString();
}

struct ValueBinder {
  SQLite::Statement& statement;

  void operator()(const auto& value) const { statement.bind(2, value); }
  void operator()(const PreferenceStore::Sealed& value) const {
    statement.bind(2, value.bytes.data(), static_cast<int>(value.bytes.size()));
  }
};

}  // namespace

struct PreferenceStore::Database {
  explicit Database(const FilePath& file) : connection(OpenDatabase(file)) {}

  SQLite::Database connection;
  SQLite::Statement write{connection, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)"};
  SQLite::Statement remove{connection, "DELETE FROM preferences WHERE key = ?"};
};

PreferenceStore::PreferenceStore(const FilePath& folder) {
  const FilePath file = folder / "preferences.db";
  try {
    Open(file);
  } catch (const SQLite::Exception& error) {
    if (!MeansDamage(error)) throw;
    database_.reset();
    values_.clear();
    setAsideFile_ = SetAside(file);
    Open(file);
  }
}

PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Open(const FilePath& file) {
  database_ = std::make_unique<Database>(file);
  if (database_->connection.execAndGet("PRAGMA quick_check(1)").getString() != "ok") {
    throw SQLite::Exception("The preference file is damaged", SQLITE_CORRUPT);
  }
  SQLite::Statement rows(database_->connection, "SELECT key, value FROM preferences");
  while (rows.executeStep()) values_.emplace(rows.getColumn(0).getString(), ValueOf(rows.getColumn(1)));
}

const Value* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  if (const Value* stored = Find(key); stored && *stored == value) return;
  SQLite::Statement& write = database_->write;
  write.tryReset();
  write.bind(1, std::string(key));
  std::visit(ValueBinder{write}, value);
  write.exec();
  values_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::Remove(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  SQLite::Statement& remove = database_->remove;
  remove.tryReset();
  remove.bind(1, found->first);
  remove.exec();
  values_.erase(found);
}

void PreferenceStore::RemoveAll() {
  database_->connection.exec("DELETE FROM preferences");
  values_.clear();
}

}  // namespace platform
