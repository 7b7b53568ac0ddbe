// One table of registry cases for the system operations, run against the
// simulated host's store on Linux and against the real registry (Wine) in the
// Windows build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/system_operations.h"
#include "tests/unit/registry_scratch.h"

using wavenest::test::RawValue;
using wavenest::test::ScratchRegistry;

namespace {

// The numeric type codes of the Windows registry, spelled out here so the same table compiles on
// Linux without windows.h.
constexpr std::uint32_t regSz = 1, regBinary = 3, regDword = 4, regMultiSz = 7;
// Held as a std::string so the tests can append subkeys with +.
const std::string key = ScratchRegistry::key;

// Lowest byte first, as the registry stores a DWORD: 71 becomes 47 00 00 00.
std::vector<std::uint8_t> Dword(std::uint32_t n) {
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}

// UTF-16LE of an ASCII text, with `nuls` terminating units.
std::vector<std::uint8_t> Utf16(const std::string& ascii, int nuls = 1) {
    std::vector<std::uint8_t> out;
    // A zero high byte after each character is right for ASCII only; the non-ASCII case in the
    // table below spells out its bytes by hand.
    for (char c : ascii) out.insert(out.end(), {std::uint8_t(c), 0});
    // Each terminating unit is two zero bytes; with nuls at 0 the text ends without a terminator.
    out.insert(out.end(), static_cast<std::size_t>(nuls) * 2, 0);
    return out;
}

// One stored value and the text that reading it back must give; what is the label shown on
// failure.
struct ReadCase {
    const char* what;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    std::string expected;
};

}  // namespace

TEST(RegistryOperations, ReadRegistryStringTakesTheBytesAsUtf16UpToTheFirstNul) {
    // The type is not consulted: DWORD 71 is the bytes 47 00 00 00, which read as UTF-16 are "G"
    // and a NUL. The limit counts the terminator: 511 characters and a NUL make 1024 bytes and
    // fit, while 512 characters need 1026 and give "ERR0R", spelled with a zero. A lone byte 'A'
    // still reads as "A".
    const std::vector<ReadCase> cases = {
        {"DWORD 71", regDword, Dword(71), "G"},
        {"DWORD 0", regDword, Dword(0), ""},
        {"plain REG_SZ", regSz, Utf16("Ethernet 2"), "Ethernet 2"},
        {"REG_SZ of 511 characters fills the 1024 bytes", regSz, Utf16(std::string(511, 'x')), std::string(511, 'x')},
        {"REG_SZ of 512 characters does not fit", regSz, Utf16(std::string(512, 'x')), "ERR0R"},
        {"REG_SZ of 600 characters does not fit", regSz, Utf16(std::string(600, 'y')), "ERR0R"},
        {"REG_SZ stored without its NUL", regSz, Utf16("abc", 0), "abc"},
        {"REG_MULTI_SZ stops at the first string", regMultiSz, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}, "a"},
        {"odd-sized binary", regBinary, {'A'}, "A"},
        {"empty binary", regBinary, {}, ""},
        {"non-ASCII text", regSz, {'R', 0, 0xE9, 0, 's', 0, 0, 0}, "R\xC3\xA9s"},
    };
    ScratchRegistry registry;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case gets a value name of its own, so no case can read what an earlier one stored.
        const std::string name = "Value" + std::to_string(i);
        ASSERT_TRUE(registry.SetRaw(key, name, cases[i].type, cases[i].data)) << cases[i].what;
        EXPECT_EQ(wavenest::ReadRegistryString(key, name), cases[i].expected) << cases[i].what;
    }
}

TEST(RegistryOperations, MissingKeyOrValueReadsAsError) {
    // A missing value and a missing key give the same text, so a caller cannot tell them apart by
    // the result.
    ScratchRegistry registry;
    EXPECT_EQ(wavenest::ReadRegistryString(key, "Absent"), "ERR0R");
    EXPECT_EQ(wavenest::ReadRegistryString(key + "\\Absent", "Value"), "ERR0R");
}

TEST(RegistryOperations, NamesAreCaseInsensitive) {
    ScratchRegistry registry;
    ASSERT_EQ(wavenest::WriteRegistryString(key, "SharedConnection", "Ethernet"), 1);
    // Both the key path and the value name differ in case from what was written.
    EXPECT_EQ(wavenest::ReadRegistryString("software\\wavenestregistrytest", "SHAREDCONNECTION"), "Ethernet");
    // The other spelling must replace the existing value rather than add a second one, which the
    // next read proves.
    ASSERT_EQ(wavenest::WriteRegistryString(key, "sharedconnection", "Wi-Fi"), 1);
    EXPECT_EQ(wavenest::ReadRegistryString(key, "SharedConnection"), "Wi-Fi");
}

TEST(RegistryOperations, WritesStoreTheExactBytes) {
    ScratchRegistry registry;
    EXPECT_EQ(wavenest::WriteRegistryString(key, "One", "1"), 1);
    const auto one = registry.GetRaw(key, "One");
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(one);
    EXPECT_EQ(one->type, regSz);
    EXPECT_EQ(one->data, Utf16("1"));
    // One character and its NUL are two UTF-16 units, hence 4 bytes.
    EXPECT_EQ(one->data.size(), 4u);

    EXPECT_EQ(wavenest::WriteRegistryMultiString(key, "SubnetMask", "255.255.255.0"), 1);
    const auto mask = registry.GetRaw(key, "SubnetMask");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->type, regMultiSz);
    EXPECT_EQ(mask->data, Utf16("255.255.255.0", 2));
    // 13 characters plus two NULs, one ending the string and one ending the list, are 15 units or
    // 30 bytes.
    EXPECT_EQ(mask->data.size(), 30u);

    EXPECT_EQ(wavenest::WriteRegistryString(key, "Empty", ""), 1);
    // An empty text is still stored with its terminator, as two zero bytes rather than no data.
    EXPECT_EQ(registry.GetRaw(key, "Empty")->data, Utf16(""));
}

