// validate PATH...: checks level files (or every file of a folder) and prints one line per fault,
// "FILE: BALL: FAULT". Exit status 1 when any file is faulty or missing.
#include <cstdio>
#include <memory>

#include "app/tools/ToolCommand.h"
#include "app/tools/ToolSupport.h"
#include "engine/app/Application.h"
#include "game/level/LevelValidator.h"

namespace {

// Faults are gathered per file and printed at once; the two counts, faulty files and missing
// paths, are kept apart and only added together at the end.
int Validate(const std::vector<std::string>& paths) {
    int missing = 0;
    auto files = ToolSupport::ExpandPaths(paths, missing);
    AppConfig config;
    config.headless = true;
    Application app(config);
    LevelValidator validator;
    int faulty = 0;
    for (const auto& file : files) {
        auto bytes = ToolSupport::ReadFile(file);
        std::vector<LevelValidator::Fault> faults;
        // An unreadable file gets a fault with no ball name, so it is printed and counted like a
        // file that fails its checks.
        if (!bytes)
            faults.push_back({"", "cannot be read"});
        else
            faults = validator.CheckFile(*bytes);
        for (const auto& f : faults) {
            if (f.ball.empty())
                std::printf("%s: %s\n", file.c_str(), f.text.c_str());
            else
                std::printf("%s: %s: %s\n", file.c_str(), f.ball.c_str(), f.text.c_str());
        }
        // Adds one per file, not per fault: a file with three faults prints three lines but raises
        // the count by 1.
        faulty += !faults.empty();
    }
    std::printf("%zu file(s) checked, %d faulty\n", files.size(), faulty + missing);
    // The sum is reduced to 0 or 1 because an exit status keeps only its low eight bits, where a
    // count of 256 would read as success.
    return faulty + missing ? 1 : 0;
}

ToolCommand validate{"validate", "Check level files and folders of level files",
                     [](CLI::App& cmd) -> ToolCommand::Run {
                         // CLI11 fills this vector when it parses, after this lambda has returned,
                         // so the vector lives on the heap and the returned closure shares its
                         // ownership until the command runs.
                         auto paths = std::make_shared<std::vector<std::string>>();
                         cmd.add_option("PATH", *paths, "Level files or folders")->required();
                         return [paths] { return Validate(*paths); };
                     }};

}  // namespace
