// reverse-path TABLE [--curve K] [--out FILE]: turns the cushion line of a table template file
// round, or only its curve K, and writes the file back (or to FILE). A result the game would
// refuse (a line wound the wrong way, say) is not written: the fault is named and the status is
// 1. Input that cannot be read or has no cushion curves is refused with status 2.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/tools/ToolCommand.h"
#include "engine/core/Log.h"
#include "game/table/PathReverseTool.h"
#include "game/table/TableData.h"

namespace {

struct ReversePathOptions {
    std::string table;
    int curve = -1;
    std::string out;
};

/// Writes beside the target first, so a failed write leaves the old file whole.
bool WriteWhole(const std::string& path, const std::string& text, std::string& why) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            why = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        why = "cannot replace " + path;
        return false;
    }
    return true;
}

int Run(const ReversePathOptions& o) {
    std::ifstream in(o.table, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "reverse-path: cannot read %s\n", o.table.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Ordered, so the file keeps its fields where its author put them.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        std::fprintf(stderr, "reverse-path: %s is not JSON\n", o.table.c_str());
        return 2;
    }
    std::optional<size_t> group;
    if (o.curve >= 0) group = static_cast<size_t>(o.curve);
    std::string why;
    if (!ZELQBezier::PathReverseTool::Reverse(doc, group, &why)) {
        std::fprintf(stderr, "reverse-path: %s: %s\n", o.table.c_str(), why.c_str());
        return 2;
    }
    // The game's own check of a table template decides whether the result may be kept.
    {
        Log::Capture log;
        if (!TableData::FromJson(nlohmann::json::parse(doc.dump()), o.table)) {
            std::string fault = "refused";
            for (const Log::Line& line : log.Lines())
                if (line.level == Log::Level::Error) fault = line.text;
            std::fprintf(stderr, "reverse-path: not written, the game would refuse the result: %s\n",
                         fault.c_str());
            return 1;
        }
    }
    const std::string target = o.out.empty() ? o.table : o.out;
    if (!WriteWhole(target, ZELQBezier::PathReverseTool::Text(doc), why)) {
        std::fprintf(stderr, "reverse-path: %s\n", why.c_str());
        return 1;
    }
    const size_t curves = doc["cushion"]["curves"].size();
    const size_t open = ZELQBezier::PathReverseTool::OpenJoins(doc);
    if (group)
        std::printf("%s: curve %zu of %zu reversed", target.c_str(), *group, curves);
    else
        std::printf("%s: cushion line of %zu curves reversed", target.c_str(), curves);
    if (open > 0)
        std::printf("; %zu join%s open (a curve not starting where the one before ends)", open,
                    open == 1 ? "" : "s");
    std::printf("\n");
    return 0;
}

ToolCommand reversePath{
    "reverse-path", "Turn a table template's cushion line (or one curve of it) round",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto o = std::make_shared<ReversePathOptions>();
        cmd.add_option("TABLE", o->table, "Table template file (table_<id>.json)")->required();
        cmd.add_option("--curve", o->curve, "Reverse only this curve (from 0)")
            ->check(CLI::NonNegativeNumber);
        cmd.add_option("--out", o->out, "Write here instead of over TABLE");
        return [o] { return Run(*o); };
    }};

}  // namespace
