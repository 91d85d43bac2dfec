// Turns a cushion line round for the table's designers: there is no editor, so the level tool's
// reverse-path command runs this on a table template file (Table/table_<id>.json). The line is
// the chain of Bezier groups under "cushion"."curves"; reversing the whole path reverses the
// order of the groups and the control points of each, so the same line runs the other way (the
// game wants the playing area on its right). Reversing one group alone mends a group drawn
// backwards between its neighbours. Every other field of the file is left as it is.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ZELQBezier {

class PathReverseTool {
public:
    /// The whole path when `_Group` is empty, else only that group (index into the curves, from
    /// 0). False with `why` when the document has no list of curves, a curve has no list of
    /// control points, or `_Group` is past the last curve; the document is then unchanged.
    static bool Reverse(nlohmann::ordered_json& table, std::optional<size_t> _Group,
                        std::string* why = nullptr);

    /// Places where one group does not start where the one before it ends (the last group is
    /// followed by the first): 0 for a closed, unbroken line.
    static size_t OpenJoins(const nlohmann::ordered_json& table);

    /// The document as table template files are written: one-space indents, every list of
    /// numbers (a point, a colour) on one line.
    static std::string Text(const nlohmann::ordered_json& table);
};

}  // namespace ZELQBezier
