#!/usr/bin/python3
"""The setup program and the uninstaller under Wine, in a fresh prefix.

Silent install: the files, the Start-menu shortcut (no desktop shortcut unless
chosen) and the Add/Remove Programs entry; the installed wavenest.exe starts
(the Windows program's test, pointed at the installed copy). Installing again
over an older copy keeps the user's settings and driver report; installing
over a running copy closes it as a user would (it saves its settings). Silent
uninstall removes the program, its shortcut, its start-with-Windows value and
its entry and keeps the settings; "/RemoveSettings" removes them too, every
registry value the program writes and the user's data folder, but never the
adapter's address backup while the fixed address is applied, nor a data folder
when the uninstaller cannot tell that it runs as the session's own account.

Environment: as windows_under_wine.py, and
  WAVENEST_SETUP   the setup program (build-win/wavenest-<version>-setup.exe)
  WINEPREFIX       a prefix folder that does not exist yet (made here)
"""
import glob
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, wait_until  # noqa: E402
from windows_under_wine import (SECURITY, TITLE, DisplayOnlySession, journal,  # noqa: E402
                                program_runs_and_writes_the_report_at_exit, wine_env)

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Wavenest"
RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
PRODUCT_KEY = r"HKLM\SOFTWARE\Wavenest"
INSTALLED = r"C:\Program Files\Wavenest"
PROGRAM_FILES = ("wavenest.exe", "resources/wifi_logo.ico", "resources/reset.bat", "uninstall.exe")
SETTINGS_LINE = b"my.Hotspot$$#secret12$$#_auto*$$#1$$#0$$#3$$#1$$#1$$#1$$#"
DATA_FILES = ("conn.txt", "lconn.vbs", "ics.vbs", "ics_out")
BACKUP = "backup-tcpip-{0A1B2C3D-0000-4000-8000-000000000001}.txt"


def say(what):
    print(f"installer check ok: {what}", flush=True)


class Prefix:
    """The Wine prefix the setup program installs into, seen from Linux."""

    def __init__(self, session):
        self.session = session
        self.root = os.environ["WINEPREFIX"]
        self.env = {key: value for key, value in os.environ.items()
                    if key in ("HOME", "PATH", "LANG", "LC_ALL", "USER", "LOGNAME", "WINEPREFIX", "XDG_RUNTIME_DIR")}
        # Wine's own reg.exe, even after the program's test has put the
        # simulated one in the system folder; no Linux menu entries for the shortcuts.
        self.env.update({"DISPLAY": session.display, "WINEDEBUG": "-all",
                         "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d;reg.exe=b"})
        drive = os.path.join(self.root, "drive_c")
        self.folder = os.path.join(drive, "Program Files", "Wavenest")
        self.start_menu = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                                       "Wavenest.lnk")
        self.desktop = os.path.join(drive, "users", "Public", "Desktop", "Wavenest.lnk")

    def wine(self, *args, timeout=300):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True, timeout=timeout)

    def setup(self, *args):
        result = self.wine(os.environ["WAVENEST_SETUP"], "/S", *args)
        check(result.returncode == 0, f"setup /S {' '.join(args)} ended with {result.returncode}")

    def uninstall(self, *args, overrides=""):
        """`overrides`: more WINEDLLOVERRIDES for this run."""
        env = dict(self.env)
        if overrides:
            env["WINEDLLOVERRIDES"] += ";" + overrides
        result = subprocess.run(["wine", INSTALLED + r"\uninstall.exe", "/S", *args], env=env,
                                capture_output=True, timeout=300)
        check(result.returncode == 0, f"uninstall /S ended with {result.returncode}")
        # The uninstaller goes on as a copy of itself outside the folder it removes.
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def reg_values(self, key):
        """{name: data} of the key's values, or None when the key is missing."""
        result = self.wine("reg", "query", key)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            parts = line.strip().split("    ")
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
            elif len(parts) == 2 and parts[1].startswith("REG_"):
                values[parts[0]] = ""
        return values

    def reg_add(self, key, name, data):
        result = self.wine("reg", "add", key, "/v", name, "/d", data, "/f")
        check(result.returncode == 0, f"reg add {key} {name}: {result.stderr!r}")

    def data_folder(self):
        folders = [f for f in glob.glob(os.path.join(self.root, "drive_c", "users", "*", "AppData", "Roaming"))
                   if os.sep + "Public" + os.sep not in f]
        check(len(folders) == 1, f"one user's AppData folder: {folders}")
        return os.path.join(folders[0], "Wavenest")

    def path(self, relative):
        return os.path.join(self.folder, *relative.split("/"))

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def write(self, relative, data):
        with open(self.path(relative), "wb") as f:
            f.write(data)


