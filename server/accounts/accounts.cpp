/*
 * Collects changes to accounts in memory and writes them to the database together. Edit loads a
 * player once and then hands out the same pending copy; Find prefers that copy to the stored text.
 * StoreEdits writes what differs and ends the references that Edit and Add gave out. The searches
 * by device and social id ask the table alone, so they miss an account or link that is still
 * pending.
 */
#include "server/accounts/accounts.h"

#include "server/accounts/database.h"

namespace server {

Account& Accounts::Edit(const std::string& id) {
  if (!edits_.contains(id)) {
    const std::optional<std::string> text = StoredText(id);
    if (!text) throw std::invalid_argument("There is no player " + id);
    edits_[id] = {Account::FromJson(Json::Parse(*text)), *text};
  }
  return edits_.at(id).account;
}

// A dumped account is never empty text, so the blank stored text makes StoreEdits write the
// newcomer. A pending edit with the same id is replaced.
Account& Accounts::Add(Account account) {
  const std::string id = account.id;
  return (edits_[id] = {std::move(account), ""}).account;
}

std::optional<Account> Accounts::Find(const std::string& id) const {
  if (edits_.contains(id)) return edits_.at(id).account;
  const std::optional<std::string> text = StoredText(id);
  if (!text) return std::nullopt;
  return Account::FromJson(Json::Parse(*text));
}

std::vector<Account> Accounts::All() const {
  std::vector<Account> all;
  // The ids come from the table, so an added account is missing until it is stored, but Find gives
  // the pending state of those listed.
  for (const std::string& id : database_.ReadAll("SELECT id FROM accounts ORDER BY rowid")) {
    all.push_back(Find(id).value());
  }
  return all;
}

std::optional<std::string> Accounts::GuestOfDevice(const std::string& deviceId) const {
  return database_.Read("SELECT id FROM accounts WHERE device = ? AND social = ''", {deviceId});
}

std::optional<std::string> Accounts::LinkedTo(const std::string& socialId) const {
  return database_.Read("SELECT id FROM accounts WHERE social = ?", {socialId});
}

void Accounts::StoreEdits() {
  for (const auto& [id, edited] : edits_) {
    const Account& account = edited.account;
    const std::string text = account.ToJson().Dump();
    // An account that was opened with Edit but not changed costs no write, and so opens no
    // transaction.
    if (text == edited.storedText) continue;
    // The upsert updates the row in place and keeps its rowid, by which All sorts. REPLACE would
    // insert a new row and move the player to the end.
    database_.Write(
        "INSERT INTO accounts VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (id) DO UPDATE SET device = ?2, social = ?3, data = ?4",
        {id, account.deviceId, account.socialId, text});
  }
  edits_.clear();
}

std::optional<std::string> Accounts::StoredText(const std::string& id) const {
  return database_.Read("SELECT data FROM accounts WHERE id = ?", {id});
}

}  // namespace server
