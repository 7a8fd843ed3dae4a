/*
 * Holds a JSON value as a variant and converts it from and to text through nlohmann::json. Reading
 * runs the library's event parser into Reader, which stacks the open containers and puts each
 * finished value into its parent. Writing goes through Writer, which rebuilds the value as an
 * ordered library document and dumps that. Objects are plain vectors of members searched from the
 * front, and Set keeps their keys unique, which the comparison of objects relies on.
 */
#include "platform/base/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Copying, comparing and writing a value all recurse, so the depth of what is read must be bounded.
constexpr size_t MaxNesting = 64;

const Json* Find(const std::vector<Json::Member>& members, std::string_view key) {
  const auto found = std::ranges::find(members, key, &Json::Member::first);
  return found == members.end() ? nullptr : &found->second;
}

// The member that an optional read is after; nothing when it is missing or null.
const Json* Given(const Json& object, std::string_view key) {
  // A value that is no object counts as having no members, so an optional read on it gives the
  // fallback instead of throwing.
  const Json* member = object.IsObject() ? Find(object.Members(), key) : nullptr;
  return member && !member->IsNull() ? member : nullptr;
}

// Serves const readers as well as Set and Add: the reference returned is const exactly when the
// variant passed in is.
template <class T>
auto& Expect(auto& value, std::string_view kind) {
  auto* held = std::get_if<T>(&value);
  if (!held) throw JsonError(fmt::format("The JSON value is not {}", kind));
  return *held;
}

// Cuts towards zero, so -2.7 gives -2. The limits are checked first because casting a double
// outside the int64_t range is undefined. 2^63 itself is already too large, while -2^63 still
// fits, hence the uneven treatment of the two ends.
int64_t WholePart(double value) {
  constexpr double Limit = 0x1p63;
  if (std::isnan(value)) return 0;
  if (value >= Limit) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(std::max(value, -Limit));
}

