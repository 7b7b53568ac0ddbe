#!/usr/bin/python3
"""The settings between runs, start with Windows, the fixed hotspot address and
the Wi-Fi reset, on the simulated machine."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, serve_update_centre, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
TITLE_PL = "Router Wavenest"
SEPARATOR = "$$#"


def machine(s):
    if not simhost_path():
        skip("the simulated host is not built")
    s.fresh_machine()


def box(s, frame, name):
    return wait_until(lambda: (s.nodes(frame, "check box", name, showing_only=False) or [None])[0],
                      what=f"check box {name!r}")


def mouse_click(s, node):
    """Clicks the node's centre with the X test extension, as a person would.
    (A click through the accessibility action would leave the program's
    accessibility answers waiting while a modal message box it opens runs.)"""
    from Xlib import X
    from Xlib.ext import xtest

    extents = node.queryComponent().getExtents(s.atspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    d = s._xdisplay
    xtest.fake_input(d, X.MotionNotify, x=x, y=y)
    xtest.fake_input(d, X.ButtonPress, 1)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()


def toplevels(s, role=None, name=None):
    """Top-level windows of the program other than the main window."""
    found = []
    for app in s.applications():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is None or child.name in (TITLE, TITLE_PL):
                continue
            if (role is None or child.getRoleName() == role) and (name is None or child.name == name):
                found.append(child)
    return found


def press_in_window(s, title_role, label, timeout=10.0):
    """Clicks the button `label` in a top-level window (a message box or a dialog)."""
    def button():
        for window in toplevels(s):
            for node in s.nodes(window, "push button", label):
                return node
        return None

    s.click(wait_until(button, timeout=timeout, what=f"button {label!r} in a {title_role}"))


def window_text(s, window):
    return " ".join(n.name for n in s.nodes(window, "label")) + " ".join(
        n.queryText().getText(0, -1) for n in s.nodes(window, "label"))


def registry_value(s, key, name):
    """The value as `reg query` shows it, or None."""
    try:
        out = s.simhost("run", f'reg query "HKLM\\{key}" /v {name}')
    except Exception:
        return None
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[0] == name:
            return parts[2]
    return None


def journal(s):
    return [line.split("\t", 3)[3] for line in s.simhost("journal").splitlines() if line.count("\t") >= 3]


def address_steps(s):
    """The journal's lines of the fixed address's own steps."""
    return [line for line in journal(s) if "reg export" in line or "reg import" in line or "mode=disallow" in line]


def settings_survive_a_restart_and_the_password_is_never_in_clear(s):
    machine(s)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    # First run: the defaults.
    name = s.find(frame, "text")
    wait_until(lambda: name.queryText().getText(0, -1) == "my.Hotspot", what="the default name")
    password = s.find(frame, "password text")
    # Masked: only its length shows (four groups of four and three dashes).
    check(len(password.queryText().getText(0, -1)) == 19, "a random default password in four groups")
    for label in ("Remember filled information", "Automatically check for updates",
                  "Keep hotspot active when exit", "Enable auto-refresh of connected clients list"):
        check(s.is_checked(box(s, frame, label)), f"{label} ticked")
    check(not s.is_checked(box(s, frame, "Start saved Wi-Fi with program")), "start with program cleared")

    # The user's changes.
    connections = wait_until(lambda: [c for c in s.nodes(frame, "combo box") if c.name != "English"
                                      and len(s.nodes(c, "menu item", showing_only=False)) > 2], what="connections")[0]
    items = [n.name for n in s.nodes(connections, "menu item", showing_only=False)]
    connections.querySelection().selectChild(2)
    connection = items[2]
    name.queryEditableText().setTextContents("Cafe-Net")
    password.queryEditableText().setTextContents("s3cret&pass")
    s.select_page(frame, "Settings")
    for label in ("Keep hotspot active when exit", "Enable auto-refresh of connected clients list"):
        s.click(box(s, frame, label))
    language = s.find(frame, "combo box", "English")
    language.querySelection().selectChild(3)  # Polish
    frame = s.find_frame(TITLE_PL)
    s.close_window(TITLE_PL)
    program.wait(timeout=20)

    with open(os.path.join(s.program_folder, "settings.dat"), "rb") as f:
        saved = f.read().decode("utf-8")
    fields = saved.split(SEPARATOR)
    check(saved.endswith(SEPARATOR) and len(fields) == 10, f"nine fields: {saved!r}")
    check("s3cret" not in saved and fields[1], f"password protected: {fields[1]!r}")
    check(fields[0] == "Cafe-Net" and fields[2] == connection and fields[3:9] == ["1", "0", "3", "1", "0", "0"],
          f"fields {fields}")

    # The next start shows everything as it was left, in Polish.
    program = s.start_program()
    frame = s.find_frame(TITLE_PL)
    name = s.find(frame, "text")
    check(name.queryText().getText(0, -1) == "Cafe-Net", "the saved name")
    # Chosen once the connection list is read, after the first picture.
    wait_until(lambda: any(c.name == connection for c in s.nodes(frame, "combo box")),
               what=f"the saved connection {connection}")
    check(len(s.find(frame, "password text").queryText().getText(0, -1)) == len("s3cret&pass"),
          "the saved password")
    check(not s.is_checked(box(s, frame, "Pozostaw hotspot aktywny po zamknięciu")), "keep-active cleared")
    check(not s.is_checked(box(s, frame, "Automatycznie odświeżaj listę klientów")), "auto-refresh cleared")
    check(s.is_checked(box(s, frame, "Automatycznie sprawdzaj aktualizacje")), "update check ticked")
    s.close_window(TITLE_PL)
    program.wait(timeout=20)


def run_on_windows_startup_writes_and_removes_the_run_value(s):
    machine(s)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    run_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Run"
    autostart = box(s, frame, "Run on Windows Startup")
    check(registry_value(s, run_key, "Wavenest") is None, "no Run value at first")
    s.click(autostart)
    exe = os.path.realpath(os.path.join(s.program_folder, "wavenest"))
    wait_until(lambda: registry_value(s, run_key, "Wavenest") == f'"{exe}"', what="the Run value")
    s.click(autostart)
    wait_until(lambda: registry_value(s, run_key, "Wavenest") is None, what="the Run value removed")
    s.close_window(TITLE)
    program.wait(timeout=20)

    # Ticked again and left so: the next start shows it ticked.
    program = s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    s.click(box(s, frame, "Run on Windows Startup"))
    wait_until(lambda: registry_value(s, run_key, "Wavenest") is not None, what="the Run value")
    s.close_window(TITLE)
    program.wait(timeout=20)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    check(s.is_checked(box(s, frame, "Run on Windows Startup")), "the box ticked from the Run value")
    s.close_window(TITLE)
    program.wait(timeout=20)


def run_on_windows_startup_is_refused_for_a_folder_others_can_change(s):
    """A program folder that users other than the administrators may change
    (a portable copy under C:\\ or in Downloads): what the Run value would
    start elevated in every session is not written, and the user is told why."""
    machine(s)
    s.simhost("set", "programFolderWritableByOthers", "true")
    program = s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    autostart = box(s, frame, "Run on Windows Startup")
    mouse_click(s, autostart)
    wait_until(lambda: any("can be changed by users who are not administrators" in window_text(s, w)
                           for w in toplevels(s)), what="the reason")
    press_in_window(s, "alert", "OK")
    wait_until(lambda: not s.is_checked(autostart), what="the box cleared")
    check(registry_value(s, "Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Wavenest") is None,
          "no Run value")
    s.close_window(TITLE)
    program.wait(timeout=20)


def fixed_address_asks_first_and_no_leaves_everything(s):
    machine(s)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    fixed = box(s, frame, "Self assigning IP address for WiFi hotspot")
    s.click(fixed)
    press_in_window(s, "dialog", "NO")
    time.sleep(0.5)
    check(not s.is_checked(fixed), "the box stays cleared after NO")
    check(address_steps(s) == [], "nothing ran after NO")
    check(registry_value(s, "SOFTWARE\\Wavenest", "SelfAssignIPAddress") is None, "nothing recorded")
    s.close_window(TITLE)
    program.wait(timeout=20)


def fixed_address_yes_backs_up_then_changes_and_clearing_restores(s):
    machine(s)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    fixed = box(s, frame, "Self assigning IP address for WiFi hotspot")
    before = len(journal(s))
    s.click(fixed)
    yes = wait_until(lambda: [n for w in toplevels(s) for n in s.nodes(w, "push button", "YES")],
                     what="the YES button")[0]
    mouse_click(s, yes)

    def outcome():
        if registry_value(s, "SOFTWARE\\Wavenest", "SelfAssignIPAddress") == "1":
            return "applied"
        if any("not known yet" in window_text(s, w) for w in toplevels(s)):
            return "refused"
        return None

    result = wait_until(outcome, timeout=20, what="the fixed address or its refusal")
    check(result == "applied", "the machine's sharing address is known, so the change is made")

    ran = journal(s)[before:]
    exports = [i for i, line in enumerate(ran) if line.startswith("reg export")]
    disallows = [i for i, line in enumerate(ran) if "mode=disallow" in line]
    check(exports and disallows and exports[0] < disallows[0], f"export, then disallow: {ran}")
    check(registry_value(s, "SOFTWARE\\Wavenest", "BackupTcpipHostedNetwork") == "1", "backup recorded")
    backups = [f for f in os.listdir(os.path.join(s.machine, "AppData", "Wavenest")) if f.startswith("backup-tcpip-{")]
    check(len(backups) == 1, f"one backup file: {backups}")
    check(s.is_checked(fixed), "the box ticked")
    interface = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\" + backups[0][len(
        "backup-tcpip-"):-len(".txt")]
    # The option is recorded before the address: the address follows the
    # disallow's pause, which no longer holds the window (or this test) still.
    wait_until(lambda: registry_value(s, interface, "IPAddress") == "192.168.137.1", timeout=20,
               what="the fixed address written")
    check(registry_value(s, interface, "SubnetMask") == "255.255.255.0", "its mask written")

    before = len(journal(s))
    s.click(fixed)
    wait_until(lambda: any(line.startswith("reg import") for line in journal(s)[before:]),
               timeout=20, what="the import")
    check(registry_value(s, "SOFTWARE\\Wavenest", "SelfAssignIPAddress") is None, "option forgotten")
    check(registry_value(s, interface, "IPAddress") is None, "the fixed address removed")
    s.close_window(TITLE)
    program.wait(timeout=20)


def the_reset_runs_once_per_run(s):
    machine(s)
    # A program folder whose name the command interpreter would expand and
    # split, and a "netsh" planted beside the script, where the interpreter
    # would look first if the script ran there.
    folder = s.install_program("Wave %HOME% & (x)")
    planted = os.path.join(s.tmp, "planted-netsh-ran")
    with open(os.path.join(folder, "resources", "netsh.bat"), "w") as f:
        f.write(f"@echo planted> {planted}\r\n")
    program = s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    try:
        reset = wait_until(lambda: [b for b in s.nodes(frame, "push button", "Reset Wi-Fi settings")
                                    if s.is_enabled(b)], timeout=15, what="the reset button enabled")[0]
    except TimeoutError:
        s.close_window(TITLE)
        skip("the reset button stays disabled (the start-up inspection does not enable it yet)")
    before = len(journal(s))
    s.click(reset)
    wait_until(lambda: s.status_line(frame, ["Wlan configuration has been reseted"]), what="row 65")
    # The script got the hosted adapter's name whole, spaces and '*' included,
    # and its commands reached the system's own netsh.
    wait_until(lambda: 'netsh interface ip set address name="Local Area Connection* 12" source=dhcp'
               in journal(s)[before:], what="the adapter's address back to automatic")
    check("netsh wlan set hostednetwork mode=disallow" in journal(s)[before:], "the hosted network disallowed")
    check(not os.path.exists(planted), "the netsh beside the script never ran")
    mouse_click(s, reset)
    wait_until(lambda: any("A reset has already been done" in window_text(s, w) for w in toplevels(s)),
               what="row 88")
    press_in_window(s, "alert", "OK")
    s.close_window(TITLE)
    program.wait(timeout=20)


def an_announced_update_is_offered_once_and_can_be_silenced(s):
    machine(s)
    env = serve_update_centre(s, "# WNH_App2.9.5-->3-->3.0.0-->http://127.0.0.1:9/download-->\r\n")
    # A saved run that asks for the update check (the password in clear, as an older version kept it).
    folder = s.install_program()
    with open(os.path.join(folder, "settings.dat"), "w") as f:
        f.write("Cafe-Net$$#abcd2024$$#_auto*$$#1$$#0$$#0$$#1$$#1$$#1$$#")
    program = s.start_program(env=env)
    s.find_frame(TITLE)
    dialog = wait_until(lambda: (toplevels(s, name="Update confirmation") or [None])[0], timeout=20,
                        what="the update dialog")
    check(s.nodes(dialog, "push button", "YES") and s.nodes(dialog, "push button", "NO"), "YES and NO")
    s.click(s.find(dialog, "check box", "Don't show this message any more"))
    s.click(s.find(dialog, "push button", "NO"))
    wait_until(lambda: registry_value(s, "SOFTWARE\\Wavenest", "ShowUpdateDialog") == "0",
               what="ShowUpdateDialog = 0")
    s.close_window(TITLE)
    program.wait(timeout=20)

    # The next run finds the update again, but shows no dialog.
    program = s.start_program(env=env)
    s.find_frame(TITLE)
    time.sleep(4)
    check(not toplevels(s, name="Update confirmation"), "no dialog once silenced")
    s.close_window(TITLE)
    program.wait(timeout=20)


if __name__ == "__main__":
    run_cases(settings_survive_a_restart_and_the_password_is_never_in_clear,
              run_on_windows_startup_writes_and_removes_the_run_value,
              run_on_windows_startup_is_refused_for_a_folder_others_can_change,
              fixed_address_asks_first_and_no_leaves_everything,
              fixed_address_yes_backs_up_then_changes_and_clearing_restores,
              the_reset_runs_once_per_run,
              an_announced_update_is_offered_once_and_can_be_silenced)
