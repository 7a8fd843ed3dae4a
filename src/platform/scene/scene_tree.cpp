/*
 * Owns the node trees of a run and drives their components from OnCreate to OnDestroy. A root sits
 * in one of four lists, and moving a node is followed by spreading activity down its tree and
 * waking the components affected. Hooks may change the trees as they run, so components due for
 * one are gathered as references and tested again before use. Destruction is put off: Doom queues,
 * and DestroyDoomed runs the last hooks, ends routines and then frees.
 */
#include "platform/scene/scene_tree.h"

#include <algorithm>
#include <unordered_set>

#include "platform/motion/scheduler.h"
#include "platform/run/application.h"
#include "platform/run/run_state.h"
#include "platform/scene/detached.h"

namespace platform {
namespace {

// Components that go on making components in Start get the rest of theirs in the next step.
constexpr int MostStartRounds = 32;

template <class Hook>
void CallHook(Component& component, const Hook& hook) {
  // A standard exception ends here, logged against its component, so one failing hook does not
  // keep the others from running.
  try {
    std::invoke(hook, component);
  } catch (const std::exception& error) {
    EngineLog::Exception(error, &component);
  }
}

template <class Visit>
void Walk(Node& node, const Visit& visit) {
  visit(node);
  for (const auto& child : node.OwnedChildren()) Walk(*child, visit);
}

template <class T>
auto Locate(std::vector<std::unique_ptr<T>>& list, const T& item) {
  return std::find_if(list.begin(), list.end(), [&](const auto& other) { return other.get() == &item; });
}

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T& item) {
  // The item must be in the list, since the place found is used as it is. The caller then owns the
  // item, and dropping the result destroys it.
  const auto place = Locate(list, item);
  std::unique_ptr<T> taken = std::move(*place);
  list.erase(place);
  return taken;
}

std::vector<Ref<Node>> RefsTo(const SceneTree::Nodes& nodes) {
  std::vector<Ref<Node>> refs;
  for (const auto& node : nodes) refs.emplace_back(node.get());
  return refs;
}

}  // namespace

void detail::ThrowMissingObject() {
  std::string message = "An object is missing or has been destroyed";
  // References can be used without an application, and then there is no current tree to ask.
  if (Application::Exists() && !SceneTree::Current().lastFailedSearch.empty()) {
    message += " (the last failed search was for \"" + SceneTree::Current().lastFailedSearch + "\")";
  }
  throw MissingObject(message);
}

Ref<Node> CreateDetached(std::string name) { return &SceneTree::Current().CreateDetached(std::move(name)); }

void AttachDetached(const Ref<Node>& root, const Ref<Node>& parent) { root->SetParent(parent, Keep::Local); }

void DiscardDetached(const Ref<Node>& root) {
  if (root) SceneTree::Current().DiscardDetached(*root);
}

SceneTree& SceneTree::Current() { return RunState<SceneTree>(); }

SceneTree::Nodes& SceneTree::SiblingsOf(const Node& node) {
  if (node.parent_) return node.parent_->children_;
  // Roots have no parent to lead to their list, so the lists are searched.
  for (Nodes* roots : {&detachedRoots_, &sceneRoots_, &keptRoots_, &retiredRoots_}) {
    if (Locate(*roots, node) != roots->end()) return *roots;
  }
  throw std::logic_error("The node " + node.Name() + " belongs to another application");
}

Node& SceneTree::CreateDetached(std::string name) {
  return *detachedRoots_.emplace_back(new Node(std::move(name)));
}

void SceneTree::DiscardDetached(Node& root) {
  // Does nothing once the tree has left the detached list, so a root that has been attached is not
  // freed.
  if (&SiblingsOf(root) == &detachedRoots_) Free(root);
}

void SceneTree::Move(Node& node, Node* parent) {
  Relink(node, parent, parent ? parent->children_ : sceneRoots_);
  Reconcile(node);
}

void SceneTree::KeepAcrossScenes(Node& node) {
  Relink(node, nullptr, keptRoots_);
  Reconcile(node);
}

void SceneTree::Relink(Node& node, Node* parent, Nodes& siblings) {
  // SiblingsOf goes by the old parent, so parent_ may change only after the node has been taken
  // out. Within the same list the node moves to the end.
  siblings.push_back(TakeOut(SiblingsOf(node), node));
  node.parent_ = parent;
}

void SceneTree::Attach(Node& node, std::unique_ptr<Component> component) {
  Component& added = *node.components_.emplace_back(std::move(component));
  added.node_ = &node;
  // In an inactive node the component waits until activity reaches the node.
  if (node.isActiveInScene_) Wake({&added});
}

bool SceneTree::IsSceneRoot(const Node& root) const {
  const auto isIt = [&](const auto& other) { return other.get() == &root; };
  return std::ranges::any_of(sceneRoots_, isIt) || std::ranges::any_of(keptRoots_, isIt);
}

