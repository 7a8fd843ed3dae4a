// Handles to what a bundle holds. Each tests false when empty and stays usable after its bundle is closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/scene/object.h"

namespace platform {

class Node;

namespace detail {
struct SpriteData;
struct ClipData;
struct FontData;
struct TemplateData;

template <class Data>
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<Data> data) : data_(std::move(data)) {}

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const AssetHandle&) const = default;
  const std::shared_ptr<Data>& Shared() const { return data_; }

 private:
  std::shared_ptr<Data> data_;
};
}  // namespace detail

class Sprite : public detail::AssetHandle<detail::SpriteData> {
 public:
  using AssetHandle::AssetHandle;
  // From the bytes of a PNG or JPEG file; empty when they are neither, or the picture is too large.
  static Sprite FromBytes(std::string bytes, std::string name = "");

  // Without folder or extension.
  std::string Name() const;
  // In canvas units.
  Vec2 NativeSize() const;
};

class AudioClip : public detail::AssetHandle<detail::ClipData> {
 public:
  using AssetHandle::AssetHandle;
  std::string Name() const;
  double Seconds() const;
};

class Font : public detail::AssetHandle<detail::FontData> {
 public:
  using AssetHandle::AssetHandle;
};

// A stored tree of nodes to make copies of.
class Template : public detail::AssetHandle<detail::TemplateData> {
 public:
  using AssetHandle::AssetHandle;
  std::string Name() const;

  // A copy named "Name(Clone)", as the last child of `parent` or at the scene's root, with the local
  // placement that the template gives it. Throws when the template is empty.
  Ref<Node> Create(const Ref<Node>& parent = {}) const;
};

}  // namespace platform
