#include "network/address_backup.h"

#include <cctype>

#include "app/constants.h"
#include "app/no_case.h"
#include "app/utf16.h"

namespace wavenest {

namespace {

constexpr std::size_t largestAddressList = 16;
constexpr const char* registryFileHeader = "Windows Registry Editor Version 5.00";
constexpr const char* machineRootName = "HKEY_LOCAL_MACHINE\\";

// The file's text as UTF-8: UTF-16 little-endian after its byte-order mark,
// else the bytes themselves.
std::optional<std::string> FileText(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        if (bytes.size() % 2 != 0) return std::nullopt;
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return Utf16ToUtf8(units);
    }
    return std::string(bytes);
}

// The lines, a line ending with a backslash joined to the next (reg's long
// hex data), the blanks that start the continuation dropped.
std::vector<std::string> JoinedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    bool continuing = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (continuing) line.erase(0, line.find_first_not_of(" \t") == std::string::npos ? line.size()
                                                                                          : line.find_first_not_of(" \t"));
        current += line;
        continuing = !current.empty() && current.back() == '\\';
        if (continuing) {
            current.pop_back();
        } else {
            lines.push_back(current);
            current.clear();
        }
        start = end + 1;
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 2 > text.size() || !IsHexDigit(text[i]) || !IsHexDigit(text[i + 1])) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
        i += 2;
        if (i == text.size()) break;
        if (text[i] != ',') return std::nullopt;
        ++i;
        if (i == text.size()) return std::nullopt;
    }
    return bytes;
}

// `"name"=data`: the name (\" and \\ undone) and the data text.
bool SplitValueLine(const std::string& line, std::string& name, std::string& data) {
    if (line.empty() || line[0] != '"') return false;
    name.clear();
    std::size_t i = 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        name += line[i];
    }
    if (i + 1 >= line.size() || line[i + 1] != '=') return false;
    data = line.substr(i + 2);
    return true;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

bool IsIpv4Address(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++parts;
        if (i == text.size()) return parts == 4;
        if (text[i] != '.' || parts == 4) return false;
        ++i;
    }
}

bool IsBracedGuid(const std::string& text) {
    // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
    for (std::size_t i = 1; i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : !IsHexDigit(text[i])) return false;
    }
    return true;
}

std::string InterfaceKeyPath(const std::string& adapterGuid) {
    return std::string(tcpipInterfacesKey) + "\\" + adapterGuid;
}

std::string AddressBackupKeyPath(const std::string& adapterGuid) {
    return std::string(productKey) + "\\" + addressBackupKeyName + "\\" + adapterGuid;
}

RegistryData AddressListData(const std::vector<std::string>& list) {
    RegistryData data{registryMultiString, {}};
    const auto put = [&](char16_t unit) {
        data.bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        data.bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    for (const std::string& text : list) {
        for (char16_t unit : Utf8ToUtf16(text)) put(unit);
        put(0);
    }
    put(0);
    return data;
}

std::optional<std::vector<std::string>> AddressListFrom(const RegistryData& data) {
    if (data.type != registryMultiString || data.bytes.size() % 2 != 0) return std::nullopt;
    std::vector<std::string> list;
    std::string current;
    bool ended = false;
    for (std::size_t i = 0; i + 1 < data.bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(data.bytes[i] | (data.bytes[i + 1] << 8));
        if (unit == 0) {
            if (current.empty()) {  // the list's end; only NULs may follow
                ended = true;
                continue;
            }
            if (ended) return std::nullopt;
            list.push_back(current);
            current.clear();
        } else {
            if (ended || unit > 0x7F) return std::nullopt;
            current += static_cast<char>(unit);
        }
    }
    if (!current.empty()) list.push_back(current);  // a last string stored without its NUL
    if (list.size() > largestAddressList) return std::nullopt;
    for (const std::string& address : list)
        if (!IsIpv4Address(address)) return std::nullopt;
    return list;
}

RegistryData DwordData(std::uint32_t value) {
    return {registryDword,
            {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

std::optional<std::uint32_t> DhcpSwitchFrom(const RegistryData& data) {
    if (data.type != registryDword || data.bytes.size() != 4) return std::nullopt;
    const std::uint32_t value = data.bytes[0] | (data.bytes[1] << 8) | (data.bytes[2] << 16) |
                                (static_cast<std::uint32_t>(data.bytes[3]) << 24);
    if (value > 1) return std::nullopt;
    return value;
}

std::optional<AddressValues> ParseLegacyBackup(std::string_view bytes, const std::string& adapterGuid) {
    if (!IsBracedGuid(adapterGuid)) return std::nullopt;
    const auto text = FileText(bytes);
    if (!text) return std::nullopt;
    const std::vector<std::string> lines = JoinedLines(*text);
    if (lines.empty() || lines[0] != registryFileHeader) return std::nullopt;
    const std::string ownKey = std::string("[") + machineRootName + InterfaceKeyPath(adapterGuid) + "]";
    AddressValues values;
    bool inOwnKey = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsBlank(line) || line[0] == ';') continue;
        if (line[0] == '[') {
            // That adapter's key alone: any other key (or a key's deletion) is
            // not an address backup.
            if (!EqualsNoCase(line, ownKey)) return std::nullopt;
            inOwnKey = true;
            continue;
        }
        if (!inOwnKey) return std::nullopt;
        std::string name, data;
        if (line.rfind("@=", 0) == 0) continue;  // the key's default value: not taken
        if (!SplitValueLine(line, name, data)) return std::nullopt;
        if (data == "-") return std::nullopt;  // a deletion
        const bool isList = EqualsNoCase(name, valueIpAddress) || EqualsNoCase(name, valueSubnetMask);
        if (isList) {
            constexpr std::string_view prefix = "hex(7):";
            if (data.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
            const auto raw = HexBytes(std::string_view(data).substr(prefix.size()));
            if (!raw) return std::nullopt;
            const auto list = AddressListFrom({registryMultiString, *raw});
            if (!list) return std::nullopt;
            (EqualsNoCase(name, valueIpAddress) ? values.addresses : values.masks) = *list;
        } else if (EqualsNoCase(name, valueEnableDhcp)) {
            constexpr std::string_view prefix = "dword:";
            if (data.size() != prefix.size() + 8 || data.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
            for (std::size_t k = prefix.size(); k < data.size(); ++k)
                if (!IsHexDigit(data[k])) return std::nullopt;
            const auto dhcp = DhcpSwitchFrom(DwordData(static_cast<std::uint32_t>(std::stoul(data.substr(prefix.size()), nullptr, 16))));
            if (!dhcp) return std::nullopt;
            values.dhcp = *dhcp;
        }
    }
    if (!inOwnKey) return std::nullopt;
    return values;
}

}  // namespace wavenest