void SceneTree::Reconcile(Node& node) {
  Components affected;
  // Only scene and kept roots count as active places, so detached and retired trees stay inactive
  // whatever their own flags say.
  SpreadActivity(node, node.parent_ ? node.parent_->isActiveInScene_ : IsSceneRoot(node), affected);
  Wake(affected);
}

void SceneTree::SpreadActivity(Node& node, bool isAboveActive, Components& affected) {
  const bool isActive = isAboveActive && node.isActive_;
  // Where a node's state does not change, nothing below it can change either, so the whole branch
  // is skipped.
  if (node.isActiveInScene_ == isActive) return;
  node.isActiveInScene_ = isActive;
  for (const auto& component : node.components_) affected.emplace_back(component.get());
  for (const auto& child : node.children_) SpreadActivity(*child, isActive, affected);
}

void SceneTree::Wake(const Components& components) {
  // Two passes, so that OnCreate has run for the whole group before the first OnEnable. Each entry
  // is tested again because an earlier hook may have destroyed it or made its node inactive.
  for (const Ref<Component>& component : components) {
    if (!component || component->isCreated_ || component->isDestroyed_) continue;
    if (!component->node_->isActiveInScene_) continue;
    component->isCreated_ = true;
    CallHook(*component, &Component::OnCreate);
  }
  for (const Ref<Component>& component : components) {
    if (component) Reconcile(*component);
  }
}

void SceneTree::Reconcile(Component& component) {
  const bool isLive = component.isCreated_ && !component.isDestroyed_ && component.IsActiveAndEnabled();
  if (component.isLive_ == isLive) return;
  // Set before the hook runs, so that a hook which leads back here does not set off the same call
  // twice.
  component.isLive_ = isLive;
  hasUnstarted_ |= isLive && !component.isStarted_;
  CallHook(component, isLive ? &Component::OnEnable : &Component::OnDisable);
}

// Lists a parent's components before those of its children. The references let callers notice
// entries that go away while hooks run.
SceneTree::Components SceneTree::ActiveComponents(bool (*wanted)(const Component&)) const {
  Components found;
  const auto collect = [&](const auto& self, const Nodes& nodes) -> void {
    for (const auto& node : nodes) {
      if (!node->isActiveInScene_) continue;
      for (const auto& component : node->components_) {
        if (wanted(*component)) found.emplace_back(component.get());
      }
      self(self, node->children_);
    }
  };
  // What is kept across scenes is older than the scene, and serves it.
  collect(collect, keptRoots_);
  collect(collect, sceneRoots_);
  return found;
}

void SceneTree::StartNewComponents() {
  const auto isDue = [](const Component& component) { return component.isLive_ && !component.isStarted_; };
  // The flag is cleared before each round, so a component that comes alive during a Start earns
  // another. The count is tested first: after the last round the flag stays set for the next call.
  for (int round = 0; round < MostStartRounds && std::exchange(hasUnstarted_, false); ++round) {
    for (const Ref<Component>& component : ActiveComponents(isDue)) {
      if (!component || !isDue(*component)) continue;
      component->isStarted_ = true;
      updating_.push_back(component);
      CallHook(*component, &Component::Start);
    }
  }
}

void SceneTree::UpdateComponents() {
  size_t kept = 0;
  for (const Ref<Component>& entry : updating_) {
    if (!entry) continue;
    Component& component = *entry;
    if (component.isLive_) CallHook(component, &Component::Update);
    // Packs the entries that stay towards the front: of A, a gone one and C, A and C remain and
    // the size becomes 2. A disabled component keeps its place, ready for when it is live again.
    if (component.hasUpdate_) updating_[kept++] = entry;
  }
  updating_.resize(kept);
}

void SceneTree::ForEachActiveComponent(const std::function<void(Component&)>& call) {
  for (const Ref<Component>& component : ActiveComponents([](const Component& c) { return c.isCreated_; })) {
    if (component) CallHook(*component, call);
  }
}

void SceneTree::Doom(Node& node) {
  // The flag keeps a node from being queued twice.
  if (!std::exchange(node.isDoomed_, true)) doomedNodes_.emplace_back(&node);
}

// May queue a component twice; the second entry is empty by the time Free reaches it.
void SceneTree::Doom(Component& component) { doomedComponents_.emplace_back(&component); }

void SceneTree::DestroyDoomed() {
  // Hooks may doom more while this runs. The queues are swapped out before use, so additions land
  // in fresh ones and are handled in the next turn.
  while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
    for (const Ref<Component>& component : std::exchange(doomedComponents_, {})) Free(component);

    const std::vector<Ref<Node>> nodes = std::exchange(doomedNodes_, {});
    RetireTrees(nodes);
    // Routines end after the hooks and before anything is freed, while the objects they use still
    // exist.
    EndRoutinesIn(nodes);
    for (const Ref<Node>& node : nodes) {
      // A doomed node inside another doomed tree has gone with it, and its reference is empty by
      // now.
      if (node) Free(*node);
    }
  }
}

