/*
 * Turns a decoration asset's JSON text into TableSkinData. Load goes through its checks in order
 * and stops at the first fault, each failure leaving through refuse, so a caller gets a whole skin
 * or none. Fields absent from the document keep the struct's defaults.
 */
#include "game/table/TableSkin.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

namespace {
using nlohmann::json;

constexpr CheckedNumber::Range kChannel{0.0, 1.0};
constexpr CheckedNumber::Range kMetres{-10.0, 10.0};
constexpr CheckedNumber::Range kId{0.0, 100000.0};

// `count` numbers within `range` into `out`; answers the fault with the field named.
std::string readNumbers(const json& j, const std::string& field, size_t minCount, size_t maxCount,
                        CheckedNumber::Range range, float* out) {
    // Reading into a temporary first means `out` is touched only when the whole array passes. It
    // needs room for maxCount floats; when fewer arrive the rest keep their values, so a
    // three-number railTint leaves alpha at its default 1.
    std::vector<float> v;
    std::string fault;
    if (!JsonNumber::ReadArray(j, v, minCount, maxCount, range, &fault))
        return JsonNumber::Named(field, fault);
    std::copy(v.begin(), v.end(), out);
    return {};
}

std::optional<TableSkinData> refuse(const std::string& source, const std::string& fault) {
    Log::Error("table skin {} refused: {}", source, fault);
    return std::nullopt;
}
}  // namespace

std::optional<TableSkinData> TableSkinData::Load(const std::string& assetPath) {
    std::string file = Resources::Resolve(assetPath);
    if (file.empty()) return refuse(assetPath, "no such asset");
    auto text = Resources::LoadText(assetPath);
    if (!text) return refuse(file, "cannot be read");
    json doc = JsonRecord::ParseDocument(*text);
    if (doc.is_discarded()) return refuse(file, "not JSON");
    // contains() answers false on anything but an object, so without this check a bare array would
    // load as a skin of defaults.
    if (!doc.is_object()) return refuse(file, "not a JSON object");
    TableSkinData s;
    for (auto [key, field] : {std::pair{"tableId", &s.tableId}, std::pair{"tourId", &s.tourId}}) {
        std::string fault;
        // contains() guards the lookup: operator[] on a mutable json object would insert a null
        // for a missing key.
        if (doc.contains(key) && !JsonNumber::Read(doc[key], *field, kId, &fault))
            return refuse(file, JsonNumber::Named(key, fault));
    }
    if (doc.contains("railTint"))
        if (auto f = readNumbers(doc["railTint"], "railTint", 3, 4, kChannel, &s.railTint.x); !f.empty())
            return refuse(file, f);
    if (doc.contains("diamondColor"))
        if (auto f = readNumbers(doc["diamondColor"], "diamondColor", 3, 4, kChannel, &s.diamondColor.x);
            !f.empty())
            return refuse(file, f);
    if (doc.contains("diamonds")) {
        if (!doc["diamonds"].is_array()) return refuse(file, "diamonds is not a list");
        for (size_t i = 0; i < doc["diamonds"].size(); ++i) {
            glm::vec3 v;
            // Counted from 0, so a fault in the third mark is reported as diamonds[2].
            const std::string field = "diamonds[" + std::to_string(i) + "]";
            if (auto f = readNumbers(doc["diamonds"][i], field, 3, 3, kMetres, &v.x); !f.empty())
                return refuse(file, f);
            s.diamonds.push_back(v);
        }
    }
    // Unlike a bad number, a sticker of another type does not refuse the asset; the name just
    // stays empty.
    if (doc.contains("sticker") && doc["sticker"].is_string()) s.sticker = doc["sticker"].get<std::string>();
    return s;
}
