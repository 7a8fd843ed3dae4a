/*
 * Computes the functions and operators of an expression on operands that are texts. CallFunction
 * looks a name up among the functions that work on text, then among the arithmetic ones, for which
 * it turns the arguments into numbers and the result back into text. ApplyOperator does the same
 * for symbols, but lets equality and + fall back to plain text. Both tables hold a smallest
 * argument count that CallFunction checks first, so the functions index their arguments without
 * checks of their own.
 */
#include "pack/functions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "pack/element.h"
#include "pack/expression.h"
#include "platform/base/geometry.h"
#include "platform/base/strings.h"

namespace pack {
namespace {

using Arguments = const std::vector<std::string>&;
using Numbers = const std::vector<double>&;

constexpr double Degree = std::numbers::pi / 180;

struct Arithmetic {
  size_t argumentCount;
  double (*calculate)(Numbers);
};

// Angles are in degrees. min and max look at the whole list, so they take more than two values.
// clamp wants value, low, high, and high wins when the two cross: clamp(5, 10, 3) gives 3.
const std::map<std::string_view, Arithmetic> ArithmeticFunctions = {
    {"floor", {1, [](Numbers n) { return std::floor(n[0]); }}},
    {"ceil", {1, [](Numbers n) { return std::ceil(n[0]); }}},
    {"round", {1, [](Numbers n) { return std::round(n[0]); }}},
    {"abs", {1, [](Numbers n) { return std::abs(n[0]); }}},
    {"sqrt", {1, [](Numbers n) { return std::sqrt(n[0]); }}},
    {"sin", {1, [](Numbers n) { return std::sin(n[0] * Degree); }}},
    {"cos", {1, [](Numbers n) { return std::cos(n[0] * Degree); }}},
    {"pow", {2, [](Numbers n) { return std::pow(n[0], n[1]); }}},
    {"min", {2, [](Numbers n) { return std::ranges::min(n); }}},
    {"max", {2, [](Numbers n) { return std::ranges::max(n); }}},
    {"clamp", {3, [](Numbers n) { return std::min(std::max(n[0], n[1]), n[2]); }}},
    {"lerp", {3, [](Numbers n) { return std::lerp(n[0], n[1], n[2]); }}},
};

// The sign of the divisor, so that a count wraps the same way below zero.
double Modulo(double value, double divisor) { return value - std::floor(value / divisor) * divisor; }

// FNV-1a with a final stir, since seeds mostly differ in their last digit only.
std::string Random(Arguments seeds) {
  uint64_t hash = 0xcbf29ce484222325;
  // The comma keeps the seeds 1, 23 apart from 12, 3.
  for (const unsigned char byte : platform::Join(seeds, ",")) hash = (hash ^ byte) * 0x100000001b3;
  hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9;
  hash = (hash ^ (hash >> 27)) * 0x94d049bb133111eb;
  // The upper half of the hash gives one of 100000 steps from 0 to 0.99999, which five decimals
  // write out in full.
  return NumberText(static_cast<double>((hash >> 32) % 100000) / 100000);
}

// With two arguments the second is a list to split; with more, those after the first are the
// choices. The number wraps round and loses its fraction: among three choices -1 takes index 2,
// and 3.7 takes index 0.
std::string Pick(Arguments arguments) {
  const auto choices =
      arguments.size() == 2 ? ListItems(arguments[1]) : std::vector(arguments.begin() + 1, arguments.end());
  if (choices.empty()) throw std::invalid_argument("pick has nothing to choose from");
  return choices.at(static_cast<size_t>(Modulo(ToNumber(arguments[0]), static_cast<double>(choices.size()))));
}

// Both ends are included: a#, 1, 3 gives "a1, a2, a3". A last number below the first gives an
// empty text.
std::string List(Arguments arguments) {
  std::vector<std::string> items;
  for (double n = ToNumber(arguments[1]); n <= ToNumber(arguments[2]); ++n) {
    items.push_back(platform::ReplaceAll(arguments[0], "#", NumberText(n)));
  }
  return platform::Join(items, ", ");
}

std::string Mix(Arguments arguments) {
  const auto from = platform::Color::Parse(arguments[0]);
  const auto to = platform::Color::Parse(arguments[1]);
  if (!from || !to) throw std::invalid_argument("mix needs two colours");
  const double share = std::clamp(ToNumber(arguments[2]), 0.0, 1.0);
  // Channels run from 0 to 1 and become bytes here: halfway from black to white is 127.5, rounded
  // to 128, so #808080.
  const auto part = [share](double a, double b) { return std::lround(255 * std::lerp(a, b, share)); };
  const std::string solid =
      fmt::format("#{:02x}{:02x}{:02x}", part(from->r, to->r), part(from->g, to->g), part(from->b, to->b));
  const long alpha = part(from->a, to->a);
  return alpha == 255 ? solid : fmt::format("{}{:02x}", solid, alpha);
}

struct TextFunction {
  size_t argumentCount;
  std::string (*call)(Arguments);
};

const std::map<std::string_view, TextFunction> TextFunctions = {
    {"random", {1, Random}},
    {"pick", {2, Pick}},
    {"list", {3, List}},
    {"mix", {3, Mix}},
    {"upper", {1, [](Arguments a) { return platform::ToUpper(a[0]); }}},
    {"lower", {1, [](Arguments a) { return platform::ToLower(a[0]); }}},
};

std::string Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

double ToNumber(const std::string& value) {
  if (value == "true" || value == "false") return value == "true";
  const auto number = platform::TryParseDouble(value);
  if (!number) throw std::invalid_argument(fmt::format("\"{}\" is no number", value));
  return *number;
}

// The counts are minimums: further arguments are passed on, which pick, random, min and max make
// use of.
std::string CallFunction(std::string_view name, Arguments arguments) {
  const auto require = [&](size_t count) {
    if (arguments.size() < count) throw std::invalid_argument(fmt::format("{} takes {} values", name, count));
  };
  if (const auto found = TextFunctions.find(name); found != TextFunctions.end()) {
    require(found->second.argumentCount);
    return found->second.call(arguments);
  }
  const auto found = ArithmeticFunctions.find(name);
  if (found == ArithmeticFunctions.end()) throw std::invalid_argument(fmt::format("no function {}", name));
  require(found->second.argumentCount);
  std::vector<double> numbers;
  for (const std::string& argument : arguments) numbers.push_back(ToNumber(argument));
  return NumberText(found->second.calculate(numbers));
}

std::string ApplyOperator(std::string_view symbol, const std::string& left, const std::string& right) {
  if (symbol == "==" || symbol == "!=" || symbol == "+") {
    // 2 + 3 is 5, but 2 + px is 2px, and 1.0 equals 1 because both sides read as numbers.
    const auto a = platform::TryParseDouble(left);
    const auto b = platform::TryParseDouble(right);
    if (symbol == "+") return a && b ? NumberText(*a + *b) : left + right;
    // The outer comparison turns the answer round for !=: with 3 and 4 both sides of it are false,
    // which gives true.
    return Flag((a && b ? *a == *b : left == right) == (symbol == "=="));
  }
  const double a = ToNumber(left);
  const double b = ToNumber(right);
  if (symbol == "<") return Flag(a < b);
  if (symbol == "<=") return Flag(a <= b);
  if (symbol == ">") return Flag(a > b);
  if (symbol == ">=") return Flag(a >= b);
  if (symbol == "-") return NumberText(a - b);
  if (symbol == "*") return NumberText(a * b);
  // Whatever symbol was not matched above counts as the remainder, so callers must pass known
  // operators.
  return NumberText(symbol == "/" ? a / b : Modulo(a, b));
}

}  // namespace pack
