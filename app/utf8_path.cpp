#include "app/utf8_path.h"

namespace wavenest {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::ifstream OpenToRead(const std::string& utf8Path) {
    return std::ifstream(PathFromUtf8(utf8Path), std::ios::binary);
}

std::ofstream OpenToReplace(const std::string& utf8Path) {
    return std::ofstream(PathFromUtf8(utf8Path), std::ios::binary | std::ios::trunc);
}

bool WriteWholeFile(const std::string& utf8Path, std::string_view bytes) {
    std::ofstream out = OpenToReplace(utf8Path);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace wavenest
