// libcurl, and the TLS, authentication and certificate libraries it brings
// with it, are loaded at the first fetch rather than with the program: a run
// that never checks for updates never maps or initialises them.
#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "app/no_case.h"
#include "system/system_library_posix.h"
#include "update/web_fetch.h"

namespace wavenest {

namespace {

struct Body {
    std::string text;
    std::size_t maximumBytes = 0;
    bool full = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* body = static_cast<Body*>(userData);
    const std::size_t bytes = size * count;
    const std::size_t room = body->maximumBytes - body->text.size();
    body->text.append(data, std::min(bytes, room));
    if (bytes < room) return bytes;
    body->full = true;
    return 0;  // ends the transfer: the rest is not wanted
}

// The library's name by its ABI, which has been 4 since 2006.
constexpr const char* curlLibrary = "libcurl.so.4";

// The entry points used below, found once; the library then stays loaded.
struct CurlLibrary {
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
};

// Nothing when the library or one of its entry points is missing: the fetch
// fails as without a network.
const CurlLibrary* Curl() {
    return LoadLibraryOnce<CurlLibrary>(curlLibrary, [](void* library, CurlLibrary& curl) {
        return FindEntry(library, "curl_easy_init", curl.easyInit) &&
               FindEntry(library, "curl_easy_cleanup", curl.easyCleanup) &&
               FindEntry(library, "curl_easy_setopt", curl.easySetopt) &&
               FindEntry(library, "curl_easy_perform", curl.easyPerform) &&
               FindEntry(library, "curl_easy_getinfo", curl.easyGetinfo);
    });
}

}  // namespace

std::optional<std::string> FetchWebBody(const std::string& url, const WebFetchLimits& limits) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limits.deadline -
                                                                           std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;

    const CurlLibrary* library = Curl();
    if (!library) return std::nullopt;
    const auto setopt = library->easySetopt;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(library->easyInit(), library->easyCleanup);
    if (!curl) return std::nullopt;
    Body body;
    body.maximumBytes = limits.maximumBytes;
    // An https address stays https through its redirects; plain http is only
    // ever asked for by name.
    const bool secure = url.size() >= 8 && EqualsNoCase(std::string_view(url).substr(0, 8), "https://");
    const char* protocols = secure ? "https" : "http,https";
    CURL* c = curl.get();
    setopt(c, CURLOPT_URL, url.c_str());
    setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : protocols);
    setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(c, CURLOPT_MAXREDIRS, 5L);
    setopt(c, CURLOPT_NOSIGNAL, 1L);
    setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.authorityFile.empty()) {
        setopt(c, CURLOPT_CAINFO, limits.authorityFile.c_str());
        setopt(c, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    setopt(c, CURLOPT_WRITEFUNCTION, &Append);
    setopt(c, CURLOPT_WRITEDATA, &body);

    const CURLcode result = library->easyPerform(c);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.full)) return std::nullopt;
    long status = 0;
    library->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return std::nullopt;
    return std::move(body.text);
}

}  // namespace wavenest
