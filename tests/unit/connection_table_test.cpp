#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/connection_table.h"

using namespace wavenest;
using Items = std::vector<std::string>;

namespace {

const std::string adHoc = "Without Internet access(Ad-hoc)";
const std::string autoItem = "Best internet connection";

std::string ConnLine(const std::string& kind, const std::string& name, const std::string& status,
                     const std::string& metric, const std::string& product = "Intel(R) Ethernet") {
    return kind + "-%>" + name + "-%>" + product + "-%>" + status + "-%>7-%>" + metric + "-%>\r\n";
}

ConnectionTable Parsed(const std::string& text) {
    ConnectionTable t;
    ParseConnectionFile(text, t);
    return t;
}

}  // namespace

TEST(ConnectionTable, ParsesTheScriptsLines) {
    const ConnectionTable t = Parsed(ConnLine("[INTCON]", "Ethernet", "2", "20") +
                                     ConnLine("[NETCON]", "Wi-Fi 2", "7", "-1", "Realtek USB"));
    ASSERT_EQ(t.lastConnectionIndex, 1);
    const ConnectionRecord& e = t.connectionTable[0];
    EXPECT_EQ(e.kind, "[INTCON]");
    EXPECT_EQ(e.name, "Ethernet");
    EXPECT_EQ(e.productName, "Intel(R) Ethernet");
    EXPECT_EQ(e.status, "2");
    EXPECT_EQ(e.index, "7");
    EXPECT_EQ(e.metric, "20");
    EXPECT_EQ(t.connectionTable[1].productName, "Realtek USB");
    EXPECT_EQ(t.connectionTable[1].metric, "-1");
}

TEST(ConnectionTable, OddLinesFollowTheFileRules) {
    // A seventh field replaces the metric.
    ConnectionTable t = Parsed("[INTCON]-%>Ethernet-%>P-%>2-%>7-%>20-%>99-%>\r\n");
    ASSERT_EQ(t.lastConnectionIndex, 0);
    EXPECT_EQ(t.connectionTable[0].metric, "99");

    // A short line takes the missing fields from the line before.
    t = Parsed(ConnLine("[INTCON]", "Ethernet", "2", "20") + "[NETCON]-%>Wi-Fi-%>\r\n");
    ASSERT_EQ(t.lastConnectionIndex, 1);
    EXPECT_EQ(t.connectionTable[1].name, "Wi-Fi");
    EXPECT_EQ(t.connectionTable[1].metric, "20");

    // Other tags, blank lines and the script host's banner are no records;
    // a blank line does not repeat the previous record.
    t = Parsed("Microsoft (R) Windows Script Host Version 5.812\r\n\r\n" + ConnLine("[INTCON]", "Ethernet", "2", "20") +
               "\r\n[OTHER]-%>x-%>y-%>2-%>1-%>1-%>\r\n" + "[INTCON]");
    EXPECT_EQ(t.lastConnectionIndex, 0);

    // A last line without its line end still counts; an empty file empties the table.
    t = Parsed("[INTCON]-%>Ethernet-%>P-%>2-%>7-%>20-%>");
    EXPECT_EQ(t.lastConnectionIndex, 0);
    ParseConnectionFile("", t);
    EXPECT_EQ(t.lastConnectionIndex, -1);
}

TEST(ConnectionTable, MoreThanTwentyKeepsTheFirstTwenty) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += ConnLine("[INTCON]", "Conn " + std::to_string(i), "2", std::to_string(100 - i));
    const ConnectionTable t = Parsed(text);
    ASSERT_EQ(t.lastConnectionIndex, connectionSlots - 1);
    EXPECT_EQ(t.connectionTable[19].name, "Conn 19");
    EXPECT_EQ(BestConnection(t), "Conn 19");  // the dropped ones are never picked

    ConnectionTable full = t;
    EXPECT_FALSE(AddConnection(full, {"[INTCON]", "late", "", "2", "1", "1"}));
    EXPECT_EQ(full.lastConnectionIndex, connectionSlots - 1);
}

TEST(ConnectionTable, BestConnectionAndChoiceItems) {
    struct Case {
        const char* name;
        std::string file;
        std::string best;
        Items items;
    };
    const std::string vbox = "VirtualBox Host-Only Ethernet Adapter";
    const Case cases[] = {
        {"none", "", "", {adHoc}},
        {"one connected, one not", ConnLine("[INTCON]", "Ethernet", "2", "20") + ConnLine("[INTCON]", "Wi-Fi", "7", "10"),
         "Ethernet", {"Ethernet", adHoc}},
        {"metrics 25 and 10", ConnLine("[INTCON]", "Ethernet", "2", "25") + ConnLine("[INTCON]", "Wi-Fi", "2", "10"),
         "Wi-Fi", {autoItem + " (Wi-Fi)", "Ethernet", "Wi-Fi", adHoc}},
        {"equal metrics keep the first", ConnLine("[INTCON]", "A", "2", "10") + ConnLine("[INTCON]", "B", "2", "10"),
         "A", {autoItem + " (A)", "A", "B", adHoc}},
        {"NETCON -1 beats a metric", ConnLine("[INTCON]", "A", "2", "10") + ConnLine("[NETCON]", "B", "2", "-1"),
         "B", {autoItem + " (B)", "A", "B", adHoc}},
        {"VirtualBox listed, never picked",
         ConnLine("[INTCON]", "VB", "2", "5", vbox) + ConnLine("[INTCON]", "Ethernet", "2", "20"), "Ethernet",
         {autoItem + " (Ethernet)", "VB", "Ethernet", adHoc}},
        {"nothing pickable", ConnLine("[INTCON]", "VB", "2", "5", vbox) + ConnLine("[INTCON]", "Slow", "2", "8000"), "",
         {autoItem + " ()", "VB", "Slow", adHoc}},
    };
    for (const auto& c : cases) {
        const ConnectionTable t = Parsed(c.file);
        EXPECT_EQ(BestConnection(t), c.best) << c.name;
        EXPECT_EQ(BuildConnectionChoice(t, adHoc, autoItem), c.items) << c.name;
    }
}

TEST(ConnectionTable, SelectionRules) {
    struct Refill { int previous; int count; int selected; };
    for (const Refill& r : {Refill{-1, 3, 0}, Refill{2, 3, 2}, Refill{3, 3, -1}, Refill{0, 1, 0}})
        EXPECT_EQ(SelectionAfterRefill(r.previous, r.count), r.selected) << r.previous << "/" << r.count;

    const Items items = {autoItem + " (A)", "Ethernet", "Wi-Fi", adHoc};
    EXPECT_EQ(FindItemNoCase(items, "ETHERNET"), 1);
    EXPECT_EQ(FindItemNoCase(items, "Ethernet 2"), -1);

    const ConnectionTable t = Parsed(ConnLine("[INTCON]", "Ethernet", "2", "25") + ConnLine("[INTCON]", "Wi-Fi", "2", "10"));
    struct Pick { Items items; int selected; std::string name; };
    const Pick picks[] = {
        {items, 0, "Wi-Fi"}, {items, 1, "Ethernet"}, {items, 2, "Wi-Fi"}, {items, 3, ""}, {items, -1, ""},
        {items, 4, ""}, {{"Ethernet", adHoc}, 0, "Ethernet"}, {{"Ethernet", adHoc}, 1, ""}, {{adHoc}, 0, ""}, {{}, 0, ""},
    };
    for (const auto& p : picks)
        EXPECT_EQ(SharedConnectionNameFor(p.items, p.selected, t), p.name) << p.items.size() << "/" << p.selected;
}
