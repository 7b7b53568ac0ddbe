#pragma once
// The simulated host's registry: a tree of keys and typed values kept in a
// Windows .reg text file ("Windows Registry Editor Version 5.00", UTF-8),
// shared by the program and the simulated tools.
//
// It behaves like the real registry where the program can tell: values keep
// their type and raw bytes; key and value names compare without regard to
// case (ASCII) and keep the case they were created with; subkeys enumerate in
// Windows' order, alphabetical on the upper-cased names ("0012" before
// "Properties"); deleting a key that has subkeys is refused.
//
// Key paths are rooted ("HKEY_LOCAL_MACHINE\SOFTWARE\Wavenest"); the short
// root names (HKLM, HKCU, HKCR, HKU, HKCC) are accepted and stored long.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wavenest {

// Value types, with the registry's numbers.
enum RegistryType : std::uint32_t {
    regNone = 0,
    regSz = 1,
    regExpandSz = 2,
    regBinary = 3,
    regDword = 4,
    regMultiSz = 7,
    regQword = 11,
};

enum class RegistryStatus {
    ok,
    keyNotFound,
    valueNotFound,
    noMoreItems,  // enumeration index past the last subkey
    hasSubkeys,   // a key with subkeys cannot be deleted on its own
    badPath,      // empty component, unknown root, the root itself, or a name with a line break
    badFormat,    // .reg text that cannot be read (import)
    damaged,      // the store file exists but cannot be read: writes are refused
    ioError,      // the store could not be locked, read or replaced
};

const char* ToString(RegistryStatus status);

struct RegistryValue {
    std::string name;  // "" is the key's default value
    std::uint32_t type = regNone;
    std::vector<std::uint8_t> data;
};

// A path split into components, root first, long root name. Empty when bad.
std::vector<std::string> SplitRegistryPath(std::string_view path);

// The in-memory tree; RegistryStore loads and saves it around each operation.
class RegistryTree {
public:
    RegistryTree();
    ~RegistryTree();
    RegistryTree(RegistryTree&&) noexcept;
    RegistryTree& operator=(RegistryTree&&) noexcept;

    // Applies .reg text on top of what is there: "[key]" creates, "[-key]"
    // deletes a tree, "name"=- deletes a value. On failure the tree is left
    // as it was and `error` (when given) names the line.
    RegistryStatus Apply(std::string_view regText, std::string* error = nullptr);
    // The key and everything below it as .reg text (CR LF line ends).
    RegistryStatus Export(std::string_view path, std::string& regText) const;
    // The whole tree as .reg text.
    std::string Serialize() const;

    bool KeyExists(std::string_view path) const;
    RegistryStatus CreateKey(std::string_view path, bool* created = nullptr);
    RegistryStatus DeleteKey(std::string_view path);   // refused when it has subkeys
    RegistryStatus DeleteTree(std::string_view path);  // the key and all below it
    RegistryStatus SubkeyName(std::string_view path, std::uint32_t index, std::string& name) const;
    RegistryStatus SubkeyNames(std::string_view path, std::vector<std::string>& names) const;
    RegistryStatus SetValue(std::string_view path, const RegistryValue& value);  // key must exist
    RegistryStatus GetValue(std::string_view path, std::string_view name, RegistryValue& value) const;
    RegistryStatus DeleteValue(std::string_view path, std::string_view name);
    RegistryStatus ValueNames(std::string_view path, std::vector<std::string>& names) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

// The file store. Every operation locks the store (flock on "<file>.lock"),
// reads it, and for changes writes a temporary file and renames it over the
// store, so two processes never see or leave a half-written store. A missing
// store reads as empty; a damaged one is reported and never overwritten.
class RegistryStore {
public:
    explicit RegistryStore(std::string filePath);
    const std::string& FilePath() const { return path_; }

    // Reading: the whole tree as it is now (a missing store gives an empty tree).
    RegistryStatus Load(RegistryTree& tree) const;
    // Changing: `change` works on the loaded tree; when it returns ok the tree
    // is saved, otherwise nothing is written. All under one exclusive lock.
    template <typename Change>
    RegistryStatus Update(Change&& change);

    bool KeyExists(std::string_view path) const;
    RegistryStatus CreateKey(std::string_view path, bool* created = nullptr);
    RegistryStatus DeleteKey(std::string_view path);
    RegistryStatus DeleteTree(std::string_view path);
    RegistryStatus SubkeyName(std::string_view path, std::uint32_t index, std::string& name) const;
    RegistryStatus SetValue(std::string_view path, const RegistryValue& value);
    RegistryStatus GetValue(std::string_view path, std::string_view name, RegistryValue& value) const;
    RegistryStatus DeleteValue(std::string_view path, std::string_view name);
    // What `reg export` and `reg import` do.
    RegistryStatus ExportTree(std::string_view path, std::string& regText) const;
    RegistryStatus ImportText(std::string_view regText, std::string* error = nullptr);

private:
    // flock on the lock file, released when it goes out of scope.
    class Lock {
    public:
        Lock() = default;
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        RegistryStatus Acquire(const std::string& lockPath, bool exclusive);

    private:
        int fd_ = -1;
    };
    RegistryStatus ReadUnlocked(RegistryTree& tree) const;
    RegistryStatus BeginUpdate(Lock& lock, RegistryTree& tree);
    RegistryStatus EndUpdate(const RegistryTree& tree);

    std::string path_;
};

template <typename Change>
RegistryStatus RegistryStore::Update(Change&& change) {
    Lock lock;
    RegistryTree tree;
    RegistryStatus status = BeginUpdate(lock, tree);
    if (status != RegistryStatus::ok) return status;
    status = change(tree);
    if (status != RegistryStatus::ok) return status;
    return EndUpdate(tree);
}

// The machine folder of the simulated host ($WAVENEST_HOST), and its registry
// store "registry.reg" there. Nothing when the variable is unset or empty.
std::optional<std::string> SimulatedHostFolder();
std::optional<std::string> SimulatedRegistryPath();

}  // namespace wavenest
