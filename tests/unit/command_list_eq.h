#pragma once
// Lets tests compare whole command sequences.
#include <ostream>

#include "engine/command_queue.h"

namespace wavenest {
inline bool operator==(const QueuedCommand& a, const QueuedCommand& b) {
    return a.commandLine == b.commandLine && a.operationId == b.operationId;
}
inline void PrintTo(const QueuedCommand& c, std::ostream* os) { *os << "(" << c.commandLine << ", " << c.operationId << ")"; }
}  // namespace wavenest
