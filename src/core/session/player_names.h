// The rule for a player's name, and the nicknames that are suggested.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

// One or more ASCII letters, digits, blanks or any of _ - . $
bool MatchesNameRule(std::string_view name);
// Matches the rule and is not all blanks.
bool IsValidName(std::string_view name);

std::span<const std::string_view> Nicknames();
// A nickname, the separator and a number from 101 to 999.
std::string SuggestName(RandomSource& random, std::string_view separator);

}  // namespace core
