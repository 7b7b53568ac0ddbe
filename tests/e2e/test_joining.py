#!/usr/bin/python3
"""Joining made easy, on the simulated machine: who each device is on the
Clients page, a desktop notification when one joins or leaves (read from a
notification server of the test's own on its D-Bus session), and none with
the box cleared."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, wait_until  # noqa: E402
from test_hotspot import (CLIENTS, NAME, clients_devices, clients_grid, ready_window,  # noqa: E402
                          screenshot_of_window, start_hotspot)

NOTIFY_BOX = "Notify me when a device joins or leaves"
# The default machine's clients: their prefixes belong to these makers.
DEVICES = {"8C:85:90:12:34:56": "Apple", "A4:C3:F0:AA:BB:CC": "Intel"}
RANDOMISED = "da:a1:19:00:00:42"  # the locally administered bit set
PLAIN = "00:1b:63:00:00:07"       # Apple too, added while the box is cleared


def refresh_clients(s, frame):
    s.click(s.find(frame, "push button", "Refresh"))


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


if __name__ == "__main__":
    run_cases(devices_notices_and_the_box)
