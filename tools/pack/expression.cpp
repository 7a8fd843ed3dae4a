/*
 * Works out the expressions that stand in braces in a text. Substitute copies the text and hands
 * each one to Evaluate, whose Parser descends from the loosest operators, in Choice, to single
 * values, in Operand and Named, and computes while it reads. Every value is a string; IsTrue and
 * NumberText fix how truth and numbers are written. Mistakes in the syntax are thrown as
 * std::invalid_argument, and Evaluate adds the expression to the message.
 */
#include "pack/expression.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "pack/element.h"
#include "pack/functions.h"

namespace pack {
namespace {

// From the loosest to the tightest.
const std::vector<std::vector<std::string_view>> Operators = {
    {"==", "!=", "<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Evaluates while it parses. A branch that is not taken is parsed with `isLive` false and cannot fail.
class Parser {
 public:
  Parser(std::string_view text, const Variables& variables) : rest_(text), variables_(variables) {}

  std::string Whole() {
    std::string value = Choice(true);
    SkipSpaces();
    if (!rest_.empty()) throw std::invalid_argument(fmt::format("unexpected \"{}\"", rest_));
    return value;
  }

 private:
  std::string Choice(bool isLive) {
    const std::string test = Either(isLive);
    if (!Accept("?")) return test;
    // Both branches are read to move past them, but only one is live: in "n ? 8 / n : 0" an n of 0
    // never reaches the division.
    const std::string yes = Choice(isLive && IsTrue(test));
    Expect(":");
    const std::string no = Choice(isLive && !IsTrue(test));
    return IsTrue(test) ? yes : no;
  }

  std::string Either(bool isLive) {
    std::string value = Both(isLive);
    while (Accept("or") || Accept("||")) {
      const std::string other = Both(isLive && !IsTrue(value));
      // The deciding operand is the result, not just true or false: "'' or 'red'" gives red.
      if (!IsTrue(value)) value = other;
    }
    return value;
  }

  std::string Both(bool isLive) {
    std::string value = Negation(isLive);
    while (Accept("and") || Accept("&&")) {
      const std::string other = Negation(isLive && IsTrue(value));
      value = IsTrue(value) ? other : "false";
    }
    return value;
  }

  std::string Negation(bool isLive) {
    // Binds looser than a comparison: "not a == b" is the opposite of "a == b".
    if (Accept("not") || Accept("!")) return IsTrue(Negation(isLive)) ? "false" : "true";
    return Binary(0, isLive);
  }

  std::string Binary(size_t level, bool isLive) {
    if (level == Operators.size()) return Operand(isLive);
    std::string value = Binary(level + 1, isLive);
    // The loop groups from the left, so 10 - 4 - 3 is 6 - 3.
    for (std::string_view symbol; !(symbol = AcceptAny(Operators[level])).empty();) {
      const std::string right = Binary(level + 1, isLive);
      if (isLive) value = ApplyOperator(symbol, value, right);
    }
    return value;
  }

  std::string Operand(bool isLive) {
    if (Accept("-")) {
      const std::string value = Operand(isLive);
      return isLive ? NumberText(-ToNumber(value)) : value;
    }
    if (Accept("(")) {
      std::string value = Choice(isLive);
      Expect(")");
      return value;
    }
    if (Accept("'")) {
      std::string text = TakeWhile([](char c) { return c != '\''; });
      Expect("'");
      return text;
    }
    // The calls of Accept above have already passed the spaces, which TakeWhile would stop at.
    // Digits are tried before names, so a name cannot start with one.
    std::string number = TakeWhile([](char c) { return IsDigit(c) || c == '.'; });
    return number.empty() ? Named(isLive) : number;
  }

  std::string Named(bool isLive) {
    const std::string name = TakeWhile(IsNamePart);
    if (name.empty()) throw std::invalid_argument("a value is missing");
    if (name == "true" || name == "false") return name;
    if (Accept("(")) return Call(name, isLive);

    const std::string_view part = AcceptAny({".x", ".y"});
    if (!isLive) return "";
    const std::string* value = variables_(name);
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not set", name));
    if (part.empty()) return *value;
    const std::vector<std::string> pair = Words(*value);
    if (pair.empty()) throw std::invalid_argument(fmt::format("\"{}\" is no pair", name));
    // For "3 7" .x is 3 and .y is 7; a single word serves as both.
    return part == ".x" ? pair.front() : pair.back();
  }

  std::string Call(const std::string& name, bool isLive) {
    std::vector<std::string> arguments;
    // Reads at least one argument, so empty brackets fail with a missing value.
    do {
      arguments.push_back(Choice(isLive));
    } while (Accept(","));
    Expect(")");
    return isLive ? CallFunction(name, arguments) : "";
  }

  std::string TakeWhile(bool (*belongs)(char)) {
    size_t length = 0;
    while (length < rest_.size() && belongs(rest_[length])) ++length;
    std::string taken(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return taken;
  }

  void SkipSpaces() {
    TakeWhile([](char c) { return c == ' ' || c == '\n'; });
  }

  bool Accept(std::string_view token) {
    SkipSpaces();
    if (!rest_.starts_with(token)) return false;
    // A word must end here, or the start of "order" would pass as "or".
    if (IsNamePart(token.back()) && rest_.size() > token.size() && IsNamePart(rest_[token.size()]))
      return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  std::string_view AcceptAny(const std::vector<std::string_view>& tokens) {
    // The first match wins, so "<=" has to stand before "<" in the table, or "=" would be left
    // over.
    for (const std::string_view token : tokens) {
      if (Accept(token)) return token;
    }
    return {};
  }

  void Expect(std::string_view token) {
    if (!Accept(token)) throw std::invalid_argument(fmt::format("\"{}\" is missing", token));
  }

  std::string_view rest_;
  const Variables& variables_;
};

}  // namespace

std::string Evaluate(std::string_view expression, const Variables& variables) {
  try {
    return Parser(expression, variables).Whole();
  } catch (const std::invalid_argument& error) {
    throw std::invalid_argument(fmt::format("{} in {{{}}}", error.what(), expression));
  }
}

std::string Substitute(std::string_view text, const Variables& variables) {
  std::string result;
  while (!text.empty()) {
    // Doubled braces stand for single ones: "{{a}} {b}" with b set to 5 gives "{a} 5".
    const bool isEscape = text.starts_with("{{") || text.starts_with("}}");
    if (isEscape || text.front() != '{') {
      result += text.front();
      text.remove_prefix(isEscape ? 2 : 1);
      continue;
    }
    // The first closing brace ends the expression, even inside quotes.
    const size_t end = text.find('}');
    if (end == text.npos) throw std::invalid_argument("\"}\" is missing");
    const std::string_view expression = text.substr(1, end - 1);
    // Empty braces and ones with digits only, such as {0}, stay in the text, braces included.
    const bool isFormatField = expression.find_first_not_of("0123456789") == expression.npos;
    result += isFormatField ? std::string(text.substr(0, end + 1)) : Evaluate(expression, variables);
    text.remove_prefix(end + 1);
  }
  return result;
}

// Compares text, so "0.0" is true; NumberText writes every zero as 0, which is false.
bool IsTrue(std::string_view value) { return !value.empty() && value != "0" && value != "false"; }

std::string NumberText(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("the result is no number");
  std::string text = fmt::format("{:.5f}", value);
  // Five decimals are always written, so this stops at the point at the latest and 100.00000 keeps
  // the zeros of 100. A tiny negative such as -0.000001 shrinks to "-0", which becomes 0 below.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

}  // namespace pack
