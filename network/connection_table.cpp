#include "network/connection_table.h"

#include <string_view>

#include "app/leading_number.h"
#include "app/no_case.h"

namespace wavenest {

namespace {

const ConnectionRecord& Slot(const ConnectionTable& table, int i) {
    return table.connectionTable[static_cast<std::size_t>(i)];
}

int LastIndex(const ConnectionTable& table) {
    return table.lastConnectionIndex < connectionSlots ? table.lastConnectionIndex : connectionSlots - 1;
}

bool Connected(const ConnectionRecord& record) { return record.status == "2"; }

}  // namespace

bool AddConnection(ConnectionTable& table, ConnectionRecord record) {
    if (table.lastConnectionIndex + 1 >= connectionSlots) return false;
    ++table.lastConnectionIndex;
    table.connectionTable[static_cast<std::size_t>(table.lastConnectionIndex)] = std::move(record);
    return true;
}

void ParseConnectionFile(const std::string& text, ConnectionTable& table) {
    table.lastConnectionIndex = -1;
    std::array<std::string, 6> fields;  // live for the whole file
    constexpr std::string_view separator = connectionSeparator;

    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string_view line = std::string_view(text).substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        bool anyField = false;
        std::size_t k = 0;
        for (std::size_t at = line.find(separator); at != std::string_view::npos; at = line.find(separator)) {
            fields[k < 5 ? k : 5].assign(line.substr(0, at));
            line.remove_prefix(at + separator.size());
            ++k;
            anyField = true;
        }
        if (anyField && (fields[0] == "[NETCON]" || fields[0] == "[INTCON]"))
            AddConnection(table, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
}

std::string BestConnection(const ConnectionTable& table) {
    std::string best;
    int bestMetric = 8000;
    for (int i = 0; i <= LastIndex(table); ++i) {
        const ConnectionRecord& r = Slot(table, i);
        const int metric = LeadingNumber(r.metric);
        if (Connected(r) && metric < bestMetric && r.productName != "VirtualBox Host-Only Ethernet Adapter") {
            best = r.name;
            bestMetric = metric;
        }
    }
    return best;
}

std::vector<std::string> BuildConnectionChoice(const ConnectionTable& table, const std::string& adHocText,
                                               const std::string& autoText) {
    std::vector<std::string> connected;
    for (int i = 0; i <= LastIndex(table); ++i)
        if (Connected(Slot(table, i))) connected.push_back(Slot(table, i).name);

    std::vector<std::string> items;
    if (connected.size() == 1) {
        items.push_back(connected.front());
    } else if (connected.size() >= 2) {
        items.push_back(autoText + " (" + BestConnection(table) + ")");
        items.insert(items.end(), connected.begin(), connected.end());
    }
    items.push_back(adHocText);
    return items;
}

int SelectionAfterRefill(int previousSelection, int itemCount) {
    if (previousSelection < 0) return itemCount > 0 ? 0 : -1;
    return previousSelection < itemCount ? previousSelection : -1;
}

int FindItemNoCase(const std::vector<std::string>& items, const std::string& text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (EqualsNoCase(items[i], text)) return static_cast<int>(i);
    return -1;
}

std::string SharedConnectionNameFor(const std::vector<std::string>& items, int selected,
                                    const ConnectionTable& table) {
    const int count = static_cast<int>(items.size());
    if (selected < 0 || selected >= count || count <= 1) return {};
    if (count == 2) return selected == 0 ? items[0] : std::string();
    if (selected == 0) return BestConnection(table);
    if (selected == count - 1) return {};
    return items[static_cast<std::size_t>(selected)];
}

}  // namespace wavenest
