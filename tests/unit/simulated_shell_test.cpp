// The simulated host's process creation and shell: which system tools start,
// with which one argument and where, what the shell refuses, and the
// machine's elevation and version switches.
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

TEST_F(SimulatedShell, SystemToolsStartWithTheirOneArgument) {
    struct Case {
        std::string tool, parameters;
        const char* recorder;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"cmd", "/c netsh wlan set hostednetwork mode=allow ssid=\"a b\" key=\"x&y\"", "cmd",
         "argc=1\n/c netsh wlan set hostednetwork mode=allow ssid=\"a b\" key=\"x&y\"\nelevated=\n"},
        {"cmd.exe", "/c exit", "cmd", "argc=1\n/c exit\nelevated=\n"},
        {"tool", "", "tool", "argc=0\nelevated=\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder_ + "/" + c.recorder + ".out");
        const auto run = ResolveSystemTool(c.tool, c.parameters, "");
        ASSERT_TRUE(run) << c.tool;
        EXPECT_EQ(run->program.rfind(folder_ + "/bin/", 0), 0u) << run->program;
        std::string out = Run(*run, c.recorder);
        out = out.substr(0, out.find("dir="));
        EXPECT_EQ(out, c.expected) << c.tool;
    }
}

// Only a bare name of the machine's system folder starts, whatever PATH or
// the current folder hold; the shell starts nothing for the elevated
// program, and only "runas" (the unelevated copy asking for its twin).
TEST_F(SimulatedShell, WhatCannotBeStartedIsRefused) {
    std::filesystem::create_directory(folder_ + "/onpath");
    const std::string planted = folder_ + "/onpath/planted";
    std::ofstream(planted) << "#!/bin/sh\n";
    ::chmod(planted.c_str(), 0755);
    ::setenv("PATH", (folder_ + "/onpath:" + oldPath_).c_str(), 1);
    for (const std::string& tool : {std::string("no-such-program"), std::string("planted"), std::string("sh"),
                                    folder_ + "/bin/tool", std::string("./tool"), std::string("bin/tool"),
                                    std::string("..\\bin\\tool"), std::string("C:tool"), std::string("")})
        EXPECT_FALSE(ResolveSystemTool(tool, "", "")) << tool;
    EXPECT_FALSE(ResolveShellRun("open", "tool", "", ""));
    EXPECT_FALSE(ResolveShellRun("runas", "tool", "", ""));  // elevated: nothing through the shell
    std::ofstream(folder_ + "/machine.json") << R"({"switches": {"elevated": false}})";
    EXPECT_FALSE(ResolveShellRun("open", "tool", "", ""));
    const auto twin = ResolveShellRun("runas", folder_ + "/bin/tool", "-x", "");
    ASSERT_TRUE(twin);
    EXPECT_EQ(Run(*twin, "tool").substr(0, 21), "argc=1\n-x\nelevated=1\n");
    std::ifstream log(folder_ + "/contract-violations.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("verb \"open\" on \"tool\""), std::string::npos) << text;
}

// As on Windows, a tool started without a folder runs in the system folder:
// the machine's bin/, where nothing but its tools is.
TEST_F(SimulatedShell, RunsInTheGivenDirectoryElseInTheSystemFolder) {
    std::filesystem::create_directory(folder_ + "/elsewhere");
    for (const auto& [directory, expected] : {std::pair{folder_ + "/elsewhere", folder_ + "/elsewhere"},
                                              std::pair{std::string(), folder_ + "/bin"}}) {
        const auto run = ResolveSystemTool("tool", "", directory);
        ASSERT_TRUE(run);
        EXPECT_NE(Run(*run, "tool").find("dir=" + expected + "\n"), std::string::npos) << directory;
    }
}

TEST_F(SimulatedShell, StartSystemToolReturnsAtOnceAndTheToolStillRuns) {
    const std::string slow = folder_ + "/bin/slow";
    std::ofstream(slow) << "#!/bin/sh\nsleep 1\necho done > \"" << folder_ << "/slow.out\"\n";
    ::chmod(slow.c_str(), 0755);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(StartSystemTool("slow", "", ""));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    for (int i = 0; i < 100 && Read("slow.out").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read("slow.out"), "done\n");
    EXPECT_FALSE(StartSystemTool("no-such-program", "", ""));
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
