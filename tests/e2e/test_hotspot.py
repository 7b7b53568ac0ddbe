#!/usr/bin/python3
"""Start, the connected clients, a failing start, Stop and the saved start, on
the simulated machine, seen through the accessibility tree."""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
NAME = "Cafe_Net"
KEY = "a&b|c(d)e!"  # every character here means something to the command interpreter
RUNNING = "A hotspot is currently running on this computer"
READY_TO_MANAGE = "Application is ready to manage WiFi Hotspots"
READY_TO_ACTIVATE = "Application is ready to activate Virtual Hotspots"
COULD_NOT_START = "Hotspot couldn't be started"
NO_HOTSPOT = "No HotSpot is active"
AD_HOC = "Without Internet access(Ad-hoc)"
# The default machine's clients: they join 3 and 5 s after each start.
CLIENTS = {"8C:85:90:12:34:56": "192.168.137.23", "A4:C3:F0:AA:BB:CC": "192.168.137.88"}


def machine_state(s):
    return json.loads(s.simhost("show"))


def journal(s):
    """(start ms, end ms, exit, command line) of every command, in start order."""
    rows = []
    for line in s.simhost("journal").splitlines():
        start, end, status, command = line.split("\t", 3)
        rows.append((int(start), int(end), int(status), command))
    return rows


def ready_window(s, switches=None):
    if not simhost_path():
        skip("the simulated host is not built")
    s.fresh_machine(switches)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=30,
                       what="Start enabled after the inspection")
    return program, frame, start


def enabled_button(s, frame, name):
    for node in s.nodes(frame, "push button", name):
        if s.is_enabled(node):
            return node
    return None


def text_field(s, frame, role):
    return s.find(frame, role)


def shared_choice(s, frame):
    """The shared-connection choice: the one whose items end with the ad hoc item."""
    return wait_until(lambda: next((c for c in s.nodes(frame, "combo box")
                                    if s.choice_items(c)[-1:] == [AD_HOC]), None),
                      what="the shared-connection choice")


def fill_inputs(s, frame, name, key, connection):
    text_field(s, frame, "text").queryEditableText().setTextContents(name)
    text_field(s, frame, "password text").queryEditableText().setTextContents(key)
    choice = shared_choice(s, frame)
    if connection not in s.choice_items(choice):
        # As a person would: ask for the list again.
        s.click(next(n for n in s.nodes(frame, "push button") if n.description == "Refresh connections list"))
        choice = shared_choice(s, frame)
    items = wait_until(lambda: (lambda i: i if connection in i else None)(s.choice_items(choice)),
                       what=f"{connection!r} among the connections {s.choice_items(choice)}")
    s.choose(choice, items.index(connection))


def shows(s, frame, text):
    return text in s.labels(frame)


def wait_for_label(s, frame, text, timeout=30):
    wait_until(lambda: shows(s, frame, text), timeout=timeout, what=f'"{text}" in the window')


SECURITY_QUERY = "netsh wlan show hostednetwork setting=security"


def security_asked_after_start(s):
    """Whether the security query ran after the last start of the network."""
    lines = [row[3] for row in journal(s)]
    last = lambda wanted: max((i for i, line in enumerate(lines) if line == wanted), default=-1)  # noqa: E731
    return last(SECURITY_QUERY) > last("netsh wlan start hostednetwork") >= 0


def start_hotspot(s, frame, start, connection="Ethernet", name=NAME):
    fill_inputs(s, frame, name, KEY, connection)
    s.click(start)
    wait_for_label(s, frame, RUNNING)
    wait_for_label(s, frame, name + " is active")


def clients_grid(s, frame):
    """The client grid's rows as {MAC: IP}, read from its accessible
    description (one "IP<TAB>MAC<TAB>Device" line per row)."""
    page = s.find(frame, "page tab", "Connected clients")
    panes = s.nodes(page, "scroll pane")
    check(panes, "the client grid is showing")
    rows = {}
    for line in (panes[0].description or "").splitlines():
        ip, mac = line.split("\t")[:2]
        rows[mac] = ip
    return rows


