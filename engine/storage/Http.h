// Blocking HTTP requests through libcurl, for worker threads only (never on the main thread):
// remote settings, the analytics collector, the development data loader. Only HTTPS goes off the
// machine; plain HTTP is allowed to loopback hosts, where tests run their servers. Every answer
// is capped: one larger than the caller's limit is cut off, refused and logged, so a server
// cannot fill the memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

struct HttpResponse {
    /// The request completed with a 2xx status.
    bool ok = false;
    /// HTTP status, 0 when no answer came.
    long status = 0;
    std::string body;
    /// Why it failed (transport error, status or an answer past the cap), empty on success.
    std::string error;
    /// The answer was larger than the cap and was refused (`body` is then empty).
    bool tooLarge = false;
};

class Http {
public:
    /// Bytes of an answer when the caller names no cap (1 MiB).
    static constexpr size_t kDefaultMaxBytes = size_t{1} << 20;

    /// Answers whether `url` may be requested; `why` gets the reason when not.
    static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
    /// `text` percent-encoded for one part of a URL: every byte but letters, digits and "-._~".
    static std::string Escape(const std::string& text);

    /// GET `url`; gives up after `timeoutSeconds`, or soon after `*cancel` turns true, and
    /// refuses an answer of more than `maxBytes` (logged with the URL and the cap).
    static HttpResponse Get(const std::string& url, long timeoutSeconds = 10,
                            const std::atomic<bool>* cancel = nullptr, size_t maxBytes = kDefaultMaxBytes);
    /// POST `body` with `contentType` to `url`; gives up and caps the answer as Get does.
    static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                             long timeoutSeconds = 10, const std::atomic<bool>* cancel = nullptr,
                             size_t maxBytes = kDefaultMaxBytes);
};
