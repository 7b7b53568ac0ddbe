/*
 * Keeps a registry as a tree of keys in memory and as .reg text in a file. Text is first parsed
 * into a list of operations and only then applied to the tree, and the tree writes itself out in
 * the same format, so the file is read back by the parser that also handles imports. Paths given
 * by callers are split and checked in one place, and names compare without regard to ASCII case.
 * The file store holds no tree between calls: each call loads the file under a shared lock, or
 * changes it under an exclusive one and replaces it by a rename.
 */
#include "simhost/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/no_case.h"
#include "app/utf16.h"

namespace wavenest {

const char* ToString(RegistryStatus status) {
    switch (status) {
        case RegistryStatus::ok: return "ok";
        case RegistryStatus::keyNotFound: return "key not found";
        case RegistryStatus::valueNotFound: return "value not found";
        case RegistryStatus::noMoreItems: return "no more items";
        case RegistryStatus::hasSubkeys: return "key has subkeys";
        case RegistryStatus::badPath: return "bad key path";
        case RegistryStatus::badFormat: return "bad .reg text";
        case RegistryStatus::damaged: return "registry store damaged";
        case RegistryStatus::ioError: return "registry store input/output error";
    }
    // Reached only by a value outside the statuses listed above.
    return "?";
}

namespace {

// The first line that is not blank must equal this. Export and Serialize write it too, so their
// output can be parsed again.
constexpr std::string_view header = "Windows Registry Editor Version 5.00";

// Only a to z change. The bytes of other UTF-8 characters stay as they are, so names that differ
// in the case of such a letter are different names here.
std::string Fold(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool SameName(std::string_view a, std::string_view b) { return Fold(a) == Fold(b); }

struct RootName {
    const char* shortName;
    const char* longName;
};
constexpr std::array<RootName, 5> roots{{
    {"HKLM", "HKEY_LOCAL_MACHINE"},
    {"HKCU", "HKEY_CURRENT_USER"},
    {"HKCR", "HKEY_CLASSES_ROOT"},
    {"HKU", "HKEY_USERS"},
    {"HKCC", "HKEY_CURRENT_CONFIG"},
}};

// A carriage return is taken off the end only: lines are split at the line feed, which leaves it
// there in CRLF text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The store is one line per key header and per value: a name holding a line
// break would end its line early and let the rest read as another key or
// value. Windows allows such names; this store refuses them.
bool HasLineBreak(std::string_view name) { return name.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// An empty result means a bad path, so callers test for that before using the parts.
// "HKLM\Software\" gives HKEY_LOCAL_MACHINE and Software.
std::vector<std::string> SplitRegistryPath(std::string_view path) {
    std::vector<std::string> parts;
    // One closing backslash is forgiven; a second one leaves an empty part, which is refused below
    // like an empty path.
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = path.find('\\', start);
        const std::string_view part =
            path.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        if (part.empty() || HasLineBreak(part)) return {};
        parts.emplace_back(part);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    bool known = false;
    for (const auto& root : roots) {
        if (SameName(parts[0], root.shortName) || SameName(parts[0], root.longName)) {
            // Both spellings of a root must lead to the same node, and lookups fold only the case,
            // so the long name replaces the short one.
            parts[0] = root.longName;
            known = true;
        }
    }
    if (!known) return {};
    return parts;
}

// ---------------------------------------------------------------------------
// The tree

struct RegistryTree::Node {
    // The name in the case it was first created with; the map's key holds the folded form used for
    // lookups.
    std::string name;
    // In the order they were first set. The key's default value is the one with an empty name.
    std::vector<RegistryValue> values;
    std::map<std::string, std::unique_ptr<Node>> subkeys;  // by upper-cased name: Windows' order

    Node* Child(std::string_view childName) const {
        const auto it = subkeys.find(Fold(childName));
        return it == subkeys.end() ? nullptr : it->second.get();
    }
    // The pointer is good only until a value is added to or removed from the vector.
    RegistryValue* Value(std::string_view valueName) {
        for (auto& v : values)
            if (SameName(v.name, valueName)) return &v;
        return nullptr;
    }
};

namespace {

using Node = RegistryTree::Node;

// Walks one part at a time from the root and gives null at the first part that is missing. Nothing
// is created on the way.
Node* Find(Node* root, const std::vector<std::string>& parts) {
    Node* node = root;
    for (const auto& part : parts) {
        node = node->Child(part);
        if (!node) return nullptr;
    }
    return node;
}

std::string HexByte(std::uint8_t b) {
    static const char digits[] = "0123456789abcdef";
    return {digits[b >> 4], digits[b & 15]};
}

// Makes text fit between quotes; ParseQuoted undoes it. C:\a becomes C:\\a.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

// REG_SZ data that reads back identically from its quoted form: whole UTF-16
// units, one NUL at the end and none before, no line breaks, no lone surrogates.
std::optional<std::string> CleanString(const std::vector<std::uint8_t>& data) {
    // At least the closing NUL must be there, which also keeps units.back() below from looking
    // into an empty string.
    if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
    std::u16string units;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (units.back() != 0) return std::nullopt;
    units.pop_back();
    for (char16_t u : units)
        if (u == 0 || u == '\r' || u == '\n') return std::nullopt;
    std::string text = Utf16ToUtf8(units);
    // Data that UTF-8 cannot carry comes back different here, and FormatValue then writes the raw
    // bytes instead.
    if (Utf8ToUtf16(text) != units) return std::nullopt;
    return text;
}

// Chooses the readable form only when it gives back the same bytes. A string that is not clean, or
// a dword that is not four bytes long, falls through to a hex list with its type number, so odd
// data survives saving and loading.
std::string FormatValue(const RegistryValue& value) {
    std::string line = value.name.empty() ? "@=" : "\"" + Escape(value.name) + "\"=";
    if (value.type == regSz) {
        if (auto text = CleanString(value.data)) return line + "\"" + Escape(*text) + "\"";
    }
    if (value.type == regDword && value.data.size() == 4) {
        line += "dword:";
        // The data is stored low byte first and the text wants the high byte first: 10 00 00 00
        // becomes dword:00000010.
        for (int i = 3; i >= 0; --i) line += HexByte(value.data[i]);
        return line;
    }
    if (value.type == regBinary) {
        line += "hex:";
    } else {
        // The longest prefix is "hex(", eight digits, "):" and the NUL, 15 characters in all.
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
        line += prefix;
    }
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        // A new line starts before bytes 26, 51 and so on. The backslash ahead of the break is
        // what makes ParseRegText join the next line. Empty data writes nothing after the colon,
        // which ParseHexList accepts.
        if (i > 0) line += (i % 25 == 0) ? ",\\\r\n  " : ",";
        line += HexByte(value.data[i]);
    }
    return line;
}

// Writes a key before its subkeys, depth first. A key without values still gets its header line,
// without which an empty key would be lost on reading.
void ExportNode(const Node& node, const std::string& fullPath, std::string& out) {
    out += "[" + fullPath + "]\r\n";
    for (const auto& value : node.values) out += FormatValue(value) + "\r\n";
    out += "\r\n";
    for (const auto& [folded, child] : node.subkeys) ExportNode(*child, fullPath + "\\" + child->name, out);
}

// One change that a .reg text asks for.
struct Operation {
    // For createKey and deleteTree the value stays empty; for deleteValue only its name counts.
    enum Kind { createKey, deleteTree, setValue, deleteValue } kind;
    std::vector<std::string> path;
    RegistryValue value;
};

// Moves s past the closing quote and leaves the rest to the caller: from "a\"b"=1 it takes a"b and
// leaves =1. False means no opening quote or no closing one; s may have moved by then.
bool ParseQuoted(std::string_view& s, std::string& out) {
    if (s.empty() || s.front() != '"') return false;
    s.remove_prefix(1);
    out.clear();
    while (!s.empty()) {
        const char c = s.front();
        s.remove_prefix(1);
        if (c == '"') return true;
        if (c == '\\') {
            if (s.empty()) return false;
            // The character after a backslash is taken as it stands, so there are no special
            // escapes: \n gives the letter n.
            out += s.front();
            s.remove_prefix(1);
        } else {
            out += c;
        }
    }
    return false;
}

// Takes "0a,1" as the bytes 0A and 01. An empty list is valid and means no data, but an empty item
// is not, so a comma at the end fails.
bool ParseHexList(std::string_view s, std::vector<std::uint8_t>& out) {
    out.clear();
    s = Trim(s);
    if (s.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = s.find(',', start);
        std::string_view item =
            Trim(s.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (item.empty() || item.size() > 2) return false;
        int value = 0;
        for (char c : item) {
            const int d = HexDigitValue(c);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        out.push_back(static_cast<std::uint8_t>(value));
        if (cut == std::string_view::npos) return true;
        start = cut + 1;
    }
}

// Turns what follows the equals sign into type and bytes, or sets isDelete for a lone "-". When it
// returns false, value may be half filled and must not be used.
bool ParseData(std::string_view s, RegistryValue& value, bool& isDelete) {
    isDelete = false;
    s = Trim(s);
    if (s == "-") {
        isDelete = true;
        return true;
    }
    if (!s.empty() && s.front() == '"') {
        std::string text;
        // Only blanks may follow the closing quote.
        if (!ParseQuoted(s, text) || !Trim(s).empty()) return false;
        const std::u16string units = Utf8ToUtf16(text);
        value.type = regSz;
        value.data.clear();
        for (char16_t u : units) {
            value.data.push_back(static_cast<std::uint8_t>(u & 0xFF));
            value.data.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        // The quoted form leaves out the string's terminating NUL, so its two bytes are put back
        // here; CleanString takes them off again when writing.
        value.data.push_back(0);
        value.data.push_back(0);
        return true;
    }
    const auto startsWith = [&](std::string_view prefix) {
        return s.size() >= prefix.size() && SameName(s.substr(0, prefix.size()), prefix);
    };
    if (startsWith("dword:")) {
        const std::string_view digits = Trim(s.substr(6));
        // Eight digits are the most that fit in 32 bits. Fewer are fine: dword:1f gives the bytes
        // 1F 00 00 00.
        if (digits.empty() || digits.size() > 8) return false;
        std::uint32_t number = 0;
        for (char c : digits) {
            const int d = HexDigitValue(c);
            if (d < 0) return false;
            number = number * 16 + static_cast<std::uint32_t>(d);
        }
        value.type = regDword;
        value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                      static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
        return true;
    }
    if (startsWith("hex:")) {
        value.type = regBinary;
        return ParseHexList(s.substr(4), value.data);
    }
    if (startsWith("hex(")) {
        const std::size_t close = s.find("):");
        // The digits begin at index 4, so a close at 4 means there are none and one beyond 12
        // means more than eight, too many for the 32-bit type.
        if (close == std::string_view::npos || close == 4 || close > 12) return false;
        std::uint32_t type = 0;
        for (char c : s.substr(4, close - 4)) {
            const int d = HexDigitValue(c);
            if (d < 0) return false;
            type = type * 16 + static_cast<std::uint32_t>(d);
        }
        value.type = type;
        return ParseHexList(s.substr(close + 2), value.data);
    }
    return false;
}

// Checks the whole text and collects what it asks for without touching a tree. It stops at the
// first mistake, naming its line, and ops may then hold the operations before it, so the caller
// must drop them.
RegistryStatus ParseRegText(std::string_view text, std::vector<Operation>& ops, std::string* error) {
    const auto fail = [&](std::size_t lineNumber, const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return RegistryStatus::badFormat;
    };
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    // The lines are views into text, not copies. A line feed at the very end adds one last empty
    // line, which is skipped below.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t cut = text.find('\n', start);
        if (cut == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }

    bool sawHeader = false;
    bool inDeletedKey = false;
    std::vector<std::string> current;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t lineNumber = i + 1;
        std::string_view line = Trim(lines[i]);
        if (line.empty()) continue;
        // This check comes before the one for comments, so not even a comment line may stand ahead
        // of the header.
        if (!sawHeader) {
            if (line != header) return fail(lineNumber, "expected \"" + std::string(header) + "\"");
            sawHeader = true;
            continue;
        }
        if (line.front() == ';') continue;
        if (line.front() == '[') {
            // This also refuses a lone "[", so the line is at least two characters long when
            // size() - 2 is taken below.
            if (line.back() != ']') return fail(lineNumber, "key line without ']'");
            std::string_view inner = line.substr(1, line.size() - 2);
            const bool isDelete = !inner.empty() && inner.front() == '-';
            if (isDelete) inner.remove_prefix(1);
            auto parts = SplitRegistryPath(inner);
            // A root key alone is refused, for creating as well as for deleting; the shortest
            // valid path is a root and one subkey.
            if (parts.size() < 2) return fail(lineNumber, "bad key path");
            ops.push_back({isDelete ? Operation::deleteTree : Operation::createKey, parts, {}});
            // The value lines that follow belong to this key until the next key line.
            current = std::move(parts);
            inDeletedKey = isDelete;
            continue;
        }
        // A value line, possibly continued over several lines by a trailing backslash.
        std::string joined(line);
        // Only hex data runs on over lines; a backslash ending any other value is left for the
        // parser to judge. The index moves past each joined line, while lineNumber stays at the
        // first, which is the one an error names.
        while (!joined.empty() && joined.back() == '\\' && joined.find("=hex") != std::string::npos &&
               i + 1 < lines.size()) {
            joined.pop_back();
            joined += Trim(lines[++i]);
        }
        std::string_view rest = joined;
        RegistryValue value;
        // "@" stands for the key's default value, whose name stays empty.
        if (rest.front() == '@') {
            rest.remove_prefix(1);
        } else if (!ParseQuoted(rest, value.name)) {
            return fail(lineNumber, "bad value name");
        }
        rest = Trim(rest);
        if (rest.empty() || rest.front() != '=') return fail(lineNumber, "expected '='");
        rest.remove_prefix(1);
        bool isDelete = false;
        if (!ParseData(rest, value, isDelete)) return fail(lineNumber, "bad value data");
        if (current.empty()) return fail(lineNumber, "value outside a key");
        // The line has been parsed by now, so a malformed value fails the text even under a
        // deleted key.
        if (inDeletedKey) continue;  // values under a deleted key are ignored, as regedit does
        ops.push_back({isDelete ? Operation::deleteValue : Operation::setValue, current, std::move(value)});
    }
    // Only blank lines, or none, lead here: any other first line either was the header or failed.
    if (!sawHeader) return fail(1, "empty text");
    return RegistryStatus::ok;
}

}  // namespace

// The top node has no name and stands for no key; the root keys are its children.
RegistryTree::RegistryTree() : root_(std::make_unique<Node>()) {}
// Defined here because Node is complete only in this file, and destroying the tree needs the
// complete type.
RegistryTree::~RegistryTree() = default;
// A tree that was moved from has no top node left and must be assigned to before its next use.
RegistryTree::RegistryTree(RegistryTree&&) noexcept = default;
RegistryTree& RegistryTree::operator=(RegistryTree&&) noexcept = default;

// Merges the text into the tree. Everything is parsed before the first change, so bad text leaves
// the tree as it was. The operations run in the order of the text, so a later line wins over an
// earlier one.
RegistryStatus RegistryTree::Apply(std::string_view regText, std::string* error) {
    std::vector<Operation> ops;
    const RegistryStatus status = ParseRegText(regText, ops, error);
    if (status != RegistryStatus::ok) return status;
    // Paths were checked while parsing, so the changes below cannot fail half-way.
    for (const auto& op : ops) {
        switch (op.kind) {
            case Operation::createKey: {
                Node* node = root_.get();
                for (const auto& part : op.path) {
                    // Missing parents are created on the way down. A key that exists keeps its
                    // contents and the case of its name.
                    auto& slot = node->subkeys[Fold(part)];
                    if (!slot) {
                        slot = std::make_unique<Node>();
                        slot->name = part;
                    }
                    node = slot.get();
                }
                break;
            }
            case Operation::deleteTree:
                // Deleting a key that is not there, or whose parent is not, counts as done, unlike
                // in DeleteTree, which reports it.
                if (Node* parent = Find(root_.get(), {op.path.begin(), op.path.end() - 1}))
                    parent->subkeys.erase(Fold(op.path.back()));
                break;
            case Operation::setValue:
                // The key is there, because the header line above the value put a createKey for it
                // earlier in the list.
                if (Node* node = Find(root_.get(), op.path)) {
                    // A replaced value keeps its place in the order and the case of its name.
                    if (RegistryValue* existing = node->Value(op.value.name)) {
                        existing->type = op.value.type;
                        existing->data = op.value.data;
                    } else {
                        node->values.push_back(op.value);
                    }
                }
                break;
            case Operation::deleteValue:
                if (Node* node = Find(root_.get(), op.path)) {
                    std::erase_if(node->values, [&](const RegistryValue& v) { return SameName(v.name, op.value.name); });
                }
                break;
        }
    }
    return RegistryStatus::ok;
}

// regText is written only on success. It covers the key and everything below it.
RegistryStatus RegistryTree::Export(std::string_view path, std::string& regText) const {
    const auto parts = SplitRegistryPath(path);
    if (parts.empty()) return RegistryStatus::badPath;
    const Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    // The path as stored, with the case each key was created with.
    std::string fullPath;
    // Find has just walked the same parts, so no child can be missing on this second walk.
    const Node* walk = root_.get();
    for (const auto& part : parts) {
        walk = walk->Child(part);
        if (!fullPath.empty()) fullPath += '\\';
        fullPath += walk->name;
    }
    regText = std::string(header) + "\r\n\r\n";
    ExportNode(*node, fullPath, regText);
    return RegistryStatus::ok;
}

// Starts one level below the roots because ParseRegText refuses a key line that names only a root.
std::string RegistryTree::Serialize() const {
    std::string out = std::string(header) + "\r\n\r\n";
    for (const auto& [folded, rootKey] : root_->subkeys)
        for (const auto& [childFolded, child] : rootKey->subkeys)
            ExportNode(*child, rootKey->name + "\\" + child->name, out);
    return out;
}

bool RegistryTree::KeyExists(std::string_view path) const {
    const auto parts = SplitRegistryPath(path);
    return !parts.empty() && Find(root_.get(), parts) != nullptr;
}

// Creates missing parents as well. created tells of the last part alone, since each round
// overwrites it: with Software present, HKLM\Software\A gives true the first time and false the
// second.
RegistryStatus RegistryTree::CreateKey(std::string_view path, bool* created) {
    const auto parts = SplitRegistryPath(path);
    if (created) *created = false;
    if (parts.empty()) return RegistryStatus::badPath;
    Node* node = root_.get();
    for (const auto& part : parts) {
        auto& slot = node->subkeys[Fold(part)];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = part;
            if (created) *created = true;
        } else if (created) {
            *created = false;
        }
        node = slot.get();
    }
    return RegistryStatus::ok;
}

RegistryStatus RegistryTree::DeleteKey(std::string_view path) {
    const auto parts = SplitRegistryPath(path);
    // Root keys cannot be deleted, here or in DeleteTree.
    if (parts.size() < 2) return RegistryStatus::badPath;
    Node* parent = Find(root_.get(), {parts.begin(), parts.end() - 1});
    Node* node = parent ? parent->Child(parts.back()) : nullptr;
    if (!node) return RegistryStatus::keyNotFound;
    // Checked before anything is erased. The key's values do not hold it back and go with it.
    if (!node->subkeys.empty()) return RegistryStatus::hasSubkeys;
    parent->subkeys.erase(Fold(parts.back()));
    return RegistryStatus::ok;
}

RegistryStatus RegistryTree::DeleteTree(std::string_view path) {
    const auto parts = SplitRegistryPath(path);
    if (parts.size() < 2) return RegistryStatus::badPath;
    Node* parent = Find(root_.get(), {parts.begin(), parts.end() - 1});
    // erase gives the number of keys removed, so zero means the key itself was missing.
    if (!parent || !parent->subkeys.erase(Fold(parts.back()))) return RegistryStatus::keyNotFound;
    return RegistryStatus::ok;
}

// Index counts in the order of the folded names. A caller goes up from 0 until noMoreItems; adding
// or deleting a key in between shifts the positions.
RegistryStatus RegistryTree::SubkeyName(std::string_view path, std::uint32_t index, std::string& name) const {
    const auto parts = SplitRegistryPath(path);
    if (parts.empty()) return RegistryStatus::badPath;
    const Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    if (index >= node->subkeys.size()) return RegistryStatus::noMoreItems;
    auto it = node->subkeys.begin();
    std::advance(it, index);
    name = it->second->name;
    return RegistryStatus::ok;
}

RegistryStatus RegistryTree::SubkeyNames(std::string_view path, std::vector<std::string>& names) const {
    const auto parts = SplitRegistryPath(path);
    if (parts.empty()) return RegistryStatus::badPath;
    const Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    // Cleared only once the key is found, so a failed call leaves the caller's list alone.
    names.clear();
    for (const auto& [folded, child] : node->subkeys) names.push_back(child->name);
    return RegistryStatus::ok;
}

// The key must exist already; it is not created here.
RegistryStatus RegistryTree::SetValue(std::string_view path, const RegistryValue& value) {
    const auto parts = SplitRegistryPath(path);
    // Only the name needs this check: data with a line break fails CleanString and is written as
    // hex bytes.
    if (parts.empty() || HasLineBreak(value.name)) return RegistryStatus::badPath;
    Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    if (RegistryValue* existing = node->Value(value.name)) {
        existing->type = value.type;
        existing->data = value.data;
    } else {
        node->values.push_back(value);
    }
    return RegistryStatus::ok;
}

// value is assigned only when the named value is found; an empty name asks for the key's default
// value.
RegistryStatus RegistryTree::GetValue(std::string_view path, std::string_view name, RegistryValue& value) const {
    const auto parts = SplitRegistryPath(path);
    if (parts.empty()) return RegistryStatus::badPath;
    Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    const RegistryValue* found = node->Value(name);
    if (!found) return RegistryStatus::valueNotFound;
    value = *found;
    return RegistryStatus::ok;
}

// Tells a missing key from a missing value, where the same deletion in .reg text passes silently.
RegistryStatus RegistryTree::DeleteValue(std::string_view path, std::string_view name) {
    const auto parts = SplitRegistryPath(path);
    if (parts.empty()) return RegistryStatus::badPath;
    Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    const auto removed =
        std::erase_if(node->values, [&](const RegistryValue& v) { return SameName(v.name, name); });
    return removed ? RegistryStatus::ok : RegistryStatus::valueNotFound;
}

// Names come in stored order, and a default value that is set appears as an empty name.
RegistryStatus RegistryTree::ValueNames(std::string_view path, std::vector<std::string>& names) const {
    const auto parts = SplitRegistryPath(path);
    if (parts.empty()) return RegistryStatus::badPath;
    const Node* node = Find(root_.get(), parts);
    if (!node) return RegistryStatus::keyNotFound;
    names.clear();
    for (const auto& v : node->values) names.push_back(v.name);
    return RegistryStatus::ok;
}

// ---------------------------------------------------------------------------
// The file store

RegistryStore::Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

// Waits until the lock is free. Call it once for each Lock, as a second call would overwrite the
// descriptor that the destructor has to close. The lock is on a file of its own because EndUpdate
// replaces the store file, and a lock on that would stay with the replaced one.
RegistryStatus RegistryStore::Lock::Acquire(const std::string& lockPath, bool exclusive) {
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return RegistryStatus::ioError;
    int rc;
    // A signal can interrupt the wait, which is no failure; the call is simply repeated.
    do {
        rc = ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? RegistryStatus::ok : RegistryStatus::ioError;
}

RegistryStore::RegistryStore(std::string filePath) : path_(std::move(filePath)) {}

RegistryStatus RegistryStore::ReadUnlocked(RegistryTree& tree) const {
    // Apply merges, so whatever the caller's tree held must go first.
    tree = RegistryTree();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // A store that is not there is an empty registry; one that is there
        // but cannot be opened must not be taken for empty.
        return ::access(path_.c_str(), F_OK) != 0 && errno == ENOENT ? RegistryStatus::ok
                                                                       : RegistryStatus::ioError;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return RegistryStatus::ioError;
    // A file that exists but is empty lacks the header and so counts as damaged, not as an empty
    // registry.
    return tree.Apply(text.str()) == RegistryStatus::ok ? RegistryStatus::ok : RegistryStatus::damaged;
}

// The lock ends with this call, which is enough because the tree is a full copy. Reading without
// it still finds a whole file, since changes arrive by rename.
RegistryStatus RegistryStore::Load(RegistryTree& tree) const {
    Lock lock;
    // Without a lock file (the machine folder cannot be written) reading still works.
    (void)lock.Acquire(path_ + ".lock", false);
    return ReadUnlocked(tree);
}

// The caller must keep the lock until EndUpdate has returned; otherwise a change by another
// process in between would be overwritten. Unlike in Load, failing to get the lock ends the call.
RegistryStatus RegistryStore::BeginUpdate(Lock& lock, RegistryTree& tree) {
    if (lock.Acquire(path_ + ".lock", true) != RegistryStatus::ok) return RegistryStatus::ioError;
    return ReadUnlocked(tree);
}

RegistryStatus RegistryStore::EndUpdate(const RegistryTree& tree) {
    // In the same folder as the store, so the rename stays within one file system; the process
    // number keeps two processes off the same file.
    const std::string temporary = path_ + ".tmp." + std::to_string(::getpid());
    const std::string text = tree.Serialize();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        // Tested after close, because buffered bytes may fail to reach the disk only then.
        if (!out) {
            std::remove(temporary.c_str());
            return RegistryStatus::ioError;
        }
    }
    // The rename swaps the file in one step: a reader gets the old text or the new, never half of
    // one.
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        std::remove(temporary.c_str());
        return RegistryStatus::ioError;
    }
    return RegistryStatus::ok;
}

// False also when the store cannot be read, so it does not prove that the key is missing.
bool RegistryStore::KeyExists(std::string_view path) const {
    RegistryTree tree;
    return Load(tree) == RegistryStatus::ok && tree.KeyExists(path);
}

RegistryStatus RegistryStore::CreateKey(std::string_view path, bool* created) {
    // Set at once so that the caller has a value even when the update fails before the tree is
    // reached.
    if (created) *created = false;
    return Update([&](RegistryTree& tree) {
        bool isNew = false;
        const RegistryStatus status = tree.CreateKey(path, &isNew);
        if (created) *created = isNew;
        return status;
    });
}

RegistryStatus RegistryStore::DeleteKey(std::string_view path) {
    return Update([&](RegistryTree& tree) { return tree.DeleteKey(path); });
}

RegistryStatus RegistryStore::DeleteTree(std::string_view path) {
    return Update([&](RegistryTree& tree) { return tree.DeleteTree(path); });
}

// Loads the file anew each time, so an index fits only the keys as they are at this call.
RegistryStatus RegistryStore::SubkeyName(std::string_view path, std::uint32_t index, std::string& name) const {
    RegistryTree tree;
    const RegistryStatus status = Load(tree);
    return status == RegistryStatus::ok ? tree.SubkeyName(path, index, name) : status;
}

RegistryStatus RegistryStore::SetValue(std::string_view path, const RegistryValue& value) {
    return Update([&](RegistryTree& tree) { return tree.SetValue(path, value); });
}

RegistryStatus RegistryStore::GetValue(std::string_view path, std::string_view name, RegistryValue& value) const {
    RegistryTree tree;
    const RegistryStatus status = Load(tree);
    return status == RegistryStatus::ok ? tree.GetValue(path, name, value) : status;
}

RegistryStatus RegistryStore::DeleteValue(std::string_view path, std::string_view name) {
    return Update([&](RegistryTree& tree) { return tree.DeleteValue(path, name); });
}

RegistryStatus RegistryStore::ExportTree(std::string_view path, std::string& regText) const {
    RegistryTree tree;
    const RegistryStatus status = Load(tree);
    return status == RegistryStatus::ok ? tree.Export(path, regText) : status;
}

// Adds to what the store holds, where CreateRegistryFromText starts afresh. error is filled only
// for bad text; other failures show in the status alone.
RegistryStatus RegistryStore::ImportText(std::string_view regText, std::string* error) {
    return Update([&](RegistryTree& tree) { return tree.Apply(regText, error); });
}

// Nothing when the variable is unset or empty, so a folder that is returned has at least one
// character.
std::optional<std::string> SimulatedHostFolder() {
    const char* host = std::getenv("WAVENEST_HOST");
    if (!host || !*host) return std::nullopt;
    return std::string(host);
}

std::optional<std::string> SimulatedRegistryPath() {
    auto host = SimulatedHostFolder();
    if (!host) return std::nullopt;
    // back() relies on the folder not being empty. Both "/tmp/pc" and "/tmp/pc/" lead to
    // "/tmp/pc/registry.reg".
    if (host->back() != '/') *host += '/';
    return *host + "registry.reg";
}

}  // namespace wavenest
