#!/usr/bin/python3
"""The system's Mobile hotspot standing in where the driver hosts no network:
the verdict, Start, the clients with their names, Stop, a failing start, a
capability turned off, and the exit, on the simulated machine, seen through
the accessibility tree."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_hotspot import (AD_HOC, COULD_NOT_START, KEY, NAME, NO_HOTSPOT, READY_TO_ACTIVATE, RUNNING,  # noqa: E402
                          TITLE, clients_devices, clients_grid, enabled_button, fill_inputs, journal,
                          machine_state, message_box, ready_window, shows, start_hotspot, wait_for_label)
from test_settings import mouse_click  # noqa: E402
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

NO_HOSTED = {"hostedNetworkSupported": "false"}
READY_MOBILE = "Ready: the hotspot will use Windows Mobile hotspot"
NOT_SUPPORTED = "Wireless adapter doesn't support hosted networks"
GROUP_POLICY = "Mobile hotspot: turned off by group policy"
# The default machine's clients, joining 3 and 5 s after each start.
CLIENTS = {"8C:85:90:12:34:56": "192.168.137.23", "A4:C3:F0:AA:BB:CC": "192.168.137.88"}
DEVICES = {"8C:85:90:12:34:56": "Pixel-7", "A4:C3:F0:AA:BB:CC": "DESKTOP-4QK2"}


def mobile_hotspot(s):
    return machine_state(s)["mobileHotspot"]


def hosted_network_commands(s):
    return [r[3] for r in journal(s) if r[3].startswith(("netsh wlan set", "netsh wlan start"))]


def inputs_enabled(s, frame):
    return all(s.is_enabled(s.nodes(frame, role)[0]) for role in ("text", "password text", "combo box"))


def start_runs_the_mobile_hotspot_lists_its_clients_and_stop_ends_it(s):
    program, frame, start = ready_window(s, NO_HOSTED)
    check(shows(s, frame, READY_MOBILE), f"the ready row in {s.labels(frame)}")
    check(inputs_enabled(s, frame), "the inputs enabled")

    start_hotspot(s, frame, start)
    check(enabled_button(s, frame, "Stop Wi-Fi") is not None, "Stop enabled")
    check(enabled_button(s, frame, "Details") is not None, "Details enabled")
    check(enabled_button(s, frame, "Start Wi-Fi") is None, "Start disabled while running")
    state = mobile_hotspot(s)
    check(state["state"] == "on" and state["ssid"] == NAME and state["passphrase"] == KEY, f"{state}")
    check(state["connection"] == "Ethernet", f"shared {state['connection']!r}")
    check(hosted_network_commands(s) == [], f"the hosted network was asked: {hosted_network_commands(s)}")
    check(not any("ics.vbs" in r[3] for r in journal(s)), "no sharing script")

    s.select_page(frame, "Connected clients")
    wait_until(lambda: clients_grid(s, frame) == CLIENTS, timeout=40,
               what=f"both clients in the grid (last seen {clients_grid(s, frame)})")
    check(clients_devices(s, frame) == DEVICES, f"devices {clients_devices(s, frame)}")
    check(shows(s, frame, "2"), f"the count 2 in {s.labels(frame)}")

    s.select_page(frame, "Configuration")
    s.click(wait_until(lambda: enabled_button(s, frame, "Stop Wi-Fi"), what="Stop enabled"))
    wait_for_label(s, frame, READY_TO_ACTIVATE)
    wait_for_label(s, frame, NO_HOTSPOT)
    check(enabled_button(s, frame, "Start Wi-Fi") is not None, "Start enabled after the stop")
    check(enabled_button(s, frame, "Details") is None, "Details disabled after the stop")
    check(mobile_hotspot(s)["state"] == "off", f"{mobile_hotspot(s)}")
    check(hosted_network_commands(s) == [], f"the hosted network was asked: {hosted_network_commands(s)}")


def a_failing_start_says_so_and_gives_the_inputs_back(s):
    program, frame, start = ready_window(s, NO_HOSTED)
    s.simhost("set", "mobileHotspotNextStart", "wiFiDeviceOff")
    fill_inputs(s, frame, NAME, KEY, "Ethernet")
    mouse_click(s, start)  # the refusal's box opens inside the click: no accessibility action may wait for it
    box = wait_until(lambda: message_box(s), timeout=30, what="the refusal's message box")
    texts = [n.name for n in s.nodes(box, "label")]
    check(any("Turn Wi-Fi on" in t for t in texts), f"the box says what to do: {texts}")
    s.click(s.find(box, "push button", "OK"))
    wait_until(lambda: not message_box(s), what="the box closed")
    wait_for_label(s, frame, COULD_NOT_START)
    wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), what="Start enabled again")
    check(inputs_enabled(s, frame), "the inputs enabled again")
    check(enabled_button(s, frame, "Stop Wi-Fi") is None, "nothing to stop")
    check(mobile_hotspot(s)["state"] == "off", f"{mobile_hotspot(s)}")
    check([r[2] != 0 for r in journal(s) if r[3] == "tethering start Ethernet"] == [True],
          f"one failed start of the Mobile hotspot: {[r[3] for r in journal(s)]}")
    check(hosted_network_commands(s) == [], f"the hosted network was asked: {hosted_network_commands(s)}")


def the_ad_hoc_item_cannot_be_shared_this_way(s):
    program, frame, start = ready_window(s, NO_HOSTED)
    fill_inputs(s, frame, NAME, KEY, AD_HOC)
    mouse_click(s, start)  # the box opens inside the click: no accessibility action may wait for it
    box = wait_until(lambda: message_box(s), timeout=30, what="the message box")
    texts = [n.name for n in s.nodes(box, "label")]
    check(any("without Internet access" in t for t in texts), f"box says {texts}")
    s.click(s.find(box, "push button", "OK"))
    wait_until(lambda: not message_box(s), what="the box closed")
    check(inputs_enabled(s, frame) and enabled_button(s, frame, "Start Wi-Fi"), "the inputs stay enabled")
    check(mobile_hotspot(s)["state"] == "off", f"{mobile_hotspot(s)}")
    check(not any(r[3].startswith("tethering") for r in journal(s)), "nothing asked of the Mobile hotspot")


def row_42_with(s, switches, label):
    """On a machine whose driver hosts no network, with `switches`: row 42,
    the hotspot label `label` beneath it, and not the ready row."""
    if not simhost_path():
        skip("the simulated host is not built")
    s.fresh_machine({**NO_HOSTED, **switches})
    s.start_program()
    frame = s.find_frame(TITLE)
    wait_for_label(s, frame, NOT_SUPPORTED)
    wait_for_label(s, frame, label)
    check(not shows(s, frame, READY_MOBILE), "not ready")
    check(enabled_button(s, frame, "Stop Wi-Fi") is None, "nothing to stop")


def a_capability_turned_off_shows_row_42_with_its_reason(s):
    row_42_with(s, {"mobileHotspot": "disabledByGroupPolicy"}, GROUP_POLICY)


def a_system_without_a_mobile_hotspot_keeps_row_42_as_it_was(s):
    # Windows 8: no tethering manager to ask, so the driver's verdict stands.
    row_42_with(s, {"windowsMajor": "8"}, NO_HOTSPOT)


def set_box(s, frame, label, ticked):
    box = wait_until(lambda: [n for n in s.nodes(frame, "check box", label) if s.is_enabled(n)],
                     what=f"{label!r} enabled")[0]
    if s.is_checked(box) != ticked:
        s.click(box)
    wait_until(lambda: s.is_checked(box) == ticked, what=f"{label!r} {'ticked' if ticked else 'cleared'}")


def tethering_starts(s):
    return [r for r in journal(s) if r[3].startswith("tethering start")]


def exit_and_the_saved_start_work_as_for_the_hosted_network(s):
    # A run that saves its inputs and starts with the program, and stops the
    # hotspot at exit.
    program, frame, start = ready_window(s, NO_HOSTED)
    fill_inputs(s, frame, NAME, KEY, "Ethernet")
    set_box(s, frame, "Remember filled information", True)
    set_box(s, frame, "Start saved Wi-Fi with program", True)
    start_hotspot(s, frame, start)
    s.select_page(frame, "Settings")
    set_box(s, frame, "Keep hotspot active when exit", False)
    s.close_window(TITLE)
    program.wait(timeout=30)
    check(mobile_hotspot(s)["state"] == "off", f"stopped at exit: {mobile_hotspot(s)}")

    # The next run starts the saved hotspot by itself; this time it is kept.
    program = s.start_program()
    frame = s.find_frame(TITLE)
    wait_for_label(s, frame, RUNNING, timeout=40)
    wait_for_label(s, frame, NAME + " is active")
    check(mobile_hotspot(s)["state"] == "on", f"started with the program: {mobile_hotspot(s)}")
    s.select_page(frame, "Settings")
    set_box(s, frame, "Keep hotspot active when exit", True)
    s.close_window(TITLE)
    program.wait(timeout=30)
    check(mobile_hotspot(s)["state"] == "on", f"kept: {mobile_hotspot(s)}")

    # The kept hotspot shows as running at start-up, and is not started again.
    program = s.start_program()
    frame = s.find_frame(TITLE)
    wait_for_label(s, frame, RUNNING, timeout=40)
    wait_for_label(s, frame, NAME + " is active")
    wait_until(lambda: enabled_button(s, frame, "Stop Wi-Fi"), what="Stop enabled for the kept hotspot")
    time.sleep(3)  # past the tick that would start the saved hotspot
    check(len(tethering_starts(s)) == 2, f"starts: {tethering_starts(s)}")
    check(hosted_network_commands(s) == [], f"the hosted network was asked: {hosted_network_commands(s)}")
    s.close_window(TITLE)


if __name__ == "__main__":
    run_cases(start_runs_the_mobile_hotspot_lists_its_clients_and_stop_ends_it,
              a_failing_start_says_so_and_gives_the_inputs_back,
              the_ad_hoc_item_cannot_be_shared_this_way,
              a_capability_turned_off_shows_row_42_with_its_reason,
              a_system_without_a_mobile_hotspot_keeps_row_42_as_it_was,
              exit_and_the_saved_start_work_as_for_the_hosted_network)
