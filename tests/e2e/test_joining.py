#!/usr/bin/python3
"""Joining made easy, on the simulated machine: who each device is on the
Clients page, a desktop notification when one joins or leaves (read from a
notification server of the test's own on its D-Bus session), and none with
the box cleared."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, wait_until  # noqa: E402
from test_hotspot import (CLIENTS, NAME, clients_devices, clients_grid, fill_inputs, journal,  # noqa: E402
                          ready_window, screenshot_of_window, security_asked_after_start, shows, skip,
                          start_hotspot, wait_for_label)

NOTIFY_BOX = "Notify me when a device joins or leaves"
# The default machine's clients: their prefixes belong to these makers.
DEVICES = {"8C:85:90:12:34:56": "Apple", "A4:C3:F0:AA:BB:CC": "Intel"}
RANDOMISED = "da:a1:19:00:00:42"  # the locally administered bit set
PLAIN = "00:1b:63:00:00:07"       # Apple too, added while the box is cleared


def refresh_clients(s, frame):
    s.click(s.find(frame, "push button", "Refresh"))


def refresh_after_refusal_ended(rows):
    """Whether the journal rows hold the refused status query and an ARP query
    that began after it had ended, and ended too: the refresh is through."""
    refused = [r for r in rows if r[3] == "netsh wlan show hostednetwork" and r[2] == 1]
    return bool(refused) and any("arp -a" in r[3] and r[0] >= refused[0][1] for r in rows)


def registry_text(s):
    with open(os.path.join(s.machine, "registry.reg"), encoding="utf-8", errors="replace") as f:
        return f.read()


def devices_notices_and_the_box(s):
    notifications = s.listen_for_notifications()
    program, frame, start = ready_window(s)
    start_hotspot(s, frame, start)
    s.select_page(frame, "Connected clients")
    box = s.find(frame, "check box", NOTIFY_BOX)
    check(s.is_checked(box), "notices are on by default")

    wait_until(lambda: clients_grid(s, frame) == CLIENTS, timeout=40,
               what=f"both clients in the grid (last seen {clients_grid(s, frame)})")
    check(clients_devices(s, frame) == DEVICES, f"the makers in the Device column: {clients_devices(s, frame)}")

    before = len(notifications())
    # One status query fails as netsh fails: its refusal on standard output,
    # exit status 1. The grid, the count and the notices stay as they were.
    refusal = os.path.join(s.tmp, "wlansvc-stopped.txt")
    with open(refusal, "w", newline="") as f:
        f.write("The Wireless AutoConfig Service (wlansvc) is not running.\r\n\r\n")
    s.simhost("answer", "netsh wlan show hostednetwork", "--exit", "1", "--stdout", refusal, "--times", "1")
    asked = len(journal(s))
    refresh_clients(s, frame)
    wait_until(lambda: refresh_after_refusal_ended(journal(s)[asked:]), timeout=30,
               what=f"the refresh with the failed status ended (journal {journal(s)[asked:]})")
    time.sleep(0.5)  # the ARP answer, journaled as the tool ends, reaches the window
    check(clients_grid(s, frame) == CLIENTS, f"the grid after a failed status: {clients_grid(s, frame)}")
    check(shows(s, frame, "2"), f"the count 2 after a failed status in {s.labels(frame)}")
    check(notifications()[before:] == [], f"no notice after a failed status: {notifications()[before:]}")

    s.simhost("client", "add", RANDOMISED, "192.168.137.99")
    refresh_clients(s, frame)
    wait_until(lambda: clients_devices(s, frame).get(RANDOMISED.upper()) == "Private address", timeout=30,
               what=f"the randomised address as a private one (last seen {clients_devices(s, frame)})")
    joined = wait_until(lambda: notifications()[before:], timeout=10, what="the join notice")
    check(joined == [{"app": joined[0]["app"], "summary": f"{RANDOMISED.upper()} joined {NAME}",
                      "body": RANDOMISED.upper()}], f"the join notice as received: {joined}")
    print(f"notification received on the bus: {joined[0]}")
    if os.environ.get("WAVENEST_SCREENSHOT"):  # the picture under docs/screenshots/
        screenshot_of_window(s, frame, os.environ["WAVENEST_SCREENSHOT"])

    s.simhost("client", "remove", "8c:85:90:12:34:56")
    refresh_clients(s, frame)
    left = wait_until(lambda: notifications()[before + 1:], timeout=30, what="the leave notice")
    check([n["summary"] for n in left] == [f"Apple left {NAME}"], f"the leave notice: {left}")

    # Cleared: kept in the registry, and a device that joins brings nothing.
    s.click(box)
    wait_until(lambda: not s.is_checked(box), what="the box cleared")
    wait_until(lambda: '"NotifyClients"="0"' in registry_text(s), timeout=5, what="NotifyClients = 0 kept")
    count = len(notifications())
    s.simhost("client", "add", PLAIN, "192.168.137.77")
    refresh_clients(s, frame)
    wait_until(lambda: PLAIN.upper() in clients_grid(s, frame), timeout=30, what="the new client listed")
    check(clients_devices(s, frame)[PLAIN.upper()] == "Apple", f"maker of {PLAIN}: {clients_devices(s, frame)}")
    check(len(notifications()) == count, f"no notice with the box cleared: {notifications()[count:]}")


def the_details_window_shows_a_qr_code_that_joins(s):
    if not shutil.which("zbarimg"):
        skip("zbarimg (zbar-tools) is not installed")
    key = "a;b,c:d|e!"  # a ';' ends the field unless escaped
    program, frame, start = ready_window(s)
    fill_inputs(s, frame, NAME, key, "Ethernet")
    s.click(start)
    wait_for_label(s, frame, NAME + " is active")
    # The key the code carries comes with the Start's last query, after the
    # status result's pause, during which the window already answers.
    wait_until(lambda: security_asked_after_start(s), timeout=30, what="the Start's security query")
    details_button = wait_until(lambda: next((b for b in s.nodes(frame, "push button", "Details")
                                              if s.is_enabled(b)), None), what="Details enabled")
    s.click(details_button)
    details = s.find_frame(f"{NAME} details")
    picture = os.path.join(s.tmp, "details.png")
    wait_until(lambda: details.queryComponent().getExtents(0)[3] > 300, what="the window grown for the code")
    screenshot_of_window(s, details, picture)
    decoded = subprocess.run(["zbarimg", "--quiet", "--raw", picture], capture_output=True, text=True).stdout.strip()
    expected = f"WIFI:T:WPA;S:{NAME};P:a\\;b\\,c\\:d|e!;;"
    check(decoded == expected, f"decoded {decoded!r}, not {expected!r}")
    print(f"decoded QR code: {decoded}")
    if os.environ.get("WAVENEST_DETAILS_SCREENSHOT"):
        shutil.copy(picture, os.environ["WAVENEST_DETAILS_SCREENSHOT"])


if __name__ == "__main__":
    run_cases(devices_notices_and_the_box, the_details_window_shows_a_qr_code_that_joins)
