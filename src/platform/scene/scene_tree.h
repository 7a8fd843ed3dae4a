// Owns a run's nodes and calls their components' hooks. Only the platform layer uses it directly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class SceneTree {
 public:
  using Nodes = std::vector<std::unique_ptr<Node>>;

  static SceneTree& Current();

  const Nodes& SceneRoots() const { return sceneRoots_; }
  const Nodes& KeptRoots() const { return keptRoots_; }
  // The list that holds the node: its parent's children or one of the lists of roots.
  Nodes& SiblingsOf(const Node& node);

  Node& CreateDetached(std::string name);
  void DiscardDetached(Node& root);
  // With no parent, to the roots of the scene.
  void Move(Node& node, Node* parent);
  void KeepAcrossScenes(Node& node);
  void Attach(Node& node, std::unique_ptr<Component> component);

  // These call the hooks that a change of activity or of the enabled flag asks for.
  void Reconcile(Node& node);
  void Reconcile(Component& component);

  void Doom(Node& node);
  void Doom(Component& component);

  // Phases of a step.
  void StartNewComponents();
  void UpdateComponents();
  void DestroyDoomed();

  void ForEachActiveComponent(const std::function<void(Component&)>& call);

  // A scene change, in this order. The old scene has its last hooks and is out of reach while the new one
  // wakes, so that the new one never mistakes it for its own; it comes back only to hear of the change.
  void RetireScene();
  void SetRetiredSceneReachable(bool isReachable);
  void OpenScene(const std::vector<Ref<Node>>& detachedRoots);
  void FreeRetiredScene();

  void DestroyEverything();

  // For the message of a MissingObject in the same step.
  std::string lastFailedSearch;
  // What the scenes are shown on (see canvas.h).
  Vec2 canvas = LaidOutCanvas;

 private:
  using Components = std::vector<Ref<Component>>;

  void Relink(Node& node, Node* parent, Nodes& siblings);
  bool IsSceneRoot(const Node& root) const;
  static void SpreadActivity(Node& node, bool isAboveActive, Components& affected);
  void Wake(const Components& components);
  Components ActiveComponents(bool (*wanted)(const Component&)) const;

  static void Retire(Component& component);
  static void RetireTrees(const std::vector<Ref<Node>>& roots);
  static void EndRoutinesIn(const std::vector<Ref<Node>>& roots);
  void Free(Node& node);
  static void Free(const Ref<Component>& component);

  Nodes sceneRoots_;
  Nodes keptRoots_;
  Nodes detachedRoots_;
  Nodes retiredRoots_;
  Components updating_;
  Components doomedComponents_;
  std::vector<Ref<Node>> doomedNodes_;
  bool hasUnstarted_ = false;
};

}  // namespace platform
