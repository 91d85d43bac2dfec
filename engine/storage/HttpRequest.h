// One HTTP request that runs while the main thread goes on: started there and polled there (once a
// frame is enough) until Done(). The rules are Http's: only allowed addresses, an answer past the
// cap refused and logged, a time-out, and Cancel. The desktop runs Http's blocking call on a worker
// thread; the browser uses its own fetch, which needs no thread. Callers: remote settings, the
// analytics collector, the development data loader.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/storage/Http.h"

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    /// Starts a GET of `url`; gives up after `timeoutSeconds` and refuses an answer of more than
    /// `maxBytes`. A URL that may not be asked is done at once with the reason.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, long timeoutSeconds = 10,
                                            size_t maxBytes = Http::kDefaultMaxBytes);
    /// Starts a POST of `body` with `contentType` to `url`, as Get does.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                             std::string contentType, long timeoutSeconds = 10,
                                             size_t maxBytes = Http::kDefaultMaxBytes);

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    /// The answer, or why none came, is in.
    bool Done() const { return done.load(std::memory_order_acquire); }
    /// The answer once Done (empty before).
    const HttpResponse& Response() const { return response; }
    /// Gives up soon; Done follows with an error. Nothing happens once done.
    void Cancel();

    const std::string& Url() const { return params.url; }
    size_t MaxBytes() const { return params.maxBytes; }

    /// For back ends: hands in the answer and makes the request done (once).
    void Finish(HttpResponse answer);

private:
    struct Params {
        bool post = false;
        std::string url;
        std::string body;
        std::string contentType;
        long timeoutSeconds = 10;
        size_t maxBytes = Http::kDefaultMaxBytes;
    };

    explicit HttpRequest(Params s) : params(std::move(s)) {}
    static std::shared_ptr<HttpRequest> Start(Params params);
    /// The back end's part: sends the request; Finish follows, on any thread.
    void Begin();

    Params params;
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    HttpResponse response;
    /// The browser's number for its fetch (0 on the desktop).
    int handle = 0;
};
