// The managers' convention: a manager publishes itself as the static Instance of its class when it
// wakes, and the first live one wins. Instance() reads null once that object is destroyed, and the
// next manager to wake takes its place.
//
//   class GameManager : public Component, public SceneInstance<GameManager> {
//       void Awake() override {
//           if (!Publish(this)) { gameObject().scene().Destroy(&gameObject()); return; }
//           ...
//       }
//   };
//   GameManager::Instance()->StepStart();
#pragma once

#include "engine/core/Object.h"

template <typename T>
class SceneInstance {
public:
    /// The published manager, or null.
    static T* Instance() { return instance.Get(); }

protected:
    /// Publishes `self` unless another live one is published; answers whether `self` is it.
    static bool Publish(T* self) {
        if (!instance) instance = self;
        return instance.Get() == self;
    }
    /// Withdraws `self` if it is the published one (a manager that retires early).
    static void Unpublish(T* self) {
        if (instance.Get() == self) instance.Reset();
    }

private:
    static inline WeakRef<T> instance;
};
