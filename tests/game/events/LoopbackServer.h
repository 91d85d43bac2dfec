// A local HTTP server on a free loopback port, run on its own thread for the length of a test.
#pragma once

#include <httplib.h>

#include <string>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    httplib::Server& operator*() { return server; }
    httplib::Server* operator->() { return &server; }

    /// Starts serving what was set up; answers the base URL ("http://127.0.0.1:port").
    std::string Start() {
        int port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
        return "http://127.0.0.1:" + std::to_string(port);
    }

private:
    httplib::Server server;
    std::thread thread;
};
