/*
 * Turns text such as "Door.Open(fast)" into calls, checks them and runs them. To bind a call, the
 * component declares itself to a visitor that picks out the one operation named. Checking does
 * this on a throwaway component, while running searches the node trees for an existing one.
 */
#include "platform/scene/operations.h"

#include <fmt/format.h>

#include "platform/base/strings.h"
#include "platform/scene/field_visitor.h"
#include "platform/scene/registry.h"

namespace platform {
namespace {

// The operation that a call names, as the component declares it.
class BoundOperation : public FieldVisitor<BoundOperation> {
 public:
  BoundOperation(Component& component, const Actions::Call& call) : call_(call) {
    // Declare leads to Bind for the wanted operation; if function_ is still empty afterwards,
    // there was no such operation.
    component.Declare(*this);
    if (!function_) throw Refusal("is not a declared operation");
  }

  void Visit(const auto&) {}
  void Invoke(const Ref<Node>& caller) const { function_({call_.argument, caller}); }

  void CheckArgument() const {
    // The caller is supplied by Invoke and not by the text, so an operation that begins with it
    // must be given no argument.
    if (arguments_.empty() || arguments_[0] == ArgumentKind::Caller) {
      if (!call_.argument.empty()) throw Refusal("takes no argument");
    } else if (arguments_[0] != ArgumentKind::Text) {
      // The number is dropped; the conversion runs only so that unreadable text is refused.
      Given{call_.argument, {}}.Number();
    }
  }

 private:
  bool WantsOperation(std::string_view name) override { return name == call_.operation; }
  void Bind(std::string_view, const std::vector<ArgumentKind>& arguments,
            std::function<void(const Given&)> function) override {
    arguments_ = arguments;
    function_ = std::move(function);
  }
  std::invalid_argument Refusal(std::string_view reason) const {
    return std::invalid_argument(fmt::format("{}.{} {}", call_.component, call_.operation, reason));
  }

  // Held by reference, so the call must outlive the binding.
  const Actions::Call& call_;
  std::vector<ArgumentKind> arguments_;
  std::function<void(const Given&)> function_;
};

Actions::Call ParseCall(const std::string& text) {
  const size_t dot = text.find('.');
  // Without a bracket, the end of the text takes its place. In "Door.Open(fast)" the dot is at 4
  // and the bracket at 9 of 15 characters, so the operation is 4 characters from 5 and the
  // argument 4 from 10.
  const size_t bracket = std::min(text.find('('), text.size());
  const bool hasArgument = bracket < text.size();
  // Comparing dot with bracket refuses an empty operation, and also a dot found only inside the
  // argument, as in "Open(1.5)".
  if (dot == 0 || dot == text.npos || dot + 1 >= bracket || (hasArgument && text.back() != ')')) {
    throw std::invalid_argument("\"" + text + "\" is not of the form Class.Operation(argument)");
  }
  return {.component = text.substr(0, dot),
          .operation = text.substr(dot + 1, bracket - dot - 1),
          .argument = hasArgument ? text.substr(bracket + 1, text.size() - bracket - 2) : ""};
}

Ref<Component> Named(const Node& node, std::string_view name) {
  for (const auto& component : node.OwnedComponents()) {
    if (component->TypeName() == name) return component.get();
  }
  return {};
}

Ref<Component> NamedBelow(const Node& node, std::string_view name, bool activeOnly) {
  // An inactive node cuts off everything below it, active children included.
  if (activeOnly && !node.IsActive()) return {};
  if (const Ref<Component> found = Named(node, name)) return found;
  for (const auto& child : node.OwnedChildren()) {
    if (const Ref<Component> found = NamedBelow(*child, name, activeOnly)) return found;
  }
  return {};
}

Ref<Component> NamedAbove(Ref<Node> node, std::string_view name) {
  for (; node; node = node->Parent()) {
    if (const Ref<Component> found = Named(*node, name)) return found;
  }
  return {};
}

Ref<Component> CalleeOf(const Actions::Call& call, const Ref<Node>& source) {
  // The nearest component at or above the target, or the source if there is none, wins. After that
  // come active nodes anywhere, and inactive ones last.
  if (const Ref<Component> found = NamedAbove(call.target ? call.target : source, call.component))
    return found;
  for (const bool activeOnly : {true, false}) {
    for (const Ref<Node>& root : RootNodes()) {
      if (const Ref<Component> found = NamedBelow(*root, call.component, activeOnly)) return found;
    }
  }
  throw MissingObject(fmt::format("There is no {} to call {} on", call.component, call.operation));
}

}  // namespace

Actions ParseActions(std::string_view text) {
  Actions actions;
  for (const std::string& piece : Split(text, ";")) {
    // Blank pieces are skipped, so a trailing semicolon does no harm.
    if (const std::string call = Trim(piece); !call.empty()) actions.calls.push_back(ParseCall(call));
  }
  return actions;
}

void CheckCall(const Actions::Call& call) {
  const std::unique_ptr<Component> component = MakeComponent(call.component);
  if (!component) throw std::invalid_argument("There is no component " + call.component);
  BoundOperation(*component, call).CheckArgument();
}

void Actions::Invoke(const Ref<Node>& source) const {
  // An operation may bind the control anew.
  for (const Call& call : std::vector(calls)) {
    // Declared outside the try so that the log can name the callee, or the source if none was
    // found. A failed call does not stop the ones after it.
    Ref<Component> callee;
    try {
      callee = CalleeOf(call, source);
      BoundOperation(*callee, call).Invoke(source);
    } catch (const std::exception& error) {
      EngineLog::Exception(error, callee ? Ref<Object>(callee) : Ref<Object>(source));
    }
  }
}

}  // namespace platform
