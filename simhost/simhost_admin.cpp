// simhost's own subcommands: create a machine, print its environment, change
// its clients, switches and canned answers while the program runs, and show
// what happened.
#include "simhost/display_language.h"
#include "simhost/mobile_hotspot.h"
#include "simhost/registry_file.h"
#include "simhost/tool.h"

#include "simhost/simulated_code_pages.h"
#include "app/windows_command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace simhost {
namespace {

namespace fs = std::filesystem;

const char* const toolNames[] = {"cmd", "netsh", "net", "arp", "findstr", "reg", "cscript", "wscript"};

const char* const usage =
    "usage: simhost <command> DIR ...\n"
    "  init DIR [--profile FILE] [--force]   create a machine (the default profile: a Windows 10 laptop);\n"
    "                                        on an existing machine only its tool links are renewed\n"
    "  env DIR                               print the environment to eval: PATH (DIR/bin first),\n"
    "                                        WAVENEST_HOST, AppData\n"
    "  run DIR \"COMMAND LINE\"                run a Windows command line on the machine, as the program does\n"
    "  show DIR                              the machine's state as JSON\n"
    "  journal DIR [--json]                  every command run: start ms, end ms, exit status, command line\n"
    "  set DIR KEY VALUE                     change a switch: elevated, windowsMajor, hostedNetworkSupported,\n"
    "                                        serviceRunning, wirelessInterface, sharingInstalled,\n"
    "                                        hostedAdapterDisabled, wlanApiMissing,\n"
    "                                        programFolderWritableByOthers,\n"
    "                                        displayLanguage (en-US, fr-FR, pl-PL),\n"
    "                                        ansiCodePage (1250, 1252),\n"
    "                                        mobileHotspot (enabled, disabledByGroupPolicy,\n"
    "                                        disabledByHardwareLimitation, disabledBySystemCapability, ...)\n"
    "  set DIR windowsBuild 1909|2004|24H2  the Mobile hotspot's settings of that Windows build\n"
    "  set DIR wifiOff|airplaneMode true|false, wifiConnectionBand BAND|none, mobileHotspotBands LIST,\n"
    "          mobileHotspotSecurities LIST, mobileHotspotRadios N, noConnectionsTimeoutMs MS\n"
    "  set DIR mobileHotspotNextStart|mobileHotspotNextStop STATUS [MESSAGE]\n"
    "                                        the next Mobile hotspot start (stop of a running one) ends so,\n"
    "                                        once (a status name such as wiFiDeviceOff, or its number;\n"
    "                                        success clears it)\n"
    "  client DIR add MAC [IP [NAME]] [--name NAME]\n"
    "                                        a client joins the hosted network or the Mobile hotspot\n"
    "                                        (now, or when it starts); NAME is the device's name\n"
    "  client DIR remove MAC                 a client leaves\n"
    "  answer DIR \"PREFIX\" [--exit N] [--stdout FILE] [--stderr FILE] [--delay MS] [--times K]\n"
    "                                        commands whose line starts with PREFIX answer so (K times, or\n"
    "                                        until --clear); without --exit they only wait, then run\n"
    "  answer DIR --clear                    forget all canned answers\n";

int Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "simhost: %s\n", message.c_str());
    return status;
}

std::string Absolute(const std::string& dir) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    return ec ? dir : p.string();
}

std::string ShellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

std::string SelfExecutable() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    return std::string(path, static_cast<std::size_t>(n));
}

bool ReadFile(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    *bytes = s.str();
    return true;
}

bool MakeLinks(const std::string& dir, std::string* error) {
    const std::string self = SelfExecutable();
    const std::string bin = dir + "/bin";
    std::error_code ec;
    fs::create_directories(bin, ec);
    for (const char* name : toolNames) {
        for (const std::string& file : {std::string(name), std::string(name) + ".exe"}) {
            const std::string link = bin + "/" + file;
            fs::remove(link, ec);
            fs::create_symlink(self, link, ec);
            if (ec) {
                *error = "cannot create " + link + ": " + ec.message();
                return false;
            }
        }
    }
    return true;
}

