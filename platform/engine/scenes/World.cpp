/*
 * Owns the game objects and drives their components from Awake to OnDestroy. Attaching registers a
 * component in flat lists, activation walks a subtree and queues starts, and RunStarts drains that
 * queue before the per-frame methods can reach a component. Callbacks may attach, switch off or
 * destroy things, so loops around them go by index or hold Refs that turn null with their target,
 * and state flags are set before the call they record. Destroyed components leave null slots until
 * Compact, so a running index loop keeps its place. While a build is open, activation waits for
 * the outermost EndBuild.
 */
#include "platform/engine/scenes/World.h"

#include <algorithm>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Pooled.h"
#include "platform/engine/time/Time.h"

namespace engine {

namespace {

// Parents come before their children here; DestroyObjects walks the result backwards to free
// children first.
void CollectPreOrder(GameObject* object, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(object);
  for (Transform* child : object->transform()->children()) CollectPreOrder(child->gameObject(), out);
}
}  // namespace

World::World()
    : activeScene_(std::make_unique<Scene>("")), persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

// Runs the remaining OnDisable and OnDestroy calls while the members they may reach still exist.
World::~World() { DestroyEverything(); }

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  raw->registryIndex_ = objects_.size();
  objects_.push_back(std::move(object));

  // The Transform bypasses AttachComponent: it takes a creation index but no slot in components_
  // or phases_, so broadcasts, phase loops and type look-ups over those lists never meet it.
  auto transform = std::make_unique<Transform>();
  Transform* t = transform.get();
  t->gameObject_ = raw;
  t->typeId_ = ComponentType::IdOf(typeid(*t));
  t->creationIndex_ = nextCreationIndex_++;
  t->awake_ = true;
  raw->transform_ = t;
  raw->components_.push_back(std::move(transform));

  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
  } else {
    // Only a root carries scene_; Reparent clears it when the transform gains a parent.
    t->scene_ = activeScene_.get();
    activeScene_->roots().push_back(t);
  }
  // Stays false during a build, because activation has not run yet; Activate brings it up to date
  // afterwards.
  raw->activeCached_ = !building() && raw->activeInHierarchy();
  return raw;
}

void World::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
  Transform::NoteStructureChange();
  Component* c = component.get();
  c->gameObject_ = object;
  c->typeId_ = ComponentType::IdOf(typeid(*c));
  c->creationIndex_ = nextCreationIndex_++;
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  for (std::size_t p = 0; p < ComponentType::kPhaseCount; ++p) {
    auto& list = phases_[p];
    // The index is stored even when the component stays out of the list, and may then name another
    // component's slot. ForgetComponent therefore compares the pointer before clearing anything.
    c->phaseIndex_[p] = list.size();
    if (ComponentType::MayRun(c->typeId_, static_cast<ComponentType::Phase>(p))) list.push_back(c);
  }
  object->components_.push_back(std::move(component));
  // A component attached to an inactive object, or during a build, gets its Awake from Activate
  // once the object becomes active.
  if (building() || !object->activeInHierarchy()) return;

  Ref<Component> alive(c);
  c->awake_ = true;
  c->Awake();
  // Awake may have destroyed the component together with its object, so alive must be tested
  // before object is touched.
  if (!alive || !object->activeInHierarchy() || c->destroying_) return;
  // Awake can switch things off and on again and so cause OnEnable from within; enabledCalled_
  // prevents a second call.
  if (!c->enabledCalled_ && c->enabledSelf()) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (alive) QueueStart(c);
  }
}

// Queues a component at most once, however often it is disabled and enabled before RunStarts, and
// not at all once Start has run.
void World::QueueStart(Component* component) {
  if (component->started_ || component->startQueued_) return;
  component->startQueued_ = true;
  pendingStarts_.emplace_back(component);
}

void World::RefreshActivation(GameObject* object) {
  Transform::NoteStructureChange();
  if (building()) return;
  Activate(object);
}

