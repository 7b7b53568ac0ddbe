// The simulated host's registry file store: its .reg text, and its safety
// when the file is missing, damaged or written by two processes at once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "simhost/registry_store.h"

using namespace wavenest;

namespace {

// Gives each test a temporary folder of its own with a path for the store. The file itself is not
// created, so a test starts with a missing store unless it writes one. The folder and all in it
// are removed afterwards.
class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wavenest-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/registry.reg";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Reads in binary mode so that line ends stay as stored and comparisons are exact to the byte.
    std::string ReadFile() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

    std::string folder_;
    std::string path_;
};

// Spelled with the full root name; some tests use the short HKLM form for the same key.
const std::string machine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest";

}  // namespace

TEST_F(StoreFolder, MissingStoreReadsEmptyAndIsCreatedByTheFirstWrite) {
    RegistryStore store(path_);
    RegistryValue value;
    // A missing file counts as an empty registry, so the answer is a missing key and not an error
    // about the file.
    EXPECT_EQ(store.GetValue(machine, "X", value), RegistryStatus::keyNotFound);
    EXPECT_FALSE(store.KeyExists(machine));
    // Written through the short root and checked through the long one, which must name the same
    // key.
    EXPECT_EQ(store.CreateKey("HKLM\\SOFTWARE\\Wavenest"), RegistryStatus::ok);
    EXPECT_TRUE(store.KeyExists(machine));
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // header as a prefix.
    EXPECT_EQ(ReadFile().rfind("Windows Registry Editor Version 5.00\r\n", 0), 0u);
}

TEST_F(StoreFolder, DamagedStoreIsReportedAndNeverOverwritten) {
    const std::string damaged = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=dword:zz\r\n";
    // Three kinds of damage: a value that does not parse under a correct header, text without the
    // header, and an empty file. The last differs from a missing file, which reads as an empty
    // registry.
    for (const std::string& text : {damaged, std::string("garbage"), std::string()}) {
        WriteFile(text);
        RegistryStore store(path_);
        RegistryValue value;
        EXPECT_EQ(store.GetValue("HKEY_LOCAL_MACHINE\\A", "x", value), RegistryStatus::damaged);
        // Every change has to load the old content first. If a failed load were taken for an empty
        // registry, the save would wipe what could still be recovered by hand.
        EXPECT_EQ(store.CreateKey(machine), RegistryStatus::damaged);
        EXPECT_EQ(store.SetValue("HKEY_LOCAL_MACHINE\\A", {"y", regSz, {0, 0}}), RegistryStatus::damaged);
        EXPECT_EQ(store.DeleteTree("HKEY_LOCAL_MACHINE\\A"), RegistryStatus::damaged);
        // Compared after all the refused changes, so a rewrite by any of them would show.
        EXPECT_EQ(ReadFile(), text);
    }
}

// The store is line based: a name holding a line break would end its line
// early, damaging the store for every later read, or inject a value of its
// choosing. Such names are refused and the store stays as it was.
TEST_F(StoreFolder, NamesWithLineBreaksAreRefusedAndTheStoreStaysReadable) {
    RegistryStore store(path_);
    ASSERT_EQ(store.CreateKey(machine), RegistryStatus::ok);
    const std::string before = ReadFile();
    // Written out raw, this name would close its own bracket, add a line setting "Evil" to "1",
    // and open a further section whose closing bracket comes from the real line end. The text
    // would parse, so the damage check alone would not catch it.
    const std::string injectedKey = "x]\r\n\"Evil\"=\"1\"\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest";
    for (const std::string& name : {std::string("a\nb"), std::string("a\rb"), injectedKey}) {
        // Key names and value names are checked separately, since each is written to its own kind
        // of line.
        EXPECT_EQ(store.CreateKey(machine + "\\" + name), RegistryStatus::badPath) << name;
        EXPECT_EQ(store.SetValue(machine, {name, regSz, {0x41, 0, 0, 0}}), RegistryStatus::badPath) << name;
    }
    EXPECT_EQ(ReadFile(), before);
    RegistryValue value;
    // valueNotFound rather than damaged also shows that the file still parses.
    EXPECT_EQ(store.GetValue(machine, "Evil", value), RegistryStatus::valueNotFound);
    // An ordinary name must still work after the refusals.
    EXPECT_EQ(store.SetValue(machine, {"Good", regSz, {0x41, 0, 0, 0}}), RegistryStatus::ok);
    EXPECT_EQ(store.GetValue(machine, "Good", value), RegistryStatus::ok);
}

