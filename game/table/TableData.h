// A table template as read from its packaged JSON asset (Table/table_<id>): the cushion line as
// Bezier curves, the pockets, and the colours the table is drawn with. Loading checks the asset
// and refuses a faulty one with an error line naming the file and the fault. The table atlas
// loads these; the table template builder turns them into scene objects.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/table/AxisNormal.h"

struct TableCurveData {
    /// Number of sample points of the curve.
    int SegmentsPerCurve = 20;
    /// Local positions, world units (metres).
    std::vector<glm::vec3> controlPoints;
};

struct TablePocketData {
    int id = 0;
    /// Centre of the trigger sphere, world units.
    glm::vec3 position{0.0f};
    /// Unit direction from the table into the pocket.
    glm::vec3 forward{0, 0, 1};
    /// Opening angle of the mouth, degrees.
    float pocketRange = 90.0f;
    /// Trigger sphere radius, world units.
    float radius = 0.06f;
};

struct TableColors {
    glm::vec4 cloth{0.05f, 0.42f, 0.22f, 1.0f};
    glm::vec4 cushion{0.03f, 0.33f, 0.17f, 1.0f};
    glm::vec4 rail{0.42f, 0.24f, 0.11f, 1.0f};
    glm::vec4 pocket{0.03f, 0.03f, 0.03f, 1.0f};
};

struct TableData {
    int id = 0;
    std::string name;
    /// Sampling multiplier of the border meshes.
    int pointMulti = 1;
    ZELQBezier::AxisType axis = ZELQBezier::AxisType::Y;
    /// Height of the cushion ribbon along the axis, world units.
    float borderWidth = 0.1f;
    int cushionLayer = 10;
    int surfaceLayer = 11;
    /// Width of the drawn rail outside the cushion line, world units.
    float railWidth = 0.09f;
    TableColors colors;
    std::vector<TableCurveData> curves;
    std::vector<TablePocketData> pockets;

    /// Reads and checks the asset at `assetPath`; nothing (after an error line) when refused.
    static std::optional<TableData> Load(const std::string& assetPath);
    /// Reads and checks a parsed document; `source` names it in the error line.
    static std::optional<TableData> FromJson(const nlohmann::json& doc, const std::string& source);
    /// Twice the signed area of the polygon of the curves' first points in the x-z plane;
    /// negative for the winding the tables use (playing area on the right of the line).
    static double SignedArea2(const std::vector<glm::vec3>& polygon);
};
