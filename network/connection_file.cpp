#include "network/connection_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wavenest {

bool LoadConnectionFile(const std::string& dataFolder, ConnectionTable& table) {
    const std::string path = dataFolder + connectionListName;
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    ParseConnectionFile(text.str(), table);
    return true;
}

}  // namespace wavenest
