/*
 * Downloads a list of file names and then the files themselves, one after another, in a coroutine
 * that waits across frames. LoadData starts the routine; ParseFileList turns the downloaded list
 * into names, and IsSafeFileName filters each one before a request is built from it. Results go
 * out only through the callbacks, where a null list means failure.
 */
#include "game/progress/DataLoader.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Http.h"
#include "engine/storage/HttpRequest.h"

namespace {

// Also strips the '\r' that a list with Windows line ends leaves on each name; a line of blanks
// becomes empty.
std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(space);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(space) - b + 1);
}

}  // namespace

// Searches the active scene on each call and keeps no pointer, so a loader from a scene that is
// gone is not returned.
DataLoader* DataLoader::Instance() {
    Scene& scene = Scene::Active();
    if (GameObject* object = scene.Find("DataLoader"))
        if (auto* loader = object->GetComponent<DataLoader>()) return loader;
    return scene.CreateObject("DataLoader")->AddComponent<DataLoader>();
}

bool DataLoader::IsSafeFileName(const std::string& name, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return refuse("empty");
    if (name.front() == '/' || (name.size() > 1 && name[1] == ':')) return refuse("absolute");
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return refuse("contains a path separator");
    // Matches anywhere in the name, so "a..b" is refused as well.
    if (name.find("..") != std::string::npos) return refuse("contains \"..\"");
    // The unsigned type matters: as signed char, UTF-8 bytes from 0x80 up would be negative and
    // count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return refuse("contains a control character");
    return true;
}

std::vector<std::string> DataLoader::ParseFileList(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    // The <= lets a text ending in a newline yield one final empty piece, which ends the loop
    // quietly. For "a\n\nb\n" the result is a and b, and the empty line between them is logged as
    // refused.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const bool last = end == text.size();
        std::string name = Trim(text.substr(start, end - start));
        start = end + 1;
        if (last && name.empty()) break;  // the end of the final line is not a name
        std::string why;
        if (!IsSafeFileName(name, &why)) {
            Log::Error("DataLoader refuses file name \"{}\": {}", name, why);
            continue;
        }
        names.push_back(name);
    }
    return names;
}

RoutineHandle DataLoader::LoadData(std::string floder, Message stepMessage, Lines dataNameArray,
                                   Lines dataLoadedMessageArray, Lines dataArray) {
    return StartRoutine(loadRoutine(std::move(floder), std::move(stepMessage), std::move(dataNameArray),
                                    std::move(dataLoadedMessageArray), std::move(dataArray)));
}

// Parameters are taken by value so that they live in the coroutine frame; references could dangle
// after the first wait.
Routine DataLoader::loadRoutine(std::string floder, Message stepMessage, Lines dataNameArray,
                                Lines dataLoadedMessageArray, Lines dataArray) {
    // An empty callback is skipped here and in hand, so a caller may leave out those it does not
    // need.
    auto say = [&](const std::string& text) {
        if (stepMessage) stepMessage(text);
    };
    auto hand = [](const Lines& to, const std::vector<std::string>* lines) {
        if (to) to(lines);
    };
    const std::string base = urlPath + "/" + floder + "/";

    // The waits' predicates are named locals: g++ 12 mishandles a capturing lambda made inside
    // the co_await expression itself (the captured pointer reads freed memory).
    std::shared_ptr<HttpRequest> list = HttpRequest::Get(base + "file_list.txt", 10, maxFileBytes);
    // The predicate holds its own shared_ptr, which keeps the request alive while it is polled.
    std::function<bool()> listDone = [list] { return list->Done(); };
    co_await Until(listDone);
    if (!list->Response().ok) {
        say("do not load file list ");
        hand(dataNameArray, nullptr);
        hand(dataLoadedMessageArray, nullptr);
        hand(dataArray, nullptr);
        Log::Error("DataLoader file list {}: {}", base + "file_list.txt", list->Response().error);
        co_return;
    }

    std::vector<std::string> names = ParseFileList(list->Response().body);
    std::vector<std::string> status;
    for (const auto& name : names) status.push_back(name + "\tloading");
    say("loaded data name list");
    // Receivers get a pointer to this routine's own vector and must copy what they want to keep.
    hand(dataNameArray, &names);
    hand(dataLoadedMessageArray, &status);

    std::vector<std::string> texts;
    for (size_t i = 0; i < names.size(); ++i) {
        std::shared_ptr<HttpRequest> file = HttpRequest::Get(base + Http::Escape(names[i]), 10, maxFileBytes);
        std::function<bool()> fileDone = [file] { return file->Done(); };
        co_await Until(fileDone);
        // One failed file ends the whole load: the texts fetched so far are dropped and the
        // remaining files are not requested.
        if (!file->Response().ok) {
            say("Load fail at file " + names[i] + ": " + file->Response().error);
            hand(dataArray, nullptr);
            co_return;
        }
        texts.push_back(file->Response().body);
        status[i] = names[i] + "\tcomplete";
        hand(dataLoadedMessageArray, &status);
    }
    say("File load complete!");
    // An empty file list ends here too, with an empty list rather than null.
    hand(dataArray, &texts);
}
