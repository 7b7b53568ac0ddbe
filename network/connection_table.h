#pragma once
// The computer's connections as the connection script lists them in
// "conn.txt", the automatic choice of the one to share, and the items of the
// shared-connection choice built from them.
#include <array>
#include <string>
#include <vector>

namespace wavenest {

struct ConnectionRecord {
    std::string kind;         // "[INTCON]" (has a metric below 500) or "[NETCON]"
    std::string name;         // NetConnectionID, the name sharing uses
    std::string productName;
    std::string status;       // NetConnectionStatus; "2" is connected
    std::string index;
    std::string metric;       // "-1" for "[NETCON]"
};

inline constexpr int connectionSlots = 20;

struct ConnectionTable {
    std::array<ConnectionRecord, connectionSlots> connectionTable{};
    int lastConnectionIndex = -1;  // -1: empty
};

inline constexpr const char* connectionSeparator = "-%>";

// Appends a record. A full table keeps its first 20 records: the record is
// dropped and false returned.
bool AddConnection(ConnectionTable& table, ConnectionRecord record);

// Rebuilds the table from the text of "conn.txt". Each line is fields each
// followed by "-%>"; fields from the sixth on all land in the sixth (the last
// wins); text after the last separator (the CR) is ignored. Fields a short line
// lacks keep the previous line's values. Only lines whose first field is
// "[NETCON]" or "[INTCON]" are records; a line without any separator is none.
void ParseConnectionFile(const std::string& text, ConnectionTable& table);

// The connected connection with the lowest metric (below 8000; ties keep the
// earlier; "-1" beats every real metric), never a VirtualBox host-only
// adapter. Empty when there is none.
std::string BestConnection(const ConnectionTable& table);

// Items of the shared-connection choice: no connected connection: the ad hoc
// item alone; one: its name, then the ad hoc item; more: the automatic item
// (autoText + " (" + BestConnection + ")"), every connected name in table
// order, then the ad hoc item. adHocText and autoText are the current
// language's texts of "Without Internet access(Ad-hoc)" and "Best internet
// connection".
std::vector<std::string> BuildConnectionChoice(const ConnectionTable& table, const std::string& adHocText,
                                               const std::string& autoText);

// The selection after the items were rebuilt: the previous position when there
// was one (a position past the last item gives none, -1), otherwise item 0.
int SelectionAfterRefill(int previousSelection, int itemCount);

// The first item equal to text without regard to case, or -1.
int FindItemNoCase(const std::vector<std::string>& items, const std::string& text);

// The connection to share for the choice's selection; empty means share
// nothing (the ad hoc item, or no selection).
std::string SharedConnectionNameFor(const std::vector<std::string>& items, int selected,
                                    const ConnectionTable& table);

}  // namespace wavenest
