// HTTP in the browser build. The game's network clients (remote settings, the analytics collector,
// the development data loader) block on worker threads, which this single-threaded module does not
// have; until they are written against the browser's asynchronous fetch, every request answers no
// with a reason, and the clients fall back to their packaged defaults as they do offline.
#include "engine/storage/Http.h"

namespace {
HttpResponse unavailable() {
    HttpResponse r;
    r.error = "HTTP is not available in the browser build";
    return r;
}
}  // namespace

HttpResponse Http::Get(const std::string& url, long, const std::atomic<bool>*, size_t) {
    std::string why;
    if (!IsAllowedUrl(url, &why)) {
        HttpResponse r;
        r.error = why;
        return r;
    }
    return unavailable();
}

HttpResponse Http::Post(const std::string& url, const std::string&, const std::string&, long,
                        const std::atomic<bool>*, size_t) {
    return Get(url, 0, nullptr, 0);
}
