// "conn.txt", the connection script's answer: any text reads without harm
// into at most 20 records of the two kinds, and the choice built from them is
// consistent.
#include "network/connection_table.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ConnectionTable table;
    ParseConnectionFile(Text(data, size), table);
    Require(table.lastConnectionIndex >= -1 && table.lastConnectionIndex < connectionSlots, "index out of range");
    for (int i = 0; i <= table.lastConnectionIndex; ++i) {
        const std::string& kind = table.connectionTable[i].kind;
        Require(kind == "[NETCON]" || kind == "[INTCON]", "a record of no kind", kind);
    }
    const std::string best = BestConnection(table);
    bool listed = best.empty();
    for (int i = 0; i <= table.lastConnectionIndex; ++i) listed = listed || table.connectionTable[i].name == best;
    Require(listed, "the best connection is not in the table", best);
    const std::vector<std::string> items = BuildConnectionChoice(table, "ad hoc", "best");
    Require(!items.empty(), "a choice without items");
    for (int selected = -1; selected <= static_cast<int>(items.size()); ++selected)
        SharedConnectionNameFor(items, selected, table);
    return 0;
}
