// pocketpuzzle-levels: the designers' level tool. Each subcommand registers itself (ToolCommand).
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <map>

#include "app/tools/ToolCommand.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "game/progress/GameDataEncryption.h"

int main(int argc, char** argv) {
    CLI::App cli{"Pocket Puzzle level tool"};
    cli.require_subcommand(1);
    std::string assets, key;
    bool quiet = false;
    cli.add_option("--assets", assets, "Packaged assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--key", key, "Scrambling key of the data files (default: the build's)");
    cli.add_flag("-q,--quiet", quiet, "Print only faults and results, not the game's log");

    // Filled before the parse: setup declares each command's own options on its subcommand, and
    // the closure it returns is held here until the parse shows which one was asked for.
    std::map<CLI::App*, ToolCommand::Run> runs;
    for (ToolCommand* command : ToolCommand::All()) {
        CLI::App* sub = cli.add_subcommand(command->name, command->description);
        runs[sub] = command->setup(*sub);
    }
    CLI11_PARSE(cli, argc, argv);

    // These settings are global, so they are applied before a command runs and reads its files.
    if (!assets.empty()) Resources::SetRoot(assets);
    if (!key.empty()) Data::GameDataEncryption::SetKey(key);
    if (quiet) spdlog::set_level(spdlog::level::err);
    // The map is ordered by pointer, which does no harm: require_subcommand(1) lets exactly one
    // subcommand through.
    for (auto& [sub, run] : runs)
        if (sub->parsed()) return run();
    return 2;
}
