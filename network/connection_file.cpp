#include "network/connection_file.h"

#include <fstream>
#include <sstream>

#include "app/utf8_path.h"

namespace wavenest {

bool LoadConnectionFile(const std::string& dataFolder, ConnectionTable& table) {
    const std::string path = dataFolder + connectionListName;
    std::ifstream in = OpenToRead(path);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    ParseConnectionFile(text.str(), table);
    return true;
}

}  // namespace wavenest