// Brings one object in line with the hierarchy, then its children. Components get only the calls
// their awake_ and enabledCalled_ flags show as outstanding, so a repeated pass over an unchanged
// object makes no callbacks.
void World::Activate(GameObject* object) {
  Ref<GameObject> self(object);
  const bool active = object->activeInHierarchy() && !object->destroying_;
  const bool wasActive = object->activeCached_;
  object->activeCached_ = active;

  if (active) {
    // The size is read again each round because a callback may attach components, which can also
    // move the vector's storage.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c == object->transform_ || c->destroying_) continue;
      Ref<Component> alive(c);
      if (!c->awake_) {
        c->awake_ = true;
        c->Awake();
        // If the object is gone, its component list is gone too and the whole pass must end; if
        // only this component went, the others still need their turn.
        if (!self) return;
        if (!alive) continue;
      }
      if (!object->activeInHierarchy()) return;  // Awake switched it off; that pass did the rest
      if (!c->enabledCalled_ && c->enabledSelf()) {
        c->enabledCalled_ = true;
        c->OnEnable();
        if (!self) return;
        if (alive) QueueStart(c);
      }
    }
  } else {
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      // OnDisable answers an earlier OnEnable: a component that was never enabled hears nothing
      // when its object is switched off.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        if (!self) return;
      }
    }
    // Routines end only when the object goes from active to inactive. Disabling a single component
    // leaves them running, and delayed calls are not cancelled here.
    if (wasActive) routines_.StopAllOn(object);
  }

  Pooled<std::vector<Ref<GameObject>>> children;  // a child's callbacks may change the children, and activate more
  for (Transform* child : object->transform_->children_) children->emplace_back(child->gameObject());
  for (const auto& child : *children)
    if (child && !child->destroying_) Activate(child.get());
}

void World::RefreshEnabled(Component* component) {
  Transform::NoteStructureChange();
  if (building() || component->destroying_) return;
  GameObject* object = component->gameObject_;
  // A component that has not woken is left to Activate, which calls Awake before OnEnable.
  if (!object->activeInHierarchy() || !component->awake_) return;
  if (component->enabledSelf() && !component->enabledCalled_) {
    Ref<Component> alive(component);
    component->enabledCalled_ = true;
    component->OnEnable();
    if (alive) QueueStart(component);
  } else if (!component->enabledSelf() && component->enabledCalled_) {
    component->enabledCalled_ = false;
    component->OnDisable();
  }
}

void World::BeginBuild() { ++buildDepth_; }

// Only the outermost call activates. An inner call's roots are not remembered, so the outermost
// call's roots must reach them.
void World::EndBuild(const std::vector<GameObject*>& roots) {
  if (buildDepth_ > 0) --buildDepth_;
  if (buildDepth_ > 0) return;
  // Held as Refs because the callbacks of one root may destroy a later one.
  std::vector<Ref<GameObject>> alive(roots.begin(), roots.end());
  for (const auto& root : alive)
    if (root && !root->destroying_) Activate(root.get());
}

void World::Reparent(Transform* child, Transform* parent, bool worldPositionStays) {
  Transform::NoteStructureChange();
  if (child->parent_ == parent) return;
  // A cycle would make every recursive walk over children endless.
  if (parent && parent->IsChildOf(child)) {
    Debug::LogError("Cannot parent '" + child->gameObject()->name() + "' under its own descendant");
    return;
  }
  // The world pose and the scene are read before detaching, since both may depend on the old
  // parent. A child that becomes a root stays in the scene it was in.
  const Vector3 worldPosition = child->position();
  const Quaternion worldRotation = child->rotation();
  const Vector3 worldScale = child->lossyScale();
  Scene* scene = child->scene();

  DetachFromHierarchy(child);
  child->parent_ = parent;
  child->Touch();
  if (parent) {
    child->scene_ = nullptr;
    parent->children_.push_back(child);
  } else {
    child->scene_ = scene;
    scene->roots().push_back(child);
  }
  if (worldPositionStays) {
    child->setPosition(worldPosition);
    child->setRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : math::one;
    auto safeDivide = [](float v, float s) { return s != 0.f ? v / s : v; };
    // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the parent's
    // scale is 0 the world value is kept, avoiding a division by zero.
    child->localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                          safeDivide(worldScale.z, parentScale.z)};
  }
  // The new parent may differ in activity from the old one, so the moved subtree may owe OnEnable
  // or OnDisable calls.
  if (!building()) Activate(child->gameObject());
}

// A root leaves its scene's list with scene_ still set; Reparent and DontDestroyOnLoad overwrite
// it right after.
void World::DetachFromHierarchy(Transform* transform) {
  Transform::NoteStructureChange();
  if (transform->parent_) {
    std::erase(transform->parent_->children_, transform);
    transform->parent_ = nullptr;
    transform->Touch();
  } else if (Scene* scene = transform->scene_) {
    std::erase(scene->roots(), transform);
  }
}

