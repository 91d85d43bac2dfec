/*
 * Reads a table asset into a TableData and checks it on the way. Load resolves, reads and parses
 * the text, then FromJson walks the document field by field. The small readers return an empty
 * string on success or a fault naming the field, and the first fault ends the work through refuse,
 * so a caller gets either a complete table or nothing. Absent optional fields keep the defaults of
 * the structs.
 */
#include "game/table/TableData.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

namespace {

using nlohmann::json;

// What a table may hold: points within a few metres of the centre, colour channels from 0 to 1,
// and curves fine enough to look round but not so fine that sampling them eats memory.
constexpr CheckedNumber::Range kMetres{-10.0, 10.0};
constexpr CheckedNumber::Range kChannel{0.0, 1.0};
constexpr CheckedNumber::Range kSegments{2.0, 1000.0};
// Layer numbers serve as bit positions in ray masks such as 1 << layer, and an int has 32 bits.
constexpr CheckedNumber::Range kLayer{0.0, 31.0};
constexpr CheckedNumber::Range kId{0.0, 100000.0};
constexpr CheckedNumber::Range kPointMulti{1.0, 64.0};
// Zero is inside this range, so fields that must be positive, the cushion's borderWidth and a
// pocket's radius, get a second check in FromJson; a rail of width 0 is accepted.
constexpr CheckedNumber::Range kWidth{0.0, 1.0};
constexpr CheckedNumber::Range kDegrees{0.0, 180.0};

// Each reader answers the fault with the field named ("" when it reads), so the file is refused
// with a line naming the field and its range.
std::string readVec3(const json& j, const std::string& field, glm::vec3& out) {
    std::vector<float> v;
    std::string fault;
    if (!JsonNumber::ReadArray(j, v, 3, 3, kMetres, &fault)) return JsonNumber::Named(field, fault);
    // Written only once all three numbers have passed, so a fault leaves out untouched.
    out = {v[0], v[1], v[2]};
    return {};
}

// Takes three or four channels; with three, as in [0.2, 0.4, 0.6], alpha becomes 1. The scope
// carries its own trailing space, so "cushion " and "color" are reported as "cushion color".
std::string readColor(const json& parent, const std::string& scope, const char* key, glm::vec4& out) {
    if (!parent.is_object() || !parent.contains(key)) return {};  // keep the default
    std::vector<float> v;
    std::string fault;
    if (!JsonNumber::ReadArray(parent[key], v, 3, 4, kChannel, &fault))
        return JsonNumber::Named(scope + key, fault);
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    return {};
}

// An optional number; kept as it is when absent.
template <typename T>
std::string readNumber(const json& parent, const std::string& scope, const char* key, T& out,
                       CheckedNumber::Range range) {
    // Absence counts as success here, so a required field needs its own contains check before the
    // call, as the ids have.
    if (!parent.contains(key)) return {};
    std::string fault;
    if (!JsonNumber::Read(parent[key], out, range, &fault)) return JsonNumber::Named(scope + key, fault);
    return {};
}

// Accepts a number from 0 to 6 or one of the seven names, matched exactly, so "y" in lower case is
// refused.
bool readAxis(const json& j, ZELQBezier::AxisType& out) {
    static const std::pair<const char*, ZELQBezier::AxisType> names[] = {
        {"None", ZELQBezier::AxisType::None}, {"X", ZELQBezier::AxisType::X},
        {"Y", ZELQBezier::AxisType::Y},       {"Z", ZELQBezier::AxisType::Z},
        {"XR", ZELQBezier::AxisType::XR},     {"YR", ZELQBezier::AxisType::YR},
        {"ZR", ZELQBezier::AxisType::ZR}};
    if (j.is_number()) return JsonNumber::Read(j, out, {0.0, 6.0});
    if (!j.is_string()) return false;
    for (const auto& [name, type] : names)
        if (j.get<std::string>() == name) {
            out = type;
            return true;
        }
    return false;
}

// Logs the fault and returns the empty result, so each check can leave in a single return
// statement.
std::optional<TableData> refuse(const std::string& source, const std::string& fault) {
    Log::Error("table asset {} refused: {}", source, fault);
    return std::nullopt;
}

}  // namespace

