#include "game/table/TableData.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace {

using nlohmann::json;

bool readVec3(const json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!j[i].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

bool readColor(const json& parent, const char* key, glm::vec4& out) {
    if (!parent.is_object() || !parent.contains(key)) return true;  // keep the default
    const json& j = parent[key];
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

bool readAxis(const json& j, ZELQBezier::AxisType& out) {
    static const std::pair<const char*, ZELQBezier::AxisType> names[] = {
        {"None", ZELQBezier::AxisType::None}, {"X", ZELQBezier::AxisType::X},
        {"Y", ZELQBezier::AxisType::Y},       {"Z", ZELQBezier::AxisType::Z},
        {"XR", ZELQBezier::AxisType::XR},     {"YR", ZELQBezier::AxisType::YR},
        {"ZR", ZELQBezier::AxisType::ZR}};
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v > 6) return false;
        out = static_cast<ZELQBezier::AxisType>(v);
        return true;
    }
    if (!j.is_string()) return false;
    for (const auto& [name, type] : names)
        if (j.get<std::string>() == name) {
            out = type;
            return true;
        }
    return false;
}

// Reads an optional number; false when present but not a number (nlohmann would throw).
bool readFloat(const json& parent, const char* key, float& out) {
    if (!parent.contains(key)) return true;
    if (!parent[key].is_number()) return false;
    out = parent[key].get<float>();
    return true;
}

bool readInt(const json& parent, const char* key, int& out) {
    if (!parent.contains(key)) return true;
    if (!parent[key].is_number_integer()) return false;
    out = parent[key].get<int>();
    return true;
}

std::optional<TableData> refuse(const std::string& source, const std::string& fault) {
    Log::Error("table asset {} refused: {}", source, fault);
    return std::nullopt;
}

}  // namespace

double TableData::SignedArea2(const std::vector<glm::vec3>& polygon) {
    double sum = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3& a = polygon[i];
        const glm::vec3& b = polygon[(i + 1) % polygon.size()];
        sum += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return sum;
}

std::optional<TableData> TableData::Load(const std::string& assetPath) {
    std::string file = Resources::Resolve(assetPath);
    if (file.empty()) return refuse(assetPath, "no such asset");
    auto text = Resources::LoadText(assetPath);
    if (!text) return refuse(file, "cannot be read");
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return refuse(file, "not JSON");
    return FromJson(doc, file);
}

