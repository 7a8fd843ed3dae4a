/*
 * Maps component names to the functions that make them, and C++ types back to their names.
 */
#include "platform/scene/registry.h"

#include <fmt/format.h>

#include <map>
#include <typeindex>
#include <unordered_map>

namespace platform {
namespace {

// Filled before main and constant from then on.
struct Registry {
  // Keys are views, so the text given at registration must live as long as the registry.
  std::map<std::string_view, std::unique_ptr<Component> (*)()> makers;
  std::unordered_map<std::type_index, std::string_view> names;
};

Registry& Registered() {
  // Built on first use, so static initialisers in other files can register in whatever order they
  // run.
  static Registry registry;
  return registry;
}

}  // namespace

bool detail::RegisterComponent(std::string_view name, const std::type_info& type,
                               std::unique_ptr<Component> (*make)()) {
  if (!Registered().makers.emplace(name, make).second) {
    throw std::logic_error(fmt::format("Two components are registered as {}", name));
  }
  Registered().names.emplace(type, name);
  return true;
}

std::string_view Component::TypeName() const {
  // typeid sees the most derived type, so an unregistered subclass of a registered component has
  // an empty name.
  const auto found = Registered().names.find(typeid(*this));
  return found == Registered().names.end() ? std::string_view() : found->second;
}

bool IsComponentName(std::string_view name) { return Registered().makers.contains(name); }

std::unique_ptr<Component> MakeComponent(std::string_view name) {
  const auto found = Registered().makers.find(name);
  return found == Registered().makers.end() ? nullptr : found->second();
}

}  // namespace platform
