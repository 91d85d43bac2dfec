// Records read from and written to JSON by member name. Data files come from several hands, so a
// member is found by its exact name first and then by any spelling that differs only in letter
// case. Absent or null members keep the record's own default; a member of the wrong kind is an
// error. A record type opts in with a JsonMapping and a from_json/to_json pair that use it:
//
//   const JsonMapping<TourData>& TourDataJson();   // .Member("Id", &TourData::Id)...
//   inline void from_json(const nlohmann::json& j, TourData& r) { TourDataJson().Apply(j, r); }
//   inline void to_json(nlohmann::json& j, const TourData& r) { j = TourDataJson().ToJson(r); }
//
// after which JsonRecord::Parse reads it (and vectors of it, and records holding it) without
// throwing.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace JsonRecord {

/// A member of the wrong kind or a record that is not an object; carries the member path.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The member `name` of `object`: exact spelling first, then ignoring ASCII letter case.
/// Null when `object` is not an object or has no such member.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view name);

/// Reads `json` into `out` in place (absent members keep their values). On a fault answers false,
/// leaves `error` with the reason and `out` partly read.
template <typename T>
bool Parse(const nlohmann::json& json, T& out, std::string* error = nullptr) {
    try {
        nlohmann::adl_serializer<T>::from_json(json, out);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

/// Parses JSON text, then reads it as `Parse` does.
template <typename T>
bool ParseText(std::string_view text, T& out, std::string* error = nullptr) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    return Parse(json, out, error);
}

}  // namespace JsonRecord

// An optional member is null in JSON when it holds nothing.
template <typename T>
struct nlohmann::adl_serializer<std::optional<T>> {
    static void to_json(nlohmann::json& j, const std::optional<T>& v) {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    static void from_json(const nlohmann::json& j, std::optional<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!v) v.emplace();
        nlohmann::adl_serializer<T>::from_json(j, *v);
    }
};

/// The members of a record type, by name, in the order they are written.
template <typename Record>
class JsonMapping {
public:
    template <typename Field>
    JsonMapping& Member(std::string name, Field Record::*field) {
        members.push_back({name,
                           [name, field](const nlohmann::json& value, Record& r) {
                               try {
                                   nlohmann::adl_serializer<Field>::from_json(value, r.*field);
                               } catch (const JsonRecord::Error& e) {
                                   throw JsonRecord::Error(name + "." + e.what());
                               } catch (const std::exception& e) {
                                   throw JsonRecord::Error(name + ": " + e.what());
                               }
                           },
                           [field](const Record& r) { return nlohmann::json(r.*field); }});
        return *this;
    }

    /// Reads every mapped member present in `json`; throws JsonRecord::Error on a fault (used by
    /// from_json, so nested records report the whole member path).
    void Apply(const nlohmann::json& json, Record& r) const {
        if (!json.is_object())
            throw JsonRecord::Error(std::string("expected an object, found ") + json.type_name());
        for (const auto& m : members) {
            const nlohmann::json* value = JsonRecord::Find(json, m.name);
            if (value && !value->is_null()) m.read(*value, r);
        }
    }

    nlohmann::json ToJson(const Record& r) const {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& m : members) out[m.name] = m.write(r);
        return out;
    }

private:
    struct Entry {
        std::string name;
        std::function<void(const nlohmann::json&, Record&)> read;
        std::function<nlohmann::json(const Record&)> write;
    };
    std::vector<Entry> members;
};
