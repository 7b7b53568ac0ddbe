#pragma once
// The single entry point for queued results: routes each result by its
// operation ID alone to one branch, owned by the subsystem that queued the
// sequence. The conditions each branch tests (errors empty, exit status, ...)
// are the branch's own; the dispatcher keeps no state.
#include <string>

#include "engine/operation_handler.h"

namespace wavenest {

class ResultBranches {
public:
    virtual ~ResultBranches() = default;
    virtual void OnCreateAndStartResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnCreateWifiResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnStopWifiButtonResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnLoadClientsResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnStartWifi1Result(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnWlanInfoResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnWlanStatusResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    // The same status query, asked by the client refresh.
    virtual void OnRefreshStatusResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void OnWlanSecurityResult(const std::string& output, const std::string& errors, int exitStatus) = 0;
    virtual void ApplySharingAfterStart() = 0;
    virtual void Pause(unsigned long milliseconds) = 0;
};

class OperationDispatcher : public OperationHandler {
public:
    explicit OperationDispatcher(ResultBranches& branches) : branches_(branches) {}

    // An ID without a branch is ignored. The queue matters only to the
    // status query, which both queues ask.
    void OnOperationResult(const std::string& id, const std::string& output, const std::string& errors,
                           int exitStatus, ResultQueue queue) override;
    void ApplySharingAfterStart() override { branches_.ApplySharingAfterStart(); }
    void Pause(unsigned long milliseconds) override { branches_.Pause(milliseconds); }

private:
    ResultBranches& branches_;
};

}  // namespace wavenest
