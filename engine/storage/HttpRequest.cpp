/*
 * Builds a request from its parameters and either finishes it at once with the refusal reason or
 * hands it to Begin; Finish stores the answer for the polling thread.
 */
#include "engine/storage/HttpRequest.h"

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, long timeoutSeconds, size_t maxBytes) {
    return Start({false, url, "", "", timeoutSeconds, maxBytes});
}

std::shared_ptr<HttpRequest> HttpRequest::Post(const std::string& url, std::string body,
                                               std::string contentType, long timeoutSeconds,
                                               size_t maxBytes) {
    return Start({true, url, std::move(body), std::move(contentType), timeoutSeconds, maxBytes});
}

std::shared_ptr<HttpRequest> HttpRequest::Start(Params params) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(params)));
    std::string why;
    if (!Http::IsAllowedUrl(request->params.url, &why)) {
        HttpResponse refused;
        refused.error = why;
        request->Finish(std::move(refused));
        return request;
    }
    request->Begin();
    return request;
}

void HttpRequest::Finish(HttpResponse answer) {
    if (done.load(std::memory_order_acquire)) return;
    response = std::move(answer);
    // Stored after the response with release order, so a thread that sees Done() true through its
    // acquire load also sees the whole answer.
    done.store(true, std::memory_order_release);
}
