// Base of scene components meant to exist once, with per-type state and optional trace lines.
// The first component of the type to wake becomes the instance and survives scene changes; a later
// one reports the duplicate and is removed. Once the instance is destroyed, Instance() answers
// null for the rest of the process (ResetSingletonState starts over, for tests and tools).
//
//   class ABTestUtils : public ComponentSingleton<ABTestUtils> {
//   protected:
//       void SingletonAwakened() override { ... }
//   };
//
// Derived classes use the Singleton* hooks; Awake, Start and OnDestroy are taken here.
#pragma once

#include <cctype>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/common/TypeName.h"

template <typename T>
class ComponentSingleton : public Component {
public:
    /// The type's instance woke once.
    static bool IsAwakened() { return awakened; }
    static bool IsStarted() { return startedOnce; }
    /// The type's instance was destroyed (this hides the component's own IsDestroyed on purpose:
    /// for a singleton the question is about the type).
    static bool IsDestroyed() { return destroyed; }

    /// The live instance; otherwise null once destroyed, else the first T in the scene, else a
    /// new object "__<Type> (Singleton)" carrying a T.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        if (destroyed) return nullptr;
        Scene& scene = Scene::Active();
        if (T* found = scene.template FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        GameObject* go = scene.CreateObject("__" + TypeName<T>() + " (Singleton)");
        T* made = go->template AddComponent<T>();
        _instance = made;
        return made;
    }

    /// Forgets the instance and the type's flags.
    static void ResetSingletonState() {
        _instance.Reset();
        awakened = startedOnce = destroyed = false;
    }

    /// Whether this component writes its trace lines.
    bool PrintTrace = false;

    /// Trace lines: `message` may name {0} (the type) and {1} (the object).
    void PrintLog(const std::string& message) const { Trace(message); }
    void PrintWarn(const std::string& message) const { Trace(message); }
    void PrintError(const std::string& message) const { Trace(message); }

protected:
    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    /// A second component of the type woke while the instance lives: by default it is removed.
    virtual void NotifyInstanceRepeated() { gameObject().scene().Destroy(this); }

    void Awake() final {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            gameObject().scene().DontDestroyOnLoad(&gameObject());
        } else if (_instance.Get() != self) {
            PrintLog("{0} already has an instance; duplicate on {1}");
            NotifyInstanceRepeated();
            return;
        }
        if (!awakened) {
            PrintLog("{0} created on {1}");
            SingletonAwakened();
            awakened = true;
        }
    }

    void Start() final {
        if (startedOnce) return;
        PrintLog("{0} started on {1}");
        SingletonStarted();
        startedOnce = true;
    }

    void OnDestroy() final {
        if (_instance.Get() != static_cast<T*>(this)) return;
        destroyed = true;
        PrintLog("{0} destroyed on {1}");
        SingletonDestroyed();
        _instance.Reset();
    }

private:
    void Trace(const std::string& message) const {
        if (!PrintTrace) return;
        std::string text;
        try {
            text = fmt::format(fmt::runtime(message), TypeName<T>(), name());
        } catch (const fmt::format_error&) {
            text = message;  // a malformed trace message is shown as written
        }
        std::string type = TypeName<T>();
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Log::Info("<b>[{0}][{1}] {2} </b>", Time::frameCount(), type, text);
    }

    static inline WeakRef<T> _instance;
    static inline bool awakened = false;
    static inline bool startedOnce = false;
    static inline bool destroyed = false;
};