void World::Destroy(GameObject* object, double delaySeconds) {
  Transform::NoteStructureChange();
  if (!object || object->destroying_) return;
  // An undelayed request hides the object from type look-ups and from Find by plain name at once,
  // although it lives on until RunDueDestroys. A delayed one stays findable.
  if (delaySeconds <= 0.0) object->markedForDestroy_ = true;
  // At time 10 a delay of 2.5 falls due at 12.5; a negative delay counts as 0.
  pendingDestroys_.push_back({object, {}, Time::time() + std::max(0.0, delaySeconds)});
}

void World::Destroy(Component* component, double delaySeconds) {
  Transform::NoteStructureChange();
  if (!component || component->destroying_) return;
  if (component == component->gameObject_->transform_) {
    Debug::LogError("Can't destroy Transform component of '" + component->gameObject_->name() + "'");
    return;
  }
  if (delaySeconds <= 0.0) component->markedForDestroy_ = true;
  pendingDestroys_.push_back({{}, component, Time::time() + std::max(0.0, delaySeconds)});
}

void World::RunDueDestroys() {
  const double now = Time::time();
  // The list is moved out first, so destroys requested by the callbacks below collect in the
  // emptied member and wait for the next call.
  auto pending = std::move(pendingDestroys_);
  pendingDestroys_.clear();
  for (auto& entry : pending) {
    if (!Time::IsDue(now, entry.due)) {
      // An entry whose target has already died some other way is dropped instead of kept.
      if (entry.object || entry.component) pendingDestroys_.push_back(std::move(entry));
      continue;
    }
    if (GameObject* object = entry.object.get()) DestroyImmediate(object);
    if (Component* component = entry.component.get()) DestroyImmediate(component);
  }
}

void World::DestroyImmediate(GameObject* object) {
  if (object && !object->destroying_) DestroyObjects({object});
}

// Works in passes over the whole set: mark, disable, stop routines and delayed calls, OnDestroy,
// unlink the roots, free. Every object's OnDisable pass thus ends before the first OnDestroy, and
// no object of the set is freed until those callbacks are over.
void World::DestroyObjects(const std::vector<GameObject*>& roots) {
  Transform::NoteStructureChange();
  std::vector<Ref<GameObject>> all;
  for (GameObject* root : roots)
    if (root && !root->destroying_) CollectPreOrder(root, all);
  // A descendant already being destroyed belongs to a call still in progress, which will finish
  // it.
  std::erase_if(all, [](const Ref<GameObject>& object) { return !object || object->destroying_; });
  if (all.empty()) return;
  // Everything is marked before the first callback, so a callback that destroys another member of
  // the set returns early instead of starting over.
  for (const auto& object : all) object->destroying_ = true;

  for (const auto& object : all) {
    if (!object) continue;
    for (std::size_t i = 0; object && i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (const auto& object : all) {
    if (!object) continue;
    // Comes after the OnDisable pass so that routines and delayed calls started there are stopped
    // as well.
    routines_.StopAllOn(object.get());
    for (const auto& c : object->components_)
      if (auto* behaviour = ComponentType::Cast<Behaviour>(c.get())) invokes_.CancelAll(behaviour);
  }
  for (const auto& object : all) {
    for (std::size_t i = 0; object && i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      // A component that never woke gets no OnDestroy.
      if (c->awake_ && !c->destroying_ && c != object->transform_) {
        c->destroying_ = true;
        c->OnDestroy();
      }
    }
  }
  // Only the given roots are unlinked; links inside a subtree stay until its objects are freed.
  for (GameObject* root : roots) {
    for (const auto& object : all)
      if (object.get() == root) DetachFromHierarchy(root->transform_);
  }
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (GameObject* object = it->get()) ForgetObject(object);
}

void World::DestroyImmediate(Component* component) {
  Transform::NoteStructureChange();
  if (!component || component->destroying_) return;
  GameObject* object = component->gameObject_;
  if (component == object->transform_) {
    Debug::LogError("Can't destroy Transform component of '" + object->name() + "'");
    return;
  }
  // Set before the callbacks, so one that destroys this same component returns early.
  component->destroying_ = true;
  Ref<Component> alive(component);
  if (component->enabledCalled_) {
    component->enabledCalled_ = false;
    component->OnDisable();
  }
  if (auto* behaviour = ComponentType::Cast<Behaviour>(component)) {
    routines_.StopAll(behaviour);
    invokes_.CancelAll(behaviour);
  }
  if (component->awake_) component->OnDestroy();
  // OnDestroy may have destroyed the whole object, which leaves both component and object
  // dangling.
  if (!alive) return;
  // The slots must be cleared while the pointer is still valid, as the erase below frees the
  // component.
  ForgetComponent(component);
  auto& list = object->components_;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == component; });
  if (it != list.end()) list.erase(it);
}

