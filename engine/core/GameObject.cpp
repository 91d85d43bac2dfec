/*
 * Keeps components in step with the active state of their object: a flipped switch, or a hierarchy
 * change that alters the effective state, walks the subtree, and a newly attached component is
 * refreshed once it is registered.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

GameObject::GameObject(Scene& scene, std::string name)
    : owningScene(&scene), objectName(std::move(name)), tf(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &tf; t; t = t->parent())
        if (!t->gameObject().selfActive) return false;
    return !IsDestroyed();
}

void GameObject::SetActive(bool on) {
    if (selfActive == on) return;
    selfActive = on;
    RefreshTree();
}

void GameObject::RefreshTree() {
    // Components of this object first, then children in order.
    for (size_t i = 0; i < components.size(); ++i) components[i]->RefreshState();
    for (size_t i = 0; i < tf.Children().size(); ++i) tf.Children()[i]->gameObject().RefreshTree();
}

void GameObject::HierarchyChanged(bool wasActive) {
    if (activeInHierarchy() != wasActive) RefreshTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    // A cached answer of none for this type would hide the new component.
    ForgetFound();
    owningScene->Register(c);
    // Last, because hooks may run here and use the owner.
    c->RefreshState();
}