// Sums the cross products of neighbouring corners, the last one paired with the first. The corners
// (0,0), (1,0), (1,1), (0,1) in x and z give 2, and the same square in reverse order gives -2. An
// empty polygon gives 0.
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
    // Until the path is resolved the error line can only name the asset; from here on it names the
    // file.
    if (file.empty()) return refuse(assetPath, "no such asset");
    auto text = Resources::LoadText(assetPath);
    if (!text) return refuse(file, "cannot be read");
    json doc = JsonRecord::ParseDocument(*text);
    if (doc.is_discarded()) return refuse(file, "not JSON");
    return FromJson(doc, file);
}

std::optional<TableData> TableData::FromJson(const json& doc, const std::string& source) {
    if (!doc.is_object()) return refuse(source, "not a JSON object");
    TableData t;
    if (!doc.contains("id")) return refuse(source, "no table id");
    if (auto f = readNumber(doc, "", "id", t.id, kId); !f.empty()) return refuse(source, f);
    // The name is optional, and a value of another type is passed over without a fault.
    if (doc.contains("name") && doc["name"].is_string()) t.name = doc["name"].get<std::string>();
    if (auto f = readNumber(doc, "", "pointMulti", t.pointMulti, kPointMulti); !f.empty())
        return refuse(source, f);

    const json* cushion = doc.contains("cushion") ? &doc["cushion"] : nullptr;
    if (!cushion || !cushion->is_object()) return refuse(source, "no cushion line");
    if (cushion->contains("axis") && !readAxis((*cushion)["axis"], t.axis))
        return refuse(source, "cushion axis is not one of None, X, Y, Z, XR, YR, ZR");
    if (auto f = readNumber(*cushion, "cushion ", "borderWidth", t.borderWidth, kWidth); !f.empty())
        return refuse(source, f);
    // A width of 0 passes the range check but would make a ribbon without height.
    if (!(t.borderWidth > 0.0f)) return refuse(source, "cushion borderWidth must be a positive number");
    if (auto f = readNumber(*cushion, "cushion ", "layer", t.cushionLayer, kLayer); !f.empty())
        return refuse(source, f);
    if (auto f = readColor(*cushion, "cushion ", "color", t.colors.cushion); !f.empty())
        return refuse(source, f);

    // The choice between an element and a temporary yields a copy, whose life the const reference
    // extends. A missing key gives a null value, which fails the array check below.
    const json& curves = cushion->contains("curves") ? (*cushion)["curves"] : json();
    if (!curves.is_array()) return refuse(source, "cushion has no curves list");
    // The border generator demands the same minimum of three curve groups before it builds.
    if (curves.size() < 3)
        return refuse(source,
                      "cushion line has " + std::to_string(curves.size()) + " curves, at least 3 are needed");
    for (size_t k = 0; k < curves.size(); ++k) {
        const json& c = curves[k];
        std::string which = "curve " + std::to_string(k);
        if (!c.is_object()) return refuse(source, which + " is not an object");
        TableCurveData curve;
        // One sample divides the curve parameter by zero; a curve needs both its ends.
        if (auto f = readNumber(c, which + " ", "SegmentsPerCurve", curve.SegmentsPerCurve, kSegments);
            !f.empty())
            return refuse(source, f);
        // A missing list is read as an empty one, so it is refused below as a curve without nodes.
        const json& points = c.contains("controlPoints") ? c["controlPoints"] : json::array();
        if (!points.is_array()) return refuse(source, which + " controlPoints is not a list");
        for (size_t i = 0; i < points.size(); ++i) {
            glm::vec3 v;
            if (auto f = readVec3(points[i], which + " controlPoints[" + std::to_string(i) + "]", v);
                !f.empty())
                return refuse(source, f);
            curve.controlPoints.push_back(v);
        }
        if (curve.controlPoints.empty()) return refuse(source, which + " has no nodes");
        t.curves.push_back(std::move(curve));
    }
    // Only a line wound with the playing area on its right turns the inward pull of the
    // placement checks inward.
    std::vector<glm::vec3> outline;
    // The outline strings together all control points of all curves in order, so inner control
    // points count towards the winding as well as the end points.
    for (const auto& c : t.curves)
        for (const auto& p : c.controlPoints) outline.push_back(p);
    // The area is measured in the x-z plane, so the winding is checked only for the Y and YR axes.
    // The outer bands depend on it too: with the opposite winding they would grow into the playing
    // area. An outline with zero area has no winding and is refused as well.
    if (t.axis == ZELQBezier::AxisType::Y || t.axis == ZELQBezier::AxisType::YR)
        if (SignedArea2(outline) >= 0.0)
            return refuse(source,
                          "cushion line is wound the wrong way (the playing area must lie on its right)");

    // The surface and rail blocks are optional; if one is absent or not an object, its defaults
    // stay.
    if (doc.contains("surface") && doc["surface"].is_object()) {
        if (auto f = readNumber(doc["surface"], "surface ", "layer", t.surfaceLayer, kLayer); !f.empty())
            return refuse(source, f);
        if (auto f = readColor(doc["surface"], "surface ", "color", t.colors.cloth); !f.empty())
            return refuse(source, f);
    }
    if (doc.contains("rail") && doc["rail"].is_object()) {
        if (auto f = readNumber(doc["rail"], "rail ", "width", t.railWidth, kWidth); !f.empty())
            return refuse(source, f);
        if (auto f = readColor(doc["rail"], "rail ", "color", t.colors.rail); !f.empty())
            return refuse(source, f);
    }
    if (auto f = readColor(doc, "", "pocketColor", t.colors.pocket); !f.empty()) return refuse(source, f);

    // Unlike the curves, a missing pockets list is accepted and gives a table without pockets.
    const json& pockets = doc.contains("pockets") ? doc["pockets"] : json::array();
    if (!pockets.is_array()) return refuse(source, "pockets is not a list");
    std::set<int> ids;
    for (size_t k = 0; k < pockets.size(); ++k) {
        const json& p = pockets[k];
        std::string which = "pocket " + std::to_string(k);
        if (!p.is_object()) return refuse(source, which + " is not an object");
        if (!p.contains("id")) return refuse(source, which + " has no id");
        TablePocketData pocket;
        if (auto f = readNumber(p, which + " ", "id", pocket.id, kId); !f.empty()) return refuse(source, f);
        // The insert reports false when the id is already in the set, so the second of two pockets
        // with id 3 is refused.
        if (!ids.insert(pocket.id).second)
            return refuse(source, which + " repeats id " + std::to_string(pocket.id));
        if (!p.contains("position")) return refuse(source, which + " has no position [x, y, z]");
        if (auto f = readVec3(p["position"], which + " position", pocket.position); !f.empty())
            return refuse(source, f);
        if (!p.contains("forward")) return refuse(source, which + " has no forward direction");
        if (auto f = readVec3(p["forward"], which + " forward", pocket.forward); !f.empty())
            return refuse(source, f);
        // The length is checked before normalising, since a zero vector has no direction and would
        // turn into NaN. A forward of [0, 0, 2] passes and is stored as (0, 0, 1), which keeps the
        // field a unit vector.
        if (glm::length(pocket.forward) < 1e-5f) return refuse(source, which + " has no forward direction");
        pocket.forward = glm::normalize(pocket.forward);
        if (auto f = readNumber(p, which + " ", "pocketRange", pocket.pocketRange, kDegrees); !f.empty())
            return refuse(source, f);
        if (auto f = readNumber(p, which + " ", "radius", pocket.radius, kWidth); !f.empty())
            return refuse(source, f);
        // Zero is within kWidth, but a trigger sphere needs some extent.
        if (!(pocket.radius > 0.0f)) return refuse(source, which + " radius must be a positive number");
        t.pockets.push_back(pocket);
    }
    return t;
}
