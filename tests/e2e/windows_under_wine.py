#!/usr/bin/python3
"""The Windows program under Wine on a simulated machine.

wavenest.exe starts on a virtual display with the simulated tools (netsh.exe,
arp.exe, ...) first on its PATH: its window appears, its start-up driver query
runs through Wine's own cmd.exe and our netsh.exe, and when the window is
closed as a window manager would close it, "wlan_info.txt" beside the
executable holds that driver report and "settings.dat" the settings, in a
folder whose name has letters outside the ANSI code page. The tools also
stand in the prefix's system folder, where command lines started without
"cmd /c" find them.

On a machine whose driver hosts no network, Windows' Mobile hotspot runs the
hotspot: the simulated Windows Runtime classes (winrt_tethering.dll) stand in
the system folder and are registered where the runtime looks them up; without
them (plain Wine) the window says the adapter cannot host a network.

On a French machine netsh and arp answer in French, and the program reads
the hosted network through the Native Wifi interface instead: there the
simulated wlanapi.dll stands in the prefix's system folder, and the window's
texts are read with window_texts.exe (Wine has no accessibility bridge).
That run also has a library planted beside the program under the name of
each system library it used to import or loads (planted-libraries/, each
leaving a mark when loaded), with Windows' search order for those names
(native first): the program, which runs elevated, must load none of them.

Every case runs wavenest.exe as shipped, which reads no test hook from the
environment, except the update check's second half: the update centre on
127.0.0.1 can only be named through the environment, so that half runs
wavenest-test-hooks.exe, the test build of the same program that reads the
hooks (after the shipped program has been shown to ignore them).

Environment:
  WAVENEST_WINDOWS_BUILD_DIR  the cross-build folder with wavenest.exe,
                              wavenest-test-hooks.exe, wlanapi.dll, winrt_tethering.dll,
                              window_texts.exe and planted-libraries/ (build-win)
  WAVENEST_WINDOWS_TOOLS      folder with the simulated tools built as .exe
  WAVENEST_SIMHOST            the Linux simhost, to create the machine and read its journal
  WAVENEST_SCREENSHOT         where to save a picture of the window (optional)
  WAVENEST_SCALED_SCREENSHOTS where to save pictures of two pages at 150 % (optional)
  WINEPREFIX                  the Wine prefix to use (made on first start)
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import Session, check, run_cases, serve_update_centre, wait_until  # noqa: E402

TITLE = "Wavenest Router"
DRIVERS = "netsh wlan show drivers"
SECURITY = "netsh wlan show hostednetwork setting=security"
READY_TO_MANAGE = "Application is ready to manage WiFi Hotspots"
RUNNING = "A hotspot is currently running on this computer"
NAME = "Cafe_Net"
KEY = "a&b|c(d)e!"
# The default machine's clients: they join 3 and 5 s after each start.
CLIENTS = {"8C:85:90:12:34:56": "192.168.137.23", "A4:C3:F0:AA:BB:CC": "192.168.137.88"}
DEVICES = {"8C:85:90:12:34:56": ("192.168.137.23", "Pixel-7"), "A4:C3:F0:AA:BB:CC": ("192.168.137.88", "DESKTOP-4QK2")}
NO_HOSTED_NETWORK = "Wireless adapter doesn't support hosted networks"
READY_MOBILE_HOTSPOT = "Ready: the hotspot will use Windows Mobile hotspot"
# The program as shipped (no test hooks), and the test build that reads them
# (only for the cases that steer the program through the environment).
SHIPPED = "wavenest.exe"
WITH_TEST_HOOKS = "wavenest-test-hooks.exe"
TIMEOUT_BOX = "Turn off when no devices are connected"
PRODUCT_KEY = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Wavenest"
TETHERING_CLASSES = ("Windows.Networking.Connectivity.NetworkInformation",
                     "Windows.Networking.NetworkOperators.NetworkOperatorTetheringManager")


def windows_path(path):
    """The path as a Windows program under Wine sees it (Wine's Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


TOOLS = ("netsh", "arp", "net", "findstr", "reg", "cscript", "wscript")


def install_tools_in_system_folder(env, tools):
    """Command lines run without "cmd /c" are found in the system folder
    before the PATH: there the simulated tools replace Wine's own (which
    print nothing), and the DLL overrides make Wine load them."""
    system32 = os.path.join(env["WINEPREFIX"], "drive_c", "windows", "system32")
    if not os.path.isdir(system32):  # the prefix's first start makes it
        subprocess.run(["wine", "cmd", "/c", "exit"], env=env, check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for tool in TOOLS:
        shutil.copy2(os.path.join(tools, tool + ".exe"), os.path.join(system32, tool + ".exe"))


def system_library_installed(env, dll):
    """Puts `dll` in the prefix's system folder, where the program loads it
    from; returns how to put back the one that was there (the prefix is
    shared with the other cases, which keep Wine's own)."""
    system32 = os.path.join(env["WINEPREFIX"], "drive_c", "windows", "system32")
    target = os.path.join(system32, os.path.basename(dll))
    saved = None
    if os.path.exists(target):
        with open(target, "rb") as f:
            saved = f.read()
    shutil.copy2(dll, target)

    def restore():
        if saved is None:
            os.remove(target)
        else:
            with open(target, "wb") as f:
                f.write(saved)
    return restore


# The system libraries Windows loads from its own folder whatever the search
# order (the Known DLLs of Windows 7 to 11), and the common controls, which
# come through the manifest's side-by-side assembly: the only static imports
# that cannot come from the program's folder.
KNOWN_DLLS = {"advapi32", "comdlg32", "gdi32", "imm32", "kernel32", "msvcrt", "ole32", "oleaut32", "rpcrt4",
              "shell32", "shlwapi", "user32", "ws2_32", "comctl32"}


def static_imports(exe):
    """The libraries `exe` imports statically, lower case without ".dll"."""
    table = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], check=True, capture_output=True,
                           text=True).stdout
    return {name.lower().removesuffix(".dll") for name in re.findall(r"DLL Name: (\S+)", table)}