std::optional<TableData> TableData::FromJson(const json& doc, const std::string& source) {
    if (!doc.is_object()) return refuse(source, "not a JSON object");
    TableData t;
    if (!doc.contains("id") || !doc["id"].is_number_integer()) return refuse(source, "no table id");
    t.id = doc["id"].get<int>();
    if (doc.contains("name") && doc["name"].is_string()) t.name = doc["name"].get<std::string>();
    if (doc.contains("pointMulti")) {
        if (!doc["pointMulti"].is_number_integer() || doc["pointMulti"].get<int>() < 1)
            return refuse(source, "pointMulti must be a whole number of at least 1");
        t.pointMulti = doc["pointMulti"].get<int>();
    }

    const json* cushion = doc.contains("cushion") ? &doc["cushion"] : nullptr;
    if (!cushion || !cushion->is_object()) return refuse(source, "no cushion line");
    if (cushion->contains("axis") && !readAxis((*cushion)["axis"], t.axis))
        return refuse(source, "cushion axis is not one of None, X, Y, Z, XR, YR, ZR");
    if (!readFloat(*cushion, "borderWidth", t.borderWidth) || !(t.borderWidth > 0.0f))
        return refuse(source, "cushion borderWidth must be a positive number");
    if (!readInt(*cushion, "layer", t.cushionLayer) || t.cushionLayer < 0 || t.cushionLayer > 31)
        return refuse(source, "cushion layer must be a whole number from 0 to 31");
    if (!readColor(*cushion, "color", t.colors.cushion))
        return refuse(source, "cushion color is not a colour");

    const json& curves = cushion->contains("curves") ? (*cushion)["curves"] : json();
    if (!curves.is_array()) return refuse(source, "cushion has no curves list");
    if (curves.size() < 3)
        return refuse(source,
                      "cushion line has " + std::to_string(curves.size()) + " curves, at least 3 are needed");
    for (size_t k = 0; k < curves.size(); ++k) {
        const json& c = curves[k];
        std::string which = "curve " + std::to_string(k);
        if (!c.is_object()) return refuse(source, which + " is not an object");
        TableCurveData curve;
        if (c.contains("SegmentsPerCurve")) {
            if (!c["SegmentsPerCurve"].is_number_integer())
                return refuse(source, which + " SegmentsPerCurve is not a whole number");
            curve.SegmentsPerCurve = c["SegmentsPerCurve"].get<int>();
        }
        const json& points = c.contains("controlPoints") ? c["controlPoints"] : json::array();
        if (!points.is_array()) return refuse(source, which + " controlPoints is not a list");
        for (const json& p : points) {
            glm::vec3 v;
            if (!readVec3(p, v)) return refuse(source, which + " has a control point that is not [x, y, z]");
            curve.controlPoints.push_back(v);
        }
        if (curve.controlPoints.empty() || curve.SegmentsPerCurve < 1)
            return refuse(source, which + " has no nodes");
        // One sample divides the curve parameter by zero; a curve needs both its ends.
        if (curve.SegmentsPerCurve < 2)
            return refuse(source, which + " needs SegmentsPerCurve of at least 2");
        t.curves.push_back(std::move(curve));
    }
    // Only a line wound with the playing area on its right turns the inward pull of the
    // placement checks inward.
    std::vector<glm::vec3> outline;
    for (const auto& c : t.curves)
        for (const auto& p : c.controlPoints) outline.push_back(p);
    if (t.axis == ZELQBezier::AxisType::Y || t.axis == ZELQBezier::AxisType::YR)
        if (SignedArea2(outline) >= 0.0)
            return refuse(source,
                          "cushion line is wound the wrong way (the playing area must lie on its right)");

    if (doc.contains("surface") && doc["surface"].is_object()) {
        if (!readInt(doc["surface"], "layer", t.surfaceLayer) || t.surfaceLayer < 0 || t.surfaceLayer > 31)
            return refuse(source, "surface layer must be a whole number from 0 to 31");
        if (!readColor(doc["surface"], "color", t.colors.cloth))
            return refuse(source, "surface color is not a colour");
    }
    if (doc.contains("rail") && doc["rail"].is_object()) {
        if (!readFloat(doc["rail"], "width", t.railWidth))
            return refuse(source, "rail width is not a number");
        if (!readColor(doc["rail"], "color", t.colors.rail))
            return refuse(source, "rail color is not a colour");
    }
    if (!readColor(doc, "pocketColor", t.colors.pocket)) return refuse(source, "pocketColor is not a colour");

    const json& pockets = doc.contains("pockets") ? doc["pockets"] : json::array();
    if (!pockets.is_array()) return refuse(source, "pockets is not a list");
    std::set<int> ids;
    for (size_t k = 0; k < pockets.size(); ++k) {
        const json& p = pockets[k];
        std::string which = "pocket " + std::to_string(k);
        if (!p.is_object()) return refuse(source, which + " is not an object");
        if (!p.contains("id") || !p["id"].is_number_integer()) return refuse(source, which + " has no id");
        TablePocketData pocket;
        pocket.id = p["id"].get<int>();
        if (!ids.insert(pocket.id).second)
            return refuse(source, which + " repeats id " + std::to_string(pocket.id));
        if (!p.contains("position") || !readVec3(p["position"], pocket.position))
            return refuse(source, which + " has no position [x, y, z]");
        if (!p.contains("forward") || !readVec3(p["forward"], pocket.forward) ||
            glm::length(pocket.forward) < 1e-5f)
            return refuse(source, which + " has no forward direction");
        pocket.forward = glm::normalize(pocket.forward);
        if (!readFloat(p, "pocketRange", pocket.pocketRange))
            return refuse(source, which + " pocketRange is not a number");
        if (!readFloat(p, "radius", pocket.radius) || !(pocket.radius > 0.0f))
            return refuse(source, which + " radius must be a positive number");
        t.pockets.push_back(pocket);
    }
    return t;
}
