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
// throwing. A number member must be finite and fit its field, and lie within the range the
// mapping states for it (`.Member("Id", &TourData::Id, {0, 10000})`); the error names the range.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CheckedNumber.h"
#include "engine/storage/JsonNumber.h"

namespace JsonRecord {

/// A member of the wrong kind or a record that is not an object; carries the member path.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The deepest nesting of objects and arrays a data file may have (the shipped files nest at most
/// 6 deep).
inline constexpr int kMaxDepth = 64;

/// Parses JSON text; a discarded value (`is_discarded()`) when it is not JSON or nests deeper
/// than `maxDepth`.
nlohmann::json ParseDocument(std::string_view text, int maxDepth = kMaxDepth);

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
    auto json = ParseDocument(text);
    if (json.is_discarded()) {
        if (error) *error = "not valid JSON (or nested deeper than " + std::to_string(kMaxDepth) + ")";
        return false;
    }
    return Parse(json, out, error);
}

/// Number fields: a number type, or a list of them.
template <typename Field>
struct NumberOf {
    using type = Field;
};
template <typename T>
struct NumberOf<std::vector<T>> {
    using type = T;
};
template <typename Field>
constexpr bool IsNumberField = CheckedNumber::IsNumber<typename NumberOf<Field>::type>;

/// Reads a number, or a list of numbers, each within `range`; throws naming the range.
template <typename Field>
void ReadNumbers(const nlohmann::json& json, Field& out, CheckedNumber::Range range) {
    std::string fault;
    bool ok;
    if constexpr (std::is_same_v<Field, typename NumberOf<Field>::type>)
        ok = JsonNumber::Read(json, out, range, &fault);
    else
        ok = JsonNumber::ReadArray(json, out, 0, SIZE_MAX, range, &fault);
    // Not an Error: the mapping puts the member's name before it ("number: must be ...").
    if (!ok) throw std::invalid_argument(fault);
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
    /// A member read as its type says; a number must be finite and fit the field's type.
    template <typename Field>
    JsonMapping& Member(std::string name, Field Record::*field) {
        if constexpr (JsonRecord::IsNumberField<Field>)
            return Member(std::move(name), field,
                          CheckedNumber::Of<typename JsonRecord::NumberOf<Field>::type>());
        else
            return add(std::move(name), field, [](const nlohmann::json& value, Field& out) {
                nlohmann::adl_serializer<Field>::from_json(value, out);
            });
    }

    /// A number member (or a list of numbers) that must lie within `range`.
    template <typename Field>
    JsonMapping& Member(std::string name, Field Record::*field, CheckedNumber::Range range) {
        static_assert(JsonRecord::IsNumberField<Field>, "a range applies to numbers and lists of numbers");
        return add(std::move(name), field, [range](const nlohmann::json& value, Field& out) {
            JsonRecord::ReadNumbers(value, out, range);
        });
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
    template <typename Field, typename Read>
    JsonMapping& add(std::string name, Field Record::*field, Read read) {
        members.push_back({name,
                           [name, field, read](const nlohmann::json& value, Record& r) {
                               try {
                                   read(value, r.*field);
                               } catch (const JsonRecord::Error& e) {
                                   throw JsonRecord::Error(name + "." + e.what());
                               } catch (const std::exception& e) {
                                   throw JsonRecord::Error(name + ": " + e.what());
                               }
                           },
                           [field](const Record& r) { return nlohmann::json(r.*field); }});
        return *this;
    }

    struct Entry {
        std::string name;
        std::function<void(const nlohmann::json&, Record&)> read;
        std::function<nlohmann::json(const Record&)> write;
    };
    std::vector<Entry> members;
};
