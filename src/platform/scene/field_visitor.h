// A declaration that treats all kinds of field alike, for copying and for finding operations.
#pragma once

#include "platform/scene/declaration.h"

namespace platform {

// Hands every field to `Self::Visit(value)`, and wants no operation.
template <class Self>
class FieldVisitor : public Declaration {
 public:
  // Each overload drops the name and passes the value by reference, so Visit may change it in
  // place. Self needs a Visit for every kind passed on, size_t and Ref<Object> included.
  void Field(std::string_view, bool& value) override { Pass(value); }
  void Field(std::string_view, int& value) override { Pass(value); }
  void Field(std::string_view, int64_t& value) override { Pass(value); }
  void Field(std::string_view, float& value) override { Pass(value); }
  void Field(std::string_view, double& value) override { Pass(value); }
  void Field(std::string_view, std::string& value) override { Pass(value); }
  void Field(std::string_view, Vec2& value) override { Pass(value); }
  void Field(std::string_view, Color& value) override { Pass(value); }
  void Field(std::string_view, Sprite& value) override { Pass(value); }
  void Field(std::string_view, AudioClip& value) override { Pass(value); }
  void Field(std::string_view, Font& value) override { Pass(value); }
  void Field(std::string_view, Template& value) override { Pass(value); }
  void Field(std::string_view, Actions& value) override { Pass(value); }
  void Elements(std::shared_ptr<const std::vector<ContentElement>>& elements) override { Pass(elements); }

 protected:
  // Declaration::Field reads target back through As<T>, and `fits` goes unused here, so an object
  // of another type put in by Visit leaves the field empty.
  void Reference(std::string_view, Ref<Object>& target, bool (*)(const Ref<Object>&)) override {
    Pass(target);
  }
  void Choice(std::string_view, int& index, const std::vector<std::string_view>&) override { Pass(index); }
  // The count is visited before the items and may be changed: 3 turned into 5 makes the list grow
  // by two items, which are then visited too.
  size_t BeginList(std::string_view, size_t size) override {
    Pass(size);
    return size;
  }
  void EndList() override {}
  bool WantsOperation(std::string_view) override { return false; }
  void Bind(std::string_view, const std::vector<ArgumentKind>&, std::function<void(const Given&)>) override {}

 private:
  // Self must be the class that derives from FieldVisitor<Self>, or the cast is undefined.
  void Pass(auto& value) { static_cast<Self*>(this)->Visit(value); }
};

}  // namespace platform
