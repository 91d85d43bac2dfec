// The set of live scene objects and the per-frame passes over their components. The frame loop
// (Application) calls FixedUpdate, Update, LateUpdate and EndFrame; objects destroyed during a
// frame go at EndFrame. One scene is active at a time; managers find each other through it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class Component;

/// A template (prefab): builds an object tree under `parent` and answers its root.
using Template = std::function<GameObject*(Transform* parent)>;

class Scene {
public:
    explicit Scene(std::string name = "Main");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The active scene (created on first use when none was made).
    static Scene& Active();
    static bool HasActive();
    void MakeActive();
    const std::string& name() const { return sceneName; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Copies a template: calls it under `parent`.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

    /// Deferred to the end of the frame (children too); a component alone may be destroyed.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys at once; only for code outside the frame passes (teardown, tests).
    void DestroyImmediate(GameObject* object);
    /// Keeps an object (a root) when Clear is called for a scene change.
    void DontDestroyOnLoad(GameObject* object);
    /// Destroys every object except those kept, or all when `everything`.
    void Clear(bool everything = false);

    const std::vector<GameObject*> Roots() const;
    GameObject* Find(const std::string& name) const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : all)
            if (c && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c);
                    t && (includeInactive || c->gameObject().activeInHierarchy()))
                    return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : all)
            if (c && !c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c);
                    t && (includeInactive || c->gameObject().activeInHierarchy()))
                    out.push_back(t);
        return out;
    }

    // Frame passes, called by the frame loop.
    void FixedUpdate();
    void Update();
    void LateUpdate();
    /// Removes what was destroyed during the frame.
    void EndFrame();

    RoutineScheduler& routines() { return scheduler; }

    /// Called for every object just before it is deleted (tweens and physics drop their links).
    using DestroyListener = std::function<void(GameObject&)>;
    int AddDestroyListener(DestroyListener listener);
    void RemoveDestroyListener(int id);

    size_t ObjectCount() const { return objects.size(); }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    /// Drops a component from every list of the passes.
    void Forget(Component* c);
    void RefreshHookLists();
    void RunStarts();
    void DeleteObject(GameObject* object);
    void CollectTree(GameObject* object, std::vector<GameObject*>& out);

    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> all;
    // The components of `all` that may have each hook (Component::hooks), rebuilt when dirty.
    std::vector<Component*> fixedUpdates, updates, lateUpdates;
    bool hooksDirty = false;
    bool allHasGaps = false;  // `all` holds nulls left by Forget
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> pendingDestroy;
    std::vector<Component*> pendingComponentDestroy;
    std::vector<GameObject*> kept;
    std::vector<std::pair<int, DestroyListener>> destroyListeners;
    int nextListener = 1;
    RoutineScheduler scheduler;
    static inline Scene* active = nullptr;
};
