#include "ui/wifi_reset.h"

namespace wavenest {

namespace {

bool PlainInsideQuotes(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '"' || c == '%' || c == '!') return false;
    return true;
}

}  // namespace

bool ResetScriptNamesAdapter(const std::string& connectionName) {
    return !connectionName.empty() && PlainInsideQuotes(connectionName);
}

std::string ResetScriptParameters(const std::string& connectionName) {
    if (!ResetScriptNamesAdapter(connectionName)) return "r ";
    return "r \"" + connectionName + "\"";
}

}  // namespace wavenest
