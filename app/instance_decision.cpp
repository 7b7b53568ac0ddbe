#include "app/instance_decision.h"

namespace wavenest {

InstanceDecision DecideInstance(InstanceObjectResult result) {
    switch (result) {
        case InstanceObjectResult::alreadyExists:
        case InstanceObjectResult::accessDenied: return InstanceDecision::alreadyRunning;
        case InstanceObjectResult::created:
        case InstanceObjectResult::failed: break;
    }
    return InstanceDecision::first;
}

}  // namespace wavenest