def clients_devices(s, frame):
    """The client grid's Device column as {MAC: device}."""
    page = s.find(frame, "page tab", "Connected clients")
    panes = s.nodes(page, "scroll pane")
    check(panes, "the client grid is showing")
    rows = {}
    for line in (panes[0].description or "").splitlines():
        fields = line.split("\t")
        rows[fields[1]] = fields[2] if len(fields) > 2 else None
    return rows


def screenshot_of_window(s, frame, path):
    x, y, w, h = frame.queryComponent().getExtents(0)  # screen coordinates
    whole = path + ".full.png"
    s.screenshot(whole)
    subprocess.run(["convert", whole, "-crop", f"{w}x{h}+{x}+{y}", "+repage", path], check=True)
    os.remove(whole)


def subsequence_positions(lines, wanted):
    """Indexes in `lines` of the `wanted` predicates matched in order, each
    after the previous one (None when one is missing)."""
    positions, at = [], 0
    for predicate in wanted:
        while at < len(lines) and not predicate(lines[at]):
            at += 1
        if at == len(lines):
            return None
        positions.append(at)
        at += 1
    return positions


# ---- cases ----

def start_with_ethernet_runs_the_hotspot_and_lists_its_clients(s):
    program, frame, start = ready_window(s)
    start_hotspot(s, frame, start)

    check(enabled_button(s, frame, "Stop Wi-Fi") is not None, "Stop enabled")
    check(enabled_button(s, frame, "Details") is not None, "Details enabled")
    check(enabled_button(s, frame, "Start Wi-Fi") is None, "Start disabled while running")

    # The window answers during the status result's pause; the Start ends
    # with the security query after it.
    wait_until(lambda: security_asked_after_start(s), timeout=30, what="the Start's security query")
    # The tools' own lines (cmd hands each to netsh; the scripts run under cscript).
    rows = [r for r in journal(s) if r[3].startswith(("netsh wlan", "WlanHostedNetwork")) or "ics.vbs" in r[3]]
    lines = [r[3] for r in rows]
    # The network is set up through the wireless interface: the key reaches
    # the machine in memory, and no line the machine ran or journaled holds it.
    check(not any(KEY in r[3] for r in journal(s)), "no journal line holds the key:\n" + "\n".join(lines))
    order = subsequence_positions(lines, [
        lambda l: l == "WlanHostedNetworkSetProperty enable TRUE",
        lambda l: l == f"WlanHostedNetworkSetProperty connection_settings ssid={NAME} peers=100",
        lambda l: l == "WlanHostedNetworkSetSecondaryKey passphrase persistent",
        lambda l: l == "netsh wlan start hostednetwork",
        lambda l: "ics.vbs" in l and '"Ethernet"' in l and l.rstrip().endswith("true"),
        lambda l: l == "netsh wlan stop hostednetwork",
        lambda l: l == "netsh wlan start hostednetwork",
        lambda l: l == "netsh wlan show hostednetwork",
        lambda l: l == SECURITY_QUERY,
    ])
    check(order is not None, "set-up, start, sharing, stop, start, status, security in order:\n" + "\n".join(lines))
    between = lines[order[0]:order[6] + 1]
    check(sum(1 for l in between if l.endswith("start hostednetwork")) == 2, f"two starts: {between}")
    stop_end, second_start = rows[order[5]][1], rows[order[6]][0]
    check(second_start - stop_end >= 3950, f"{second_start - stop_end} ms after the stop, not 4000")

    state = machine_state(s)
    hosted = state["hostedNetwork"]
    check(hosted["status"] == "Started", f"hosted network {hosted['status']}")
    check(hosted["ssid"] == NAME and hosted["key"] == KEY, f"name {hosted['ssid']!r} key {hosted['key']!r}")
    check({"connection": "Ethernet", "role": "public"} in state["sharing"], f"sharing {state['sharing']}")

    # The two clients of the machine join; the Clients page lists them.
    s.select_page(frame, "Connected clients")
    wait_until(lambda: clients_grid(s, frame) == CLIENTS, timeout=40,
               what=f"both clients in the grid (last seen {clients_grid(s, frame)})")
    check(shows(s, frame, "2"), f"the count 2 in {s.labels(frame)}")
    if os.environ.get("WAVENEST_SCREENSHOT"):  # the picture under docs/screenshots/
        screenshot_of_window(s, frame, os.environ["WAVENEST_SCREENSHOT"])

    s.simhost("client", "remove", "8c:85:90:12:34:56")
    wait_until(lambda: clients_grid(s, frame) == {"A4:C3:F0:AA:BB:CC": "192.168.137.88"}, timeout=30,
               what=f"the client that left gone (last seen {clients_grid(s, frame)})")
    check(shows(s, frame, "1"), f"the count 1 in {s.labels(frame)}")


