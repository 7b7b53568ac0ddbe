// The simulated host's shell: what "open" and "runas" start, with which one
// argument, and the machine's elevation and version switches.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "system/system_operations.h"
#include "simhost/seam/system_operations_simhost.h"

using namespace wavenest;

namespace {

// A temporary folder with a bin/ on PATH holding stand-ins for the host's
// programs; each writes its arguments, one per line, and its elevation to
// "<name>.out" in the machine folder.
class SimulatedShell : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "wavenest-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ + "/bin");
        for (const char* name : {"cmd", "wscript", "tool"}) MakeRecorder(name);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_ + "/bin:" + oldPath_).c_str(), 1);
        ::setenv("WAVENEST_HOST", folder_.c_str(), 1);
        ::unsetenv("WAVENEST_ELEVATED");
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ::unsetenv("WAVENEST_HOST");
        std::filesystem::remove_all(folder_);
    }
    void MakeRecorder(const std::string& name) {
        const std::string file = folder_ + "/bin/" + name;
        std::ofstream(file) << "#!/bin/sh\n"
                               "out=\"" << folder_ << "/" << name << ".out\"\n"
                               "{ echo \"argc=$#\"; for a in \"$@\"; do echo \"$a\"; done; "
                               "echo \"elevated=$WAVENEST_ELEVATED\"; echo \"dir=$(pwd)\"; } > \"$out.tmp\"\n"
                               "mv \"$out.tmp\" \"$out\"\n";
        ::chmod(file.c_str(), 0755);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Run(const HostProcess& run, const std::string& recorder) {
        const pid_t pid = StartHostProcess(run);
        if (pid < 0) return "not started";
        int status = 0;
        ::waitpid(pid, &status, 0);
        return Read(recorder + ".out");
    }

    std::string folder_;
    std::string oldPath_;
};

}  // namespace

TEST_F(SimulatedShell, OpenStartsProgramsBatchFilesAndScriptsAsWindowsWould) {
    const std::string bat = folder_ + "/reset.bat";
    const std::string vbs = folder_ + "/ics.vbs";
    std::ofstream(bat) << "@echo off\r\n";
    std::ofstream(vbs) << "' script\r\n";

    struct Case {
        const char* verb;
        std::string file, parameters;
        const char* recorder;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"open", "cmd", "/c netsh wlan set hostednetwork mode=allow ssid=\"a b\" key=\"x&y\"", "cmd",
         "argc=1\n/c netsh wlan set hostednetwork mode=allow ssid=\"a b\" key=\"x&y\"\nelevated=\n"},
        {"open", "cmd.exe", "/c exit", "cmd", "argc=1\n/c exit\nelevated=\n"},
        {"open", "tool", "", "tool", "argc=0\nelevated=\n"},
        {"OPEN", bat, "\"Wi-Fi 2\"", "cmd", "argc=1\n/s /c \"\"" + bat + "\" \"Wi-Fi 2\"\"\nelevated=\n"},
        {"open", bat, "", "cmd", "argc=1\n/s /c \"\"" + bat + "\"\"\nelevated=\n"},
        {"open", vbs, "\"Ethernet\" \"Local Area Connection* 2\" \"false\"", "wscript",
         "argc=1\n\"" + vbs + "\" \"Ethernet\" \"Local Area Connection* 2\" \"false\"\nelevated=\n"},
        {"runas", "tool", "-x", "tool", "argc=1\n-x\nelevated=1\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder_ + "/" + c.recorder + ".out");
        const auto run = ResolveShellRun(c.verb, c.file, c.parameters, "");
        ASSERT_TRUE(run) << c.file;
        std::string out = Run(*run, c.recorder);
        out = out.substr(0, out.find("dir="));
        EXPECT_EQ(out, c.expected) << c.verb << " " << c.file;
    }
}

TEST_F(SimulatedShell, WhatCannotBeStartedIsRefused) {
    EXPECT_FALSE(ResolveShellRun("open", "no-such-program", "", ""));
    EXPECT_FALSE(ResolveShellRun("open", folder_ + "/missing.vbs", "", ""));
    EXPECT_FALSE(ResolveShellRun("open", folder_ + "/missing.bat", "", ""));
    EXPECT_FALSE(ResolveShellRun("open", "http://example.invalid/", "", ""));
    EXPECT_FALSE(ResolveShellRun("print", "tool", "", ""));
    EXPECT_FALSE(ResolveShellRun("open", "", "", ""));
}

// As on Windows, a run that names no folder runs in the system folder: the
// machine's bin/, where nothing but its tools is.
TEST_F(SimulatedShell, RunsInTheGivenDirectoryElseInTheSystemFolder) {
    std::filesystem::create_directory(folder_ + "/elsewhere");
    for (const auto& [directory, expected] : {std::pair{folder_ + "/elsewhere", folder_ + "/elsewhere"},
                                              std::pair{std::string(), folder_ + "/bin"}}) {
        const auto run = ResolveShellRun("open", "tool", "", directory);
        ASSERT_TRUE(run);
        EXPECT_NE(Run(*run, "tool").find("dir=" + expected + "\n"), std::string::npos) << directory;
    }
}

TEST_F(SimulatedShell, RunDetachedReturnsAtOnceAndTheProgramStillRuns) {
    const std::string slow = folder_ + "/bin/slow";
    std::ofstream(slow) << "#!/bin/sh\nsleep 1\necho done > \"" << folder_ << "/slow.out\"\n";
    ::chmod(slow.c_str(), 0755);
    const auto start = std::chrono::steady_clock::now();
    RunDetached("open", "slow", "", "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    for (int i = 0; i < 100 && Read("slow.out").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read("slow.out"), "done\n");
    RunDetached("open", "no-such-program", "", "");  // nothing happens
}

TEST_F(SimulatedShell, ElevationAndVersionComeFromTheMachine) {
    EXPECT_TRUE(IsElevated());  // no machine.json: yes, yes
    EXPECT_TRUE(IsWindowsVistaOrLater());
    std::ofstream(folder_ + "/machine.json") << R"({"switches": {"elevated": false, "windowsMajor": 5}})";
    EXPECT_FALSE(IsElevated());
    EXPECT_FALSE(IsWindowsVistaOrLater());
    ::setenv("WAVENEST_ELEVATED", "1", 1);  // started with "runas"
    EXPECT_TRUE(IsElevated());
    ::unsetenv("WAVENEST_ELEVATED");
    std::ofstream(folder_ + "/machine.json") << R"({"switches": {"windowsMajor": 6}})";
    EXPECT_TRUE(IsElevated());
    EXPECT_TRUE(IsWindowsVistaOrLater());
    std::ofstream(folder_ + "/machine.json") << "{ not json";
    EXPECT_TRUE(IsElevated());
    EXPECT_TRUE(IsWindowsVistaOrLater());
}

TEST_F(SimulatedShell, FileExistsOnlyForReadableFiles) {
    std::ofstream(folder_ + "/settings.dat") << "x";
    EXPECT_TRUE(FileExists(folder_ + "/settings.dat"));
    EXPECT_FALSE(FileExists(folder_ + "/absent.dat"));
    EXPECT_FALSE(FileExists(folder_));  // a folder is not a file
}
