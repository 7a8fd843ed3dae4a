// A component that writes down what happens to it, for the tests of the scene layer.
#pragma once

#include "platform/prelude.h"

namespace platform {

class Witness : public Component {
 public:
  // All lines since the last call, such as "A.start".
  static std::string TakeDiary();
  static Ref<Witness> On(std::string name, const Ref<Node>& parent = {});

  void Declare(Declaration& declare) override;
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool isPaused) override { Note(isPaused ? "pause" : "resume"); }
  void Update() override;

  void Note(std::string_view what);
  void Add(int amount) { count += amount; }
  void Vanish() { GetNode()->Destroy(); }

  int count = 0;
  std::vector<Ref<Witness>> friends;
  Actions actions;
  std::function<void()> onUpdate;
};

}  // namespace platform
