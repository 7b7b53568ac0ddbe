#pragma once
// One GET of a web address through the platform's own HTTP client, which
// checks certificates against the system's trusted authorities (libcurl with
// OpenSSL on Linux, WinHTTP on Windows), all of it under one deadline.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace wavenest {

struct WebFetchLimits {
    // The transfer is abandoned when this passes, however steadily bytes come.
    std::chrono::steady_clock::time_point deadline;
    // The body is cut here; the rest is never read.
    std::size_t maximumBytes = 0;
    // A PEM file of authorities trusted instead of the system's (the tests'
    // own certificate); empty for the system's.
    std::string authorityFile;
};

// The body of a 2xx answer, or nothing: no connection, a certificate that
// is not trusted, an error status, an https address redirected to http, the
// deadline. The caller has checked that `url` is an http(s) address.
std::optional<std::string> FetchWebBody(const std::string& url, const WebFetchLimits& limits);

}  // namespace wavenest
