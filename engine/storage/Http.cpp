/*
 * Runs one blocking libcurl transfer for both Get and Post, which differ in whether they hand
 * Perform a body pointer. Perform checks the URL, sets up a fresh handle, lets Collect gather the
 * answer under the byte cap and CheckCancel poll the caller's flag, then turns the outcome into an
 * HttpResponse. Failures come back in its error text, not as exceptions.
 */
#include "engine/storage/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

namespace {

void GlobalInit() {
    // Requests may start on several worker threads at once; the flag lets one of them initialise
    // libcurl while the others wait.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    size_t maxBytes;
    bool over = false;
};

// Answering fewer bytes than given makes curl stop the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The body never grows past maxBytes, so the subtraction cannot wrap. With a cap of 10 and 8
    // bytes held, a chunk of 3 is refused (3 > 2) and one of 2 fits.
    if (n > sink->maxBytes - sink->body->size()) {
        sink->over = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

int CheckCancel(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero answer makes curl abort the transfer, which Perform then reports as a transport
    // error.
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

HttpResponse Perform(const std::string& url, const std::string* body, const std::string& contentType,
                     long timeoutSeconds, const std::atomic<bool>* cancel, size_t maxBytes) {
    HttpResponse out;
    std::string why;
    if (!Http::IsAllowedUrl(url, &why)) {
        out.error = why;
        return out;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a request";
        return out;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, since its target would skip the IsAllowedUrl check above; a 302
    // comes back as a failure with "status 302".
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    Sink sink{&out.body, maxBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // An announced length past the cap is refused before any of it arrives.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (cancel) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    }
    if (body) {
        headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // curl keeps this pointer without copying, so the body must outlive the transfer; the
        // explicit size below lets it contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    CURLcode rc = curl_easy_perform(curl);
    // A stop by Collect surfaces as a write error, so the sink's flag is tested first to report it
    // as too large.
    if (sink.over || rc == CURLE_FILESIZE_EXCEEDED) {
        out.tooLarge = true;
        out.body.clear();
        out.body.shrink_to_fit();
        out.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        Log::Error("HTTP answer from {} refused: larger than {} bytes", url, maxBytes);
    } else if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        out.ok = out.status >= 200 && out.status < 300;
        if (!out.ok) out.error = "status " + std::to_string(out.status);
    } else {
        out.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
}

}  // namespace

HttpResponse Http::Get(const std::string& url, long timeoutSeconds, const std::atomic<bool>* cancel,
                       size_t maxBytes) {
    return Perform(url, nullptr, "", timeoutSeconds, cancel, maxBytes);
}

HttpResponse Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                        long timeoutSeconds, const std::atomic<bool>* cancel, size_t maxBytes) {
    return Perform(url, &body, contentType, timeoutSeconds, cancel, maxBytes);
}
