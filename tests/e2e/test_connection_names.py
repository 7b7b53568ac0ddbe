#!/usr/bin/python3
"""A connection named with letters outside ASCII, on a machine whose scripts
write in the Central European code page: listed by its name, found again
from a saved name in other capitals, and shared."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_hotspot import NAME, RUNNING, enabled_button, journal, machine_state, wait_for_label  # noqa: E402
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
AD_HOC = "Without Internet access(Ad-hoc)"
POLISH = "Połączenie lokalne"


def shared_choice(s, frame):
    return wait_until(lambda: next((c for c in s.nodes(frame, "combo box")
                                    if s.choice_items(c)[-1:] == [AD_HOC]), None),
                      what="the shared-connection choice")


def a_polish_connection_is_listed_selected_from_its_saved_name_and_shared(s):
    if not simhost_path():
        skip("the simulated host is not built")
    folder = s.fresh_machine({"ansiCodePage": 1250})
    # "Ethernet" renamed, and behind Wi-Fi, so that only the saved name can select it.
    state_file = os.path.join(folder, "machine.json")
    with open(state_file, encoding="utf-8") as f:
        state = json.load(f)
    ethernet = next(c for c in state["connections"] if c["name"] == "Ethernet")
    ethernet.update(name=POLISH, metric=40)
    with open(state_file, "w", encoding="utf-8") as f:
        json.dump(state, f, ensure_ascii=False)
    program_folder = s.install_program()
    with open(os.path.join(program_folder, "settings.dat"), "w", encoding="utf-8") as f:
        f.write(f"{NAME}$$#abcd2024$$#POŁĄCZENIE LOKALNE$$#1$$#0$$#0$$#0$$#1$$#1$$#")

    s.start_program()
    frame = s.find_frame(TITLE)
    start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=30,
                       what="Start enabled after the inspection")
    choice = shared_choice(s, frame)
    items = s.choice_items(choice)
    check(items == ["Best internet connection (Wi-Fi)", POLISH, "Wi-Fi", AD_HOC], f"items {items}")
    check(choice.name == POLISH, f"selected {choice.name!r}")

    s.click(start)
    wait_for_label(s, frame, RUNNING)
    wait_for_label(s, frame, NAME + " is active")
    sharing = machine_state(s)["sharing"]
    check({"connection": POLISH, "role": "public"} in sharing, f"sharing {sharing}")
    lines = [r[3] for r in journal(s)]
    check(any("ics.vbs" in line and f'"{POLISH}"' in line for line in lines),
          "the script host got the name:\n" + "\n".join(lines))
    s.close_window(TITLE)


if __name__ == "__main__":
    run_cases(a_polish_connection_is_listed_selected_from_its_saved_name_and_shared)
