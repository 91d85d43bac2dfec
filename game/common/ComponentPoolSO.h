// A pool of scene components. Idle members wait deactivated under the pool's root object; a
// request activates the member, a return puts it back under the root and deactivates it.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/common/PoolSO.h"

template <typename T>
class ComponentPoolSO : public PoolSO<T> {
public:
    /// The object idle members wait under, created (named after the pool) on first need.
    Transform* PoolRoot() {
        DropLostMembers();
        if (!_poolRoot) {
            GameObject* root = Scene::Active().CreateObject(this->name);
            if (_parent) root->transform().SetParent(&_parent.Get()->transform());
            _poolRoot = root;
            hadRoot = true;
        }
        return &_poolRoot.Get()->transform();
    }

    /// Attaches the root (created if needed) under `t`.
    void SetParent(Transform* t) {
        _parent = t ? &t->gameObject() : nullptr;
        PoolRoot()->SetParent(t);
    }

    T* Create() override {
        T* member = PoolSO<T>::Create();
        if (!member) return nullptr;
        member->transform().SetParent(PoolRoot());
        member->gameObject().SetActive(false);
        return member;
    }

    T* Request() override {
        DropLostMembers();
        T* member = PoolSO<T>::Request();
        if (member) member->gameObject().SetActive(true);
        return member;
    }
    using PoolSO<T>::Request;

    void Return(T* member) override {
        if (!member || member->IsDestroyed()) return;
        member->transform().SetParent(PoolRoot());
        member->gameObject().SetActive(false);
        PoolSO<T>::Return(member);
    }
    using PoolSO<T>::Return;

    void OnDisable() override {
        PoolSO<T>::OnDisable();
        if (GameObject* root = _poolRoot.Get()) root->scene().Destroy(root);
        _poolRoot.Reset();
        hadRoot = false;
    }

private:
    // Idle members live under the root; when something else destroyed the root (a scene change)
    // they went with it, so the stack must not hand them out.
    void DropLostMembers() {
        if (hadRoot && !_poolRoot) {
            this->Available = {};
            hadRoot = false;
        }
    }

    WeakRef<GameObject> _poolRoot;
    WeakRef<GameObject> _parent;
    bool hadRoot = false;
};
