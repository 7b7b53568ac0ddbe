/*
 * Fills a machine folder's registry store from .reg text, and converts .reg bytes between UTF-8
 * and UTF-16LE by composing each unit from its two bytes, so the host's own byte order plays no
 * part.
 */
#include "simhost/registry_file.h"

#include "simhost/registry_store.h"
#include "app/utf16.h"
#include "simhost/machine.h"

namespace simhost {

bool CreateRegistryFromText(const std::string& dir, const std::string& regText, std::string* error) {
    wavenest::RegistryStore store(dir + "/" + registryFile);
    std::string where;
    const auto status = store.Update([&](wavenest::RegistryTree& tree) {
        // Apply merges into the tree it is given, so the loaded one is emptied first; otherwise
        // old keys would survive beside the new ones.
        tree = wavenest::RegistryTree();
        return tree.Apply(regText, &where);
    });
    if (status != wavenest::RegistryStatus::ok) {
        if (error) *error = std::string("registry: ") + wavenest::ToString(status) + (where.empty() ? "" : ": " + where);
        return false;
    }
    return true;
}

std::string Utf8ToUtf16LeWithBom(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (const char16_t unit : wavenest::Utf8ToUtf16(utf8)) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    }
    return out;
}

std::string RegFileToUtf8(const std::string& bytes) {
    const bool utf16 = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                       static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (!utf16) return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    std::u16string units;
    // Units start after the mark, low byte first: FF FE 41 00 gives "A". An odd byte at the end is
    // dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return wavenest::Utf16ToUtf8(units);
}

}  // namespace simhost
