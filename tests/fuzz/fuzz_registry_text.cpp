// The simulated registry's .reg text: any text is taken or refused without
// harm, and a tree written out reads back to the same text.
#include "simhost/registry_store.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegistryTree tree;
    if (tree.Apply(Text(data, size)) != RegistryStatus::ok) return 0;
    const std::string text = tree.Serialize();
    RegistryTree again;
    std::string error;
    Require(again.Apply(text, &error) == RegistryStatus::ok, "its own text refused", error + "\n" + text);
    Require(again.Serialize() == text, "written text reads back differently", text);
    return 0;
}
