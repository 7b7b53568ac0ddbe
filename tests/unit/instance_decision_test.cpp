#include <gtest/gtest.h>

#include "app/instance_decision.h"

using namespace wavenest;

TEST(InstanceDecision, AnObjectThatExistsOrRefusesUsMeansACopyIsRunning) {
    const std::pair<InstanceObjectResult, InstanceDecision> cases[] = {
        {InstanceObjectResult::created, InstanceDecision::first},
        {InstanceObjectResult::alreadyExists, InstanceDecision::alreadyRunning},
        // An elevated copy's object, opened by a copy without elevation.
        {InstanceObjectResult::accessDenied, InstanceDecision::alreadyRunning},
        // No object at all: run rather than refuse to start.
        {InstanceObjectResult::failed, InstanceDecision::first},
        // Made first by another process to keep the program out: it runs all the same.
        {InstanceObjectResult::squatted, InstanceDecision::first},
    };
    for (const auto& [result, decision] : cases)
        EXPECT_EQ(DecideInstance(result), decision) << static_cast<int>(result);
}
