/*
 * Issues random tokens and finds the player who holds one. The client gets the token itself, while
 * the table keeps its digest, so a lookup hashes what it is given and compares digests. Kind and
 * expiry are part of the lookup, so an access token doesn't pass for a refresh token.
 */
#include "server/accounts/tokens.h"

#include <fmt/format.h>
#include <sodium.h>

#include <array>
#include <limits>

#include "server/accounts/database.h"

namespace server {
namespace {

using Bytes = std::array<unsigned char, 32>;

std::string Hexadecimal(const Bytes& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

}  // namespace

// An unkeyed hash of 32 bytes, written as 64 digits. Stored tokens are found by it, so changing it
// would invalidate them all.
std::string Digest(std::string_view bytes) {
  Bytes hash;
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size(), nullptr, 0);
  return Hexadecimal(hash);
}

Tokens::Tokens(Database& database, const Clock& clock) : database_(database), clock_(clock) {
  // sodium_init returns 1 if the library was ready already, so just a negative result is a
  // failure.
  if (sodium_init() < 0) throw std::runtime_error("There is no source of secure random numbers");
}

std::string Tokens::Issue(TokenKind kind, const std::string& playerId) {
  Bytes secret;
  randombytes_buf(secret.data(), secret.size());
  const std::string token = Hexadecimal(secret);

  const DateTime now = clock_.UtcNow();
  // The largest number stands for no expiry, so the deletion below and the check in Holder need no
  // special case for refresh tokens.
  const int64_t expires =
      kind == TokenKind::Access ? now.AddHours(1).Milliseconds() : std::numeric_limits<int64_t>::max();
  // Issuing also clears out expired tokens. A token that expires at this very millisecond goes
  // too, in step with Holder, which wants a later time.
  database_.Write("DELETE FROM tokens WHERE expires <= ?", {now.Milliseconds()});
  database_.Write("INSERT INTO tokens VALUES (?, ?, ?, ?)",
                  {Digest(token), int64_t(kind), playerId, expires});
  return token;
}

std::optional<std::string> Tokens::Holder(TokenKind kind, const std::string& token) const {
  return database_.Read("SELECT player FROM tokens WHERE hash = ? AND kind = ? AND expires > ?",
                        {Digest(token), int64_t(kind), clock_.UtcNow().Milliseconds()});
}

}  // namespace server
