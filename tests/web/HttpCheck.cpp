// The browser build's HttpRequest, run as WebAssembly in node against http_check.mjs's loopback
// server: the cases of the desktop's HttpRequest test, plus a body streamed past the cap with no
// length announced, a redirect (never followed), a time-out and a cancel. Prints one line a case
// and exits non-zero when one fails.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/HttpRequest.h"

namespace {

// A request and the check for its answer. The check runs only when the requests of all cases are
// done.
struct Case {
    std::string what;
    std::shared_ptr<HttpRequest> request;
    std::function<bool(const HttpResponse&)> expect;
};

std::vector<Case> cases;
Log::Capture* capture = nullptr;
// The same request as in the last case, kept here too so that step can cancel it.
std::shared_ptr<HttpRequest> hanging;
// Calls of step so far. At 50 a second the 20th comes after about 0.4 s, far below the 30 s this
// request is given, so its end is the cancel and not a time-out.
int frames = 0;

bool failedWith(const HttpResponse& r, const std::string& error) { return !r.ok && r.error == error; }

void step() {
    // The cancel lands once the hanging request has had time to reach the server.
    if (++frames == 20) hanging->Cancel();
    // Returns instead of waiting in place: answers arrive through the event loop, which runs only
    // between calls of step.
    for (const Case& c : cases)
        if (!c.request->Done()) return;
    int failures = 0;
    for (const Case& c : cases) {
        const HttpResponse& r = c.request->Response();
        const bool ok = c.expect(r);
        failures += ok ? 0 : 1;
        // The temporary string behind c_str() lives until the end of the whole printf statement,
        // so the pointer stays valid while it is printed.
        std::printf("%s %s%s\n", ok ? "ok  " : "FAIL", c.what.c_str(),
                    ok ? ""
                       : (" (status " + std::to_string(r.status) + ", error \"" + r.error + "\", " +
                          std::to_string(r.body.size()) + " bytes)")
                             .c_str());
    }
    // This check is not in cases, hence the + 1 in the total: ten cases with one failure print 10
    // passed, 1 failed.
    const bool logged = capture->Contains(Log::Level::Error, "refused: larger than 4096 bytes");
    std::printf("%s the refused answers are logged\n", logged ? "ok  " : "FAIL");
    failures += logged ? 0 : 1;
    std::printf("http-check: %d passed, %d failed\n", int(cases.size()) + 1 - failures, failures);
    std::fflush(stdout);
    // Ends the run even though the main loop is still set, and gives node the exit code.
    emscripten_force_exit(failures ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: http_check BASE_URL\n");
        return 2;
    }
    const std::string base = argv[1];
    // Set up before the first request, so that no refusal is logged unseen.
    capture = new Log::Capture;
    // The returned check keeps only the pointer to body, so pass string literals, which outlive
    // main's stack frame.
    auto status = [](long s, const char* body) {
        return [s, body](const HttpResponse& r) { return r.ok && r.status == s && r.body == body; };
    };
    // The 4096 here, in the log check in step and in the limits passed to Get below must change
    // together.
    auto tooLarge = [](const HttpResponse& r) {
        return failedWith(r, "the answer is larger than 4096 bytes") && r.tooLarge && r.body.empty();
    };
    cases.push_back({"a plain get", HttpRequest::Get(base + "/hello"), status(200, "hi")});
    cases.push_back({"a post", HttpRequest::Post(base + "/echo", "{\"n\":1}\n", "application/x-ndjson"),
                     status(200, "application/x-ndjson|{\"n\":1}\n")});
    cases.push_back({"a missing file", HttpRequest::Get(base + "/missing"),
                     [](const HttpResponse& r) { return failedWith(r, "status 404") && r.status == 404; }});
    cases.push_back(
        {"an announced length past the cap", HttpRequest::Get(base + "/big", 10, 4096), tooLarge});
    cases.push_back({"a stream past the cap", HttpRequest::Get(base + "/stream", 10, 4096), tooLarge});
    // Exactly 4096 bytes must pass: the cap itself is still allowed.
    cases.push_back({"an answer at the cap", HttpRequest::Get(base + "/exact", 10, 4096),
                     [](const HttpResponse& r) { return r.ok && r.body.size() == 4096; }});
    cases.push_back(
        {"plain http off the machine", HttpRequest::Get("http://example.com/x"), [](const HttpResponse& r) {
             return failedWith(r, "plain http is allowed only to this machine; use https");
         }});
    cases.push_back({"a redirect is not followed", HttpRequest::Get(base + "/moved"),
                     [](const HttpResponse& r) { return !r.ok && r.body.empty() && !r.error.empty(); }});
    cases.push_back({"a server that does not answer times out", HttpRequest::Get(base + "/hang", 1),
                     [](const HttpResponse& r) { return failedWith(r, "timed out after 1 s"); }});
    hanging = HttpRequest::Get(base + "/hang", 30);
    cases.push_back({"a cancel does not wait", hanging,
                     [](const HttpResponse& r) { return failedWith(r, "cancelled"); }});
    // The last argument makes this call leave main for good, so the exit code comes from step and
    // not from the return below. For the same reason step works on globals and not on main's
    // locals.
    emscripten_set_main_loop(step, 50, 1);
    return 0;
}
