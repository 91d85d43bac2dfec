// A list of callbacks that a widget invokes (a button's click, a slider's value change). Listeners
// added while it runs wait for the next invoke; removing by id is safe at any time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Answers an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({++nextId, std::move(listener)});
        return nextId;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners)
            if (l.first == id) l.second = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& l : listeners) l.second = nullptr;
    }
    int ListenerCount() const {
        int n = 0;
        for (auto& l : listeners) n += l.second ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        auto current = listeners;
        for (auto& l : current)
            if (l.second && stillListed(l.first)) l.second(args...);
        std::erase_if(listeners, [](auto& l) { return !l.second; });
    }

private:
    bool stillListed(int id) const {
        for (auto& l : listeners)
            if (l.first == id) return l.second != nullptr;
        return false;
    }
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 0;
};
