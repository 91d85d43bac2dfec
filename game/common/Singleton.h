// A simpler single-instance base: Instance() finds the one T in the scene (renaming its object
// after the type), or makes one. Copies found together break the rule: all go, a fresh one is made.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/common/TypeName.h"

template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        Scene& scene = Scene::Active();
        std::vector<T*> found = scene.template FindObjectsOfType<T>();
        if (found.size() == 1) {
            instance = found.front();
            found.front()->gameObject().SetName(TypeName<T>());
            return found.front();
        }
        if (found.size() > 1) {
            Log::Error(
                "Class {} exists multiple times in violation of singleton pattern. Destroying all copies",
                TypeName<T>());
            for (T* copy : found) scene.Destroy(&copy->gameObject());
        }
        GameObject* go = scene.CreateObject(TypeName<T>());
        T* made = go->template AddComponent<T>();
        scene.DontDestroyOnLoad(go);
        instance = made;
        return made;
    }

    static void SetInstance(T* value) { instance = value; }

protected:
    static inline WeakRef<T> instance;
};
