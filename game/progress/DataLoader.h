// Development data loader: downloads a folder of data files from a web endpoint, as listed in the
// folder's "file_list.txt", across frames. No game flow uses it; it serves tools and debug builds.
// Only HTTPS leaves the machine (plain HTTP is for loopback test servers), and a listed name that
// could reach outside the folder is refused and never requested.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DataLoader : public Component {
public:
    /// Base address of the endpoint, without a trailing slash.
    std::string urlPath;
    /// The largest file (and file list) taken, in bytes; a larger one fails the load.
    size_t maxFileBytes = 16u << 20;

    using Message = std::function<void(const std::string&)>;
    /// A list of names, status lines or file texts; null when the download failed.
    using Lines = std::function<void(const std::vector<std::string>*)>;

    /// The loader on the scene object "DataLoader", created on first use.
    static DataLoader* Instance();

    /// Fetches base/floder/file_list.txt, then every listed file in turn. `stepMessage` hears the
    /// progress, `dataNameArray` the names, `dataLoadedMessageArray` the status lines ("name\tloading",
    /// "name\tcomplete") after each step and `dataArray` the texts in list order at the end.
    RoutineHandle LoadData(std::string floder, Message stepMessage, Lines dataNameArray,
                           Lines dataLoadedMessageArray, Lines dataArray);

    /// A listed name may be fetched only when it is a plain file name: not empty, not absolute,
    /// without a path separator and without "..".
    static bool IsSafeFileName(const std::string& name, std::string* why = nullptr);
    /// The names of a file list: lines trimmed; unsafe names refused with a log line.
    static std::vector<std::string> ParseFileList(const std::string& text);

private:
    Routine loadRoutine(std::string floder, Message stepMessage, Lines dataNameArray,
                        Lines dataLoadedMessageArray, Lines dataArray);
};
