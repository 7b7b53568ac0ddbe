#include <wx/event.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/webrequest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "update/web_fetch.h"

namespace wavenest {

namespace {

// How long a cancelled request may take to let go of its handler.
constexpr std::chrono::seconds cancelGrace{5};
constexpr unsigned long pollMilliseconds = 10;

// Collects the request's events (queued from WinHTTP's threads) and runs them
// when asked. The toolkit's ProcessPendingEvents must never be called on an
// empty queue, so the events are counted as they arrive.
class RequestEvents : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override {
        wxEvtHandler::QueueEvent(event);
        ++queued_;  // only once it is in the queue
    }
    void RunQueued() {
        while (run_ < queued_.load()) {
            ++run_;
            ProcessPendingEvents();
        }
    }

private:
    std::atomic<std::size_t> queued_{0};
    std::size_t run_ = 0;
};

}  // namespace

// The request's events are collected by a handler of our own and processed
// here, so the wait runs no window messages and nothing else of the program
// runs inside it. WinHTTP checks the certificate against the system's store
// and does not follow an https address to http.
std::optional<std::string> FetchWebBody(const std::string& url, const WebFetchLimits& limits) {
    // Windows trusts its own store alone; a file of authorities cannot be honoured.
    if (!limits.authorityFile.empty()) return std::nullopt;
    wxLogNull quiet;  // failures are silent
    // The request keeps a reference to its session and a pointer to its
    // handler: both live on the heap so that a request that will not end can
    // be left with them.
    auto session = std::make_unique<wxWebSession>(wxWebSession::New());
    if (!session->IsOpened()) return std::nullopt;

    auto handler = std::make_unique<RequestEvents>();
    std::string body;
    bool full = false, finished = false;
    int status = 0;
    handler->Bind(wxEVT_WEBREQUEST_DATA, [&](wxWebRequestEvent& event) {
        const std::size_t room = limits.maximumBytes - body.size();
        const std::size_t bytes = std::min(event.GetDataSize(), room);
        body.append(static_cast<const char*>(event.GetDataBuffer()), bytes);
        if (body.size() == limits.maximumBytes) full = true;
    });
    handler->Bind(wxEVT_WEBREQUEST_STATE, [&](wxWebRequestEvent& event) {
        switch (event.GetState()) {
        case wxWebRequest::State_Completed:
            status = event.GetResponse().IsOk() ? event.GetResponse().GetStatus() : 0;
            finished = true;
            break;
        case wxWebRequest::State_Failed:
        case wxWebRequest::State_Cancelled:
        case wxWebRequest::State_Unauthorized:
            finished = true;
            break;
        default:
            break;
        }
    });

    wxWebRequest request = session->CreateRequest(handler.get(), wxString::FromUTF8(url));
    if (!request.IsOk()) return std::nullopt;
    request.SetStorage(wxWebRequest::Storage_None);
    request.Start();

    bool cancelled = false;
    auto giveUpAt = limits.deadline;
    while (!finished) {
        handler->RunQueued();
        if (finished) break;
        const auto now = std::chrono::steady_clock::now();
        if (!cancelled && (full || now >= limits.deadline)) {
            // A full body counts only as the start of a 2xx answer.
            if (full && request.GetResponse().IsOk()) status = request.GetResponse().GetStatus();
            request.Cancel();
            cancelled = true;
            giveUpAt = now + cancelGrace;
        } else if (cancelled && now >= giveUpAt) {
            handler->SetEvtHandlerEnabled(false);  // its handlers see this frame's variables
            static_cast<void>(handler.release());
            static_cast<void>(session.release());
            break;
        }
        wxMilliSleep(pollMilliseconds);
    }
    if (status < 200 || status > 299 || (cancelled && !full)) return std::nullopt;
    return body;
}

}  // namespace wavenest
