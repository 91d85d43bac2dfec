/*
 * Splits numbered jobs over forked processes and gathers their text answers through pipes. Run
 * forks the workers, then reads each pipe to its end and files every complete line under the index
 * it starts with. An index without a complete line stays empty in the result.
 */
#include "game/level/ForkedWorkerPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>

namespace {

struct Worker {
    pid_t pid;
    int fd;  // read end of its pipe
};

// The child's side: every line is "index answer".
[[noreturn]] void Serve(int fd, size_t first, size_t count, size_t stride, const ForkedWorkerPool::Job& job) {
    std::string text;
    // With 3 workers and 8 jobs, worker 1 takes jobs 1, 4 and 7.
    for (size_t i = first; i < count; i += stride) text += std::to_string(i) + " " + job(i) + "\n";
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take only part of the text, so the loop goes on from where it stopped.
        ssize_t n = write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    // Leaves without running the exit handlers and static destructors copied from the parent.
    _exit(0);
}

std::vector<Worker> Fork(size_t count, int workers, const ForkedWorkerPool::Job& job) {
    // Buffered output would otherwise be written once more by every child.
    std::fflush(nullptr);
    std::vector<Worker> kids;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Serve(fds[1], static_cast<size_t>(w), count, static_cast<size_t>(workers), job);
        }
        // The parent has to drop its write end, or its read would never see the end of the pipe.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            // Workers already started are still collected; the stride stays the same, so the jobs
            // of those not started remain empty.
            break;
        }
        kids.push_back({pid, fds[0]});
    }
    return kids;
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

void Collect(const std::string& text, std::vector<std::optional<std::string>>& out) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A line cut short by a dying worker has no newline: it is not an answer.
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t space = line.find(' ');
        if (space == std::string::npos || space == 0) continue;
        size_t i = 0;
        auto [at, fault] = std::from_chars(line.data(), line.data() + space, i);
        // The whole text before the space must be a number below the job count; other lines are
        // skipped.
        if (fault != std::errc() || at != line.data() + space || i >= out.size()) continue;
        out[i] = line.substr(space + 1);
    }
}

}  // namespace

std::vector<std::optional<std::string>> ForkedWorkerPool::Run(size_t count, int workers, const Job& job) {
    std::vector<std::optional<std::string>> out(count);
    if (count == 0 || workers < 1) return out;
    for (Worker& kid : Fork(count, workers, job)) {
        // Reading comes before waitpid: a worker whose answers overfill the pipe blocks until they
        // are read and could not exit.
        Collect(ReadAll(kid.fd), out);
        int status = 0;
        waitpid(kid.pid, &status, 0);
    }
    return out;
}
