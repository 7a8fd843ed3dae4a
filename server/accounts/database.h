// The stand-in's SQLite file. The first write opens a transaction, which lasts until Commit or Rollback.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/prelude.h"

namespace SQLite {
class Database;
}

namespace server {

class Database {
 public:
  // For the question marks of a statement, in order.
  using Values = std::vector<std::variant<int64_t, std::string>>;

  explicit Database(const FilePath& file);
  ~Database();

  void Write(const char* statement, const Values& values = {});
  // The first column of every row, or of the first row.
  std::vector<std::string> ReadAll(const char* query, const Values& values = {}) const;
  std::optional<std::string> Read(const char* query, const Values& values = {}) const;

  // Facts that belong to no player. One that was never stored reads as an empty object.
  Json Recall(const std::string& name) const;
  void Remember(const std::string& name, const Json& fact);

  void Commit();
  void Rollback();

 private:
  std::unique_ptr<SQLite::Database> file_;
  bool isWriting_ = false;
};

}  // namespace server
