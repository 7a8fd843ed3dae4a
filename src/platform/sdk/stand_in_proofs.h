// The social tokens and receipts that the stand-in SDKs hand out and the stand-in services check.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An account of the stand-in social network is its name, without regard to case; there is no password.
struct SocialAccount {
  // Fifteen digits.
  std::string userId;
  std::string firstName;
  // Empty for a name of one word.
  std::string lastName;
};

std::string MakeSocialToken(std::string_view fullName);
// Nothing for a text that is no such token.
std::optional<SocialAccount> ReadSocialToken(std::string_view token);

std::string MakeReceipt(std::string_view productId, std::string_view transactionId);
bool IsReceiptFor(std::string_view receipt, std::string_view productId, std::string_view transactionId);

}  // namespace platform
