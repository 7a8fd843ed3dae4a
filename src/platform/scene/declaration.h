// How a component says, once, which fields content sets and which operations content may call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/base/geometry.h"
#include "platform/scene/object.h"

namespace platform {

class Component;
class Node;

// An element inside a component's element, such as an animator's states and keys.
struct ContentElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<ContentElement> children;
};

// Calls that content binds to a control: `click="GameActions.PlayAgain; Paging.NextStep(-1)"`.
class Actions {
 public:
  struct Call {
    std::string component;
    std::string operation;
    std::string argument;
    // The node that carries the component, when content names one or it is found in the same file.
    Ref<Node> target;
  };

  // A call without a target goes to the nearest such component above `source`, else to any in the scene.
  void Invoke(const Ref<Node>& source) const;

  std::vector<Call> calls;
};

// Loading, copying and checking each derive from this and are walked through a component's Declare.
class Declaration {
 public:
  virtual ~Declaration() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, Sprite& value) = 0;
  virtual void Field(std::string_view name, AudioClip& value) = 0;
  virtual void Field(std::string_view name, Font& value) = 0;
  virtual void Field(std::string_view name, Template& value) = 0;
  virtual void Field(std::string_view name, Actions& value) = 0;

  // A node, or the component of that type on it.
  template <class T>
  void Field(std::string_view name, Ref<T>& value) {
    Ref<Object> target = value;
    Reference(name, target, [](const Ref<Object>& object) { return static_cast<bool>(object.As<T>()); });
    value = target.As<T>();
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& values) {
    values.resize(BeginList(name, values.size()));
    for (T& value : values) Field(name, value);
    EndList();
  }

  // An enumeration whose values count from 0, written in content by these names.
  template <class Enum>
  requires std::is_enum_v<Enum>
  void Field(std::string_view name, Enum& value, const std::vector<std::string_view>& names) {
    int index = static_cast<int>(value);
    Choice(name, index, names);
    value = static_cast<Enum>(index);
  }

  // The elements inside the component's own, shared between copies.
  virtual void Elements(std::shared_ptr<const std::vector<ContentElement>>& elements) = 0;

  // Takes nothing, or one bool, int, float, double, text, or Ref to the calling node or a component on it.
  template <class Self, class Owner, class Result, class... Argument>
  void Operation(std::string_view name, Self* self, Result (Owner::*method)(Argument...)) {
    static_assert(sizeof...(Argument) <= 1);
    if (!WantsOperation(name)) return;
    Bind(name, {KindOf<std::decay_t<Argument>>()...}, [self, method]([[maybe_unused]] const Given& given) {
      (self->*method)(given.As<std::decay_t<Argument>>()...);
    });
  }
  // For a static operation, or one that starts a routine.
  void Operation(std::string_view name, std::function<void()> function);

 protected:
  enum class ArgumentKind { Bool, Int, Real, Text, Caller };

  // What a call hands to an operation.
  struct Given {
    std::string text;
    Ref<Node> caller;

    template <class T>
    T As() const {
      if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return text;
      } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(Number());
      } else {
        return Find(static_cast<T*>(nullptr));
      }
    }

    // "true" is 1 and "false" 0. Throws for a text that is no number in the range of an int.
    double Number() const;
    Ref<Object> OnCaller(bool (*fits)(const Ref<Object>&)) const;
    template <class T>
    Ref<T> Find(Ref<T>*) const {
      return OnCaller([](const Ref<Object>& object) { return static_cast<bool>(object.As<T>()); })
          .template As<T>();
    }
  };

  virtual void Reference(std::string_view name, Ref<Object>& target, bool (*fits)(const Ref<Object>&)) = 0;
  virtual void Choice(std::string_view name, int& index, const std::vector<std::string_view>& names) = 0;
  // Gives the list's new length; the fields up to EndList are its items.
  virtual size_t BeginList(std::string_view name, size_t size) = 0;
  virtual void EndList() = 0;
  virtual bool WantsOperation(std::string_view name) = 0;
  virtual void Bind(std::string_view name, const std::vector<ArgumentKind>& arguments,
                    std::function<void(const Given&)> call) = 0;

 private:
  template <class T>
  static constexpr ArgumentKind KindOf() {
    if (std::is_same_v<T, bool>) return ArgumentKind::Bool;
    if (std::is_integral_v<T> || std::is_enum_v<T>) return ArgumentKind::Int;
    if (std::is_floating_point_v<T>) return ArgumentKind::Real;
    return std::is_convertible_v<T, std::string_view> ? ArgumentKind::Text : ArgumentKind::Caller;
  }
};

}  // namespace platform