def start_fails_with_the_adapters_advice(s, frame, start):
    """Start (ad hoc) on a machine whose start fails for the hosted adapter's
    state: the red status line, then the box advising to check the adapter."""
    fill_inputs(s, frame, NAME, KEY, AD_HOC)
    s.click(start)
    box = wait_until(lambda: message_box(s), timeout=30, what="the message box")
    # The red status line is up before the box.
    check(shows(s, frame, COULD_NOT_START), f"status {s.labels(frame)}")
    texts = [n.name for n in s.nodes(box, "label")]
    check(any("Microsoft Hosted Network Virtual Adapter" in t for t in texts), f"box says {texts}")
    check(s.x_windows("Error"), "the box's caption is Error")
    s.click(s.find(box, "push button", "OK"))
    wait_until(lambda: not message_box(s), what="the box closed")


def a_failing_first_start_says_so_and_gives_the_inputs_back(s):
    program, frame, start = ready_window(s)
    answer = os.path.join(s.tmp, "not-ready.txt")
    with open(answer, "w", newline="") as f:
        f.write("The hosted network couldn't be started.\r\n"
                "The group or resource is not in the correct state to perform the requested operation.\r\n\r\n")
    s.simhost("answer", "netsh wlan start hostednetwork", "--exit", "1", "--stdout", answer, "--times", "1")

    start_fails_with_the_adapters_advice(s, frame, start)

    wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), what="Start enabled again")
    for role in ("text", "password text", "combo box"):
        check(s.is_enabled(s.nodes(frame, role)[0]), f"{role} enabled again")
    check(shows(s, frame, COULD_NOT_START), f"status after the box {s.labels(frame)}")
    check(machine_state(s)["hostedNetwork"]["status"] != "Started", "nothing started")


def message_box(s):
    for app in s.applications():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.getRoleName() in ("alert", "dialog") and child.name != TITLE:
                return child
    return None


def canned_answers(s):
    with open(os.path.join(s.machine, "machine.json"), encoding="utf-8") as f:
        return json.load(f).get("answers", [])


