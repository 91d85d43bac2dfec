/*
 * Runs DataLoader against a local HTTP server and checks what it asks for and what it reports. The
 * loader first fetches file_list.txt, drops names that could leave the folder, then fetches the
 * rest in order and reports through four callbacks: messages, names, status lines and texts. The
 * fixture serves the files map, records each request and keeps what the callbacks heard. A null
 * list from the loader means failure, kept here as "<null>".
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/progress/DataLoader.h"
#include "game/progress/DebugDataLoader.h"
#include "tests/game/events/LoopbackServer.h"

namespace {

using Lines = std::optional<std::vector<std::string>>;

class DataLoaderTest : public ::testing::Test {
protected:
    DataLoaderTest()
        : app([] {
              AppConfig c;
              c.headless = true;
              return c;
          }()) {}

    void SetUp() override {
        server->Get(R"(/data/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Requests arrive on the server's threads while the test runs on its own, so the
                // record is locked here and in Requested. The files map is read without the lock;
                // change it only while no load is running.
                std::lock_guard<std::mutex> lock(mutex);
                requested.push_back(req.matches[1]);
            }
            auto it = files.find(req.matches[1]);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "text/plain");
        });
        base = server.Start();
    }

    // Runs a download to its end and keeps what each callback heard last.
    void Load() {
        DataLoader* loader = DataLoader::Instance();
        loader->urlPath = base;
        // The inner lambda refers to the member passed in, not to the parameter, so it stays valid
        // after keep has returned. An empty slot means the callback was never called, which
        // "<null>" keeps apart from a call with a null list.
        auto keep = [](Lines& slot) {
            return [&slot](const std::vector<std::string>* lines) {
                slot = lines ? Lines(*lines) : Lines(std::vector<std::string>{"<null>"});
            };
        };
        RoutineHandle h = loader->LoadData(
            "data", [this](const std::string& m) { messages.push_back(m); }, keep(names),
            [this](const std::vector<std::string>* lines) {
                statusCalls.push_back(lines ? *lines : std::vector<std::string>{"<null>"});
            },
            keep(texts));
        // Headless frames take no time; the requests do.
        ASSERT_TRUE(app.RunUntil(
            [&] {
                if (!h.IsRunning()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            20000));
    }
    std::vector<std::string> Requested() {
        // Returns a copy, so the caller can look through it without holding the lock. The record
        // grows over all loads of a test.
        std::lock_guard<std::mutex> lock(mutex);
        return requested;
    }

    Application app;
    LoopbackServer server;
    std::string base;
    std::map<std::string, std::string> files;
    std::mutex mutex;
    std::vector<std::string> requested;
    std::vector<std::string> messages;
    Lines names, texts;
    std::vector<std::vector<std::string>> statusCalls;
};

TEST_F(DataLoaderTest, FetchesEveryListedFileAndRefusesUnsafeNames) {
    // Carriage returns and outer spaces are trimmed before a name is judged. The question mark has
    // to travel escaped: sent raw, it would start a query and the server would see only "q".
    files["file_list.txt"] = "a.json\r\n  b.txt \n../secret\n/etc/passwd\nsub/c.txt\n\nq?x.txt\n";
    files["a.json"] = "{\"a\":1}";
    files["b.txt"] = "bee";
    files["q?x.txt"] = "odd but plain";
    Log::Capture log;
    Load();
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.txt", "q?x.txt"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"{\"a\":1}", "bee", "odd but plain"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"loaded data name list", "File load complete!"}));
    // One call when the list is known and one after each of the three files. Each call carries the
    // state of every file, so call 1 shows the first complete and the second still loading.
    ASSERT_EQ(statusCalls.size(), 4u);
    EXPECT_EQ(statusCalls[0],
              (std::vector<std::string>{"a.json\tloading", "b.txt\tloading", "q?x.txt\tloading"}));
    EXPECT_EQ(statusCalls[1][0], "a.json\tcomplete");
    EXPECT_EQ(statusCalls[1][1], "b.txt\tloading");
    EXPECT_EQ(statusCalls[3][2], "q?x.txt\tcomplete");
    // Nothing outside the list's folder was asked for.
    EXPECT_EQ(Requested(), (std::vector<std::string>{"file_list.txt", "a.json", "b.txt", "q?x.txt"}));
    for (const char* name : {"\"../secret\"", "\"/etc/passwd\"", "\"sub/c.txt\"", "\"\""})
        EXPECT_TRUE(log.Contains(Log::Level::Error, std::string("refuses file name ") + name)) << name;
}

TEST_F(DataLoaderTest, FailuresStopWithNullLists) {
    Load();  // no file list on the server
    EXPECT_EQ(messages, (std::vector<std::string>{"do not load file list "}));
    EXPECT_EQ(names, (std::vector<std::string>{"<null>"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"<null>"}));
    ASSERT_EQ(statusCalls.size(), 1u);

    // Messages and status calls pile up over loads and must be emptied, while names and texts are
    // simply overwritten.
    messages.clear();
    statusCalls.clear();
    files["file_list.txt"] = "a.json\nmissing.json\nlate.json";
    files["a.json"] = "{}";
    files["late.json"] = "{}";
    Load();
    ASSERT_EQ(messages.size(), 2u);
    // Only the beginning is compared, because the rest is the reason for the failure and not
    // settled here.
    EXPECT_EQ(messages[1].rfind("Load fail at file missing.json: ", 0), 0u) << messages[1];
    EXPECT_EQ(texts, (std::vector<std::string>{"<null>"}));
    auto asked = Requested();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "late.json"), 0);  // stops at the first failure
}

// A file past the loader's cap fails the load; the list and the files within it still arrive.
TEST_F(DataLoaderTest, AFileLargerThanTheCapFailsTheLoad) {
    files["file_list.txt"] = "small.txt\nlarge.txt\nafter.txt";
    // 1024 bytes is exactly the cap and passes; one byte more fails. The cap is inclusive.
    files["small.txt"] = std::string(1024, 's');
    files["large.txt"] = std::string(1025, 'l');
    files["after.txt"] = "a";
    DataLoader::Instance()->maxFileBytes = 1024;
    Log::Capture log;
    Load();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Load fail at file large.txt: the answer is larger than 1024 bytes");
    EXPECT_EQ(texts, (std::vector<std::string>{"<null>"}));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "/data/large.txt refused: larger than 1024 bytes"));
    auto asked = Requested();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "after.txt"), 0);
}

TEST(DataLoaderNames, SafetyRule) {
    for (const char* ok : {"level_1", "a.b.json", "name with spaces.txt", ".hidden"})
        EXPECT_TRUE(DataLoader::IsSafeFileName(ok)) << ok;
    // Refused are empty names, both kinds of slash, two dots in a row even inside a name, and
    // control characters. A single leading dot and inner spaces are fine.
    for (const char* bad : {"", "/abs", "C:\\x", "a/b", "a\\b", "..", "x..y", "ok\x01"})
        EXPECT_FALSE(DataLoader::IsSafeFileName(bad)) << bad;
}

TEST(DebugDataLoaderTest, RemovesItsOwnObject) {
    AppConfig c;
    c.headless = true;
    Application app(c);
    app.scene().CreateObject("DebugDataLoader")->AddComponent<DebugDataLoader>();
    // A single frame is enough for the component to take its whole object out of the scene.
    app.RunFrames(1);
    EXPECT_EQ(app.scene().Find("DebugDataLoader"), nullptr);
}

}  // namespace