def libraries_planted(folder):
    """A library of the build's planted-libraries/ beside the program for each
    of their names; the names."""
    planted = os.path.join(os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win"), "planted-libraries")
    names = sorted(name for name in os.listdir(planted) if name.endswith(".dll"))
    for name in names:
        shutil.copy2(os.path.join(planted, name), folder)
    return [name.removesuffix(".dll") for name in names]


def planted_libraries_loaded(folder, program="wavenest.exe"):
    """The planted libraries that `program` loaded, each with how ("static
    wavenest.exe": its import table named it; "wavenest.exe": one of its
    calls loaded it). Each mark names what asked for the library: under Wine
    the system's own libraries also load some of them, by other imports than
    Windows' own have, which is not the program's doing."""
    loaded = {}
    for name in os.listdir(folder):
        if name.endswith(".loaded"):
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                askers = {line.strip() for line in f if line.strip()}
            # "?": the library could not tell what asked; taken for the program.
            ours = sorted(a for a in askers if a.lower() in (program, "static " + program, "?"))
            if ours:
                loaded[name.removesuffix(".loaded")] = ours
    return loaded


def wine_env(session, machine, tools):
    env = {key: value for key, value in os.environ.items()
           if key in ("HOME", "PATH", "LANG", "LC_ALL", "USER", "LOGNAME", "WINEPREFIX", "XDG_RUNTIME_DIR")}
    env.update({
        "DISPLAY": session.display,
        "WINEDEBUG": "-all",
        # No .NET or browser engine wanted; also keeps the prefix's first start quiet.
        "WINEDLLOVERRIDES": "mscoree,mshtml=;" + ",".join(t + ".exe" for t in TOOLS) + "=n",
        # Wine puts WINEPATH in front of the system folders, so "netsh" is ours.
        "WINEPATH": windows_path(tools),
        "WAVENEST_HOST": windows_path(machine),
    })
    return env


def journal(simhost, machine):
    return [line for line, _ in journal_records(simhost, machine)]


def journal_records(simhost, machine):
    """(command line, exit status) of every tool run on the machine."""
    # No journal yet (no tool has run) is an empty one.
    out = subprocess.run([simhost, "journal", machine, "--json"], capture_output=True, text=True).stdout
    lines = []
    for text in out.splitlines():
        text = text.strip()
        if not text:
            continue
        try:
            record = json.loads(text)
        except ValueError:
            continue
        if isinstance(record, dict):
            lines.append((record.get("line", ""), record.get("exit")))
    return lines


def stop_wine(env, program):
    """Ends everything in the prefix and shows what the program printed."""
    subprocess.run(["wineserver", "-k"], env=env, timeout=30)
    if program.poll() is None:
        program.kill()
    output = program.communicate()[0]
    if output.strip():
        print(output)


def simulated_machine(s, **switches):
    """A fresh simulated machine in the session's folder with `switches`
    set; the simhost tool (the Linux build) and the machine folder."""
    simhost = os.environ["WAVENEST_SIMHOST"]
    machine = os.path.join(s.tmp, "machine")
    subprocess.run([simhost, "init", machine, "--force"], check=True, stdout=subprocess.DEVNULL)
    for key, value in switches.items():
        subprocess.run([simhost, "set", machine, key, value], check=True, stdout=subprocess.DEVNULL)
    return simhost, machine


def remember_settings(folder, settings):
    """The program's saved settings, as a run of it would have left them."""
    with open(os.path.join(folder, "settings.dat"), "w") as f:
        f.write(settings)


def install_program(s, exe=SHIPPED):
    """wavenest.exe (or the test build `exe`) and its resources in a folder of
    the test's own, named like a download in the profile of a user whose name
    is outside the ANSI code page."""
    build_dir = os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win")
    folder = os.path.join(s.tmp, "Łukasz", "Downloads", "wavenest")
    os.makedirs(folder, exist_ok=True)
    shutil.copy2(os.path.join(build_dir, exe), folder)
    # The run-time files (icon, reset script) the build put in resources/,
    # without the build system's own files there.
    resources = os.path.join(build_dir, "resources")
    os.makedirs(os.path.join(folder, "resources"), exist_ok=True)
    for name in os.listdir(resources):
        if os.path.isfile(os.path.join(resources, name)) and not name.startswith("cmake"):
            shutil.copy2(os.path.join(resources, name), os.path.join(folder, "resources", name))
    return folder


def window_appears_runs_the_driver_query_and_writes_the_report_at_exit(s):
    program_runs_and_writes_the_report_at_exit(s, install_program(s), reset=True)


def the_reset_script_runs_the_system_tools(s, env, simhost, machine, folder):
    """The Wi-Fi reset's script reaches the system's netsh through Wine's own
    cmd.exe, not a "netsh" planted beside it in the program's folder."""
    planted = os.path.join(folder, "resources", "netsh.bat")
    marker = os.path.join(s.tmp, "planted-netsh-ran")
    with open(planted, "w", newline="\r\n") as f:
        f.write(f"@echo planted> {windows_path(marker)}\n")
    try:
        before = len(journal(simhost, machine))
        check(window_texts(env, "page", "2")[0] == 0, "the settings page selected")
        wait_until(lambda: window_texts(env, "click", "Reset Wi-Fi settings")[0] == 0, timeout=30, interval=0.5,
                   what="the reset button pressed")
        wait_until(lambda: "netsh wlan set hostednetwork mode=disallow" in journal(simhost, machine)[before:],
                   timeout=60, interval=0.5, what="the reset script's netsh on the simulated machine")
        check(not os.path.exists(marker), "the netsh beside the script never ran")
        check(window_texts(env, "page", "0")[0] == 0, "the first page selected again")
    finally:
        os.remove(planted)


def program_runs_and_writes_the_report_at_exit(s, folder, reset=False):
    """wavenest.exe in `folder` (a copy, or where the setup program put it)
    starts on a fresh simulated machine, runs its start-up queries and writes
    the driver report beside itself when its window is closed; with `reset`,
    the Wi-Fi reset runs in between."""
    tools = os.environ["WAVENEST_WINDOWS_TOOLS"]
    simhost, machine = simulated_machine(s)
    env = wine_env(s, machine, tools)
    # A test hook that the program as shipped must not take.
    engine_log = os.path.join(s.tmp, "engine-log.txt")
    env["WAVENEST_ENGINE_LOG"] = windows_path(engine_log)
    install_tools_in_system_folder(env, tools)
    program = subprocess.Popen(["wine", os.path.join(folder, "wavenest.exe")], cwd=folder, env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
        wait_until(lambda: any(line.startswith(DRIVERS) for line in journal(simhost, machine)),
                   timeout=60, interval=0.5, what="the driver query on the simulated machine")
        # The security query is started without the command interpreter.
        wait_until(lambda: SECURITY in journal(simhost, machine), timeout=60, interval=0.5,
                   what="the security query on the simulated machine")
        # The connection script, started through the shell, ran on the machine.
        scripts = [status for line, status in journal_records(simhost, machine) if "lconn.vbs" in line]
        check(scripts and all(status == 0 for status in scripts), f"the connection script ran: {scripts}")
        if reset:
            the_reset_script_runs_the_system_tools(s, env, simhost, machine, folder)
        time.sleep(2)  # let the window finish painting the query's answer
        shot = os.environ.get("WAVENEST_SCREENSHOT")
        if shot:
            os.makedirs(os.path.dirname(os.path.abspath(shot)), exist_ok=True)
            s.screenshot(shot)

        report = os.path.join(folder, "wlan_info.txt")
        check(not os.path.exists(report), "no driver report before exit")
        s.close_window(TITLE)
        # The elevated copy may be another process than ours: wait for the
        # prefix to have no program left.
        subprocess.run(["wineserver", "-w"], env=env, timeout=60)
        program.wait(timeout=10)
        check(os.path.exists(report), "wlan_info.txt written at exit")
        check(os.path.isfile(os.path.join(folder, "settings.dat")), "settings.dat written at exit")
        check(not os.path.exists(engine_log), "the shipped program wrote no file named by WAVENEST_ENGINE_LOG")
        with open(report, "rb") as f:
            text = f.read().decode("latin-1")
        expected = subprocess.run([simhost, "run", machine, "cmd /c " + DRIVERS], check=True,
                                  capture_output=True).stdout.decode("latin-1")
        for line in ("Interface name", "Hosted network supported"):
            check(line in expected, f"the simulated machine's report names {line!r}")
            check(line in text, f"wlan_info.txt names {line!r}: {text!r}")
        # The program keeps the output's lines as its engine read them (blank
        # lines and line ends are the engine's business): the lines must be
        # those of the driver report, in order.
        def lines(t):
            return [line.rstrip() for line in t.replace("\r\n", "\n").split("\n") if line.strip()]

        check(lines(text) == lines(expected),
              f"wlan_info.txt is the driver report:\n{text!r}\nexpected:\n{expected!r}")
    finally:
        stop_wine(env, program)


def the_update_check_reaches_the_centre_through_winhttp(s):
    """A saved run that asks for the update check, against an update centre on
    127.0.0.1 (plain http, named by the environment as the tests may). The
    program as shipped takes no such order: it never asks that centre and
    writes no engine log. The test build does: the toolkit's WinHTTP request
    answers, the update dialog appears and the log is written."""
    tools = os.environ["WAVENEST_WINDOWS_TOOLS"]
    _, machine = simulated_machine(s)
    env = wine_env(s, machine, tools)
    env.update(serve_update_centre(s, "# WNH_App2.9.5-->3-->3.0.0-->https://127.0.0.1:9/download-->\r\n"))
    requests = os.path.join(s.tmp, "update-centre-requests.log")
    engine_log = os.path.join(s.tmp, "engine-log.txt")
    env["WAVENEST_ENGINE_LOG"] = windows_path(engine_log)
    install_tools_in_system_folder(env, tools)
    for exe in (SHIPPED, WITH_TEST_HOOKS):
        folder = install_program(s, exe)
        remember_settings(folder, "Cafe-Net$$#abcd2024$$#_auto*$$#1$$#0$$#0$$#1$$#1$$#1$$#")
        program = subprocess.Popen(["wine", os.path.join(folder, exe)], cwd=folder, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
            if exe == SHIPPED:
                # The check ends within 10 s, whatever the network says.
                time.sleep(15)
                check(not s.x_windows("Update confirmation"), "no update dialog from the environment's centre")
                with open(requests) as f:
                    asked = f.read()
                check("GET" not in asked, f"the shipped program never asked the environment's centre: {asked!r}")
                check(not os.path.exists(engine_log), "the shipped program wrote no engine log")
            else:
                wait_until(lambda: s.x_windows("Update confirmation"), timeout=60, interval=0.5,
                           what="the update dialog")
                check(os.path.exists(engine_log), "the test build writes the engine log it is told to")
        finally:
            stop_wine(env, program)


class Control:
    def __init__(self, line):
        kind, enabled, showing, text = line.split("\t", 3)
        self.kind, self.enabled, self.showing = kind, enabled == "1", showing == "1"
        escapes = {"\\\\": "\\", "\\t": "\t", "\\r": "\r", "\\n": "\n"}
        self.text = re.sub(r"\\[\\trn]", lambda m: escapes[m.group(0)], text)


def window_texts(env, *args, title=TITLE):
    """window_texts.exe on the program's window (`title`, which is the
    language's own): (exit status, controls)."""
    reader = os.path.join(os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win"), "window_texts.exe")
    # Into a file, not a pipe: a Wine server this start may launch keeps the
    # descriptors it inherits open for as long as it runs.
    with tempfile.TemporaryFile() as out:
        done = subprocess.run(["wine", reader, title, *args], env=env, stdout=out, stderr=subprocess.DEVNULL,
                              timeout=60)
        out.seek(0)
        lines = out.read().decode("utf-8", "replace").replace("\r\n", "\n").splitlines()
    return done.returncode, [Control(line) for line in lines if line.count("\t") >= 3]


def shown_texts(env):
    return {c.text for c in window_texts(env)[1] if c.showing}


def wait_for_texts(env, wanted, timeout):
    """Until every text in `wanted` shows in the window; the texts last seen
    are in the error."""
    seen = set()

    def shown():
        nonlocal seen
        seen = shown_texts(env)
        return wanted <= seen
    try:
        wait_until(shown, timeout=timeout, interval=0.5)
    except TimeoutError:
        raise AssertionError(f"{sorted(wanted - seen)} never showed; the window showed {sorted(seen)}") from None


def enabled_buttons(env):
    return {c.text for c in window_texts(env)[1] if c.kind.lower() == "button" and c.enabled}


def clients_grid(env):
    """The client grid's rows as {MAC: IP}, from its window text (one
    "IP<TAB>MAC<TAB>Device" line per row): the control whose text is such lines."""
    return {mac: ip for mac, (ip, _device) in clients_grid_with_devices(env).items()}


def clients_grid_with_devices(env):
    """The client grid's rows as {MAC: (IP, device)}."""
    for control in window_texts(env)[1]:
        rows = [line.split("\t") for line in control.text.splitlines()]
        if rows and all(len(row) == 3 and re.fullmatch(r"[0-9A-F]{2}(:[0-9A-F]{2}){5}", row[1]) for row in rows):
            return {mac: (ip, device) for ip, mac, device in rows}
    return {}


def wait_for_grid(env, read, wanted):
    """Until the client grid, as `read` gives it, is `wanted`, pressing
    Refresh between looks; the grid last seen is in the error."""
    grid = {}

    def complete():
        nonlocal grid
        grid = read(env)
        if grid != wanted:
            window_texts(env, "click", "Refresh")
        return grid == wanted
    try:
        wait_until(complete, timeout=60, interval=1.5)
    except TimeoutError:
        raise AssertionError(f"the clients grid showed {grid}, not {wanted}") from None


def run_regedit(env, text):
    """Imports .reg text into the prefix's registry."""
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False, newline="\r\n") as f:
        f.write("Windows Registry Editor Version 5.00\n\n" + text)
    try:
        path = subprocess.run(["winepath", "-w", f.name], env=env, capture_output=True, text=True,
                              check=True).stdout.strip()
        subprocess.run(["wine", "regedit", "/S", path], env=env, check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.remove(f.name)


NETWORK_CONNECTIONS = ("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Network\\"
                       "{4D36E972-E325-11CE-BFC1-08002BE10318}\\")


def tethering_classes_registered(env, dll, connections=()):
    """winrt_tethering.dll in the system folder and registered for the two
    classes the program activates, and the machine's `connections` named
    under their adapters in the registry, as Windows keeps them; returns how
    to undo all of it (the prefix is shared with the other cases, which have
    no such classes, as plain Wine)."""
    restore = system_library_installed(env, dll)
    key = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\"
    value = "C:\\\\windows\\\\system32\\\\" + os.path.basename(dll)
    adapters = {c["adapterId"]: c["name"] for c in connections if c.get("adapterId")}
    run_regedit(env, "".join(f'[{key}{name}]\n"DllPath"="{value}"\n\n' for name in TETHERING_CLASSES) +
                "".join(f'[{NETWORK_CONNECTIONS}{guid}\\Connection]\n"Name"="{name}"\n\n'
                        for guid, name in adapters.items()))

    def undo():
        run_regedit(env, "".join(f"[-{key}{name}]\n\n" for name in TETHERING_CLASSES) +
                    "".join(f"[-{NETWORK_CONNECTIONS}{guid}]\n\n" for guid in adapters))
        restore()
    return undo


def check_contracts_kept(machine):
    """The simulated system libraries log every call that breaks its
    documented contract (a result read after Close, memory freed twice, ...)."""
    log = os.path.join(machine, "contract-violations.log")
    broken = open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
    check(not broken, f"the simulated system libraries used as Windows allows: {broken}")


def machine_state(simhost, machine):
    return json.loads(subprocess.run([simhost, "show", machine], check=True, capture_output=True,
                                     text=True).stdout)


def mobile_hotspot_runs_where_the_driver_hosts_no_network(s):
    """A driver that hosts no network: under plain Wine (no tethering classes)
    the window says so; with the simulated Windows Runtime classes it is
    ready to use the Mobile hotspot, Start runs it with the remembered name
    and password through the real Windows Runtime code path (no netsh
    command) for the remembered connection, which is not the one that
    reaches the Internet (its profile is found among the system's through its
    adapter), the clients show with their addresses and device names, and
    Stop turns it off. On each simulated Windows build (24H2, 2004, 1909)
    Start applies the remembered band and security through the newer
    interfaces where the build has them, and the Settings page's box turns
    Windows' no-device time-out off where it has the switch."""
    started = time.monotonic()
    build_dir = os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win")
    tools = os.environ["WAVENEST_WINDOWS_TOOLS"]
    simhost, machine = simulated_machine(s, hostedNetworkSupported="false")
    folder = install_program(s)
    # "Wi-Fi", not "Ethernet" (the lower metric, so the Internet's profile).
    settings = f"{NAME}$$#{KEY}$$#Wi-Fi$$#1$$#0$$#0$$#0$$#0$$#0$$#"
    remember_settings(folder, settings)
    env = wine_env(s, machine, tools)
    install_tools_in_system_folder(env, tools)

    def start_program():
        return subprocess.Popen(["wine", os.path.join(folder, "wavenest.exe")], cwd=folder, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    # Plain Wine has no tethering manager: the row of today.
    program = start_program()
    try:
        wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
        wait_for_texts(env, {NO_HOSTED_NETWORK}, timeout=60)
        check(READY_MOBILE_HOTSPOT not in shown_texts(env), "no Mobile hotspot without its classes")
    finally:
        stop_wine(env, program)

    undo = tethering_classes_registered(env, os.path.join(build_dir, "winrt_tethering.dll"),
                                        machine_state(simhost, machine).get("connections", []))
    remember_settings(folder, settings)
    subprocess.run([simhost, "set", machine, "windowsBuild", "24H2"], check=True, stdout=subprocess.DEVNULL)
    run_regedit(env, f'[{PRODUCT_KEY}]\n"MobileHotspotBand"="fiveGigahertz"\n"MobileHotspotSecurity"="wpa3"\n\n')
    program = start_program()
    try:
        wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
        wait_for_texts(env, {READY_MOBILE_HOTSPOT}, timeout=60)
        wait_until(lambda: window_texts(env, "click", "Start Wi-Fi")[0] == 0, timeout=30, interval=0.5,
                   what="Start enabled")
        wait_for_texts(env, {RUNNING, NAME + " is active"}, timeout=60)
        check({"Stop Wi-Fi", "Details"} <= enabled_buttons(env), f"Stop and Details enabled: {enabled_buttons(env)}")
        hotspot = machine_state(simhost, machine).get("mobileHotspot", {})
        check(hotspot.get("state") == "on" and hotspot.get("ssid") == NAME and hotspot.get("passphrase") == KEY,
              f"the machine's Mobile hotspot runs with the name and password: {hotspot}")
        check(hotspot.get("connection") == "Wi-Fi", f"the chosen connection shared: {hotspot}")
        lines = journal(simhost, machine)
        check("tethering start Wi-Fi" in lines, f"started through the tethering manager for Wi-Fi: {lines}")
        check(not any(re.match(r"netsh wlan (set|start)", line) for line in lines), f"no netsh set or start: {lines}")

        check(window_texts(env, "page", "1")[0] == 0, "the clients page selected")
        wait_for_grid(env, clients_grid_with_devices, DEVICES)

        check(window_texts(env, "page", "0")[0] == 0, "the settings page selected")
        check(window_texts(env, "click", "Stop Wi-Fi")[0] == 0, "Stop pressed")
        wait_until(lambda: machine_state(simhost, machine).get("mobileHotspot", {}).get("state") == "off",
                   timeout=60, interval=0.5, what="the Mobile hotspot off")
        # Each build: what Start applies, and Windows' time-out switch (read
        # afresh by the Settings page) turned off with its box.
        for build, band, security in (("24H2", True, True), ("2004", True, False), ("1909", False, False)):
            subprocess.run([simhost, "set", machine, "windowsBuild", build], check=True, stdout=subprocess.DEVNULL)
            with open(os.path.join(machine, "machine.json")) as f:
                state = json.load(f)
            for name in ("band", "security"):
                state["mobileHotspot"].pop(name, None)
            state["mobileHotspot"]["noConnectionsTimeout"] = True
            with open(os.path.join(machine, "machine.json"), "w") as f:
                json.dump(state, f)
            check(window_texts(env, "page", "0")[0] == 0, "the configuration page selected")
            wait_until(lambda: window_texts(env, "click", "Start Wi-Fi")[0] == 0, timeout=30, interval=0.5,
                       what=f"Start enabled ({build})")
            wait_for_texts(env, {RUNNING}, timeout=60)
            hotspot = machine_state(simhost, machine).get("mobileHotspot", {})
            check(hotspot.get("band") == ("fiveGigahertz" if band else None) and
                  hotspot.get("security") == ("wpa3" if security else None),
                  f"{build}: the band and security its interfaces offer applied: {hotspot}")
            check(window_texts(env, "page", "2")[0] == 0, "the settings page selected")
            pressed = window_texts(env, "click", TIMEOUT_BOX)[0] == 0
            if build == "1909":
                check(not pressed, "1909: no time-out box")
            else:
                check(pressed, f"{build}: the time-out box pressed")
                wait_until(lambda: machine_state(simhost, machine).get("mobileHotspot", {})
                           .get("noConnectionsTimeout") is False, timeout=30, interval=0.5,
                           what=f"{build}: the time-out turned off")
            check(window_texts(env, "page", "0")[0] == 0, "the configuration page selected")
            check(window_texts(env, "click", "Stop Wi-Fi")[0] == 0, "Stop pressed")
            wait_until(lambda: machine_state(simhost, machine).get("mobileHotspot", {}).get("state") == "off",
                       timeout=60, interval=0.5, what=f"the Mobile hotspot off ({build})")
        check_contracts_kept(machine)
        print(f"mobile_hotspot_runs_where_the_driver_hosts_no_network: {time.monotonic() - started:.1f} s")
    finally:
        stop_wine(env, program)
        run_regedit(env, f'[{PRODUCT_KEY}]\n"MobileHotspotBand"=-\n"MobileHotspotSecurity"=-\n\n')
        undo()


def french_machine_runs_the_hotspot_through_the_wlan_api(s):
    """On a machine whose display language is French, the verdict, the
    running hotspot and its clients' addresses come through wlanapi.dll and
    the ARP table: the window reaches "Application is ready to manage WiFi
    Hotspots", and after a Start (its name and key set through wlanapi.dll,
    never on a command line) shows the hotspot active and both clients.
    The program imports no library statically that Windows would look for in
    its folder, and loads none of those planted there."""
    started = time.monotonic()
    build_dir = os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win")
    tools = os.environ["WAVENEST_WINDOWS_TOOLS"]
    imports = static_imports(os.path.join(build_dir, "wavenest.exe"))
    check(imports <= KNOWN_DLLS, f"static imports outside the Known DLLs: {sorted(imports - KNOWN_DLLS)}")
    simhost, machine = simulated_machine(s, displayLanguage="fr-FR")
    folder = install_program(s)
    planted = libraries_planted(folder)
    # Remembered name, key and shared connection, so that Start is one press.
    remember_settings(folder, f"{NAME}$$#{KEY}$$#Ethernet$$#1$$#0$$#0$$#0$$#0$$#0$$#")
    env = wine_env(s, machine, tools)
    # The simulated wlanapi.dll is native only; Wine's own library comes after
    # any native one for the other names, as Windows has no built-in ones.
    env["WINEDLLOVERRIDES"] += ";wlanapi=n;" + ",".join(name for name in planted if name != "wlanapi") + "=n,b"
    install_tools_in_system_folder(env, tools)
    restore = system_library_installed(env, os.path.join(build_dir, "wlanapi.dll"))
    program = subprocess.Popen(["wine", os.path.join(folder, "wavenest.exe")], cwd=folder, env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
        wait_for_texts(env, {READY_TO_MANAGE}, timeout=60)
        french = subprocess.run([simhost, "run", machine, "cmd /c " + DRIVERS], capture_output=True).stdout
        check(b"Hosted network supported" not in french, "the driver report is not in English")

        wait_until(lambda: window_texts(env, "click", "Start Wi-Fi")[0] == 0, timeout=30, interval=0.5,
                   what="Start enabled")
        wait_for_texts(env, {RUNNING, NAME + " is active"}, timeout=60)
        check({"Stop Wi-Fi", "Details"} <= enabled_buttons(env), f"Stop and Details enabled: {enabled_buttons(env)}")
        # The name and the key went through wlanapi.dll: the machine has
        # them, and no line of the Start's journal holds the key.
        hosted = machine_state(simhost, machine).get("hostedNetwork", {})
        check(hosted.get("ssid") == NAME and hosted.get("key") == KEY, f"the machine's hosted network: {hosted}")
        lines = journal(simhost, machine)
        check("WlanHostedNetworkSetSecondaryKey passphrase persistent" in lines, f"the key set: {lines}")
        check(not any(KEY in line for line in lines), f"no journal line holds the key: {lines}")

        # The clients page, refreshed until both clients have their addresses.
        check(window_texts(env, "page", "1")[0] == 0, "the clients page selected")

        wait_for_grid(env, clients_grid, CLIENTS)
        check("2" in shown_texts(env), "the client count")
        check_contracts_kept(machine)
        check(not planted_libraries_loaded(folder),
              f"libraries loaded from the program's folder: {planted_libraries_loaded(folder)}")
        print(f"french_machine_runs_the_hotspot_through_the_wlan_api: {time.monotonic() - started:.1f} s")
    finally:
        stop_wine(env, program)
        restore()


DISPLAY_DPIS = (96, 120, 144, 192)
LANGUAGES = 5
LANGUAGE_CHOICE = "1"  # the second combo box of the window: the Settings page's language


class Room:
    def __init__(self, line):
        kind, room_w, room_h, need_w, need_h, text = line.split("\t", 5)
        self.kind, self.text = kind, text
        self.room = (int(room_w), int(room_h))
        self.needed = (int(need_w), int(need_h))

    def fits(self):
        return self.needed[0] <= self.room[0] and self.needed[1] <= self.room[1]

    def __repr__(self):
        return f"{self.kind} {self.text!r} needs {self.needed}, has {self.room}"


def rooms_in_each_language(env):
    """window_texts.exe's room check in each language (each item of the
    language choice in turn): {language: (window, rooms)}, the window's
    sizes being (outer w, h, client w, h, dpi)."""
    reader = os.path.join(os.environ.get("WAVENEST_WINDOWS_BUILD_DIR", "build-win"), "window_texts.exe")
    with tempfile.TemporaryFile() as out:
        subprocess.run(["wine", reader, TITLE, "room", LANGUAGE_CHOICE], env=env, stdout=out,
                       stderr=subprocess.DEVNULL, timeout=120, check=True)
        out.seek(0)
        lines = out.read().decode("utf-8", "replace").replace("\r\n", "\n").splitlines()
    found, language = {}, None
    for line in lines:
        fields = line.split("\t")
        if fields[0] == "choice":
            language = int(fields[1])
        elif fields[0] == "window":
            found[language] = (tuple(int(v) for v in fields[1:]), [])
        elif line.count("\t") >= 5 and language in found:
            found[language][1].append(Room(line))
    return found


# Pictures of the window at 150 %, in English and in Polish (the longest texts).
SCREENSHOT_DPI = 144
# Each with the window's title in that language.
SCREENSHOT_LANGUAGES = {0: ("english", TITLE), 3: ("polish", "Router Wavenest")}
SCREENSHOT_PAGES = {0: "configuration", 1: "clients"}


def take_page_screenshots(s, env, folder, language, title):
    os.makedirs(folder, exist_ok=True)
    for page, name in SCREENSHOT_PAGES.items():
        check(window_texts(env, "page", str(page), title=title)[0] == 0, f"page {page} selected")
        time.sleep(1)  # painted
        subprocess.run(["import", "-window", title, os.path.join(folder, f"{language}-{name}-150-percent.png")],
                       env=s.env, check=True)
    window_texts(env, "page", "0", title=title)


def display_dpi_set(env, dpi):
    """The prefix's display at `dpi` (LogPixels, as the display settings set
    it), read by the programs started after it."""
    subprocess.run(["wineserver", "-k"], env=env, timeout=30)
    run_regedit(env, f'[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:{dpi:08x}\n\n')
    subprocess.run(["wineserver", "-k"], env=env, timeout=30)


def the_window_and_its_texts_scale_with_the_display(s):
    """At 96, 120, 144 and 192 DPI the window grows with the display's scale
    and every text of every control, in every language, fits the room its
    control gives it."""
    started = time.monotonic()
    tools = os.environ["WAVENEST_WINDOWS_TOOLS"]
    _, machine = simulated_machine(s)
    folder = install_program(s)
    env = wine_env(s, machine, tools)
    install_tools_in_system_folder(env, tools)
    sizes, cut = {}, []
    shots = os.environ.get("WAVENEST_SCALED_SCREENSHOTS")
    try:
        for dpi in DISPLAY_DPIS:
            display_dpi_set(env, dpi)
            program = subprocess.Popen(["wine", os.path.join(folder, "wavenest.exe")], cwd=folder, env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                wait_until(lambda: s.x_windows(TITLE), timeout=180, interval=0.5, what=f'the window "{TITLE}"')
                measured = rooms_in_each_language(env)
                check(sorted(measured) == list(range(LANGUAGES)), f"every language measured: {sorted(measured)}")
                # A choice the program did not act on would measure one language five times.
                texts = {tuple(sorted(r.text for r in found)) for _, found in measured.values()}
                check(len(texts) == LANGUAGES, "each language measured in its own texts")
                for language, (window, found) in measured.items():
                    check(window[4] == dpi, f"the window at {dpi} DPI: {window}")
                    check(found, "texts measured")
                    cut += [f"{dpi} DPI, language {language}: {r}" for r in found if not r.fits()]
                sizes[dpi] = measured[0][0]
                if shots and dpi == SCREENSHOT_DPI:
                    shown_title = TITLE
                    for language, (name, title) in SCREENSHOT_LANGUAGES.items():
                        check(window_texts(env, "choose", LANGUAGE_CHOICE, str(language), title=shown_title)[0] == 0,
                              f"language {language} chosen")
                        shown_title = title
                        take_page_screenshots(s, env, shots, name, title)
                    # English again: the language chosen is saved at exit, and the next start looks for its title.
                    check(window_texts(env, "choose", LANGUAGE_CHOICE, "0", title=shown_title)[0] == 0,
                          "English chosen again")
            finally:
                stop_wine(env, program)
    finally:
        display_dpi_set(env, 96)
    for dpi, (outer_w, outer_h, client_w, client_h, _) in sizes.items():
        print(f"  {dpi} DPI: window {outer_w} x {outer_h}, client area {client_w} x {client_h}")
    check(not cut, "every text fits its room:\n  " + "\n  ".join(cut))
    for dpi in DISPLAY_DPIS[1:]:
        scale = dpi / 96
        grown = sizes[dpi][0] / sizes[96][0], sizes[dpi][1] / sizes[96][1]
        check(all(abs(g - scale) < 0.1 * scale for g in grown),
              f"the window grows with the scale at {dpi} DPI: {grown}")
    print(f"the_window_and_its_texts_scale_with_the_display: {time.monotonic() - started:.1f} s")


class DisplayOnlySession(Session):
    def __enter__(self):
        self.start_display()
        return self


if __name__ == "__main__":
    import wavenest_e2e

    wavenest_e2e.Session = DisplayOnlySession
    run_cases(window_appears_runs_the_driver_query_and_writes_the_report_at_exit,
              the_update_check_reaches_the_centre_through_winhttp,
              french_machine_runs_the_hotspot_through_the_wlan_api,
              mobile_hotspot_runs_where_the_driver_hosts_no_network,
              the_window_and_its_texts_scale_with_the_display)
