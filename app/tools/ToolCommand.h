// Subcommands of pocketpuzzle-levels. Each lives in its own file and registers itself with a
// static ToolCommand object:
//
//   static ToolCommand decode{"decode", "Unscramble a level file to JSON", [](CLI::App& cmd) {
//       auto in = std::make_shared<std::string>();
//       cmd.add_option("IN", *in)->required();
//       return [in] { return Decode(*in); };   // runs when the subcommand is chosen; exit status
//   }};
//
// The tool's main adds every registered command to its command line.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

class ToolCommand {
public:
    using Run = std::function<int()>;
    /// Adds the subcommand's options to `cmd` and answers what runs it.
    using Setup = std::function<Run(CLI::App& cmd)>;

    ToolCommand(std::string name, std::string description, Setup setup)
        : name(std::move(name)), description(std::move(description)), setup(std::move(setup)) {
        All().push_back(this);
    }
    ToolCommand(const ToolCommand&) = delete;
    ToolCommand& operator=(const ToolCommand&) = delete;

    /// Every registered command, in registration order.
    static std::vector<ToolCommand*>& All() {
        static std::vector<ToolCommand*> commands;
        return commands;
    }

    const std::string name;
    const std::string description;
    const Setup setup;
};
