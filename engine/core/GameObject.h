// A named scene object: active switch, layer, transform and components. Objects are created and
// owned by a Scene; destruction is deferred to the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string n) { objectName = std::move(n); }
    Transform& transform() { return tf; }
    const Transform& transform() const { return tf; }
    Scene& scene() const { return *owningScene; }

    int layer() const { return objectLayer; }
    void SetLayer(int l) {
        if (l == objectLayer) return;
        objectLayer = l;
        ++layerClock;
    }
    /// Counts layer changes of every object: while it reads the same, no object changed layer.
    static uint64_t LayerClock() { return layerClock; }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string t) { objectTag = std::move(t); }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool IsDestroyed() const { return !Alive(); }

    /// Adds a component built from `args`; Awake and OnEnable run at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    /// The first live component that is a T. The answers for the last two types asked are kept
    /// until the component list changes (contact handlers ask every step).
    template <typename T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Found& f : found)
            if (f.type == type) {
                if (!f.component || !f.component->IsDestroyed()) return static_cast<T*>(f.as);
                break;
            }
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                Remember(type, c.get(), t);
                return t;
            }
        Remember(type, nullptr, nullptr);
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    /// First T on this object or below it, depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : tf.Children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &tf; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Transform;
    friend class Scene;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : tf.Children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void HierarchyChanged(bool wasActive);
    void RefreshTree();
    void MarkDestroyed() { Kill(); }

    Scene* owningScene;
    std::string objectName;
    std::string objectTag;
    Transform tf;
    int objectLayer = 0;
    static inline uint64_t layerClock = 0;
    bool selfActive = true;
    std::vector<std::unique_ptr<Component>> components;
    // GetComponent's recent answers: the type asked, the component found (null for none) and the
    // pointer answered; cleared whenever `components` changes.
    struct Found {
        const std::type_info* type = nullptr;
        Component* component = nullptr;
        void* as = nullptr;
    };
    mutable Found found[2];
    mutable int nextFound = 0;
    void Remember(const std::type_info* type, Component* component, void* as) const {
        int slot = found[0].type == type ? 0 : found[1].type == type ? 1 : nextFound;
        found[slot] = {type, component, as};
        nextFound = 1 - slot;
    }
    void ForgetFound() { found[0] = found[1] = Found{}; }
};

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
