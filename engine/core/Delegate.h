// Callbacks that can be compared, and ordered lists of them: the wiring between objects that must
// not know each other (event channels, configured responses, button actions). A callback naming a
// method of an object is equal to any other naming the same method of the same object, so a
// subscriber removes itself without keeping what it added.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    /// Calls `method` on `target`.
    template <typename T>
    Delegate(T* target, void (T::*method)(Args...))
        : fn([target, method](Args... args) { (target->*method)(args...); }),
          key(std::make_shared<MethodKey<T, void (T::*)(Args...)>>(target, method)) {}

    /// Any other callable; it is equal only to its own copies.
    template <typename F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
        Delegate(F callable)
        : fn(std::move(callable)), key(std::make_shared<UniqueKey>()) {}

    void operator()(Args... args) const {
        if (fn) fn(args...);
    }
    explicit operator bool() const { return static_cast<bool>(fn); }

    bool operator==(const Delegate& other) const {
        if (!key || !other.key) return !key && !other.key;
        return key->Same(*other.key);
    }

private:
    struct Key {
        virtual ~Key() = default;
        virtual bool Same(const Key& other) const = 0;
    };
    struct UniqueKey : Key {
        bool Same(const Key& other) const override { return &other == this; }
    };
    template <typename T, typename M>
    struct MethodKey : Key {
        MethodKey(T* t, M m) : target(t), method(m) {}
        bool Same(const Key& other) const override {
            auto* k = dynamic_cast<const MethodKey*>(&other);
            return k && k->target == target && k->method == method;
        }
        T* target;
        M method;
    };

    std::function<void(Args...)> fn;
    std::shared_ptr<const Key> key;
};

/// An ordered list of callbacks, called in the order they were added.
template <typename... Args>
class DelegateList {
public:
    void Add(Delegate<Args...> d) {
        if (d) list.push_back(std::move(d));
    }
    /// Takes out the last occurrence of an equal callback; answers whether one was found.
    bool Remove(const Delegate<Args...>& d) {
        auto it = std::find(list.rbegin(), list.rend(), d);
        if (it == list.rend()) return false;
        list.erase(std::next(it).base());
        return true;
    }
    DelegateList& operator+=(Delegate<Args...> d) {
        Add(std::move(d));
        return *this;
    }
    DelegateList& operator-=(const Delegate<Args...>& d) {
        Remove(d);
        return *this;
    }

    /// Calls every callback with the arguments. The list is read as it was when the call began,
    /// so a callback that adds or removes callbacks changes only later calls.
    void Invoke(Args... args) const {
        if (list.empty()) return;
        auto snapshot = list;
        for (const auto& d : snapshot) d(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    /// True when some callback is listening.
    explicit operator bool() const { return !list.empty(); }
    bool empty() const { return list.empty(); }
    size_t size() const { return list.size(); }
    void Clear() { list.clear(); }

private:
    std::vector<Delegate<Args...>> list;
};
