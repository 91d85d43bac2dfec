/*
 * Owns the objects of a scene, drives their components' hooks and takes them apart again.
 * Registered components enter one master list, from which the three hook lists are rebuilt when
 * marked dirty; each pass walks its list and calls only live components that have started. Destroy
 * merely queues, and EndFrame frees the queued components and then the queued objects. A removed
 * component is nulled in the hook lists, not erased, so that the index loops stay valid.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

Scene::Scene(std::string name) : sceneName(std::move(name)) {
    if (!active) MakeActive();
}

Scene::~Scene() {
    // Owned routines end with their components here; StopAll then catches those without an owner.
    Clear(true);
    scheduler.StopAll();
    if (active == this) {
        active = nullptr;
        RoutineScheduler::SetCurrent(nullptr);
    }
}

Scene& Scene::Active() {
    if (!active) {
        static Scene fallback("Default");
        // The static is built once only, so this call makes it active again after a later active
        // scene has been destroyed.
        fallback.MakeActive();
    }
    return *active;
}

bool Scene::HasActive() { return active != nullptr; }

void Scene::MakeActive() {
    active = this;
    RoutineScheduler::SetCurrent(&scheduler);
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* go = objects.back().get();
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* Scene::Instantiate(const Template& t, Transform* parent) { return t ? t(parent) : nullptr; }

void Scene::Register(Component* c) {
    all.push_back(c);
    hooksDirty = true;
}

void Scene::Forget(Component* c) {
    std::replace(all.begin(), all.end(), c, static_cast<Component*>(nullptr));
    allHasGaps = true;
    // Erasing would shift the lists under a running pass: with index 2 removed at i = 2, the old
    // entry 3 would move to 2 and be skipped.
    for (std::vector<Component*>* list : {&fixedUpdates, &updates, &lateUpdates})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
    hooksDirty = true;
}

void Scene::RefreshHookLists() {
    if (!hooksDirty) return;
    hooksDirty = false;
    fixedUpdates.clear();
    updates.clear();
    lateUpdates.clear();
    for (Component* c : all) {
        if (!c) continue;
        if (c->hooks & Component::kFixedUpdateHook) fixedUpdates.push_back(c);
        if (c->hooks & Component::kUpdateHook) updates.push_back(c);
        if (c->hooks & Component::kLateUpdateHook) lateUpdates.push_back(c);
    }
}

// Only queues: the object still counts as alive until EndFrame, and asking twice has no further
// effect.
void Scene::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (std::find(pendingDestroy.begin(), pendingDestroy.end(), object) == pendingDestroy.end())
        pendingDestroy.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (std::find(pendingComponentDestroy.begin(), pendingComponentDestroy.end(), component) ==
        pendingComponentDestroy.end())
        pendingComponentDestroy.push_back(component);
}

void Scene::CollectTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform().Children()) CollectTree(&child->gameObject(), out);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    DeleteObject(object);
}

// Works in passes over the subtree: the components' hooks run while the objects are still
// allocated, then listeners are told, and memory goes last, so a hook can still look at its parent
// or children.
void Scene::DeleteObject(GameObject* object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // Disable and notify everything first, deepest objects last, then free.
    for (GameObject* go : tree) {
        for (auto& c : go->components) {
            if (c->IsDestroyed()) continue;
            if (c->live) {
                // Cleared first, so the component already reads as inactive inside OnDisable.
                c->live = false;
                c->OnDisable();
            }
            if (c->awoken) c->OnDestroy();
            scheduler.StopOwned(c.get());
            Forget(c.get());
            std::replace(pendingStart.begin(), pendingStart.end(), c.get(), static_cast<Component*>(nullptr));
            std::replace(pendingComponentDestroy.begin(), pendingComponentDestroy.end(), c.get(),
                         static_cast<Component*>(nullptr));
            c->Kill();
        }
    }
    for (GameObject* go : tree) {
        // Copied so that a listener may remove itself while being called. Listeners see the object
        // not yet marked destroyed, but its components already are.
        auto listeners = destroyListeners;
        for (auto& [id, l] : listeners) l(*go);
        go->MarkDestroyed();
        std::replace(pendingDestroy.begin(), pendingDestroy.end(), go, static_cast<GameObject*>(nullptr));
        kept.erase(std::remove(kept.begin(), kept.end(), go), kept.end());
    }
    // A surviving parent must not keep the freed object among its children.
    object->transform().DetachFromParent();
    // Children are detached from each other implicitly: the whole tree is freed together.
    for (GameObject* go : tree) {
        auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == go; });
        if (it != objects.end()) {
            // Moved out so that the destructor runs after the list has been closed up.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            objects.erase(it);
        }
    }
    // The passes walk the hook lists, not this one, so it can be compacted even while a pass is
    // running.
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Clear works on whole roots, so keeping a child means keeping its root and everything below.
    GameObject* root = &object->transform().root()->gameObject();
    if (std::find(kept.begin(), kept.end(), root) == kept.end()) kept.push_back(root);
}

void Scene::Clear(bool everything) {
    std::vector<GameObject*> roots = Roots();
    for (GameObject* r : roots) {
        if (!everything && std::find(kept.begin(), kept.end(), r) != kept.end()) continue;
        if (!r->IsDestroyed()) DeleteObject(r);
    }
    if (everything) kept.clear();
    pendingDestroy.clear();
}

const std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Scene::RunStarts() {
    while (!pendingStart.empty()) {
        std::vector<Component*> batch;
        // Entries queued by a Start hook land in the emptied list and are handled in the next
        // round, before the caller's pass.
        batch.swap(pendingStart);
        for (Component* c : batch) {
            if (!c || c->IsDestroyed() || c->started || !c->live) continue;
            c->started = true;
            c->Start();
        }
    }
}

// Each pass walks the components that may have the hook, in the order they were made; ones made
// during the pass wait for the next. Indexed: a hook that destroys a component at once nulls it.
void Scene::FixedUpdate() {
    // Starts come before the list refresh, so components made in a Start hook can join this pass.
    RunStarts();
    RefreshHookLists();
    for (size_t i = 0, n = fixedUpdates.size(); i < n; ++i)
        if (Component* c = fixedUpdates[i]; c && c->live && c->started) c->FixedUpdate();
}

void Scene::Update() {
    RunStarts();
    RefreshHookLists();
    for (size_t i = 0, n = updates.size(); i < n; ++i)
        if (Component* c = updates[i]; c && c->live && c->started) c->Update();
}

void Scene::LateUpdate() {
    // No starts run here: a component made during Update fails the started test and has to wait
    // for the next RunStarts.
    RefreshHookLists();
    for (size_t i = 0, n = lateUpdates.size(); i < n; ++i)
        if (Component* c = lateUpdates[i]; c && c->live && c->started) c->LateUpdate();
}

void Scene::EndFrame() {
    // Indexed, not swapped out: a hook may queue more, and freeing an object nulls the entries of
    // its subtree still waiting here.
    for (size_t i = 0; i < pendingComponentDestroy.size(); ++i) {
        Component* c = pendingComponentDestroy[i];
        if (!c || c->IsDestroyed()) continue;
        if (c->live) {
            c->live = false;
            c->OnDisable();
        }
        if (c->awoken) c->OnDestroy();
        scheduler.StopOwned(c);
        Forget(c);
        std::replace(pendingStart.begin(), pendingStart.end(), c, static_cast<Component*>(nullptr));
        c->Kill();
        auto& list = c->owner->components;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Keeps the component readable for the lines below; it is freed at the end of this
            // block.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            c->owner->ForgetFound();
            // Destroy compares addresses, and a new component could be given the freed one's.
            pendingComponentDestroy[i] = nullptr;
        }
    }
    pendingComponentDestroy.clear();
    if (allHasGaps) {
        allHasGaps = false;
        all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    }
    for (size_t i = 0; i < pendingDestroy.size(); ++i)
        if (GameObject* go = pendingDestroy[i]; go && !go->IsDestroyed()) DeleteObject(go);
    pendingDestroy.clear();
}

// Ids count up and are not reused, so an old id cannot remove someone else's listener.
int Scene::AddDestroyListener(DestroyListener listener) {
    int id = nextListener++;
    destroyListeners.emplace_back(id, std::move(listener));
    return id;
}

void Scene::RemoveDestroyListener(int id) {
    destroyListeners.erase(std::remove_if(destroyListeners.begin(), destroyListeners.end(),
                                          [&](const auto& p) { return p.first == id; }),
                           destroyListeners.end());
}
