/*
 * Makes and reads the texts that stand for a sign-in or a purchase, without storing anything. A
 * token carries the encoded name itself, and a receipt is checked by building it again and
 * comparing the two.
 */
#include "platform/sdk/stand_in_proofs.h"

#include <sodium.h>

#include <array>
#include <numeric>

#include "platform/base/json.h"
#include "platform/base/strings.h"

namespace platform {
namespace {

constexpr std::string_view TokenPrefix = "stand-in-social.";

// Far above the avatar numbers, which share a field with it, and small enough for any JSON reader.
std::string UserIdOf(const std::string& name) {
  constexpr uint64_t Lowest = 100'000'000'000'000;
  const std::string key = ToLower(name);
  std::array<unsigned char, crypto_hash_sha256_BYTES> hash;
  crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(key.data()), key.size());
  // Reads the hash as one long base-256 number and takes the remainder at each byte. The sum stays
  // below 9e14, so sum * 256 + 255 is at most about 2.3e17 and cannot overflow.
  const uint64_t number = std::accumulate(hash.begin(), hash.end(), uint64_t{0}, [](uint64_t sum, int byte) {
    return (sum * 256 + byte) % (9 * Lowest);
  });
  return std::to_string(Lowest + number);
}

}  // namespace

std::string MakeSocialToken(std::string_view fullName) {
  return std::string(TokenPrefix) + PercentEncode(fullName);
}

std::optional<SocialAccount> ReadSocialToken(std::string_view token) {
  if (!token.starts_with(TokenPrefix)) return std::nullopt;
  std::vector<std::string> words = Split(PercentDecode(token.substr(TokenPrefix.size())), " ");
  // Drops what double or outer spaces leave behind, so " Ann  Lee " and "ann lee" get the same id.
  std::erase(words, "");
  if (words.empty()) return std::nullopt;
  return SocialAccount{.userId = UserIdOf(Join(words, " ")),
                       .firstName = words.front(),
                       .lastName = Join({words.begin() + 1, words.end()}, " ")};
}

std::string MakeReceipt(std::string_view productId, std::string_view transactionId) {
  return Json::Object({{"store", "stand-in"}, {"productId", productId}, {"transactionId", transactionId}})
      .Dump();
}

bool IsReceiptFor(std::string_view receipt, std::string_view productId, std::string_view transactionId) {
  return !transactionId.empty() && receipt == MakeReceipt(productId, transactionId);
}

}  // namespace platform