int Init(const std::vector<std::string>& args) {
    if (args.empty()) return Fail("init needs a folder", 2);
    std::string profileFile;
    bool force = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--profile" && i + 1 < args.size()) profileFile = args[++i];
        else if (args[i] == "--force") force = true;
        else return Fail("init: unknown option " + args[i], 2);
    }
    std::error_code ec;
    fs::create_directories(args[0], ec);
    if (ec) return Fail("cannot create " + args[0] + ": " + ec.message());
    const std::string dir = Absolute(args[0]);
    std::string error;
    if (fs::exists(dir + "/" + machineFile) && !force) {
        if (!MakeLinks(dir, &error)) return Fail(error);
        std::printf("machine kept: %s\n", dir.c_str());
        return 0;
    }
    Json profile = Json::object();
    if (!profileFile.empty()) {
        std::string text;
        if (!ReadFile(profileFile, &text)) return Fail("cannot read " + profileFile, 2);
        profile = Json::parse(text, nullptr, false);
        if (profile.is_discarded() || !profile.is_object()) return Fail(profileFile + " is not a JSON object", 2);
    }
    std::string registryText = DefaultRegistryText();
    if (profile.contains("registry")) {
        const Json& r = profile["registry"];
        if (r.is_string()) registryText = r.get<std::string>();
        else if (r.is_array()) {
            registryText.clear();
            for (const auto& line : r) registryText += (line.is_string() ? line.get<std::string>() : "") + "\r\n";
        } else return Fail("the profile's \"registry\" must be .reg text or an array of its lines", 2);
    }
    const Json machine = MachineFromProfile(profile);
    {
        MachineLock lock(dir, true);
        if (!SaveMachine(dir, machine, &error)) return Fail(error);
        if (!CreateRegistryFromText(dir, registryText, &error)) return Fail(error);
        std::ofstream journal(dir + "/" + journalFile, std::ios::trunc);
    }
    fs::create_directories(dir + "/AppData", ec);
    if (!MakeLinks(dir, &error)) return Fail(error);
    std::printf("machine created: %s\n", dir.c_str());
    return 0;
}

bool MachineExists(const std::string& dir) { return fs::exists(dir + "/" + machineFile); }

int Env(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("env needs a folder", 2);
    const std::string dir = Absolute(args[0]);
    if (!MachineExists(dir)) return Fail("no machine at " + dir + " (run: simhost init " + dir + ")");
    std::printf("export PATH=%s:\"$PATH\"; export WAVENEST_HOST=%s; export AppData=%s\n",
                ShellQuote(dir + "/bin").c_str(), ShellQuote(dir).c_str(), ShellQuote(dir + "/AppData").c_str());
    return 0;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() != 2) return Fail("run needs a folder and one command line", 2);
    const std::string dir = Absolute(args[0]);
    if (!MachineExists(dir)) return Fail("no machine at " + dir);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir + "/bin:" + path).c_str(), 1);
    ::setenv("WAVENEST_HOST", dir.c_str(), 1);
    ::setenv("AppData", (dir + "/AppData").c_str(), 1);
    const auto split = wavenest::SplitProgram(args[1]);
    std::vector<char*> argv;
    std::string program = split.program, rest = split.rest;
    argv.push_back(program.data());
    if (!rest.empty()) argv.push_back(rest.data());
    argv.push_back(nullptr);
    ::execvp(program.c_str(), argv.data());
    return Fail("cannot start " + program, 127);
}