def stop_leaves_the_window_ready_and_the_sharing_as_it_was(s):
    program, frame, start = ready_window(s)
    start_hotspot(s, frame, start)
    sharing_before = machine_state(s)["sharing"]

    # A refresh's status query asked before the Stop, answered after it: its
    # "Started" tells of the time before and must not bring the hotspot back.
    started = os.path.join(s.tmp, "started.txt")
    with open(started, "w", newline="") as f:
        f.write(s.simhost("run", "netsh wlan show hostednetwork"))
    s.simhost("answer", "netsh wlan show hostednetwork", "--exit", "0", "--stdout", started,
              "--delay", "4000", "--times", "1")
    asked = len(journal(s))
    s.select_page(frame, "Connected clients")  # refreshes at the next tick
    wait_until(lambda: not canned_answers(s), what="the refresh's status query asked")
    s.select_page(frame, "Configuration")

    stop = wait_until(lambda: enabled_button(s, frame, "Stop Wi-Fi"), what="Stop enabled")
    s.click(stop)
    wait_for_label(s, frame, READY_TO_ACTIVATE)
    wait_for_label(s, frame, NO_HOTSPOT)
    wait_until(lambda: any("arp -a" in r[3] for r in journal(s)[asked:]), timeout=20,
               what="the late status answered and the refresh's ARP query run after it")
    time.sleep(0.5)  # the ARP answer, journaled as the tool ends, reaches the window
    check(shows(s, frame, NO_HOTSPOT), f"still no hotspot after the late answer: {s.labels(frame)}")
    check(enabled_button(s, frame, "Stop Wi-Fi") is None, "Stop disabled")
    check(enabled_button(s, frame, "Start Wi-Fi") is not None, "Start enabled")
    check(enabled_button(s, frame, "Details") is None, "Details disabled")
    state = machine_state(s)
    check(state["hostedNetwork"]["status"] != "Started", f"hosted network {state['hostedNetwork']['status']}")
    check(state["sharing"] == sharing_before, f"sharing {state['sharing']} was {sharing_before}")
    check(not any("ics.vbs" in r[3] and r[3].rstrip().endswith("false") for r in journal(s)),
          "stopping never removes the sharing")


def the_saved_hotspot_starts_with_the_program(s):
    program, frame, start = ready_window(s)
    fill_inputs(s, frame, NAME, KEY, "Ethernet")
    remember = s.find(frame, "check box", "Remember filled information")
    if not s.is_checked(remember):
        s.click(remember)
    autostart = wait_until(lambda: [n for n in s.nodes(frame, "check box", "Start saved Wi-Fi with program")
                                    if s.is_enabled(n)], what="the saved start box enabled")[0]
    if not s.is_checked(autostart):
        s.click(autostart)
    s.close_window(TITLE)
    program.wait(timeout=30)
    check(os.path.exists(os.path.join(s.program_folder, "settings.dat")), "settings saved at exit")

    program = s.start_program()
    frame = s.find_frame(TITLE)
    wait_for_label(s, frame, RUNNING, timeout=40)
    wait_for_label(s, frame, NAME + " is active")
    hosted = machine_state(s)["hostedNetwork"]
    check(hosted["status"] == "Started" and hosted["ssid"] == NAME and hosted["key"] == KEY, f"{hosted}")


def a_data_folder_the_interpreter_would_read_still_shares(s):
    """A data folder whose path holds % ! & and parentheses: the sharing script
    gets its own path and the connection's name as they are, nothing expands."""
    if not simhost_path():
        skip("the simulated host is not built")
    machine = s.fresh_machine()
    app_data = os.path.join(machine, "AppData", "Wave %OS% & !x! (data)")
    os.makedirs(app_data, exist_ok=True)
    s.start_program(env={"AppData": app_data, "OS": "Windows_NT", "x": "expanded"})
    frame = s.find_frame(TITLE)
    start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=30,
                       what="Start enabled after the inspection")
    start_hotspot(s, frame, start)
    check({"connection": "Ethernet", "role": "public"} in machine_state(s)["sharing"],
          f"sharing {machine_state(s)['sharing']}")
    script = os.path.join(app_data, "Wavenest", "ics.vbs")
    lines = [r[3] for r in journal(s)]
    check(f'cscript "{script}" "Ethernet" "Local Area Connection* 12" true' in lines,
          "the script host got the path whole:\n" + "\n".join(lines))
    check(not any("Windows_NT" in line or "expanded" in line for line in lines), "nothing was expanded")
    check(not any(line.startswith("cmd ") and "Wave" in line for line in lines), "no path went through cmd")
    s.close_window(TITLE)


if __name__ == "__main__":
    run_cases(start_with_ethernet_runs_the_hotspot_and_lists_its_clients,
              a_failing_first_start_says_so_and_gives_the_inputs_back,
              stop_leaves_the_window_ready_and_the_sharing_as_it_was,
              the_saved_hotspot_starts_with_the_program,
              a_data_folder_the_interpreter_would_read_still_shares)
