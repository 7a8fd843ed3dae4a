/*
 * Keeps the answers in a section of the account itself, so a receipt is stored or dropped together
 * with the credit that it confirms.
 */
#include "server/accounts/receipts.h"

namespace server {

constexpr const char* Receipts = "receipts";

Json KeepReceipt(Account& account, const std::string& key, Json answer) {
  account.Section(Receipts).Set(key, answer);
  return answer;
}

std::optional<Json> FindReceipt(const Account& account, const std::string& key) {
  const Json& receipts = account.Section(Receipts);
  if (!receipts.Has(key)) return std::nullopt;
  return receipts[key];
}

// Removes the receipts under all keys at once.
void ForgetReceipts(Account& account) { account.sections.erase(Receipts); }

}  // namespace server
