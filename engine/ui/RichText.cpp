/*
 * Turns marked-up label text into a list of runs, each holding plain text and the one style that
 * applies to it. The parser goes from one '<' to the next, adds the text between them to the runs,
 * and lets each accepted tag change the stacks of open styles or the bold count. Closing a tag
 * brings the enclosing style back, which is how nesting works. Whatever is not accepted as a tag
 * stays in the text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdlib>

namespace {
struct Style {
    std::vector<Color> colors;
    int bold = 0;
    std::vector<std::pair<std::optional<float>, float>> sizes;
    std::vector<std::pair<float, float>> voffsets;

    // Only the innermost entry of each stack counts. An empty stack leaves the run's default, so
    // colour and size fall back to the label's.
    TextRun Run() const {
        TextRun r;
        if (!colors.empty()) r.color = colors.back();
        r.bold = bold > 0;
        if (!sizes.empty()) {
            r.size = sizes.back().first;
            r.sizeOffset = sizes.back().second;
        }
        if (!voffsets.empty()) {
            r.voffsetEm = voffsets.back().first;
            r.voffsetUnits = voffsets.back().second;
        }
        return r;
    }
};

bool parseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtof(tmp.c_str(), &end);
    // strtof stops at the first character it cannot read, so only input read up to the terminator
    // passes: "12" does, "12x" does not.
    return end && *end == '\0';
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag; false when it is not a tag of ours.
bool applyTag(std::string_view tag, Style& st) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "/b") {
        // A closing tag with nothing open is still consumed and changes nothing, so it does not
        // show up as text.
        if (st.bold > 0) --st.bold;
        return true;
    }
    if (tag == "/color") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (tag == "/voffset") {
        if (!st.voffsets.empty()) st.voffsets.pop_back();
        return true;
    }
    Color c;
    if (tag.front() == '#' && Colors::ParseHtml(tag, c)) return st.colors.push_back(c), true;
    if (tag.starts_with("color=") && Colors::ParseHtml(unquote(tag.substr(6)), c))
        return st.colors.push_back(c), true;
    if (tag.starts_with("size=")) {
        std::string_view v = unquote(tag.substr(5));
        if (v.ends_with("px")) v.remove_suffix(2);
        float n;
        if (v.empty()) return false;
        bool relative = v.front() == '+' || v.front() == '-';
        if (!parseNumber(relative && v.front() == '+' ? v.substr(1) : v, n)) return false;
        // A relative size keeps the enclosing base and adds up the offsets: size=20, then size=+2,
        // then size=+3 gives base 20 and offset 5. An absolute size starts again at offset 0.
        if (relative)
            st.sizes.push_back({st.sizes.empty() ? std::nullopt : st.sizes.back().first,
                                (st.sizes.empty() ? 0.0f : st.sizes.back().second) + n});
        else
            st.sizes.push_back({n, 0.0f});
        return true;
    }
    if (tag.starts_with("voffset=")) {
        std::string_view v = unquote(tag.substr(8));
        float n;
        if (v.ends_with("em")) {
            if (!parseNumber(v.substr(0, v.size() - 2), n)) return false;
            st.voffsets.push_back({n, 0.0f});
            return true;
        }
        if (v.ends_with("px")) v.remove_suffix(2);
        if (!parseNumber(v, n)) return false;
        st.voffsets.push_back({0.0f, n});
        return true;
    }
    return false;
}
}  // namespace

namespace RichText {
std::vector<TextRun> Parse(std::string_view s) {
    std::vector<TextRun> runs;
    Style st;
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        TextRun r = st.Run();
        if (!runs.empty() && runs.back().SameStyle(r)) {
            runs.back().text += text;
            return;
        }
        r.text = std::string(text);
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find('<', i);
        if (open == std::string_view::npos) {
            append(s.substr(i));
            break;
        }
        size_t close = s.find('>', open + 1);
        if (close == std::string_view::npos) {
            append(s.substr(i));
            break;
        }
        append(s.substr(i, open - i));
        std::string_view tag = s.substr(open + 1, close - open - 1);
        // The empty check must come first, as applyTag reads the tag's first character.
        if (!tag.empty() && applyTag(tag, st)) {
            i = close + 1;
        } else {
            // Only the '<' is given up as text and the search resumes right after it, so a tag
            // that opens before the same '>' is still found.
            append(s.substr(open, 1));
            i = open + 1;
        }
    }
    return runs;
}

std::string Strip(std::string_view markup) {
    std::string out;
    for (const TextRun& r : Parse(markup)) out += r.text;
    return out;
}
}  // namespace RichText
