/*
 * Reverses cushion curves inside a table's JSON document, counts the breaks between them and
 * writes the document out as text. Reverse checks the structure first and edits in place only once
 * nothing can be refused. OpenJoins only reads, so it can be run before or after a reversal to see
 * whether the line is closed. The two small predicates guard the key lookups in both.
 */
#include "game/table/PathReverseTool.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ZELQBezier {

namespace {

// The order of the tests matters: looking up a missing key in a const JSON object is undefined, so
// each key is checked before it is read.
bool hasCurves(const nlohmann::ordered_json& table) {
    if (!table.is_object() || !table.contains("cushion") || !table["cushion"].is_object()) return false;
    const nlohmann::ordered_json& cushion = table["cushion"];
    return cushion.contains("curves") && cushion["curves"].is_array();
}

bool pointsOf(const nlohmann::ordered_json& curve) {
    return curve.is_object() && curve.contains("controlPoints") && curve["controlPoints"].is_array();
}

}  // namespace

bool PathReverseTool::Reverse(nlohmann::ordered_json& table, std::optional<size_t> _Group, std::string* why) {
    // Every refusal goes through here, so the reason is filled in only when the caller asked for
    // one.
    auto refuse = [why](std::string fault) {
        if (why) *why = std::move(fault);
        return false;
    };
    if (!hasCurves(table)) return refuse("no cushion curves list");
    nlohmann::ordered_json* curves = &table["cushion"]["curves"];
    // Checked whole before anything turns, so a refusal leaves the document as it was.
    for (size_t k = 0; k < curves->size(); ++k)
        if (!pointsOf((*curves)[k]))
            return refuse("curve " + std::to_string(k) + " has no controlPoints list");
    // Turning one group leaves its neighbours alone, so its joins to them may open or close.
    if (_Group) {
        if (*_Group >= curves->size())
            return refuse("curve " + std::to_string(*_Group) + " is past the last curve (" +
                          std::to_string(curves->size()) + " curves)");
        nlohmann::ordered_json& points = (*curves)[*_Group]["controlPoints"];
        std::reverse(points.begin(), points.end());
        return true;
    }
    // Both reversals are needed to keep the joins: groups (1, 2, 3) and (3, 4, 5) become (5, 4, 3)
    // and (3, 2, 1), still meeting at 3.
    std::reverse(curves->begin(), curves->end());
    for (nlohmann::ordered_json& curve : *curves) {
        nlohmann::ordered_json& points = curve["controlPoints"];
        std::reverse(points.begin(), points.end());
    }
    return true;
}

size_t PathReverseTool::OpenJoins(const nlohmann::ordered_json& table) {
    if (!hasCurves(table) || table["cushion"]["curves"].empty()) return 0;
    const nlohmann::ordered_json* curves = &table["cushion"]["curves"];
    size_t open = 0;
    for (size_t k = 0; k < curves->size(); ++k) {
        const nlohmann::ordered_json& here = (*curves)[k];
        // Wraps round to the first curve, so a single curve is compared with itself and counts as
        // closed only if its last point equals its first.
        const nlohmann::ordered_json& next = (*curves)[(k + 1) % curves->size()];
        // A curve without points breaks the joins on both its sides: with the middle one of three
        // empty, two joins are open from this test alone.
        if (!pointsOf(here) || !pointsOf(next) || here["controlPoints"].empty() ||
            next["controlPoints"].empty()) {
            ++open;
            continue;
        }
        // Compares the JSON values exactly, with no tolerance for nearly equal coordinates.
        if (here["controlPoints"].back() != next["controlPoints"].front()) ++open;
    }
    return open;
}

std::string PathReverseTool::Text(const nlohmann::ordered_json& table) {
    const std::string text = table.dump(1);
    // A list of plain numbers goes on one line, as the table files are written: every "[" whose
    // list up to the next "]" holds only numbers is written again with ", " between them.
    auto numeric = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || std::strchr("+-.eE", c);
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t close = text[i] == '[' ? text.find(']', i) : std::string::npos;
        // An empty list has nothing to join and is copied as it is. An outer list fails the test
        // below at its inner "[", so only the innermost lists are joined.
        bool plain = close != std::string::npos && close > i + 1;
        for (size_t k = i + 1; plain && k < close; ++k)
            plain = numeric(text[k]) || text[k] == ',' || std::isspace(static_cast<unsigned char>(text[k]));
        if (!plain) {
            out += text[i];
            continue;
        }
        out += '[';
        bool first = true;
        for (size_t k = i + 1; k < close;) {
            while (k < close && !numeric(text[k])) ++k;
            const size_t from = k;
            while (k < close && numeric(text[k])) ++k;
            // Only white space was left before the bracket, so there is no further number to
            // write.
            if (k == from) break;
            if (!first) out += ", ";
            // Copies the number's own characters, so its digits are not reformatted.
            out.append(text, from, k - from);
            first = false;
        }
        out += ']';
        // Resumes after the closing bracket, which has already been written.
        i = close;
    }
    return out + "\n";
}

}  // namespace ZELQBezier
