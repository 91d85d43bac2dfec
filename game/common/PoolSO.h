// A pool data asset: a last-in first-out stack of idle members filled by a factory. Concrete pools
// choose the factory type they accept; ComponentPoolSO adds the scene handling for components.
// Members handed out belong to the caller until returned; the pool does not track them.
#pragma once

#include <stack>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/common/IFactory.h"
#include "game/common/IPool.h"

template <typename T>
class PoolSO : public IPool<T> {
public:
    PoolSO() = default;
    PoolSO(const PoolSO&) = delete;
    PoolSO& operator=(const PoolSO&) = delete;

    /// The asset's name; it names the pool in log lines (and a component pool's root object).
    std::string name;

    bool HasBeenPrewarmed() const { return hasBeenPrewarmed; }
    /// Idle members waiting to be handed out.
    int AvailableCount() const { return static_cast<int>(Available.size()); }
    /// The idle members in stack order, for a snapshot of play; RestoreIdle puts them back.
    std::stack<T*, std::vector<T*>> IdleMembers() const { return Available; }
    void RestoreIdle(std::stack<T*, std::vector<T*>> idle) { Available = std::move(idle); }

    /// The factory that makes new members (null: none assigned).
    virtual IFactory<T>* Factory() const = 0;
    virtual void SetFactory(IFactory<T>* factory) = 0;

    /// A new member from the factory; null without one.
    virtual T* Create() {
        IFactory<T>* factory = Factory();
        if (!factory) {
            Log::Error("Pool {} has no factory to make a member", name);
            return nullptr;
        }
        return factory->Create();
    }

    void Prewarm(int num) override {
        if (hasBeenPrewarmed) {
            Log::Warning("Pool {} has already been prewarmed.", name);
            return;
        }
        for (int i = 0; i < num; ++i)
            if (T* member = Create()) Available.push(member);
        hasBeenPrewarmed = true;
    }

    /// The most recently returned idle member, or a new one when none is idle.
    T* Request() override {
        if (Available.empty()) return Create();
        T* member = Available.top();
        Available.pop();
        return member;
    }

    virtual std::vector<T*> Request(int num) {
        std::vector<T*> members;
        for (int i = 0; i < num; ++i) members.push_back(Request());
        return members;
    }

    void Return(T* member) override {
        if (member) Available.push(member);
    }

    virtual void Return(const std::vector<T*>& members) {
        for (T* member : members) Return(member);
    }

    /// Run when the asset is unloaded: idle members are forgotten.
    virtual void OnDisable() {
        Available = {};
        hasBeenPrewarmed = false;
    }

protected:
    std::stack<T*, std::vector<T*>> Available;
    bool hasBeenPrewarmed = false;
};
