#!/usr/bin/python3
"""Windows in another display language: netsh, net and arp print French or
Polish, and the program still reaches its verdict, runs the hotspot and lists
its clients, from what the system itself reports."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402
from test_hotspot import (CLIENTS, NAME, NO_HOTSPOT, READY_TO_ACTIVATE, TITLE, clients_grid,  # noqa: E402
                          enabled_button, journal, start_fails_with_the_adapters_advice, start_hotspot,
                          wait_for_label)
from test_network_status import READY, verdict_of  # noqa: E402

NOT_SUPPORTED = "Wireless adapter doesn't support hosted networks"
NO_ADAPTER = "No wireless adapter is installed or the adapter is disabled"
UNREAD = "Ready, but the adapter's answer could not be read"

# A name holding a key of the English reader: in another language the output
# is still not English, since only a line's key counts, never its value.
ENGLISH_WORDS_NAME = "Channel_1"


def expected_tool_lines(name):
    """What the program asks the tools, whatever language they answer in."""
    return {
        "netsh wlan show drivers",
        "netsh wlan show hostednetwork",
        "netsh wlan show hostednetwork setting=security",
        "netsh wlan start hostednetwork",
        "netsh wlan stop hostednetwork",
        "arp -a ",  # the rest of "cmd /c arp -a |  findstr ..." as cmd hands it on
    }


def machine(s, language, **switches):
    if not simhost_path():
        skip("the simulated host is not built")
    return s.fresh_machine({"displayLanguage": language, **switches})


def tool_lines(s):
    return {line for line in (r[3] for r in journal(s)) if line.startswith(("netsh ", "arp ", "net "))}


def runs_the_hotspot_and_lists_its_clients(language, name=NAME):
    def case(s):
        machine(s, language)
        s.start_program()
        frame = s.find_frame(TITLE)
        check(verdict_of(s, frame, READY) == READY, "the start-up verdict")
        start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=30, what="Start enabled")
        start_hotspot(s, frame, start, name=name)
        check(enabled_button(s, frame, "Stop Wi-Fi") is not None, "Stop enabled")
        check(enabled_button(s, frame, "Details") is not None, "Details enabled")

        s.select_page(frame, "Connected clients")
        wait_until(lambda: clients_grid(s, frame) == CLIENTS, timeout=40,
                   what=f"both clients in the grid (last seen {clients_grid(s, frame)})")

        s.select_page(frame, "Configuration")
        s.click(wait_until(lambda: enabled_button(s, frame, "Stop Wi-Fi"), what="Stop enabled"))
        wait_for_label(s, frame, READY_TO_ACTIVATE)
        wait_for_label(s, frame, NO_HOTSPOT)
        check(tool_lines(s) == expected_tool_lines(name), f"the tools asked: {sorted(tool_lines(s))}")
    case.__name__ = f"{language}_runs_the_hotspot_and_lists_its_clients"
    return case


def verdicts_from_the_system(s):
    no_hosted_network = {"hostedNetworkSupported": "false", "mobileHotspot": "disabledByHardwareLimitation"}
    # Without the wireless programming interface nobody can say whether the
    # adapter hosts networks: Start stays for the user to try.
    for switches, expected in ((no_hosted_network, NOT_SUPPORTED),
                               ({"wirelessInterface": "false"}, NO_ADAPTER),
                               ({"wlanApiMissing": "true"}, UNREAD)):
        machine(s, "fr-FR", **switches)
        program = s.start_program()
        frame = s.find_frame(TITLE)
        check(verdict_of(s, frame, expected) == expected, f"verdict with {switches}")
        if expected == UNREAD:
            wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=30, what="Start enabled")
        program.kill()
        program.wait()
        wait_until(lambda: not s.frames(TITLE), what="the window gone")


def a_start_failing_for_the_adapters_state_gets_its_advice(s):
    """The hosted adapter disabled on a Polish Windows: netsh says why in
    Polish, and the window still gives the advice to check the adapter."""
    machine(s, "pl-PL", hostedAdapterDisabled="true")
    s.start_program()
    frame = s.find_frame(TITLE)
    start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=30, what="Start enabled")
    start_fails_with_the_adapters_advice(s, frame, start)


if __name__ == "__main__":
    run_cases(runs_the_hotspot_and_lists_its_clients("fr-FR", ENGLISH_WORDS_NAME),
              runs_the_hotspot_and_lists_its_clients("pl-PL"),
              runs_the_hotspot_and_lists_its_clients("en-US"), verdicts_from_the_system,
              a_start_failing_for_the_adapters_state_gets_its_advice)
