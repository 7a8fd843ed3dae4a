// The arithmetic between braces in content. Every value is a text, and a number where it reads as one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pack {

// Null for a name that is not set.
using Variables = std::function<const std::string*(const std::string& name)>;

// Both throw std::invalid_argument.
std::string Evaluate(std::string_view expression, const Variables& variables);
// Replaces each "{expression}" by its value.
std::string Substitute(std::string_view text, const Variables& variables);

bool IsTrue(std::string_view value);
// With at most five decimals and no trailing zeros.
std::string NumberText(double value);

}  // namespace pack
