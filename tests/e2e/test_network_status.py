#!/usr/bin/python3
"""The start-up verdict on the wireless driver, the shared-connection choice
and its refresh, and the input checks at Start, on a simulated machine."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
READY = "Application is ready to manage WiFi Hotspots"
VERDICTS = [
    READY,
    "No wireless adapter is installed or the adapter is disabled",
    "Wireless adapter doesn't support hosted networks",
    "The application require administrator rights",
    "Wireless AutoConfig Service cannot be started",
    "Ready, but the adapter's answer could not be read",
]
AD_HOC = "Without Internet access(Ad-hoc)"


def machine(session, switches=None):
    if not simhost_path():
        skip("the simulated host is not built")
    return session.fresh_machine(switches)


def verdict_of(session, frame, expected):
    """Waits for the start-up verdict and returns the one shown."""
    wait_until(lambda: session.status_line(frame, VERDICTS), timeout=30, what=f'the verdict "{expected}"')
    return session.status_line(frame, VERDICTS)


def journal(session):
    return [line.split("\t")[-1] for line in session.simhost("journal").splitlines()]


def shared_choice(session, frame):
    """The shared-connection choice: the one whose items end with the ad hoc item."""
    return wait_until(lambda: next((c for c in session.nodes(frame, "combo box")
                                    if session.choice_items(c)[-1:] == [AD_HOC]), None),
                      what="the shared-connection choice")


def a_fresh_machine_is_ready_and_lists_its_connections(s):
    machine(s)
    s.start_program()
    frame = s.find_frame(TITLE)
    check(verdict_of(s, frame, READY) == READY, "verdict")
    # The verdict may come while the connection list is still read; Start
    # follows the list.
    wait_until(lambda: s.buttons(frame).get("Start Wi-Fi") is True, what="Start enabled")
    # Ethernet (metric 25) beats Wi-Fi (35); the unplugged Ethernet 2 is not offered.
    items = s.choice_items(shared_choice(s, frame))
    check(items == ["Best internet connection (Ethernet)", "Ethernet", "Wi-Fi", AD_HOC], f"items {items}")


def the_refresh_button_lists_a_connection_added_since(s):
    folder = machine(s)
    s.start_program()
    frame = s.find_frame(TITLE)
    verdict_of(s, frame, READY)
    choice = shared_choice(s, frame)
    wait_until(lambda: len(s.choice_items(choice)) == 4, what=f"four items: {s.choice_items(choice)}")

    # A phone tethered over USB: a new connected adapter with the best metric.
    state_file = os.path.join(folder, "machine.json")
    with open(state_file) as f:
        state = json.load(f)
    state["connections"].append({"name": "Phone & USB", "productName": "Remote NDIS based Internet Sharing Device",
                                 "adapterType": "Ethernet 802.3", "status": 2, "index": 9, "metric": 5,
                                 "address": "192.168.42.20", "interfaceIndex": 30, "arp": []})
    with open(state_file + ".new", "w") as f:
        json.dump(state, f)
    os.replace(state_file + ".new", state_file)

    refresh = next(n for n in s.nodes(frame, "push button") if n.description == "Refresh connections list")
    s.click(refresh)
    wait_until(lambda: len(s.choice_items(shared_choice(s, frame))) == 5, what="the new connection listed")
    items = s.choice_items(shared_choice(s, frame))
    check(items == ["Best internet connection (Phone & USB)", "Ethernet", "Wi-Fi", "Phone & USB", AD_HOC],
          f"items {items}")
    check(s.buttons(frame).get("Start Wi-Fi") is True, "Start enabled again after the refresh")


def without_a_wireless_interface(s):
    machine(s, {"wirelessInterface": "false"})
    s.start_program()
    frame = s.find_frame(TITLE)
    shown = verdict_of(s, frame, VERDICTS[1])
    check(shown == VERDICTS[1], f"verdict {shown}")
    # The wireless service is stopped again.
    wait_until(lambda: "net stop wlansvc" in journal(s), what="net stop wlansvc")
    check(s.buttons(frame).get("Start Wi-Fi") is False, "Start stays disabled")


def a_driver_without_hosted_networks(s):
    # The system's Mobile hotspot cannot stand in either (where it can, the
    # verdict is its own: test_mobile_hotspot.py).
    machine(s, {"hostedNetworkSupported": "false", "mobileHotspot": "disabledByHardwareLimitation"})
    s.start_program()
    frame = s.find_frame(TITLE)
    shown = verdict_of(s, frame, VERDICTS[2])
    check(shown == VERDICTS[2], f"verdict {shown}")


def without_administrator_rights_where_there_is_no_elevation(s):
    # Windows XP: no elevated restart, so the program runs on without rights.
    machine(s, {"windowsMajor": "5", "elevated": "false"})
    s.start_program()
    frame = s.find_frame(TITLE)
    shown = verdict_of(s, frame, VERDICTS[3])
    check(shown == VERDICTS[3], f"verdict {shown}")


def a_stopped_service_is_started_once(s):
    machine(s, {"serviceRunning": "false"})
    s.start_program()
    frame = s.find_frame(TITLE)
    shown = verdict_of(s, frame, READY)
    check(shown == READY, f"verdict {shown}")
    check(journal(s).count("net start wlansvc") == 1, f"journal {journal(s)}")


def a_service_that_stays_stopped_cannot_be_started(s):
    folder = machine(s, {"serviceRunning": "false"})
    # "net start" reports success but the service does not come up.
    answer = os.path.join(folder, "net-start.txt")
    with open(answer, "w") as f:
        f.write("The WLAN AutoConfig service was started successfully.\r\n")
    s.simhost("answer", "net start wlansvc", "--exit", "0", "--stdout", answer)
    s.start_program()
    frame = s.find_frame(TITLE)
    shown = verdict_of(s, frame, VERDICTS[4])
    check(shown == VERDICTS[4], f"verdict {shown}")
    check(journal(s).count("net start wlansvc") == 1, f"one start attempt: {journal(s)}")


def a_short_password_is_refused_and_starts_nothing(s):
    machine(s)
    s.start_program()
    frame = s.find_frame(TITLE)
    verdict_of(s, frame, READY)
    wait_until(lambda: s.buttons(frame).get("Start Wi-Fi") is True, what="Start enabled")
    name = s.find(frame, "text")
    name.queryEditableText().setTextContents("Cafe")
    password = s.find(frame, "password text")
    password.queryEditableText().setTextContents("short")
    s.click(s.find(frame, "push button", "Start Wi-Fi"))
    message = "Password must have at least 8 characters"
    wait_until(lambda: s.status_line(frame, [message]), what="the password message")
    check(s.buttons(frame).get("Start Wi-Fi") is True, "Start still enabled")
    lines = journal(s)
    check(not any(line.startswith(("netsh wlan set", "netsh wlan start", "cmd /d /v:off /c netsh wlan start"))
                  for line in lines), f"journal {lines}")


if __name__ == "__main__":
    run_cases(a_fresh_machine_is_ready_and_lists_its_connections,
              the_refresh_button_lists_a_connection_added_since,
              without_a_wireless_interface,
              a_driver_without_hosted_networks,
              without_administrator_rights_where_there_is_no_elevation,
              a_stopped_service_is_started_once,
              a_service_that_stays_stopped_cannot_be_started,
              a_short_password_is_refused_and_starts_nothing)
