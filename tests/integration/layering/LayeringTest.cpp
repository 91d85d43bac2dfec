// Checks every #include line of the source tree against the rows of LayeringRules.h.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SourceTree.h"
#include "tests/integration/layering/LayeringRules.h"

namespace fs = std::filesystem;

namespace {

struct IncludeLine {
    std::string file;  // from the top of the tree
    int line;
    std::string target;  // what it names, with its brackets or quotes
};

// What an #include line names, or empty for any other line.
std::string IncludeTarget(const std::string& text) {
    // The first character after the indent has to be the hash, which drops lines commented out
    // with two slashes and directives that trail other text.
    size_t p = text.find_first_not_of(" \t");
    if (p == std::string::npos || text[p] != '#') return {};
    p = text.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || text.compare(p, 7, "include") != 0) return {};
    // The search starts right after the word, so a missing space as in `#include<unistd.h>` is
    // fine; a macro name with no bracket or quote gives empty.
    p = text.find_first_of("<\"", p + 7);
    if (p == std::string::npos) return {};
    const char close = text[p] == '<' ? '>' : '"';
    const size_t end = text.find(close, p + 1);
    // Both delimiters stay in the result because the prefixes in the rules begin with one. For
    // `#include <SDL.h>` p is 9 and end is 15, so 7 characters are taken; an unclosed name gives
    // empty.
    return end == std::string::npos ? std::string() : text.substr(p, end - p + 1);
}

std::vector<IncludeLine> IncludesBelow(const fs::path& root, const std::vector<std::string>& folders) {
    std::vector<IncludeLine> out;
    for (const std::string& folder : folders) {
        // The iterator is spelled out because pruning a folder needs a call on the iterator
        // itself. A folder missing under root throws here, which fails the test.
        for (auto it = fs::recursive_directory_iterator(root / folder);
             it != fs::recursive_directory_iterator(); ++it) {
            const auto& entry = *it;
            // Packages that npm installs for the browser tests are not our sources.
            if (entry.is_directory() && entry.path().filename() == "node_modules") {
                // Takes effect at the next increment, which then steps past the folder instead of
                // into it.
                it.disable_recursion_pending();
                continue;
            }
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".c"))
                continue;
            std::ifstream in(entry.path());
            std::string text;
            // Relative to the root and with forward slashes, the form in which the globs are
            // written.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            for (int n = 1; std::getline(in, text); ++n)
                if (std::string target = IncludeTarget(text); !target.empty())
                    out.push_back({file, n, target});
        }
    }
    // Directory order is unspecified, so sorting by file and then line keeps the report the same
    // from run to run.
    std::sort(out.begin(), out.end(), [](const IncludeLine& a, const IncludeLine& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

bool Allowed(const LayeringRule& rule, const std::string& file) {
    return std::any_of(rule.allowed.begin(), rule.allowed.end(),
                       [&](const char* glob) { return fnmatch(glob, file.c_str(), 0) == 0; });
}

// Every line that breaks a rule, as "file:line: includes X, but <why>".
std::vector<std::string> Breaches(const std::vector<IncludeLine>& lines,
                                  const std::vector<LayeringRule>& rules) {
    std::vector<std::string> out;
    // Each rule whose prefix starts the target is judged on its own, so a file must satisfy all of
    // them: `game/ui/InGame.cpp` naming `"game/GameMain.h"` passes the `"game/` row but breaks the
    // GameMain row. A line that breaks two rules is listed twice.
    for (const IncludeLine& l : lines)
        for (const LayeringRule& rule : rules)
            if (l.target.rfind(rule.include, 0) == 0 && !Allowed(rule, l.file))
                out.push_back(l.file + ":" + std::to_string(l.line) + ": includes " + l.target + ", but " +
                              rule.why);
    return out;
}

}  // namespace

TEST(Layering, EveryIncludeKeepsTheRules) {
    const fs::path root = PP_SOURCE_TREE;
    const auto lines = IncludesBelow(root, {"engine", "game", "app", "tests", "bench"});
    // The walk has to have seen the tree for its silence to mean anything.
    ASSERT_GT(lines.size(), 1000u) << "no sources under " << root;
    std::string report;
    for (const std::string& b : Breaches(lines, LayeringRules())) report += b + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(Layering, ABreachNamesItsFileLineAndRule) {
    const std::vector<LayeringRule> rules = {
        {"\"game/", {"game/*", "tests/*"}, "the engine never includes the game"},
        {"<SDL", {"engine/app/SdlPlatform.cpp"}, "SDL lives in its platform back end"},
    };
    // The SDL prefix has no closing bracket, so `<SDLX>` counts too, while `"engine/game/Stub.h"`
    // escapes the game rule because the match is anchored at the opening quote.
    const std::vector<IncludeLine> lines = {
        {"engine/core/Scene.cpp", 4, "\"game/level/GameManager.h\""},
        {"game/ui/InGame.cpp", 9, "\"game/level/GameManager.h\""},
        {"tests/game/ui/UIKitTest.cpp", 3, "\"game/ui/UIKit.h\""},
        {"engine/app/SdlPlatform.cpp", 2, "<SDL.h>"},
        {"engine/app/SdlPlatform.cpp", 3, "<SDL_video.h>"},
        {"engine/render/Renderer.cpp", 12, "<SDL_opengl.h>"},
        {"engine/render/Renderer.cpp", 13, "<SDLX>"},
        {"engine/render/Renderer.cpp", 14, "\"engine/game/Stub.h\""},
    };
    const std::vector<std::string> expected = {
        "engine/core/Scene.cpp:4: includes \"game/level/GameManager.h\", but the engine never includes the "
        "game",
        "engine/render/Renderer.cpp:12: includes <SDL_opengl.h>, but SDL lives in its platform back end",
        "engine/render/Renderer.cpp:13: includes <SDLX>, but SDL lives in its platform back end",
    };
    EXPECT_EQ(Breaches(lines, rules), expected);
}

TEST(Layering, IncludeLinesAreReadWhateverTheirSpacing) {
    struct Case {
        const char* text;
        const char* target;
    };
    const Case cases[] = {
        {"#include <SDL.h>", "<SDL.h>"},
        {"  #  include   \"game/GameMain.h\"  // why", "\"game/GameMain.h\""},
        {"#include<unistd.h>", "<unistd.h>"},
        {"// #include <SDL.h> is mentioned", ""},
        {"#define include <SDL.h>", ""},
        {"#include <SDL.h", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IncludeTarget(c.text), c.target) << c.text;
}
