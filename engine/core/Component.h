// A behaviour attached to a GameObject. The frame loop calls its hooks in the order the runtime
// gives: FixedUpdate (with physics reports after the world steps), Update, LateUpdate. Awake runs
// once when the object is first active, Start once before the first Update.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
struct Collision;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live; }
    bool IsDestroyed() const { return !Alive(); }

    template <typename T>
    T* GetComponent() const;

    // Lifecycle hooks. The base FixedUpdate, Update and LateUpdate do nothing and tell the scene
    // so the first time they run: its frame passes then skip the component (an override need not
    // and should not call them).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { NoHook(kFixedUpdateHook); }
    virtual void Update() { NoHook(kUpdateHook); }
    virtual void LateUpdate() { NoHook(kLateUpdateHook); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics reports, dispatched after the world's step. The contact normal is seen by this
    // component's object: it points from the other body towards this one.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// Runs a routine owned by this component: it stops when the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;
    static constexpr uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    void RefreshState();
    void NoHook(uint8_t hook);

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool live = false;
    uint8_t hooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;  // those it may override
};

// GameObject needs the complete Component; it also defines Component::GetComponent.
#include "engine/core/GameObject.h"
