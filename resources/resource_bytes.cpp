// The scripts as byte arrays generated from resources/*.vbs at build time.
#include "resources/resource_bytes.h"

#include "embedded_scripts.h"

namespace wavenest {

std::string_view ResourceBytes(int id) {
    for (const auto& script : embeddedScripts)
        if (script.id == id) return {reinterpret_cast<const char*>(script.bytes), script.size};
    return {};
}

}  // namespace wavenest