TEST_F(StoreFolder, RegTextKeepsTypesBytesAndCaseAcrossSaveAndLoad) {
    RegistryStore store(path_);
    // Covers each way a value can be written: quoted text, dword, and hex bytes for what those two
    // cannot hold, such as text without its NUL, text with a line break, or a DWORD of the wrong
    // size. The type and the exact bytes must come back for all of them, even for the unusual type
    // 0x20.
    const std::vector<RegistryValue> values = {
        {"", regSz, {'d', 0, 0, 0}},                            // default value
        {"Name \"quoted\" \\ back", regSz, {'C', 0, ':', 0, '\\', 0, '"', 0, 0, 0}},
        {"NameType", regDword, {71, 0, 0, 0}},
        {"ShortDword", regDword, {1, 2}},                        // not 4 bytes: kept as hex(4)
        {"Mask", regMultiSz, {'2', 0, 0, 0, 0, 0}},
        {"Blob", regBinary, std::vector<std::uint8_t>(60, 0xAB)},  // wraps over lines
        {"NoNul", regSz, {'a', 0}},
        {"LineBreak", regSz, {'a', 0, '\n', 0, 0, 0}},
        {"Expand", regExpandSz, {'%', 0, 0, 0}},
        {"None", regNone, {}},
        {"Odd", 0x20, {1}},
    };
    // The key is created as MixedCase, written as mixedcase and read as MIXEDCASE; all three must
    // reach the same key.
    ASSERT_EQ(store.CreateKey(machine + "\\MixedCase"), RegistryStatus::ok);
    for (const auto& v : values) ASSERT_EQ(store.SetValue(machine + "\\mixedcase", v), RegistryStatus::ok);

    // A second store object reads from the file, so nothing can come from the memory of the first.
    RegistryStore reopened(path_);
    for (const auto& v : values) {
        RegistryValue read;
        ASSERT_EQ(reopened.GetValue(machine + "\\MIXEDCASE", v.name, read), RegistryStatus::ok) << v.name;
        EXPECT_EQ(read.name, v.name);
        EXPECT_EQ(read.type, v.type) << v.name;
        EXPECT_EQ(read.data, v.data) << v.name;
    }
    std::string name;
    ASSERT_EQ(reopened.SubkeyName(machine, 0, name), RegistryStatus::ok);
    // Lookups ignore case, but the spelling used at creation is the one kept.
    EXPECT_EQ(name, "MixedCase");
    const std::string text = ReadFile();
    // 71 is 47 in hex, written as eight digits.
    EXPECT_NE(text.find("\"NameType\"=dword:00000047\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"Name \\\"quoted\\\" \\\\ back\"=\"C:\\\\\\\"\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\"Mask\"=hex(7):32,00,00,00,00,00\r\n"), std::string::npos);
}