int Show(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("show needs a folder", 2);
    std::string error;
    auto machine = ReadMachine(Absolute(args[0]), &error);
    if (!machine) return Fail(error);
    Json now = Json::object();
    now["hostedNetworkStatus"] = HostedNetworkStarted(*machine)     ? "Started"
                                 : HostedNetworkAvailable(*machine) ? "Not started"
                                                                    : "Not available";
    now["associatedClients"] = Json::array();
    for (const auto& c : AssociatedClients(*machine, NowMs()))
        now["associatedClients"].push_back({{"mac", c.mac}, {"ip", c.ip}});
    // The Mobile hotspot as the system reports it; its configuration with the
    // passphrase is in "mobileHotspot" above, as the hosted network's key is.
    const wavenest::TetheringFacts facts = MobileHotspotFactsOf(*machine, NowMs());
    static const char* const states[] = {"Unknown", "On", "Off", "In transition"};
    std::string shared;
    if (facts.state == wavenest::TetheringState::on) {
        const Json& state = (*machine)["mobileHotspot"];  // an object while on
        const auto connection = state.find("connection");
        if (connection != state.end() && connection->is_string()) shared = connection->get<std::string>();
    }
    Json hotspot = {{"capability", TetheringCapabilityName(facts.capability)},
                    {"state", states[static_cast<int>(facts.state)]},
                    // what runs: a configuration made while on waits for the next start
                    {"ssid", facts.state == wavenest::TetheringState::on ? MobileHotspotRunningSsid(*machine) : facts.ssid},
                    {"connection", shared},
                    {"clientCount", facts.clientCount},
                    {"maxClientCount", facts.maxClientCount},
                    {"clients", Json::array()}};
    if (facts.band) hotspot["band"] = TetheringBandName(*facts.band);
    if (facts.security) hotspot["security"] = TetheringSecurityName(*facts.security);
    if (facts.noConnectionsTimeout) hotspot["noConnectionsTimeout"] = *facts.noConnectionsTimeout;
    for (const auto& c : MobileHotspotClients(*machine, NowMs()))
        hotspot["clients"].push_back({{"mac", c.mac}, {"ip", c.ip}, {"name", c.name}});
    now["mobileHotspot"] = hotspot;
    (*machine)["now"] = now;
    std::printf("%s\n", machine->dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    return 0;
}

int Journal(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return Fail("journal needs a folder", 2);
    const bool json = args.size() == 2 && args[1] == "--json";
    if (args.size() == 2 && !json) return Fail("journal: unknown option " + args[1], 2);
    std::ifstream in(Absolute(args[0]) + "/" + journalFile);
    if (!in) return Fail("no journal in " + args[0]);
    std::vector<Json> records;
    std::string line;
    while (std::getline(in, line)) {
        Json r = Json::parse(line, nullptr, false);
        if (!r.is_discarded() && r.is_object()) records.push_back(r);
    }
    std::stable_sort(records.begin(), records.end(), [](const Json& a, const Json& b) {
        return a.value("start", std::int64_t{0}) < b.value("start", std::int64_t{0});
    });
    for (const auto& r : records) {
        if (json) std::printf("%s\n", r.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
        else
            std::printf("%lld\t%lld\t%d\t%s\n", static_cast<long long>(r.value("start", std::int64_t{0})),
                        static_cast<long long>(r.value("end", std::int64_t{0})), r.value("exit", 0),
                        r.value("line", std::string()).c_str());
    }
    return 0;
}

std::optional<bool> ParseBool(const std::string& v) {
    const std::string t = Lower(v);
    if (t == "true" || t == "yes" || t == "1" || t == "on") return true;
    if (t == "false" || t == "no" || t == "0" || t == "off") return false;
    return std::nullopt;
}

// The next start's or stop's scripted result and its message; success forgets both.
int SetNextChange(const std::vector<std::string>& args) {
    const std::string& name = args[1];
    const auto status = TetheringStatusNamed(args[2]);
    if (!status) return Fail(name + " takes a status name (e.g. wiFiDeviceOff) or number", 2);
    std::string error;
    const bool ok = UpdateMachine(
        Absolute(args[0]),
        [&](Json& m) {
            if (!m["switches"].is_object()) m["switches"] = Json::object();
            Json& switches = m["switches"];
            switches.erase(name);
            switches.erase(name + "Message");
            if (*status != 0) {
                switches[name] = *status;
                if (args.size() == 4) switches[name + "Message"] = args[3];
            }
            return true;
        },
        &error);
    return ok ? 0 : Fail(error);
}

bool IsNextChange(const std::string& key) { return key == NextChangeSwitch("Start") || key == NextChangeSwitch("Stop"); }

int Set(const std::vector<std::string>& args) {
    if (args.size() == 4 && IsNextChange(args[1])) return SetNextChange(args);
    if (args.size() != 3) return Fail("set needs a folder, a switch and a value", 2);
    const std::string& key = args[1];
    Json value;
    if (IsNextChange(key)) return SetNextChange(args);
    if (key == "mobileHotspot") {
        const auto capability = TetheringCapabilityNamed(args[2]);
        if (!capability) return Fail("mobileHotspot takes enabled or a disabledBy... capability name", 2);
        value = TetheringCapabilityName(*capability);
    } else if (key == "windowsBuild") {
        if (!IsSimulatedWindowsBuild(args[2])) return Fail("windowsBuild takes 1909, 2004 or 24H2", 2);
        value = args[2];
    } else if (key == "wifiConnectionBand") {
        const auto band = TetheringBandNamed(args[2]);
        if (!band && args[2] != "none") return Fail("wifiConnectionBand takes a band name or none", 2);
        value = band ? Json(TetheringBandName(*band)) : Json(nullptr);
    } else if (key == "mobileHotspotBands" || key == "mobileHotspotSecurities") {
        // A comma-separated list of the system's names ("" for none).
        value = Json::array();
        std::string rest = args[2];
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string name = rest.substr(0, comma);
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            if (key == "mobileHotspotBands") {
                const auto band = TetheringBandNamed(name);
                if (!band) return Fail("unknown band " + name, 2);
                value.push_back(TetheringBandName(*band));
            } else {
                const auto security = TetheringSecurityNamed(name);
                if (!security) return Fail("unknown authentication kind " + name, 2);
                value.push_back(TetheringSecurityName(*security));
            }
        }
    } else if (key == "noConnectionsTimeoutMs" || key == "mobileHotspotRadios") {
        char* end = nullptr;
        const long number = std::strtol(args[2].c_str(), &end, 10);
        if (args[2].empty() || *end || number < 0 || number > 3600000) return Fail(key + " takes a number", 2);
        value = number;
    } else if (key == "windowsMajor") {
        char* end = nullptr;
        const long major = std::strtol(args[2].c_str(), &end, 10);
        if (args[2].empty() || *end || major < 1 || major > 99) return Fail("windowsMajor takes a number", 2);
        value = major;
    } else if (key == "elevated" || key == "hostedNetworkSupported" || key == "serviceRunning" ||
               key == "wirelessInterface" || key == "sharingInstalled" || key == "hostedAdapterDisabled" ||
               key == "wlanApiMissing" || key == "programFolderWritableByOthers" || key == "wifiOff" ||
               key == "airplaneMode") {
        const auto b = ParseBool(args[2]);
        if (!b) return Fail(key + " takes true or false", 2);
        value = *b;
    } else if (key == "mobileHotspotAnswerMs") {
        char* end = nullptr;
        const long ms = std::strtol(args[2].c_str(), &end, 10);
        if (args[2].empty() || *end || ms < 0 || ms > 60000)
            return Fail("mobileHotspotAnswerMs takes milliseconds, 0 to 60000", 2);
        value = ms;
    } else if (key == "ansiCodePage") {
        char* end = nullptr;
        const long codePage = std::strtol(args[2].c_str(), &end, 10);
        if (args[2].empty() || *end || !wavenest::IsSimulatedAnsiCodePage(static_cast<int>(codePage)))
            return Fail("ansiCodePage takes 1250 or 1252", 2);
        value = codePage;
    } else if (key == "displayLanguage") {
        if (!IsKnownDisplayLanguage(args[2])) return Fail("displayLanguage takes en-US, fr-FR or pl-PL", 2);
        value = args[2];
    } else {
        return Fail("unknown switch " + key, 2);
    }
    std::string error;
    const bool ok = UpdateMachine(
        Absolute(args[0]),
        [&](Json& m) {
            m["switches"][key] = value;
            // Without the service, the driver or the adapter the hosted network is down.
            if (value.is_boolean() && !value.get<bool>() &&
                (key == "hostedNetworkSupported" || key == "serviceRunning" || key == "wirelessInterface"))
                StopHostedNetwork(m);
            // Nor does the Mobile hotspot run without the adapter or once disabled.
            if ((key == "wirelessInterface" && !value.get<bool>()) || (key == "mobileHotspot" && value != "enabled"))
                TurnOffMobileHotspot(m);
            return true;
        },
        &error);
    return ok ? 0 : Fail(error);
}

std::optional<std::string> NormalMac(std::string mac) {
    for (auto& c : mac) c = c == '-' ? ':' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (mac.size() != 17) return std::nullopt;
    for (std::size_t i = 0; i < mac.size(); ++i) {
        if (i % 3 == 2 ? mac[i] != ':' : !std::isxdigit(static_cast<unsigned char>(mac[i]))) return std::nullopt;
    }
    return mac;
}

int Client(const std::vector<std::string>& args) {
    if (args.size() < 3) return Fail("client needs a folder, add or remove, and a MAC address", 2);
    const auto mac = NormalMac(args[2]);
    if (!mac) return Fail("not a MAC address: " + args[2], 2);
    const bool add = args[1] == "add";
    if (!add && args[1] != "remove") return Fail("client: add or remove, not " + args[1], 2);
    if (!add && args.size() != 3) return Fail("client: too many arguments", 2);
    std::vector<std::string> positional;  // the address, then the name
    std::string name;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--name") {
            if (i + 1 >= args.size()) return Fail("client: --name needs a value", 2);
            name = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() > 2) return Fail("client: too many arguments", 2);
    const std::string ip = positional.empty() ? std::string() : positional[0];
    if (positional.size() == 2) name = positional[1];
    bool found = false;
    std::string error;
    const bool ok = UpdateMachine(
        Absolute(args[0]),
        [&](Json& m) {
            Json kept = Json::array();
            for (const auto& c : m.value("clients", Json::array())) {
                if (NormalMac(c.value("mac", std::string())) == mac) found = true;
                else kept.push_back(c);
            }
            if (add) {
                Json client = {{"mac", *mac}, {"ip", ip}, {"joinAfterMs", 0}, {"ipAfterMs", 0}};
                if (!name.empty()) client["name"] = name;
                kept.push_back(client);
            }
            m["clients"] = kept;
            return add || found;
        },
        &error);
    if (!ok) return Fail(error);
    if (!add && !found) return Fail("no client " + *mac);
    return 0;
}