void World::ForgetComponent(Component* component) {
  component->typeId_ = 0;  // from here on its destructors run: look-ups must not learn from it
  // Slots are nulled, not erased, so loops in progress and the other components' stored indexes
  // stay right. The pointer comparison also covers the Transform, which was never registered.
  if (component->registryIndex_ < components_.size() && components_[component->registryIndex_] == component) {
    components_[component->registryIndex_] = nullptr;
    componentsDirty_ = true;
  }
  for (std::size_t p = 0; p < ComponentType::kPhaseCount; ++p) {
    auto& list = phases_[p];
    const std::size_t index = component->phaseIndex_[p];
    if (index < list.size() && list[index] == component) {
      list[index] = nullptr;
      componentsDirty_ = true;
    }
  }
}

void World::ForgetObject(GameObject* object) {
  for (const auto& c : object->components_) ForgetComponent(c.get());
  const std::size_t index = object->registryIndex_;
  if (index >= objects_.size() || objects_[index].get() != object) return;
  std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    // The last object fills the gap: with four objects, freeing index 1 moves the one at 3 to 1
    // and leaves three. objects_ is therefore not in creation order.
    objects_[index] = std::move(objects_.back());
    objects_[index]->registryIndex_ = index;
  }
  objects_.pop_back();
  // The object's destructor runs only now, when the registry is consistent again.
  doomed.reset();
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole hierarchy is kept, even when a child was passed in, because only roots belong to a
  // scene's list.
  Transform* root = object->transform_->root();
  if (root->scene_ == persistentScene_.get()) return;
  DetachFromHierarchy(root);
  root->scene_ = persistentScene_.get();
  persistentScene_->roots().push_back(root);
}

void World::SwitchScene(const std::string& name, const std::function<void()>& build) {
  DestroyObjects(activeScene_->GetRootGameObjects());
  activeScene_ = std::make_unique<Scene>(name);
  // Roots the builder keeps are appended past this index: with 2 kept before, a new one sits at 2
  // and joins the activation below.
  const std::size_t keptBefore = persistentScene_->roots().size();
  BeginBuild();
  try {
    if (build) build();
  } catch (const std::exception& error) {
    // A failed build is not undone: the objects made so far are activated, and EndBuild still
    // closes the build.
    Debug::LogException("Building scene '" + name + "' failed: " + error.what());
  }
  // Objects the builder kept across scene loads belong to this scene's start too, in creation order.
  std::vector<GameObject*> built = activeScene_->GetRootGameObjects();
  const auto& kept = persistentScene_->roots();
  for (std::size_t i = keptBefore; i < kept.size(); ++i) built.push_back(kept[i]->gameObject());
  std::stable_sort(built.begin(), built.end(), [](const GameObject* a, const GameObject* b) {
    return a->transform_->creationIndex_ < b->transform_->creationIndex_;
  });
  EndBuild(built);
  Compact();
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    if (path.front() == '/') path.remove_prefix(1);
    // "/Hud/Bar/Fill" gives the root name "Hud" and the rest "Bar/Fill". If several roots share
    // the name, each is tried until one leads to an active object.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
      for (Transform* root : scene->roots()) {
        if (root->gameObject()->name() != rootName) continue;
        Transform* found = root->Find(rest);
        if (found && found->gameObject()->activeInHierarchy()) return found->gameObject();
      }
    }
    return nullptr;
  }
  GameObject* result = nullptr;
  ForEachObject([&](GameObject* object) {
    // The walk has no early exit, so the test on result keeps the first match in scene order.
    if (!result && object->name() == nameOrPath && object->activeInHierarchy() && !object->markedForDestroy_)
      result = object;
  });
  return result;
}

