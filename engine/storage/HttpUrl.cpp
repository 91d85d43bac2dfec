// What every HTTP back end shares: which addresses may be asked and how a URL part is escaped.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/storage/Http.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// localhost, [::1] or a dotted IPv4 literal in 127.0.0.0/8 (not a name that merely starts so).
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = std::min(host.find('.', start), host.size());
        std::string part = host.substr(start, end - start);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

}  // namespace

bool Http::IsAllowedUrl(const std::string& url, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return fail("not a URL");
    std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "https") return true;
    if (scheme != "http") return fail("only https is allowed");
    // host: after the scheme and any user info, up to the port, path, query or fragment
    std::string rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    std::string host;
    if (!rest.empty() && rest[0] == '[')
        host = rest.substr(0, rest.find(']') + 1);
    else
        host = rest.substr(0, rest.find(':'));
    if (IsLoopbackHost(Lower(host))) return true;
    return fail("plain http is allowed only to this machine; use https");
}

std::string Http::Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
