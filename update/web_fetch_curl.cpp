#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "app/no_case.h"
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

}  // namespace

std::optional<std::string> FetchWebBody(const std::string& url, const WebFetchLimits& limits) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limits.deadline -
                                                                           std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return std::nullopt;
    Body body;
    body.maximumBytes = limits.maximumBytes;
    // An https address stays https through its redirects; plain http is only
    // ever asked for by name.
    const bool secure = url.size() >= 8 && EqualsNoCase(std::string_view(url).substr(0, 8), "https://");
    const char* protocols = secure ? "https" : "http,https";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : protocols);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.authorityFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, limits.authorityFile.c_str());
        curl_easy_setopt(c, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);

    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.full)) return std::nullopt;
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return std::nullopt;
    return std::move(body.text);
}

}  // namespace wavenest
