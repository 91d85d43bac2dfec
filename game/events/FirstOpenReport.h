// The first open of an install, reported once to the maker's endpoint named by the preference
// setting "analytics.first_open" (nothing is sent while it is empty, the default). The report is
// posted while the game goes on; the answer, a FirstOpenEventResponse, is taken by Poll. Once
// the endpoint has taken it, "first_open_logged" is set and later starts send nothing; a report
// that failed or was not taken goes again at the next start. The analytics facade owns it.
#pragma once

#include <memory>
#include <string>

class HttpRequest;

class FirstOpenReport {
public:
    static constexpr const char* endpointSetting = "analytics.first_open";
    static constexpr const char* loggedKey = "first_open_logged";
    /// Bytes of an answer read at most.
    static constexpr size_t maxAnswerBytes = 64 * 1024;

    FirstOpenReport();
    ~FirstOpenReport();

    /// Posts the report when this install has none taken yet and an endpoint is set; false when
    /// nothing was sent (already reported, no endpoint, an endpoint that is refused, or one on
    /// its way).
    bool Send();
    /// Main thread, every frame: takes the answer once it has come.
    void Poll();
    bool Pending() const;

private:
    std::shared_ptr<HttpRequest> job;
};
