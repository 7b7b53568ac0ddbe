// reg export / reg import over the machine's registry store. Exported files are
// what reg.exe writes: UTF-16LE with a byte-order mark, CR LF line ends.
#include "simhost/registry_file.h"
#include "simhost/tool.h"

#include "app/registry_store.h"
#include "app/windows_command_line.h"

#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

int RegMain(const ToolCall& call) {
    const auto words = wavenest::SplitArguments(call.rest);
    if (words.empty()) return Syntax("");
    if (SameText(words[0], "export")) return Export(call, words);
    if (SameText(words[0], "import")) return Import(call, words);
    return Syntax("");
}

}  // namespace simhost