TEST(RegistryOperations, WriteUnderAMissingKeyReturnsZeroAndCreatesNothing) {
    ScratchRegistry registry;
    // Writing does not create keys; a caller has to create the key first, and 0 reports that
    // nothing was stored.
    EXPECT_EQ(wavenest::WriteRegistryString(key + "\\Missing", "Value", "x"), 0);
    EXPECT_EQ(wavenest::WriteRegistryMultiString(key + "\\Missing", "Value", "x"), 0);
    EXPECT_FALSE(registry.KeyExists(key + "\\Missing"));
}

TEST(RegistryOperations, DeleteRegistryValueRemovesOnlyThatValue) {
    ScratchRegistry registry;
    ASSERT_EQ(wavenest::WriteRegistryString(key, "A", "a"), 1);
    ASSERT_EQ(wavenest::WriteRegistryString(key, "B", "b"), 1);
    // The lower-case name must delete the value written as "A".
    wavenest::DeleteRegistryValue(key, "a");
    EXPECT_EQ(wavenest::ReadRegistryString(key, "A"), "ERR0R");
    EXPECT_EQ(wavenest::ReadRegistryString(key, "B"), "b");
    wavenest::DeleteRegistryValue(key, "A");              // already gone: nothing happens
    wavenest::DeleteRegistryValue(key + "\\Missing", "B");  // no key: nothing happens
    EXPECT_EQ(wavenest::ReadRegistryString(key, "B"), "b");
}

TEST(RegistryOperations, SubkeysEnumerateInWindowsOrder) {
    ScratchRegistry registry;
    const std::string cls = key + "\\Class";
    // Created out of order on purpose, so the sorted result cannot come from the order of
    // creation.
    for (const char* name : {"Properties", "0012", "0001", "abc", "ABD", "0011"})
        ASSERT_TRUE(registry.CreateKey(cls + "\\" + name));
    auto opened = wavenest::RegistryKey::Open(cls, wavenest::RegistryAccess::readWrite);
    ASSERT_TRUE(opened.IsOpen());
    std::vector<std::string> names;
    std::string name;
    std::uint32_t index = 0;
    // The index moves on only after a success, so after the last name it is 6, and the check after
    // the loop asks for exactly the first position past the end.
    while (opened.SubkeyName(index, name) == wavenest::RegistryResult::ok) {
        names.push_back(name);
        ++index;
    }
    // Digits come before letters, and case is ignored: "abc" precedes "ABD" because c sorts before
    // d, although a plain byte comparison would put the capitals first.
    EXPECT_EQ(names, (std::vector<std::string>{"0001", "0011", "0012", "abc", "ABD", "Properties"}));
    EXPECT_EQ(opened.SubkeyName(index, name), wavenest::RegistryResult::noMoreItems);
}

TEST(RegistryOperations, OpenCreateAndDeleteKeys) {
    using wavenest::RegistryAccess;
    using wavenest::RegistryKey;
    using wavenest::RegistryResult;
    ScratchRegistry registry;

    // A failed open still returns an object; it is closed and keeps the reason in Result().
    auto missing = RegistryKey::Open(key + "\\Product", RegistryAccess::full);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Result(), RegistryResult::notFound);

    // Product does not exist yet, as the failed open showed, so Create has to make the missing
    // parent as well.
    auto created = RegistryKey::Create(key + "\\Product\\Deep", RegistryAccess::full);
    ASSERT_TRUE(created.IsOpen());
    EXPECT_TRUE(registry.KeyExists(key + "\\Product\\Deep"));
    auto again = RegistryKey::Create(key + "\\product\\deep", RegistryAccess::full);  // opens the existing one
    EXPECT_TRUE(again.IsOpen());
    EXPECT_EQ(wavenest::WriteRegistryString(key + "\\Product\\Deep", "V", "1"), 1);

    auto parent = RegistryKey::Open(key, RegistryAccess::full);
    ASSERT_TRUE(parent.IsOpen());
    // Deletion is not recursive, so the child has to go first; its path may span levels below the
    // open key.
    EXPECT_EQ(parent.DeleteSubkey("Product"), RegistryResult::failed);  // it has a subkey
    EXPECT_TRUE(registry.KeyExists(key + "\\Product"));
    EXPECT_EQ(parent.DeleteSubkey("Product\\Deep"), RegistryResult::ok);
    EXPECT_EQ(parent.DeleteSubkey("Product"), RegistryResult::ok);
    EXPECT_FALSE(registry.KeyExists(key + "\\Product"));
    EXPECT_EQ(parent.DeleteSubkey("Product"), RegistryResult::notFound);

    // Moving hands the key over; the moved-from key is closed.
    RegistryKey moved = std::move(parent);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(parent.IsOpen());  // NOLINT(bugprone-use-after-move)
}
