// The players' accounts. Edits are collected, and stored together at the end of a request or tick.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/accounts/account.h"

namespace server {

class Database;

class Accounts {
 public:
  explicit Accounts(Database& database) : database_(database) {}

  // The reference lasts until the request or tick ends. Throws for an unknown player.
  Account& Edit(const std::string& id);
  Account& Add(Account account);

  std::optional<Account> Find(const std::string& id) const;
  // Oldest first.
  std::vector<Account> All() const;
  // Ids. A guest is a player who is linked to no social account.
  std::optional<std::string> GuestOfDevice(const std::string& deviceId) const;
  std::optional<std::string> LinkedTo(const std::string& socialId) const;

  void StoreEdits();
  void DropEdits() { edits_.clear(); }

 private:
  struct Edited {
    Account account;
    std::string storedText;
  };

  std::optional<std::string> StoredText(const std::string& id) const;

  Database& database_;
  std::map<std::string, Edited> edits_;
};

}  // namespace server
