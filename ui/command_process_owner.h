#pragma once
// What a child-process object tells the one that started it: its output at
// its end, then its completion. The command engine is that owner; the process
// objects know it only through this.
#include <string_view>

namespace wavenest {

class CommandProcess;

class CommandProcessOwner {
public:
    // A piped child's whole output, drained at its end, before the completion.
    virtual void OutputDrained(CommandProcess& process, std::string_view outBytes, std::string_view errBytes) = 0;
    // The queue completion. After it the process object no longer exists.
    virtual void CompleteCommand(CommandProcess& process, int exitStatus) = 0;

protected:
    ~CommandProcessOwner() = default;
};

}  // namespace wavenest