// Builds a value from the parser's events.
class Reader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Json result;

  bool null() override { return Put({}); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(int64_t value) override { return Put(value); }
  bool number_unsigned(uint64_t value) override {
    // A number above the int64_t maximum is kept as a double, which may lose its last digits but
    // not its size.
    return Put(std::in_range<int64_t>(value) ? Json(value) : Json(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) override { return Put(value); }
  bool string(std::string& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(size_t) override { return Open(Json::Object()); }
  bool key(std::string& name) override {
    // The name waits here until its value is complete. A nested container has its own entry on the
    // stack, so its keys do not overwrite this one.
    open_.back().key = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(size_t) override { return Open(Json::Array()); }
  bool end_array() override { return Close(); }
  // The parser's own message quotes the text, which may hold a token.
  bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
    // Throwing, rather than returning false, is what lets ParseValue ignore the result of
    // sax_parse.
    throw JsonError(fmt::format("Invalid JSON at byte {}", position));
  }

 private:
  struct Container {
    Json value;
    std::string key;
  };

  bool Open(Json container) {
    // Checked before the push, so 64 open containers are accepted and the 65th throws.
    if (open_.size() == MaxNesting) throw JsonError("The JSON text is nested too deeply");
    open_.push_back({std::move(container)});
    return true;
  }
  bool Close() {
    // The value is moved out before pop_back destroys its entry; after that the parent is on top,
    // where Put expects it.
    Json container = std::move(open_.back().value);
    open_.pop_back();
    return Put(std::move(container));
  }
  // With nothing open, the value is the whole document. In an object a repeated key goes through
  // Set, so the last value wins and stays in the place of the first.
  bool Put(Json value) {
    if (open_.empty()) {
      result = std::move(value);
    } else if (Container& parent = open_.back(); parent.value.IsArray()) {
      parent.value.Add(std::move(value));
    } else {
      parent.value.Set(parent.key, std::move(value));
    }
    return true;
  }

  std::vector<Container> open_;
};

}  // namespace

// The variant's held type picks the overload. Arrays and objects call Write again for their
// contents, and the ordered document keeps members in their stored order.
struct Json::Writer {
  using Document = nlohmann::ordered_json;

  static Document Write(const Json& json) { return std::visit(Writer(), json.value_); }

  Document operator()(std::monostate) const { return nullptr; }
  Document operator()(const auto& scalar) const { return scalar; }
  Document operator()(const std::vector<Json>& items) const {
    Document array = Document::array();
    for (const Json& item : items) array.push_back(Write(item));
    return array;
  }
  Document operator()(const std::vector<Member>& members) const {
    Document object = Document::object();
    for (const auto& [key, value] : members) object[key] = Write(value);
    return object;
  }
};

Json Json::Object(std::initializer_list<Member> members) {
  Json object;
  // Set up front so that an object without members is an empty object and not null.
  object.value_ = std::vector<Member>();
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

Json Json::Array(std::vector<Json> items) {
  Json array;
  array.value_ = std::move(items);
  return array;
}

Json Json::Parse(std::string_view text) {
  Json value = ParseValue(text);
  if (value.IsObject()) return value;
  if (!value.IsArray()) throw JsonError("The JSON text is neither an object nor an array");
  Json wrapper;
  // The text [1,2] is therefore read as {"val":[1,2]}.
  wrapper.Set("val", std::move(value));
  return wrapper;
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

Json Json::ParseValue(std::string_view text) {
  Reader reader;
  nlohmann::json::sax_parse(text, &reader);
  return std::move(reader.result);
}

std::string Json::Dump() const {
  // An indent of -1 writes everything on one line. Bytes that are not valid UTF-8 become the
  // replacement character, where the library's default would throw.
  return Writer::Write(*this).dump(-1, ' ', false, Writer::Document::error_handler_t::replace);
}

bool Json::IsNull() const { return std::holds_alternative<std::monostate>(value_); }
bool Json::IsBool() const { return std::holds_alternative<bool>(value_); }
bool Json::IsNumber() const {
  return std::holds_alternative<int64_t>(value_) || std::holds_alternative<double>(value_);
}
bool Json::IsString() const { return std::holds_alternative<std::string>(value_); }
bool Json::IsArray() const { return std::holds_alternative<std::vector<Json>>(value_); }
bool Json::IsObject() const { return std::holds_alternative<std::vector<Member>>(value_); }

bool Json::AsBool() const { return Expect<bool>(value_, "a boolean"); }

double Json::AsDouble() const {
  // Whole numbers beyond 2^53 may be rounded here; AsInt64 returns them exactly.
  if (const auto* whole = std::get_if<int64_t>(&value_)) return static_cast<double>(*whole);
  return Expect<double>(value_, "a number");
}

float Json::AsFloat() const {
  constexpr double Limit = std::numeric_limits<float>::max();
  // Clamped before narrowing, since a double outside the range of float has no defined conversion.
  return static_cast<float>(std::clamp(AsDouble(), -Limit, Limit));
}

int Json::AsInt() const {
  using Limits = std::numeric_limits<int>;
  // Goes through AsInt64, so 3e9 is first made whole and then held to 2147483647.
  return static_cast<int>(std::clamp<int64_t>(AsInt64(), Limits::min(), Limits::max()));
}

int64_t Json::AsInt64() const {
  if (const auto* whole = std::get_if<int64_t>(&value_)) return *whole;
  return WholePart(AsDouble());
}

const std::string& Json::AsString() const { return Expect<std::string>(value_, "a string"); }
const std::vector<Json>& Json::Items() const { return Expect<std::vector<Json>>(value_, "an array"); }
const std::vector<Json::Member>& Json::Members() const {
  return Expect<std::vector<Member>>(value_, "an object");
}
// A value that is neither array nor object throws from Items().
size_t Json::Size() const { return IsObject() ? Members().size() : Items().size(); }

bool Json::Has(std::string_view key) const { return IsObject() && Find(Members(), key); }

const Json& Json::operator[](std::string_view key) const {
  const Json* member = IsObject() ? Find(Members(), key) : nullptr;
  if (!member) throw JsonError(fmt::format("The JSON key \"{}\" is missing", key));
  return *member;
}

const Json& Json::At(size_t index) const {
  if (index >= Items().size()) throw JsonError(fmt::format("The JSON array has no item {}", index));
  return Items()[index];
}

bool Json::BoolOr(std::string_view key, bool fallback) const {
  // Only a missing or null member gives the fallback. One of the wrong kind still throws, here and
  // in the other optional reads.
  const Json* member = Given(*this, key);
  return member ? member->AsBool() : fallback;
}

int Json::IntOr(std::string_view key, int fallback) const {
  const Json* member = Given(*this, key);
  return member ? member->AsInt() : fallback;
}

int64_t Json::Int64Or(std::string_view key, int64_t fallback) const {
  const Json* member = Given(*this, key);
  return member ? member->AsInt64() : fallback;
}

double Json::DoubleOr(std::string_view key, double fallback) const {
  const Json* member = Given(*this, key);
  return member ? member->AsDouble() : fallback;
}

std::string Json::StringOr(std::string_view key, std::string_view fallback) const {
  const Json* member = Given(*this, key);
  return member ? member->AsString() : std::string(fallback);
}

const std::vector<Json>& Json::ItemsOrNone(std::string_view key) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::vector<Json> none;
  const Json* member = Given(*this, key);
  return member ? member->Items() : none;
}

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) value_ = std::vector<Member>();
  auto& members = Expect<std::vector<Member>>(value_, "an object");
  const auto found = std::ranges::find(members, key, &Member::first);
  if (found == members.end()) {
    // Growing the vector can move the members, so references obtained earlier from Members() or
    // operator[] may dangle after a Set.
    members.emplace_back(key, std::move(value));
  } else {
    found->second = std::move(value);
  }
  return *this;
}

Json& Json::Add(Json item) {
  if (IsNull()) value_ = std::vector<Json>();
  Expect<std::vector<Json>>(value_, "an array").push_back(std::move(item));
  return *this;
}

void Json::Remove(std::string_view key) {
  // Does nothing on a value that is no object. Removing the last member leaves an empty object,
  // not null.
  if (auto* members = std::get_if<std::vector<Member>>(&value_)) {
    std::erase_if(*members, [key](const Member& member) { return member.first == key; });
  }
}

bool Json::operator==(const Json& other) const {
  // Both tests are needed. As doubles, 2^53 and 2^53 + 1 are equal; as whole numbers, 1.2 and 1.7
  // are.
  if (IsNumber() && other.IsNumber()) return AsDouble() == other.AsDouble() && AsInt64() == other.AsInt64();
  if (!IsObject() || !other.IsObject()) return value_ == other.value_;
  // With unique keys and equal sizes, finding each member of one side in the other is enough; no
  // second pass is needed.
  return Size() == other.Size() && std::ranges::all_of(Members(), [&other](const Member& member) {
           const Json* counterpart = Find(other.Members(), member.first);
           return counterpart && *counterpart == member.second;
         });
}

}  // namespace platform
