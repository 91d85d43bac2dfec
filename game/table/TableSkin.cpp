#include "game/table/TableSkin.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace {
using nlohmann::json;

bool readNumbers(const json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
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
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return refuse(file, "not JSON");
    if (!doc.is_object()) return refuse(file, "not a JSON object");
    TableSkinData s;
    if (doc.contains("tableId") && doc["tableId"].is_number_integer()) s.tableId = doc["tableId"].get<int>();
    if (doc.contains("tourId") && doc["tourId"].is_number_integer()) s.tourId = doc["tourId"].get<int>();
    if (doc.contains("railTint") && !readNumbers(doc["railTint"], 3, 4, &s.railTint.x))
        return refuse(file, "railTint is not a colour");
    if (doc.contains("diamondColor") && !readNumbers(doc["diamondColor"], 3, 4, &s.diamondColor.x))
        return refuse(file, "diamondColor is not a colour");
    if (doc.contains("diamonds")) {
        if (!doc["diamonds"].is_array()) return refuse(file, "diamonds is not a list");
        for (const json& p : doc["diamonds"]) {
            glm::vec3 v;
            if (!readNumbers(p, 3, 3, &v.x)) return refuse(file, "a diamond is not [x, y, z]");
            s.diamonds.push_back(v);
        }
    }
    if (doc.contains("sticker") && doc["sticker"].is_string()) s.sticker = doc["sticker"].get<std::string>();
    return s;
}
