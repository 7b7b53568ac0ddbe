// reg export / reg import (and reg query, to look) over the machine's registry store. Exported files are
// what reg.exe writes: UTF-16LE with a byte-order mark, CR LF line ends.
#include "simhost/registry_file.h"
#include "simhost/tool.h"

#include "simhost/registry_store.h"
#include "app/utf16.h"
#include "app/windows_command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace simhost {
namespace {

const char* const done = "The operation completed successfully.\n";
const char* const cannotOpen = "ERROR: Error opening the file. There may be a disk or file system error.\n";
const char* const accessError = "ERROR: Error accessing the registry.\n";

int Syntax(const std::string& what) {
    Err("ERROR: Invalid syntax.\nType \"REG " + what + "/?\" for usage.\n");
    return 1;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int Export(const ToolCall& call, const std::vector<std::string>& words) {
    if (words.size() < 3 || words.size() > 4) return Syntax("EXPORT ");
    bool overwrite = false;
    if (words.size() == 4) {
        if (!SameText(words[3], "/y")) return Syntax("EXPORT ");
        overwrite = true;
    }
    const std::string& key = words[1];
    const std::string& file = words[2];
    if (wavenest::SplitRegistryPath(key).empty()) {
        Err("ERROR: Invalid key name.\nType \"REG EXPORT /?\" for usage.\n");
        return 1;
    }
    wavenest::RegistryStore store(call.machineDir + "/" + registryFile);
    std::string text;
    const auto status = store.ExportTree(key, text);
    if (status == wavenest::RegistryStatus::keyNotFound) {
        Err("ERROR: The system was unable to find the specified registry key or value.\n");
        return 1;
    }
    if (status != wavenest::RegistryStatus::ok) {
        Err(accessError);
        return 1;
    }
    if (Exists(file) && !overwrite) {
        // The question waits for an answer on the input; none means no.
        Out("File " + file + " already exists. Overwrite (Yes/No)?");
        std::string answer;
        char c;
        while (::read(0, &c, 1) == 1 && c != '\n') answer += c;
        while (!answer.empty() && (answer.back() == '\r' || answer.back() == ' ')) answer.pop_back();
        if (!SameText(answer, "y") && !SameText(answer, "yes")) return 1;
    }
    // Written beside the target and renamed, so a failed write never leaves half a file.
    const std::string temp = file + ".reg-export-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Err(cannotOpen);
            return 1;
        }
        out << Utf8ToUtf16LeWithBom(text);
        if (!out.flush()) {
            out.close();
            std::remove(temp.c_str());
            Err(cannotOpen);
            return 1;
        }
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        Err(cannotOpen);
        return 1;
    }
    Out(done);
    return 0;
}

int Import(const ToolCall& call, const std::vector<std::string>& words) {
    if (words.size() != 2) return Syntax("IMPORT ");
    std::ifstream in(words[1], std::ios::binary);
    if (!in) {
        Err(cannotOpen);
        return 1;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto machine = ReadMachine(call.machineDir, &error);
    if (!machine || !Switch(*machine, "elevated")) {
        Err(accessError);
        return 1;
    }
    wavenest::RegistryStore store(call.machineDir + "/" + registryFile);
    const auto status = store.ImportText(RegFileToUtf8(bytes.str()), &error);
    if (status != wavenest::RegistryStatus::ok) {
        Err(accessError);
        return 1;
    }
    Err(done);  // reg import reports success on its error stream
    return 0;
}


std::string TypeName(std::uint32_t type) {
    switch (type) {
        case wavenest::regSz: return "REG_SZ";
        case wavenest::regExpandSz: return "REG_EXPAND_SZ";
        case wavenest::regBinary: return "REG_BINARY";
        case wavenest::regDword: return "REG_DWORD";
        case wavenest::regMultiSz: return "REG_MULTI_SZ";
        case wavenest::regQword: return "REG_QWORD";
        default: return "REG_NONE";
    }
}

std::string Utf16Text(const std::vector<std::uint8_t>& data) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    return wavenest::Utf16ToUtf8(units);
}

// The data as reg query shows it.
std::string DataText(const wavenest::RegistryValue& v) {
    char buffer[32];
    if (v.type == wavenest::regDword && v.data.size() == 4) {
        std::snprintf(buffer, sizeof buffer, "0x%x",
                      v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | (static_cast<unsigned>(v.data[3]) << 24));
        return buffer;
    }
    if (v.type == wavenest::regQword && v.data.size() == 8) {
        unsigned long long q = 0;
        for (int i = 7; i >= 0; --i) q = (q << 8) | v.data[static_cast<std::size_t>(i)];
        std::snprintf(buffer, sizeof buffer, "0x%llx", q);
        return buffer;
    }
    if (v.type == wavenest::regSz || v.type == wavenest::regExpandSz) {
        const std::string text = Utf16Text(v.data);
        return text.substr(0, text.find('\0'));
    }
    if (v.type == wavenest::regMultiSz) {
        std::string text = Utf16Text(v.data);
        while (!text.empty() && text.back() == '\0') text.pop_back();
        std::string out;
        for (char c : text) out += c == '\0' ? std::string("\\0") : std::string(1, c);
        return out;
    }
    std::string out;
    for (auto b : v.data) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        out += buffer;
    }
    return out;
}

int Query(const ToolCall& call, const std::vector<std::string>& words) {
    if (words.size() != 2 && !(words.size() == 4 && SameText(words[2], "/v"))) return Syntax("QUERY ");
    const auto parts = wavenest::SplitRegistryPath(words[1]);
    if (parts.empty()) {
        Err("ERROR: Invalid key name.\nType \"REG QUERY /?\" for usage.\n");
        return 1;
    }
    std::string key;
    for (const auto& p : parts) key += (key.empty() ? "" : "\\") + p;
    wavenest::RegistryStore store(call.machineDir + "/" + registryFile);
    wavenest::RegistryTree tree;
    if (store.Load(tree) != wavenest::RegistryStatus::ok) {
        Err(accessError);
        return 1;
    }
    const auto missing = [] {
        Err("ERROR: The system was unable to find the specified registry key or value.\n");
        return 1;
    };
    if (!tree.KeyExists(key)) return missing();
    const auto line = [](const wavenest::RegistryValue& v) {
        return "    " + (v.name.empty() ? std::string("(Default)") : v.name) + "    " + TypeName(v.type) + "    " +
               DataText(v) + "\n";
    };
    std::string t = "\n" + key + "\n";
    if (words.size() == 4) {
        wavenest::RegistryValue v;
        if (tree.GetValue(key, words[3], v) != wavenest::RegistryStatus::ok) return missing();
        Out(t + line(v) + "\n");
        return 0;
    }
    std::vector<std::string> names;
    tree.ValueNames(key, names);
    for (const auto& n : names) {
        wavenest::RegistryValue v;
        if (tree.GetValue(key, n, v) == wavenest::RegistryStatus::ok) t += line(v);
    }
    std::vector<std::string> subkeys;
    tree.SubkeyNames(key, subkeys);
    if (!names.empty()) t += "\n";
    for (const auto& sub : subkeys) t += key + "\\" + sub + "\n";
    Out(t);
    return 0;
}

}  // namespace

int RegMain(const ToolCall& call) {
    const auto words = wavenest::SplitArguments(call.rest);
    if (words.empty()) return Syntax("");
    if (SameText(words[0], "export")) return Export(call, words);
    if (SameText(words[0], "import")) return Import(call, words);
    if (SameText(words[0], "query")) return Query(call, words);
    return Syntax("");
}

}  // namespace simhost