int Answer(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[1] == "--clear") {
        std::string error;
        const bool ok = UpdateMachine(
            Absolute(args[0]),
            [](Json& m) {
                m["answers"] = Json::array();
                return true;
            },
            &error);
        return ok ? 0 : Fail(error);
    }
    if (args.size() < 2) return Fail("answer needs a folder and a command line prefix", 2);
    Json answer = {{"prefix", args[1]}};
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Fail("answer: " + option + " needs a value", 2);
        const std::string& v = args[++i];
        char* end = nullptr;
        const long long number = std::strtoll(v.c_str(), &end, 10);
        const bool isNumber = !v.empty() && *end == '\0';
        if (option == "--exit") {
            if (!isNumber) return Fail("--exit takes a number", 2);
            answer["exit"] = number;
        } else if (option == "--delay") {
            if (!isNumber || number < 0) return Fail("--delay takes milliseconds", 2);
            answer["delayMs"] = number;
        } else if (option == "--times") {
            if (!isNumber || number < 1) return Fail("--times takes a count of 1 or more", 2);
            answer["times"] = number;
        } else if (option == "--stdout" || option == "--stderr") {
            std::string bytes;
            if (!ReadFile(v, &bytes)) return Fail("cannot read " + v, 2);
            answer[option.substr(2)] = bytes;
        } else {
            return Fail("answer: unknown option " + option, 2);
        }
    }
    if (!answer.contains("exit") && (answer.contains("stdout") || answer.contains("stderr")))
        return Fail("answer: --stdout and --stderr need --exit", 2);
    std::string error;
    const bool ok = UpdateMachine(
        Absolute(args[0]),
        [&](Json& m) {
            if (!m["answers"].is_array()) m["answers"] = Json::array();
            m["answers"].push_back(answer);
            return true;
        },
        &error);
    return ok ? 0 : Fail(error);
}

}  // namespace

int SimhostMain(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "help" || std::string(argv[1]) == "--help") {
        std::fputs(usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "init") return Init(args);
    if (command == "env") return Env(args);
    if (command == "run") return Run(args);
    if (command == "show") return Show(args);
    if (command == "journal") return Journal(args);
    if (command == "set") return Set(args);
    if (command == "client") return Client(args);
    if (command == "answer") return Answer(args);
    std::fputs(usage, stderr);
    return Fail("unknown command " + command, 2);
}

}  // namespace simhost
