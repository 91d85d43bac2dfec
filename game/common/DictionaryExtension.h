// Map lookups that answer the value type's default for an absent key instead of inserting it.
#pragma once

class DictionaryExtension {
public:
    /// The value stored under `key`, or a default-constructed value when there is none.
    template <typename Map, typename Key>
    static typename Map::mapped_type TryGet(const Map& dict, const Key& key) {
        auto it = dict.find(key);
        return it == dict.end() ? typename Map::mapped_type{} : it->second;
    }
};
