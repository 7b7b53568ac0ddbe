#include "simhost/registry_file.h"

#include "app/registry_store.h"
#include "simhost/machine.h"

namespace simhost {

bool CreateRegistryFromText(const std::string& dir, const std::string& regText, std::string* error) {
    wavenest::RegistryStore store(dir + "/" + registryFile);
    std::string where;
    const auto status = store.Update([&](wavenest::RegistryTree& tree) {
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
    const auto put = [&](unsigned unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    };
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 6) { cp = c & 0x1F; len = 2; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; len = 3; }
        else if ((c >> 3) == 30) { cp = c & 0x07; len = 4; }
        if (len > 1) {
            if (i + len > utf8.size()) { cp = 0xFFFD; len = 1; }
            else {
                for (std::size_t k = 1; k < len; ++k) {
                    const unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
                    if ((cc >> 6) != 2) { cp = 0xFFFD; len = 1; break; }
                    cp = (cp << 6) | (cc & 0x3F);
                }
            }
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::string RegFileToUtf8(const std::string& bytes) {
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE) {
        // 8-bit text, possibly with a UTF-8 byte-order mark.
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return bytes.substr(3);
        return bytes;
    }
    std::string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        unsigned cp = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const unsigned low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace simhost
