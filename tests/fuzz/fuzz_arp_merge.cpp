// Merging "arp -a" output into the client table: only ip fields change, and
// nothing overflows. The input's first piece names the table's MAC addresses
// (one a line), the second is the ARP output.
#include "app/no_case.h"
#include "hotspot/arp_table.h"
#include "fuzz_input.h"

using namespace wavenest;
using namespace wavenest::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = Pieces(Text(data, size), 2);
    ClientTable table;
    std::size_t start = 0;
    while (start < pieces[0].size() && table.lastClientIndex + 1 < clientSlots) {
        const std::size_t end = pieces[0].find('\n', start);
        table.clients[++table.lastClientIndex].mac = pieces[0].substr(start, end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const ClientTable before = table;
    MergeArpTable(pieces[1], table);
    MergeArpTable(pieces[1], table);
    Require(table.lastClientIndex == before.lastClientIndex, "client count changed");
    for (int i = 0; i < clientSlots; ++i) {
        Require(table.clients[i].mac == before.clients[i].mac, "a MAC changed");
        if (i > table.lastClientIndex) Require(table.clients[i].ip.empty(), "an empty slot got an address");
    }
    Require(ToUpperAscii(pieces[1]).size() == pieces[1].size(), "upper-casing changed the length");
    return 0;
}
