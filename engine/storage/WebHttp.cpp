// HTTP in the browser build, through the page's fetch: asynchronous, on the main thread, with no
// worker. The desktop's rules hold: allowed addresses only (checked before anything is sent), no
// redirect followed, the time-out over the whole exchange, and the answer capped: an announced
// length past the cap is refused before the body comes, and a body that grows past it is cut off
// as it streams, so a server cannot fill the memory. No cookies or credentials go with a request.
// The blocking calls of Http cannot wait in a page: they answer no with the reason.
#include <emscripten.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/storage/Http.h"
#include "engine/storage/HttpRequest.h"

// clang-format off
EM_JS(void, pp_http_start, (int id, int post, const char* url, const char* body, int bodyLength,
                            const char* contentType, double timeoutMs, double maxBytes), {
    var calls = Module.ppHttp = Module.ppHttp || {};
    var control = new AbortController();
    var call = { control: control, why: '' };
    calls[id] = call;
    var init = { method: post ? 'POST' : 'GET', redirect: 'manual', credentials: 'omit', cache: 'no-store',
                 signal: control.signal };
    if (post) {
        init.body = HEAPU8.slice(body, body + bodyLength);
        init.headers = { 'Content-Type': UTF8ToString(contentType) };
    }
    var timer = setTimeout(function() {
        call.why = 'timed out after ' + (timeoutMs / 1000) + ' s';
        control.abort();
    }, timeoutMs);
    var finish = function(status, bytes, error, tooLarge) {
        if (calls[id] !== call) return;
        delete calls[id];
        clearTimeout(timer);
        var n = bytes ? bytes.length : 0;
        var data = _malloc(n + 1);
        if (n) HEAPU8.set(bytes, data);
        var text = 0;
        if (error) {
            var size = lengthBytesUTF8(error) + 1;
            text = _malloc(size);
            stringToUTF8(error, text, size);
        }
        _pp_http_finished(id, status, data, n, text, tooLarge ? 1 : 0);
        _free(data);
        if (text) _free(text);
    };
    var failed = function(e) {
        var why = call.why || (control.signal.aborted ? 'cancelled' : String((e && e.message) || e || 'network error'));
        finish(0, null, why, false);
    };
    fetch(UTF8ToString(url), init).then(function(response) {
        if (response.type === 'opaqueredirect') {
            finish(0, null, 'the answer is a redirect, which is not followed', false);
            return;
        }
        var refuse = function() {
            finish(response.status, null, null, true);
            control.abort();
        };
        var announced = Number(response.headers.get('Content-Length'));
        if (announced > maxBytes) { refuse(); return; }
        var parts = [];
        var total = 0;
        var whole = function() {
            var all = new Uint8Array(total);
            var at = 0;
            parts.forEach(function(p) { all.set(p, at); at += p.length; });
            finish(response.status, all, null, false);
        };
        if (!response.body) {
            return response.arrayBuffer().then(function(b) {
                if (b.byteLength > maxBytes) { refuse(); return; }
                parts.push(new Uint8Array(b));
                total = b.byteLength;
                whole();
            });
        }
        var reader = response.body.getReader();
        var pump = function() {
            return reader.read().then(function(step) {
                if (step.done) { whole(); return; }
                total += step.value.length;
                if (total > maxBytes) { refuse(); return; }
                parts.push(step.value);
                return pump();
            });
        };
        return pump();
    }).catch(failed);
});
EM_JS(void, pp_http_cancel, (int id), {
    var call = Module.ppHttp && Module.ppHttp[id];
    if (!call) return;
    call.why = 'cancelled';
    call.control.abort();
});
// clang-format on

namespace {

// Requests in flight by number; each is held here until its answer is in.
std::map<int, std::shared_ptr<HttpRequest>>& inFlight() {
    static std::map<int, std::shared_ptr<HttpRequest>> requests;
    return requests;
}

HttpResponse unavailable(const std::string& url) {
    HttpResponse r;
    std::string why;
    r.error = Http::IsAllowedUrl(url, &why) ? "a blocking request cannot wait in the browser" : why;
    return r;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pp_http_finished(int id, int status, const char* body, int length,
                                                      const char* error, int tooLarge) {
    auto it = inFlight().find(id);
    if (it == inFlight().end()) return;
    std::shared_ptr<HttpRequest> request = std::move(it->second);
    inFlight().erase(it);
    HttpResponse r;
    if (tooLarge) {
        r.tooLarge = true;
        r.error = "the answer is larger than " + std::to_string(request->MaxBytes()) + " bytes";
        Log::Error("HTTP answer from {} refused: larger than {} bytes", request->Url(), request->MaxBytes());
    } else if (error) {
        r.error = error;
    } else {
        r.status = status;
        r.ok = status >= 200 && status < 300;
        r.body.assign(body, size_t(length));
        if (!r.ok) r.error = "status " + std::to_string(status);
    }
    request->Finish(std::move(r));
}

void HttpRequest::Begin() {
    static int lastHandle = 0;
    handle = ++lastHandle;
    inFlight()[handle] = shared_from_this();
    pp_http_start(handle, params.post ? 1 : 0, params.url.c_str(), params.body.data(),
                  int(params.body.size()), params.contentType.c_str(), double(params.timeoutSeconds) * 1000.0,
                  double(params.maxBytes));
}

void HttpRequest::Cancel() {
    if (!Done() && handle) pp_http_cancel(handle);
}

HttpResponse Http::Get(const std::string& url, long, const std::atomic<bool>*, size_t) {
    return unavailable(url);
}

HttpResponse Http::Post(const std::string& url, const std::string&, const std::string&, long,
                        const std::atomic<bool>*, size_t) {
    return unavailable(url);
}
