// The channel assets of the game, by name. A channel asset lives for the whole process; every
// raiser and listener that names the same asset (and type) shares one channel. Scene set-up code
// fetches them here to hand them to the fields of raisers and listeners.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "game/events/EventChannelBaseSO.h"

class EventChannelAssets {
public:
    /// The channel named `name`, created on first use.
    template <typename T>
    static T& Get(const std::string& name) {
        auto& slot = assets()[{std::type_index(typeid(T)), name}];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    /// The channel named `name` when it was created, else null.
    template <typename T>
    static T* Find(const std::string& name) {
        auto it = assets().find({std::type_index(typeid(T)), name});
        return it == assets().end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::unique_ptr<EventChannelBaseSO>>& assets() {
        static std::map<Key, std::unique_ptr<EventChannelBaseSO>> all;
        return all;
    }
};
