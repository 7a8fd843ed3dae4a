/*
 * Resolves names from the innermost scope outwards, so an inner variable hides an outer one, and
 * reports a bad expression as an error at its place in the sources.
 */
#include "pack/scope.h"

#include "pack/expression.h"

namespace pack {

const std::string* Scope::Variable(const std::string& name) const {
  const auto found = variables.find(name);
  if (found != variables.end()) return &found->second;
  return outer ? outer->Variable(name) : nullptr;
}

std::string Scope::Substitute(std::string_view text, std::string_view place) const {
  try {
    return pack::Substitute(text, [this](const std::string& name) { return Variable(name); });
  } catch (const std::invalid_argument& error) {
    throw ContentError(place, error.what());
  }
}

bool Scope::Test(std::string_view condition, std::string_view place) const {
  if (condition.starts_with('{')) return IsTrue(Substitute(condition, place));
  // A bare condition is wrapped to make it an expression: `a > 1` becomes `{(a > 1)}`.
  return IsTrue(Substitute("{(" + std::string(condition) + ")}", place));
}

std::shared_ptr<Scope> ScopeInside(const ScopePtr& outer) {
  return std::make_shared<Scope>(Scope{.outer = outer, .folder = outer->folder, .use = outer->use});
}

}  // namespace pack