// Skips an object being destroyed along with its subtree. The visitor must not add, remove or move
// objects, because the walk iterates the live root and child lists.
void World::ForEachObject(const std::function<void(GameObject*)>& visit) const {
  std::function<void(Transform*)> walk = [&](Transform* t) {
    if (t->gameObject()->destroying_) return;
    visit(t->gameObject());
    for (Transform* child : t->children_) walk(child);
  };
  for (const Scene* scene : {activeScene_.get(), persistentScene_.get()})
    for (Transform* root : scene->roots()) walk(root);
}

bool World::Usable(const Component* component, bool includeInactive) {
  const GameObject* object = component->gameObject_;
  if (component->destroying_ || component->markedForDestroy_) return false;
  if (object->destroying_ || object->markedForDestroy_) return false;
  return includeInactive || object->activeInHierarchy();
}

void World::RunStarts() {
  if (pendingStarts_.empty()) return;
  // Starts queued by a Start below go into the emptied member and run at the next call.
  auto pending = std::move(pendingStarts_);
  pendingStarts_.clear();
  // Dead entries must go before the sort, whose comparison dereferences both sides.
  std::erase_if(pending, [](const Ref<Component>& c) { return !c; });
  std::sort(pending.begin(), pending.end(),
            [](const Ref<Component>& a, const Ref<Component>& b) { return a->creationIndex_ < b->creationIndex_; });
  for (const auto& entry : pending) {
    Component* c = entry.get();
    if (!c) continue;
    // Cleared before the checks, so a component disabled ahead of its Start can be queued again by
    // its next OnEnable.
    c->startQueued_ = false;
    if (c->started_ || !c->enabledCalled_ || c->destroying_) continue;
    c->started_ = true;
    c->Start();
  }
}

void World::RunPhase(ComponentType::Phase phase) {
  // The order must match the values of ComponentType::Phase, which index this table.
  static constexpr void (Component::*kMethods[ComponentType::kPhaseCount])() = {
      &Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
  const auto method = kMethods[static_cast<std::size_t>(phase)];
  // By index up to today's end: what is attached during the loop waits for the next frame, as in components_.
  auto& list = phases_[static_cast<std::size_t>(phase)];
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c) continue;
    // The answer can change after attachment, once a class is found to keep the empty method; its
    // slot is then given up.
    if (!ComponentType::MayRun(c->typeId_, phase)) {
      list[i] = nullptr;
      componentsDirty_ = true;
      continue;
    }
    if (c->started_ && c->enabledCalled_) (c->*method)();
  }
}

// Calls go to a snapshot: components attached meanwhile are not reached, and those destroyed
// meanwhile are skipped.
void World::Broadcast(const std::function<void(Component*)>& call) {
  std::vector<Ref<Component>> live;
  live.reserve(components_.size());
  for (Component* c : components_)
    if (c && !c->destroying_) live.emplace_back(c);
  for (const auto& c : live)
    if (c && !c->destroying_) call(c.get());
}

namespace {
// Pause and focus reach the components that are awake on an object active in the hierarchy (disabled ones
// too); a component on a hidden object, or one that never woke, hears nothing.
bool HearsPauseAndFocus(const Component* c) { return c->isAwake() && c->gameObject()->activeInHierarchy(); }
}  // namespace

void World::BroadcastPause(bool paused) {
  Broadcast([paused](Component* c) {
    if (HearsPauseAndFocus(c)) c->OnApplicationPause(paused);
  });
}

void World::BroadcastFocus(bool focused) {
  Broadcast([focused](Component* c) {
    if (HearsPauseAndFocus(c)) c->OnApplicationFocus(focused);
  });
}

// Unlike pause and focus, quitting also reaches components that are inactive or never woke.
void World::BroadcastQuit() {
  Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

void World::DestroyEverything() {
  std::vector<GameObject*> roots = activeScene_->GetRootGameObjects();
  for (GameObject* root : persistentScene_->GetRootGameObjects()) roots.push_back(root);
  // Both scenes go in one call, so kept objects and scene objects are all disabled before any
  // OnDestroy.
  DestroyObjects(roots);
  pendingDestroys_.clear();
  pendingStarts_.clear();
  Compact();
}

// Closes the null slots without changing the order and renumbers the rest: in {A, null, B}, B
// moves from 2 to 1. It must not run inside a loop over these lists, which would then skip entries
// or read past the end.
void World::Compact() {
  if (!componentsDirty_) return;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
  for (std::size_t p = 0; p < ComponentType::kPhaseCount; ++p) {
    auto& list = phases_[p];
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseIndex_[p] = i;
  }
  componentsDirty_ = false;
}

}  // namespace engine