def product_values():
    """Every value the program writes under its registry key, by the names
    its sources give them, with data as it writes them."""
    constants = os.path.join(os.path.dirname(__file__), "..", "..", "app", "constants.h")
    with open(constants, encoding="utf-8") as f:
        names = re.findall(r'inline constexpr const char\* value[A-Za-z]+ = "([^"]+)";', f.read())
    check("NotifyClients" in names and "SelfAssignIPAddress" in names, f"the program's value names: {names}")
    return {name: "0" if name in ("NotifyClients", "ShowUpdateDialog") else "1" for name in names}


def built_program():
    with open(os.path.join(os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win"), "wavenest.exe"), "rb") as f:
        return f.read()


def publisher():
    cache = os.path.join(os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win"), "CMakeCache.txt")
    with open(cache, encoding="utf-8") as f:
        for line in f:
            if line.startswith("WAVENEST_DEVELOPER_NAME:STRING="):
                return line.split("=", 1)[1].rstrip("\n")
    raise AssertionError("no WAVENEST_DEVELOPER_NAME in " + cache)


def check_installed(p):
    for relative in PROGRAM_FILES:
        check(os.path.isfile(p.path(relative)), f"{relative} installed")
    check(p.read("wavenest.exe") == built_program(), "the installed wavenest.exe is the one built")
    check(os.path.isfile(p.start_menu), "Start-menu shortcut made")
    check(not os.path.exists(p.desktop), "no desktop shortcut unless chosen")
    values = p.reg_values(UNINSTALL_KEY)
    check(values is not None, "uninstall entry registered")
    expected = {
        "DisplayName": "Wavenest",
        "DisplayVersion": "2.9.5",
        "Publisher": publisher(),
        "DisplayIcon": f'"{INSTALLED}\\wavenest.exe",0',
        "UninstallString": f'"{INSTALLED}\\uninstall.exe"',
        "QuietUninstallString": f'"{INSTALLED}\\uninstall.exe" /S',
        "NoModify": "0x1",
        "NoRepair": "0x1",
    }
    for name, data in expected.items():
        check(values.get(name) == data, f"uninstall entry {name} is {data!r}: {values.get(name)!r}")
    size_kb = int(values.get("EstimatedSize", "0"), 16)
    check(size_kb >= len(built_program()) // 1024, f"EstimatedSize covers the program: {size_kb} KB")


def check_version_resource_and_icon():
    with open(os.environ["WAVENEST_SETUP"], "rb") as f:
        setup = f.read()
    for text in ("ProductVersion", "2.9.5", "CompanyName", publisher()):
        check(text.encode("utf-16-le") in setup, f"the setup program's version resource holds {text!r}")
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "resources", "wavenest.ico"), "rb") as f:
        icon = f.read()
    count = struct.unpack_from("<H", icon, 4)[0]
    for i in range(count):
        size, offset = struct.unpack_from("<II", icon, 6 + 16 * i + 8)
        check(icon[offset:offset + size] in setup, f"the setup program carries the program's icon (image {i})")


def installs_runs_updates_and_uninstalls(s):
    check(not os.path.exists(os.environ["WINEPREFIX"]), "the prefix is fresh")
    check_version_resource_and_icon()
    say("the setup program carries the version resource and the program's icon")
    p = Prefix(s)

    p.setup()
    check_installed(p)
    say("silent install: files, Start-menu shortcut, no desktop shortcut, uninstall entry")

    program_runs_and_writes_the_report_at_exit(s, p.folder)
    say("the installed wavenest.exe starts, runs its queries and writes wlan_info.txt beside itself")

    # Over an older version: the program replaced, the user's files kept.
    p.write("settings.dat", SETTINGS_LINE)
    report = p.read("wlan_info.txt")
    p.write("wavenest.exe", b"an older wavenest.exe")
    p.setup()
    check(p.read("wavenest.exe") == built_program(), "the older wavenest.exe replaced")
    check(p.read("settings.dat") == SETTINGS_LINE, "settings.dat kept byte for byte")
    check(p.read("wlan_info.txt") == report, "wlan_info.txt kept")
    say("install over an older version: settings.dat and wlan_info.txt kept")

    # Over a running copy: it is asked to close (silently: without asking the
    # user) and saves its settings as it ends.
    os.remove(p.path("settings.dat"))
    machine = os.path.join(s.tmp, "machine")
    subprocess.run([os.environ["WAVENEST_SIMHOST"], "init", machine, "--force"], check=True,
                   stdout=subprocess.DEVNULL)
    env = wine_env(s, machine, os.environ["WAVENEST_WINDOWS_TOOLS"])
    program = subprocess.Popen(["wine", p.path("wavenest.exe")], cwd=p.folder, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
        # Running, not still starting: its start-up queries are done.
        wait_until(lambda: SECURITY in journal(os.environ["WAVENEST_SIMHOST"], machine), timeout=60,
                   interval=0.5, what="the security query on the simulated machine")
        p.setup()
        wait_until(lambda: not s.x_windows(TITLE), timeout=60, interval=0.5, what="the running copy to end")
        program.wait(timeout=60)
    finally:
        if program.poll() is None:
            program.kill()
    check(os.path.isfile(p.path("settings.dat")), "the running copy closed as a user closes it: settings.dat saved")
    check_installed(p)
    say("install over a running copy: the copy closed and saved its settings, then the program replaced")

    # Silent uninstall keeps the user's files.
    p.write("settings.dat", SETTINGS_LINE)
    p.reg_add(RUN_KEY, "Wavenest", f'"{INSTALLED}\\wavenest.exe"')
    p.uninstall()
    for relative in PROGRAM_FILES:
        check(not os.path.exists(p.path(relative)), f"{relative} removed")
    check(not os.path.exists(p.path("resources")), "resources folder removed")
    check(not os.path.exists(p.start_menu), "Start-menu shortcut removed")
    check("Wavenest" not in (p.reg_values(RUN_KEY) or {}), "start-with-Windows value removed")
    check(p.reg_values(UNINSTALL_KEY) is None, "uninstall entry removed")
    check(p.read("settings.dat") == SETTINGS_LINE, "settings.dat kept")
    check(sorted(os.listdir(p.folder)) == ["settings.dat", "wlan_info.txt"],
          f"only the user's files left: {os.listdir(p.folder)}")
    say("silent uninstall: program, shortcut, Run value and entry removed; settings.dat and wlan_info.txt kept")

    # "/RemoveSettings": the user's files, the data folder and every value
    # the program writes go; the address backup stays while the fixed address
    # is applied. An uninstaller that cannot tell whose desktop it runs on
    # (the session's account unknown) leaves every account's data folder.
    data = p.data_folder()
    for fixed_address_applied, account_known in ((True, True), (False, True), (False, False)):
        p.setup()
        os.makedirs(data, exist_ok=True)
        for name in DATA_FILES + (BACKUP,):
            with open(os.path.join(data, name), "w") as f:
                f.write("x")
        for name, value in product_values().items():
            if name != "SelfAssignIPAddress" or fixed_address_applied:
                p.reg_add(PRODUCT_KEY, name, value)
        p.uninstall("/RemoveSettings", overrides="" if account_known else "wtsapi32=d")
        check(not os.path.exists(p.folder), "program folder removed with the settings")
        values = p.reg_values(PRODUCT_KEY)
        if not account_known:
            check(values is None, f"the program's registry key removed: {values}")
            check(sorted(os.listdir(data)) == sorted(DATA_FILES + (BACKUP,)),
                  f"the data folder left whole: {os.listdir(data)}")
            say("uninstall /RemoveSettings not knowing the session's account: registry cleaned, data folder left")
        elif fixed_address_applied:
            for name in DATA_FILES:
                check(not os.path.exists(os.path.join(data, name)), f"{name} removed")
            check(os.path.isfile(os.path.join(data, BACKUP)), "address backup kept while the fixed address is applied")
            check(values == {"SelfAssignIPAddress": "1", "BackupTcpipHostedNetwork": "1"},
                  f"only the fixed address's values kept: {values}")
            say("uninstall /RemoveSettings with a fixed address applied: settings removed, address backup kept")
            p.wine("reg", "delete", PRODUCT_KEY, "/f")
        else:
            check(not os.path.exists(data), "data folder removed")
            check(values is None, f"the program's registry key removed: {values}")
            say("uninstall /RemoveSettings: settings, data folder and every registry value removed")


if __name__ == "__main__":
    import wavenest_e2e

    wavenest_e2e.Session = DisplayOnlySession
    run_cases(installs_runs_updates_and_uninstalls)
