// Refresh and access tokens: random, and stored only as hashes.
#pragma once

#include <optional>
#include <string>

#include "server/prelude.h"

namespace server {

class Database;

// A refresh token lasts for good, an access token for an hour.
enum class TokenKind { Refresh, Access };

// A hash in hexadecimal digits.
std::string Digest(std::string_view bytes);

class Tokens {
 public:
  Tokens(Database& database, const Clock& clock);

  // The player's earlier tokens stay valid, since this reply may never reach the client.
  std::string Issue(TokenKind kind, const std::string& playerId);
  std::optional<std::string> Holder(TokenKind kind, const std::string& token) const;

 private:
  Database& database_;
  const Clock& clock_;
};

}  // namespace server
