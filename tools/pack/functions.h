// The functions and operators of content expressions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pack {

// All throw std::invalid_argument.
double ToNumber(const std::string& value);
std::string CallFunction(std::string_view name, const std::vector<std::string>& arguments);
std::string ApplyOperator(std::string_view symbol, const std::string& left, const std::string& right);

}  // namespace pack
