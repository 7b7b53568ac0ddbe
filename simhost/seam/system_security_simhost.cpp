// The security facts on the simulated host. The random source is the real
// one (the kernel's), as a simulated one would only make tests agree with
// themselves; who may change a folder is the machine's say.
#include "system/system_security.h"

#include <sys/random.h>

#include <cerrno>

#include "simhost/machine.h"
#include "simhost/registry_store.h"

namespace wavenest {

bool FillWithSystemRandom(unsigned char* buffer, std::size_t size) {
    while (size > 0) {
        const ssize_t got = getrandom(buffer, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        buffer += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The machine's "programFolderWritableByOthers" stands for the access lists
// of the program's folder and of everything in it.
bool WritableByOthers(const std::string&) {
    const auto host = SimulatedHostFolder();
    if (!host) return false;
    const auto machine = simhost::ReadMachine(*host, nullptr);
    return machine && simhost::Switch(*machine, "programFolderWritableByOthers");
}

}  // namespace wavenest
