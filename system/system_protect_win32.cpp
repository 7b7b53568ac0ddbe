// The user-bound protection on Windows: the system's data protection for the
// current user (CryptProtectData), stored as Base64 without line breaks.
#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <vector>

#include "system/system_protect.h"

namespace wavenest {

namespace {

// Every protected blob starts with its version (1) and the provider's GUID
// {df9d8cd0-1501-11d1-8c7a-00c04fc297eb}: what tells protected data from a
// password an older version kept in clear.
constexpr unsigned char blobHeader[20] = {0x01, 0x00, 0x00, 0x00, 0xD0, 0x8C, 0x9D, 0xDF, 0x01, 0x15,
                                          0xD1, 0x11, 0x8C, 0x7A, 0x00, 0xC0, 0x4F, 0xC2, 0x97, 0xEB};

// Memory the protection calls hand back, released with LocalFree.
struct LocalBlob {
    DATA_BLOB blob{0, nullptr};
    ~LocalBlob() {
        if (blob.pbData) {
            SecureZeroMemory(blob.pbData, blob.cbData);
            LocalFree(blob.pbData);
        }
    }
};

std::string ToBase64(const BYTE* data, DWORD size) {
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD chars = 0;
    if (!CryptBinaryToStringA(data, size, flags, nullptr, &chars) || chars == 0) return std::string();
    std::string text(chars, '\0');
    if (!CryptBinaryToStringA(data, size, flags, text.data(), &chars)) return std::string();
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool FromBase64(const std::string& text, std::vector<BYTE>& bytes) {
    DWORD size = 0;
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return false;
    bytes.assign(size, 0);
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, bytes.data(),
                              &size, nullptr, nullptr))
        return false;
    bytes.resize(size);
    return true;
}

}  // namespace

std::optional<std::string> ProtectForUser(const std::string& secret) {
    if (secret.empty()) return std::string();
    DATA_BLOB in{static_cast<DWORD>(secret.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    LocalBlob out;
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::nullopt;
    std::string text = ToBase64(out.blob.pbData, out.blob.cbData);
    if (text.empty()) return std::nullopt;
    return text;
}

std::string UnprotectForUser(const std::string& stored) {
    if (stored.empty()) return stored;
    std::vector<BYTE> bytes;
    if (!FromBase64(stored, bytes) || bytes.size() <= sizeof blobHeader ||
        std::memcmp(bytes.data(), blobHeader, sizeof blobHeader) != 0)
        return stored;  // not protected data: a password kept in clear
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::string();
    return std::string(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData);
}

}  // namespace wavenest
