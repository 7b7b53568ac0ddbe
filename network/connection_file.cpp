#include "network/connection_file.h"

#include <fstream>
#include <sstream>

#include "system/system_operations.h"
#include "app/utf8_path.h"
#include "app/windows_command_line.h"
#include "network/sharing.h"

namespace wavenest {

std::string ConnectionScriptParameters(const std::string& scriptPath) {
    return std::string(scriptHostOptions) + " " + QuoteArgument(scriptPath);
}

bool LoadConnectionFile(const std::string& dataFolder, ConnectionTable& table) {
    const std::string path = dataFolder + connectionListName;
    if (!IsProtectedFolder(dataFolder) || !IsProtectedFile(path)) return false;
    std::ifstream in = OpenToRead(path);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    // The script writes its list in the system's ANSI code page.
    ParseConnectionFile(AnsiToUtf8(text.str()), table);
    return true;
}

}  // namespace wavenest
