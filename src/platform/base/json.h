// A JSON value with the game's reading rules, and the only door to the JSON library.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Copies are deep. Members keep their order. Reading a value as the wrong kind throws JsonError.
class Json {
 public:
  using Member = std::pair<std::string, Json>;

  Json() = default;
  Json(bool value) : value_(value) {}
  Json(std::integral auto value) : value_(static_cast<int64_t>(value)) {}
  Json(double value) : value_(value) {}
  Json(std::string value) : value_(std::move(value)) {}
  Json(std::string_view value) : value_(std::string(value)) {}
  Json(const char* value) : value_(std::string(value)) {}

  static Json Object(std::initializer_list<Member> members = {});
  static Json Array(std::vector<Json> items = {});
  template <class Range>
  static Json ArrayOf(const Range& values) {
    Json array = Array();
    for (const auto& value : values) array.Add(Json(value));
    return array;
  }

  // Reads a document as the game does: a top-level array becomes the member "val" of an object, and any
  // other top level that is no object throws.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  // Reads any JSON text as it stands.
  static Json ParseValue(std::string_view text);
  std::string Dump() const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;

  bool AsBool() const;
  double AsDouble() const;
  float AsFloat() const;
  // The whole-number part, held to the type's range.
  int AsInt() const;
  int64_t AsInt64() const;
  const std::string& AsString() const;
  const std::vector<Json>& Items() const;
  const std::vector<Member>& Members() const;
  size_t Size() const;

  // Presence alone, whatever the value; false on anything but an object.
  bool Has(std::string_view key) const;
  // A required member or item: throws when it is missing.
  const Json& operator[](std::string_view key) const;
  const Json& At(size_t index) const;

  // Optional members: the fallback stands in for one that is missing or null.
  bool BoolOr(std::string_view key, bool fallback = false) const;
  int IntOr(std::string_view key, int fallback = 0) const;
  int64_t Int64Or(std::string_view key, int64_t fallback = 0) const;
  double DoubleOr(std::string_view key, double fallback = 0) const;
  std::string StringOr(std::string_view key, std::string_view fallback = "") const;
  const std::vector<Json>& ItemsOrNone(std::string_view key) const;

  // A null value turns into an object or an array on its first Set or Add. Both return this value.
  Json& Set(std::string_view key, Json value);
  Json& Add(Json item);
  void Remove(std::string_view key);

  // The order of members does not count, and 1 equals 1.0.
  bool operator==(const Json& other) const;

 private:
  struct Writer;

  std::variant<std::monostate, bool, int64_t, double, std::string, std::vector<Json>, std::vector<Member>>
      value_;
};

}  // namespace platform