TEST_F(StoreFolder, ExportAndImportASubtree) {
    RegistryStore store(path_);
    const std::string itf = "HKEY_LOCAL_MACHINE\\SYSTEM\\Tcpip\\Interfaces\\{GUID}";
    ASSERT_EQ(store.CreateKey(itf + "\\Sub"), RegistryStatus::ok);
    ASSERT_EQ(store.SetValue(itf, {"EnableDHCP", regDword, {1, 0, 0, 0}}), RegistryStatus::ok);
    ASSERT_EQ(store.SetValue(itf, {"IPAddress", regMultiSz, {'1', 0, 0, 0, 0, 0}}), RegistryStatus::ok);
    // Lies outside the exported subtree, so it must not appear in the text.
    ASSERT_EQ(store.CreateKey("HKEY_LOCAL_MACHINE\\SYSTEM\\Other"), RegistryStatus::ok);

    std::string exported;
    // The path is given in short and lower-case form, yet the export must show the full root and
    // the stored spelling.
    ASSERT_EQ(store.ExportTree("HKLM\\system\\tcpip\\interfaces\\{guid}", exported), RegistryStatus::ok);
    EXPECT_EQ(exported,
              "Windows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SYSTEM\\Tcpip\\Interfaces\\{GUID}]\r\n"
              "\"EnableDHCP\"=dword:00000001\r\n"
              "\"IPAddress\"=hex(7):31,00,00,00,00,00\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\SYSTEM\\Tcpip\\Interfaces\\{GUID}\\Sub]\r\n\r\n");
    EXPECT_EQ(store.ExportTree(itf + "\\Missing", exported), RegistryStatus::keyNotFound);

    // Change the values, then import the backup: they come back; others stay.
    ASSERT_EQ(store.SetValue(itf, {"EnableDHCP", regDword, {0, 0, 0, 0}}), RegistryStatus::ok);
    // This value is not in the exported text, so it tells merging apart from replacing.
    ASSERT_EQ(store.SetValue(itf, {"Added", regSz, {0, 0}}), RegistryStatus::ok);
    std::string backup;
    ASSERT_EQ(RegistryStore(path_).ExportTree(itf, backup), RegistryStatus::ok);
    ASSERT_EQ(store.ImportText(exported), RegistryStatus::ok);
    RegistryValue v;
    ASSERT_EQ(store.GetValue(itf, "EnableDHCP", v), RegistryStatus::ok);
    EXPECT_EQ(v.data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // Import merges: it sets what the text names and leaves other values in the same key alone.
    EXPECT_EQ(store.GetValue(itf, "Added", v), RegistryStatus::ok);
    EXPECT_TRUE(store.KeyExists("HKEY_LOCAL_MACHINE\\SYSTEM\\Other"));
}

TEST_F(StoreFolder, ImportAppliesDeletionsAndRefusesBadTextWhole) {
    RegistryStore store(path_);
    ASSERT_EQ(store.CreateKey(machine + "\\Gone\\Child"), RegistryStatus::ok);
    ASSERT_EQ(store.SetValue(machine, {"Old", regSz, {0, 0}}), RegistryStatus::ok);
    // One text with the forms an import has to accept: a UTF-8 byte order mark, bare line feeds, a
    // comment, the deletion of a key, the deletion of a value, and hex data continued on the next
    // line after a backslash.
    ASSERT_EQ(store.ImportText("\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n"
                               "; comment\n"
                               "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest\\Gone]\n"
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest]\n"
                               "\"Old\"=-\n"
                               "\"Bin\"=hex:01,02,\\\n  03\n"),
              RegistryStatus::ok);
    // The key goes although it has a child, unlike a plain subkey deletion.
    EXPECT_FALSE(store.KeyExists(machine + "\\Gone"));
    RegistryValue v;
    EXPECT_EQ(store.GetValue(machine, "Old", v), RegistryStatus::valueNotFound);
    ASSERT_EQ(store.GetValue(machine, "Bin", v), RegistryStatus::ok);
    EXPECT_EQ(v.data, (std::vector<std::uint8_t>{1, 2, 3}));

    const std::string before = ReadFile();
    std::string error;
    EXPECT_EQ(store.ImportText("Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\X]\n\"a\"=hex:1g\n", &error),
              RegistryStatus::badFormat);
    EXPECT_EQ(error, "line 3: bad value data");
    // The older header is refused even with nothing after it, and so is an unknown root.
    EXPECT_EQ(store.ImportText("REGEDIT4\n"), RegistryStatus::badFormat);
    EXPECT_EQ(store.ImportText("Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\X]\n"), RegistryStatus::badFormat);
    // One comparison covers all three refused imports.
    EXPECT_EQ(ReadFile(), before);
}

// Each write loads the file, changes it and saves it. Without exclusion between processes, one
// save could overwrite a value the other had just added, and the final count would fall short.
TEST_F(StoreFolder, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int perProcess = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child works on a copy of the test's memory, so a failed expectation there would not
        // reach the parent. It reports through its exit status, and leaves by _exit to skip the
        // parent's cleanup and buffered output.
        if (children[c] == 0) {
            RegistryStore store(path_);
            bool ok = store.CreateKey(machine) == RegistryStatus::ok;
            for (int i = 0; i < perProcess; ++i) {
                // The process number in the name keeps the two sets apart: P0_0 to P0_39 and P1_0
                // to P1_39.
                const std::string name = "P" + std::to_string(c) + "_" + std::to_string(i);
                ok = ok && store.SetValue(machine, {name, regDword, {std::uint8_t(i), 0, 0, 0}}) == RegistryStatus::ok;
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        // Both children must have ended before the file is counted.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegistryTree tree;
    ASSERT_EQ(RegistryStore(path_).Load(tree), RegistryStatus::ok);
    std::vector<std::string> names;
    ASSERT_EQ(tree.ValueNames(machine, names), RegistryStatus::ok);
    // Two sets of 40 distinct names give 80 values.
    EXPECT_EQ(names.size(), 2u * perProcess);
}

TEST(RegistryPaths, RootsAndComponents) {
    // The short root is expanded, and a single trailing backslash adds no component.
    EXPECT_EQ(SplitRegistryPath("HKLM\\SOFTWARE\\"), (std::vector<std::string>{"HKEY_LOCAL_MACHINE", "SOFTWARE"}));
    EXPECT_EQ(SplitRegistryPath("hkey_current_user"), (std::vector<std::string>{"HKEY_CURRENT_USER"}));
    // An empty result means the path is refused: here for an empty component, and below for a
    // leading backslash, a path without a known root, and an empty path.
    EXPECT_TRUE(SplitRegistryPath("HKLM\\\\SOFTWARE").empty());
    EXPECT_TRUE(SplitRegistryPath("\\HKLM").empty());
    EXPECT_TRUE(SplitRegistryPath("SOFTWARE\\Wavenest").empty());
    EXPECT_TRUE(SplitRegistryPath("").empty());
}
