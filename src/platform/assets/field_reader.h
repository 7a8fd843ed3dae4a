// Sets a component's declared fields from the attributes of its element.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/assets/archive.h"
#include "platform/assets/node_index.h"
#include "platform/scene/declaration.h"

namespace platform::detail {

// What the readers of one file share.
struct Loading {
  Archive& archive;
  // Also makes sure of what would otherwise fail only when it is used.
  bool isChecking = false;
  NodeIndex nodes;
  std::vector<std::string> problems;

  void Report(pugi::xml_node element, std::string_view problem);
};

class FieldReader final : public Declaration {
 public:
  // As many as a node has properties, and more than most components have fields.
  static constexpr size_t ExpectedFields = 16;

  // `node` is the number of the element's node in the index.
  FieldReader(Loading& loading, pugi::xml_node element, size_t node);

  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, int64_t& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, double& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vec2& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, Sprite& value) override;
  void Field(std::string_view name, AudioClip& value) override;
  void Field(std::string_view name, Font& value) override;
  void Field(std::string_view name, Template& value) override;
  void Field(std::string_view name, Actions& value) override;
  void Elements(std::shared_ptr<const std::vector<ContentElement>>& elements) override;

  void ReportUnknownFields() const;
  bool HasReadElements() const { return hasReadElements_; }

 private:
  void Reference(std::string_view name, Ref<Object>& target, bool (*fits)(const Ref<Object>&)) override;
  void Choice(std::string_view name, int& index, const std::vector<std::string_view>& names) override;
  size_t BeginList(std::string_view name, size_t size) override;
  void EndList() override { items_.reset(); }
  bool WantsOperation(std::string_view) override { return false; }
  void Bind(std::string_view, const std::vector<ArgumentKind>&, std::function<void(const Given&)>) override {}

  // The attribute, or the next item inside a list; nothing when it is not given.
  std::optional<std::string> Text(std::string_view name);
  // Leaves the value alone when the text is empty, and reports what `parse` throws.
  template <class T, class Parse>
  void Read(std::string_view name, T& value, Parse parse);
  template <class Asset>
  void ReadAsset(std::string_view name, Asset& value, Asset (Archive::*load)(std::string_view));
  Actions::Call ReadCall(std::string_view text);

  Loading& loading_;
  pugi::xml_node element_;
  size_t node_;
  struct Attribute {
    std::string_view name;
    std::string_view value;
  };

  // The element's, but for its place, taken once, since each field looks for its own among them.
  std::vector<Attribute> attributes_;
  // The names that the declaration gives, which are literals and outlast it; a name is kept for each field of
  // every component and node of a scene as it is built.
  std::vector<std::string_view> declared_;
  // Those of the present list that are still to come, the next one last.
  std::optional<std::vector<std::string>> items_;
  bool hasReadElements_ = false;
};

}  // namespace platform::detail
