#pragma once
// The environment variables through which the tests steer the program (the
// engine's timing log, the update centre's address). The program runs
// elevated, and a user's environment is anyone's of that user to set: only a
// build made for the tests (the CMake option WAVENEST_TEST_HOOKS, which the
// Windows program and its setup program are never built with) reads them.
#include <optional>
#include <string>

namespace wavenest {

// True in a build that reads the hooks.
bool TestHooksBuiltIn();

// The hook's value when this build reads hooks and the variable is set and
// not empty; nothing otherwise.
std::optional<std::string> TestHookValue(const char* name);

}  // namespace wavenest
