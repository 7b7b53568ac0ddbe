// net start / net stop of the wireless service (the only service the machine has
// a say about); stopping it takes the hosted network down with it.
#include "simhost/tool.h"

#include "app/windows_command_line.h"
#include "simhost/display_language.h"

namespace simhost {
namespace {

bool IsWlanService(const std::string& name) { return SameText(name, "wlansvc") || SameText(name, "WLAN AutoConfig"); }

}  // namespace

int NetMain(const ToolCall& call) {
    const auto words = wavenest::SplitArguments(call.rest);
    if (words.size() < 1 || (!SameText(words[0], "start") && !SameText(words[0], "stop"))) {
        Out("The syntax of this command is:\n\nNET\n"
            "    [ ACCOUNTS | COMPUTER | CONFIG | CONTINUE | FILE | GROUP | HELP |\n"
            "      HELPMSG | LOCALGROUP | PAUSE | SESSION | SHARE | START |\n"
            "      STATISTICS | STOP | TIME | USE | USER | VIEW ]\n\n");
        return 1;
    }
    const bool start = SameText(words[0], "start");
    std::string error;
    const auto machine = ReadMachine(call.machineDir, &error);
    if (!machine) {
        Err("net: " + error + "\n");
        return 2;
    }
    UseDisplayLanguage(*machine);
    const auto helpMessage = [](const char* number) {
        return "\n\n" + Say("More help is available by typing NET HELPMSG") + " " + number + ".\n\n";
    };
    if (words.size() == 1 && start) {
        std::string t = "These Windows services are started:\n\n";
        if (Switch(*machine, "serviceRunning")) t += "   WLAN AutoConfig\n";
        t += "   Windows Event Log\n\nThe command completed successfully.\n\n";
        Out(t);
        return 0;
    }
    std::string name;
    for (std::size_t i = 1; i < words.size(); ++i) name += (i > 1 ? " " : "") + words[i];
    if (!IsWlanService(name)) {
        Err(Say("The service name is invalid.") + helpMessage("2185"));
        return 2;
    }
    if (!Switch(*machine, "elevated")) {
        Err(Say("System error 5 has occurred.") + "\n\n" + Say("Access is denied.") + "\n\n");
        return 2;
    }
    enum class Outcome { Changed, AlreadyThere } outcome = Outcome::Changed;
    const bool ok = UpdateMachine(
        call.machineDir,
        [&](Json& m) {
            if (Switch(m, "serviceRunning") == start) {
                outcome = Outcome::AlreadyThere;
                return false;
            }
            m["switches"]["serviceRunning"] = start;
            if (!start) StopHostedNetwork(m);
            return true;
        },
        &error);
    if (!ok) {
        Err("net: " + error + "\n");
        return 2;
    }
    if (outcome == Outcome::AlreadyThere) {
        if (start)
            Err(Say("The requested service has already been started.") + helpMessage("2182"));
        else
            Err(Say("The WLAN AutoConfig service is not started.") + helpMessage("3521"));
        return 2;
    }
    if (start)
        Out(Say("The WLAN AutoConfig service is starting.") + "\n" +
            Say("The WLAN AutoConfig service was started successfully.") + "\n\n");
    else
        Out(Say("The WLAN AutoConfig service is stopping.") + "\n" +
            Say("The WLAN AutoConfig service was stopped successfully.") + "\n\n");
    return 0;
}

}  // namespace simhost
