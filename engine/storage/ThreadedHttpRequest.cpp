// The desktop's HttpRequest: Http's blocking call on a worker thread of its own. The thread holds
// the request, so a caller that lets go of it leaves nothing dangling; Cancel cuts the transfer
// short through Http's cancel flag.
#include <thread>

#include "engine/storage/HttpRequest.h"

void HttpRequest::Begin() {
    std::thread([self = shared_from_this()] {
        const Params& s = self->params;
        self->Finish(
            s.post ? Http::Post(s.url, s.body, s.contentType, s.timeoutSeconds, &self->cancelled, s.maxBytes)
                   : Http::Get(s.url, s.timeoutSeconds, &self->cancelled, s.maxBytes));
    }).detach();
}

void HttpRequest::Cancel() { cancelled.store(true); }
