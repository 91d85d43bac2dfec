// Base of scene objects and components: a name-free identity with a liveness token, so that a
// reference held elsewhere can tell when what it points at has been destroyed (WeakRef).
#pragma once

#include <cstdint>
#include <memory>

class Object {
public:
    Object() : token(std::make_shared<char>(0)), id(++nextId) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id; }
    std::weak_ptr<char> Token() const { return token; }

protected:
    /// Called when destruction is decided; the object stops counting as alive at once.
    void Kill() { token.reset(); }
    bool Alive() const { return token != nullptr; }

private:
    std::shared_ptr<char> token;
    uint64_t id;
    static inline uint64_t nextId = 0;
};

/// A pointer to a scene object or component that reads as null once its target is destroyed.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : ptr(target), token(target ? target->Token() : std::weak_ptr<char>{}) {}
    T* Get() const { return token.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = WeakRef(); }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> token;
};
