/*
 * Answers for an asset from the data that its handle shares, and with an empty string or zeros for
 * an empty handle. Create builds a template's tree, renames its root and only then attaches it to
 * the scene.
 */
#include "platform/assets/assets.h"

#include "platform/assets/archive.h"
#include "platform/assets/asset_data.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/tree_builder.h"
#include "platform/scene/detached.h"

namespace platform {

std::string Sprite::Name() const { return *this ? Shared()->name : ""; }

Vec2 Sprite::NativeSize() const { return *this ? Shared()->size : Vec2(); }

std::string AudioClip::Name() const { return *this ? Shared()->name : ""; }

double AudioClip::Seconds() const { return *this ? Shared()->seconds : 0; }

std::string Template::Name() const { return *this ? Shared()->name : ""; }

Ref<Node> Template::Create(const Ref<Node>& parent) const {
  if (!*this) throw std::runtime_error("The template to create is missing");
  const Ref<Node> root =
      detail::BuildTree(*Shared()->archive, Shared()->path, bundle_format::Template).front();
  // The suffix goes on the root node's own name, not on the template's.
  root->SetName(root->Name() + "(Clone)");
  AttachDetached(root, parent);
  return root;
}

}  // namespace platform
