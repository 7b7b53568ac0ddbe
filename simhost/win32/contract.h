#pragma once
// The simulated system libraries refuse what Windows refuses, and say so
// loudly: a call that breaks its documented contract (memory freed twice, a
// closed handle used, a result read after Close) is written to stderr and
// to the machine's contract log, which the tests read back and fail on,
// besides the error Windows would return.
#include <string>

namespace simhost {

// In the machine folder WAVENEST_HOST names; one line per broken contract.
inline constexpr const char* contractLogName = "contract-violations.log";

// `call` is the function or method the caller got wrong, `what` the rule.
void ContractBroken(const std::string& call, const std::string& what);

}  // namespace simhost
