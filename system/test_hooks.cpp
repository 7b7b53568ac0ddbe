#include "system/test_hooks.h"

#include "system/system_operations.h"

namespace wavenest {

#if defined(WAVENEST_TEST_HOOKS) && WAVENEST_TEST_HOOKS
bool TestHooksBuiltIn() { return true; }

std::optional<std::string> TestHookValue(const char* name) {
    auto value = EnvironmentVariable(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}
#else
bool TestHooksBuiltIn() { return false; }

std::optional<std::string> TestHookValue(const char*) { return std::nullopt; }
#endif

}  // namespace wavenest
