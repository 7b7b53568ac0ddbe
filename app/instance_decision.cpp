#include "app/instance_decision.h"

namespace wavenest {

InstanceDecision DecideInstance(InstanceObjectResult result) {
    switch (result) {
        case InstanceObjectResult::alreadyExists:
        case InstanceObjectResult::accessDenied: return InstanceDecision::alreadyRunning;
        case InstanceObjectResult::created:
        case InstanceObjectResult::failed:
        case InstanceObjectResult::squatted: break;
    }
    return InstanceDecision::first;
}

}  // namespace wavenest
