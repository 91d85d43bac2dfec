// Blocking HTTP requests through libcurl, for worker threads only (never on the main thread):
// remote settings, the analytics collector, the development data loader. Only HTTPS goes off the
// machine; plain HTTP is allowed to loopback hosts, where tests run their servers.
#pragma once

#include <atomic>
#include <string>

struct HttpResponse {
    /// The request completed with a 2xx status.
    bool ok = false;
    /// HTTP status, 0 when no answer came.
    long status = 0;
    std::string body;
    /// Why it failed (transport error or status), empty on success.
    std::string error;
};

class Http {
public:
    /// Answers whether `url` may be requested; `why` gets the reason when not.
    static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
    /// `text` percent-encoded for one part of a URL: every byte but letters, digits and "-._~".
    static std::string Escape(const std::string& text);

    /// GET `url`; gives up after `timeoutSeconds`, or soon after `*cancel` turns true.
    static HttpResponse Get(const std::string& url, long timeoutSeconds = 10,
                            const std::atomic<bool>* cancel = nullptr);
    /// POST `body` with `contentType` to `url`; gives up as Get does.
    static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                             long timeoutSeconds = 10, const std::atomic<bool>* cancel = nullptr);
};