void SceneTree::Retire(Component& component) {
  // Marked first, so OnDestroy cannot run a second time. A component that was never created gets
  // no OnDestroy.
  if (std::exchange(component.isDestroyed_, true)) return;
  if (std::exchange(component.isLive_, false)) CallHook(component, &Component::OnDisable);
  if (component.isCreated_) CallHook(component, &Component::OnDestroy);
}

// Every hook runs while all the trees are still whole. A hook may take a node out, or put a new one in.
void SceneTree::RetireTrees(const std::vector<Ref<Node>>& roots) {
  Components due;
  const auto collect = [&](Node& node) {
    for (const auto& component : node.components_) {
      if (!component->isDestroyed_) due.emplace_back(component.get());
    }
  };
  // Repeats until a pass finds no component left to retire, which catches those that hooks have
  // added.
  do {
    due.clear();
    for (const Ref<Node>& root : roots) {
      if (root) Walk(*root, collect);
    }
    for (const Ref<Component>& component : due) {
      // A hook may have moved the node out of the doomed tree, and then its components are spared.
      if (component && component->node_->IsBeingDestroyed()) Retire(*component);
    }
  } while (!due.empty());
}

void SceneTree::EndRoutinesIn(const std::vector<Ref<Node>>& roots) {
  std::unordered_set<const Object*> owners;
  for (const Ref<Node>& root : roots) {
    if (!root) continue;
    Walk(*root, [&](Node& node) {
      owners.insert(&node);
      for (const auto& component : node.components_) owners.insert(component.get());
    });
  }
  Scheduler::Current().EndRoutinesUsing([&](const Object& object) { return owners.contains(&object); });
}

void SceneTree::Free(Node& node) {
  // All references into the tree are cut before the first destructor runs, so no destructor can
  // reach a half-destroyed neighbour through one.
  Walk(node, [](Node& part) {
    part.Expire();
    for (const auto& component : part.components_) component->Expire();
  });
  TakeOut(SiblingsOf(node), node);
}

void SceneTree::Free(const Ref<Component>& component) {
  if (!component) return;
  Component& going = *component;
  // Does nothing if the component was already retired along with its node.
  Retire(going);
  Scheduler::Current().EndRoutinesUsing([&](const Object& object) { return &object == &going; });
  going.Expire();
  TakeOut(going.node_->components_, going);
}

void SceneTree::RetireScene() {
  // What the last hooks leave at the scene's root goes with the scene.
  const auto isSpared = [](const auto& root) { return !root->isDoomed_; };
  // A root made by a hook is not yet doomed, which brings on another pass.
  while (std::ranges::any_of(sceneRoots_, isSpared)) {
    for (const auto& root : sceneRoots_) root->isDoomed_ = true;
    RetireTrees(RefsTo(sceneRoots_));
    EndRoutinesIn(RefsTo(sceneRoots_));
  }
  retiredRoots_ = std::exchange(sceneRoots_, {});
  // The trees are no longer scene roots, so this makes them inactive. Retired components are no
  // longer live, so they get no second OnDisable.
  for (const auto& root : retiredRoots_) Reconcile(*root);
}

void SceneTree::SetRetiredSceneReachable(bool isReachable) {
  for (const auto& root : retiredRoots_) {
    Walk(*root, [&](Node& node) {
      node.SetReachable(isReachable);
      for (const auto& component : node.components_) component->SetReachable(isReachable);
    });
  }
}

void SceneTree::OpenScene(const std::vector<Ref<Node>>& detachedRoots) {
  Components affected;
  for (const Ref<Node>& root : detachedRoots) {
    Relink(*root, nullptr, sceneRoots_);
    // Every root is linked and marked active before anything wakes, so the first hook already
    // finds the whole scene in place.
    SpreadActivity(*root, true, affected);
  }
  Wake(affected);
}

void SceneTree::FreeRetiredScene() {
  EndRoutinesIn(RefsTo(retiredRoots_));
  while (!retiredRoots_.empty()) Free(*retiredRoots_.back());
}

void SceneTree::DestroyEverything() {
  // The scene goes first, since its last hooks may still need what is kept across scenes.
  while (!sceneRoots_.empty() || !keptRoots_.empty() || !detachedRoots_.empty()) {
    for (Nodes* roots : {&sceneRoots_, &keptRoots_, &detachedRoots_}) {
      for (const auto& root : *roots) Doom(*root);
      // Each list is emptied before the next is doomed. Hooks may leave new roots in a list
      // already done, hence the outer loop.
      DestroyDoomed();
    }
  }
}

}  // namespace platform
