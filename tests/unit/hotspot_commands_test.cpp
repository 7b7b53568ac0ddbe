#include <gtest/gtest.h>

#include "app/windows_command_line.h"
#include "command_list_eq.h"
#include "hotspot/hotspot_commands.h"

using namespace wavenest;

TEST(HotspotCommands, CreateCommandQuotesNameAndKey) {
    EXPECT_EQ(BuildCreateCommand("Cafe", "secret123"),
              R"(netsh wlan set hostednetwork mode=allow ssid="Cafe" key="secret123")");

    // Every character a password may hold reaches netsh as one argument, as typed.
    const std::string key = "a&b|c(d)e!f$g@h*i;j,k=l~m?n+o-p_q.r:s";
    const auto line = BuildCreateCommand("my.Hotspot", key);
    ASSERT_TRUE(line);
    const auto words = SplitArguments(SplitProgram(*line).rest);
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[4], "ssid=my.Hotspot");
    EXPECT_EQ(words[5], "key=" + key);
}

// netsh is started directly and splits its line by the C runtime's rules: a
// trailing backslash must not swallow the closing quote and merge the key
// into the name, and nothing is left for a command interpreter to expand.
TEST(HotspotCommands, CreateCommandKeepsEachValueOneArgument) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Cafe\\", "12345678"},
        {"a\\\\", "b\\\"c\\"},
        {"x\" key=\"evil", "Secret!PATH!1"},
        {"100%PATH%", "%CMDCMDLINE:#=%#&calc &"},
    };
    for (const auto& [ssid, key] : cases) {
        const auto line = BuildCreateCommand(ssid, key);
        ASSERT_TRUE(line) << ssid;
        EXPECT_EQ(SplitProgram(*line).program, "netsh");
        EXPECT_EQ(SplitArguments(SplitProgram(*line).rest),
                  (std::vector<std::string>{"wlan", "set", "hostednetwork", "mode=allow", "ssid=" + ssid, "key=" + key}))
            << *line;
    }
}

TEST(HotspotCommands, CreateCommandRefusesControlCharacters) {
    for (const char* bad : {"line\nbreak", "tab\tx", "cr\r"}) {
        EXPECT_FALSE(BuildCreateCommand("Cafe", bad)) << bad;
        EXPECT_FALSE(BuildCreateCommand(bad, "secret123")) << bad;
        EXPECT_FALSE(CreateAndStartSequence("Cafe", bad)) << bad;
    }
}

TEST(HotspotCommands, SequencesInQueueOrder) {
    const auto create = CreateAndStartSequence("Cafe", "secret123");
    ASSERT_TRUE(create);
    const CommandList expectedCreate = {
        {R"(netsh wlan set hostednetwork mode=allow ssid="Cafe" key="secret123")", "CREATE_WIFI"},
        {"cmd /d /v:off /c netsh wlan start hostednetwork", "START_WIFI_1"},
        {"cmd /d /v:off /c netsh wlan stop hostednetwork", "STOP_WIFI"},
        {"cmd /d /v:off /c netsh wlan start hostednetwork", "START_WIFI_2"},
        {"CREATE_AND_START", "END"},
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"netsh wlan show hostednetwork setting=security", "WLAN_SECURITY"},
        {"WLAN_SECURITY", "END"},
    };
    EXPECT_EQ(*create, expectedCreate);

    const CommandList expectedInspection = {
        {"cmd /d /v:off /c netsh wlan show drivers", "WLAN_INFO"},
        {"WLAN_INFO", "END"},
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"netsh wlan show hostednetwork setting=security", "WLAN_SECURITY"},
        {"WLAN_SECURITY", "END"},
    };
    EXPECT_EQ(InspectionSequence(), expectedInspection);

    const CommandList expectedStop = {{"cmd /d /v:off /c netsh wlan stop hostednetwork", "STOP_WIFI_BUTTON"},
                                      {"STOP_WIFI_BUTTON", "END"}};
    EXPECT_EQ(StopSequence(), expectedStop);

    const CommandList expectedRefresh = {
        {"cmd /d /v:off /c netsh wlan show hostednetwork", "WLAN_STATUS"},
        {"WLAN_STATUS", "END"},
        {"cmd /d /v:off /c arp -a |  findstr /V 255 | findstr /V Interface | findstr /V Type", "LOAD_CLIENTS"},
        {"LOAD_CLIENTS", "END"},
    };
    EXPECT_EQ(ClientRefreshSequence(), expectedRefresh);
}

namespace {
CommandList Entries(const CommandQueue& q) {
    return CommandList(q.slots.begin(), q.slots.begin() + (q.lastIndex + 1));
}
}  // namespace

TEST(HotspotCommands, SequencesAreQueuedWholeOrNotAtAll) {
    const CommandList start = *CreateAndStartSequence("Cafe", "secret123");

    // Into an empty queue the nine entries go in order.
    CommandQueue empty;
    EXPECT_TRUE(EnqueueSequences(empty, start).empty());
    EXPECT_EQ(Entries(empty), start);

    // A Start while the inspection's security query still waits (two
    // entries): eleven would not fit; the last sequence is left out whole
    // instead of losing its END entry past the tenth slot.
    CommandQueue busy;
    const CommandList inspection = InspectionSequence();
    EnqueueSequences(busy, CommandList(inspection.begin() + 4, inspection.end()));
    EXPECT_EQ(EnqueueSequences(busy, start), std::vector<std::string>{"WLAN_SECURITY"});
    ASSERT_EQ(busy.lastIndex, 8);
    EXPECT_EQ(busy.slots[8].commandLine, "WLAN_STATUS");
    EXPECT_EQ(busy.slots[8].operationId, "END");

    // With too little room for the start itself, the smaller sequences after
    // it are still tried.
    CommandQueue nearlyFull;
    for (int i = 0; i < 6; ++i) Enqueue(nearlyFull, "x", "END");
    EXPECT_EQ(EnqueueSequences(nearlyFull, start), std::vector<std::string>{"CREATE_AND_START"});
    EXPECT_EQ(nearlyFull.lastIndex, 9);
    EXPECT_EQ(nearlyFull.slots[6].operationId, "WLAN_STATUS");
    EXPECT_EQ(nearlyFull.slots[8].operationId, "WLAN_SECURITY");
}
