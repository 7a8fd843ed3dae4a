// Everyday text operations. Case is changed for ASCII letters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string Trim(std::string_view text);
bool Contains(std::string_view text, std::string_view piece);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces; an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
// The number of code points in UTF-8 text.
size_t CharacterCount(std::string_view text);

// The whole text must be the number. The Parse forms throw std::invalid_argument otherwise.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
int ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text);

// "True" or "False", as log lines write a flag.
std::string BoolText(bool value);
// 1284500 gives "1,284,500".
std::string WithThousands(int64_t value);

std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

}  // namespace platform
