/*
 * Turns what a call hands over into an operation's argument: its text into a number, or its
 * calling node into that node or a component on it.
 */
#include "platform/scene/declaration.h"

#include <limits>

#include "platform/base/strings.h"
#include "platform/scene/component.h"

namespace platform {

void Declaration::Operation(std::string_view name, std::function<void()> function) {
  if (WantsOperation(name)) Bind(name, {}, [function = std::move(function)](const Given&) { function(); });
}

double Declaration::Given::Number() const {
  if (text == "true" || text == "false") return text == "true";
  const std::optional<double> number = TryParseDouble(text);
  // The bound lets the result be cast to int: 2147483647 passes, while -2147483648 throws, as does
  // NaN, which fails the comparison.
  if (number && std::abs(*number) <= std::numeric_limits<int>::max()) return *number;
  throw std::invalid_argument("\"" + text + "\" is not a number");
}

Ref<Object> Declaration::Given::OnCaller(bool (*fits)(const Ref<Object>&)) const {
  if (!caller || fits(caller)) return caller;
  for (const auto& component : caller->OwnedComponents()) {
    if (fits(component.get())) return component.get();
  }
  return {};
}

}  // namespace platform
