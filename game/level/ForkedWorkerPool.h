// Runs numbered jobs across forked worker processes and brings their answers back by number. The
// game's managers are per process, so a job that plays an attempt cannot run on a thread; each
// worker takes every `workers`-th job and writes its answers down a pipe. The solver and the player
// model are the callers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ForkedWorkerPool {
public:
    /// One job's answer as one line of text (no newline in it).
    using Job = std::function<std::string(size_t index)>;

    /// Runs jobs 0..count-1 on `workers` (at least 2) forked processes. The answers come back in
    /// index order; an answer is missing where its worker could not be started or died.
    static std::vector<std::optional<std::string>> Run(size_t count, int workers, const Job& job);
};
