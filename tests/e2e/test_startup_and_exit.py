#!/usr/bin/python3
"""Start-up, the single instance, elevation and the exit work, seen from outside."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
PAGES = ["Configuration", "Connected clients", "Settings", "About"]


def on_machine(session, switches=None):
    """A fresh simulated machine when the host is built, else only a private
    AppData (the window still comes up; the system's answers are missing)."""
    if simhost_path():
        session.fresh_machine(switches)
    elif switches:
        skip("the simulated host is not built")


def starts_shows_its_pages_and_writes_the_driver_report_at_exit(s):
    on_machine(s)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    check(s.page_titles(frame) == PAGES, f"pages {s.page_titles(frame)}")
    buttons = s.buttons(frame)
    for name in ("Start Wi-Fi", "Stop Wi-Fi", "Details"):
        check(name in buttons, f"button {name} in {buttons}")
    check("No HotSpot is active" in s.labels(frame), f"labels {s.labels(frame)}")
    # The icon file beside the executable became the window's icon.
    # Every size the file holds, for each display scale.
    sizes = sorted(s.window_icon_sizes(TITLE))
    check(sizes == [(n, n) for n in (16, 20, 24, 32, 40, 48, 64)], f"window icon {sizes}")

    # The scripts go to the working folder only administrators can write, not
    # to the user's data folder.
    work = os.path.join(s.machine, "ProgramData", "Wavenest")
    check(os.stat(work).st_mode & 0o077 == 0, "the working folder is the owner's alone")
    for script in ("lconn.vbs", "ics.vbs"):
        check(os.path.getsize(os.path.join(work, script)) > 0, f"{script} written to the working folder")
        check(not os.path.exists(os.path.join(s.program_env()["AppData"], "Wavenest", script)),
              f"no {script} in the user's data folder")

    report = os.path.join(s.program_folder, "wlan_info.txt")
    check(not os.path.exists(report), "no driver report before exit")
    s.close_window(TITLE)
    program.wait(timeout=20)
    check(os.path.exists(report), "wlan_info.txt written at exit")


def without_the_icon_file_the_window_still_opens(s):
    on_machine(s)
    folder = s.install_program()
    os.remove(os.path.join(folder, "resources", "wifi_logo.ico"))
    s.start_program()
    s.find_frame(TITLE)
    check(s.window_icon_sizes(TITLE) == [], f"window icon {s.window_icon_sizes(TITLE)}")


def the_language_choice_relabels_the_window_at_once(s):
    on_machine(s)
    s.start_program()
    frame = s.find_frame(TITLE)
    s.select_page(frame, "Settings")
    languages = ["English", "Romanian", "French", "Polish", "Vietnamese"]
    s.choose(s.find_choice(frame, languages), 3)
    polish = s.find_frame("Router Wavenest")
    check(s.page_titles(polish) == ["Konfiguracja", "Podłączeni klienci", "Ustawienia", "O programie"],
          f"pages {s.page_titles(polish)}")
    s.find_choice(polish, ["Angielski", "Rumuński", "Francuski", "Polski", "Wietnamski"])
    s.select_page(polish, "Konfiguracja")
    buttons = s.buttons(polish)  # only the showing ones: the re-created buttons
    check("Uruchom Wi-Fi" in buttons and "Zatrzymaj Wi-Fi" in buttons, f"buttons {buttons}")


def a_second_start_leaves_one_process_and_one_window(s):
    on_machine(s)
    first = s.start_program()
    s.find_frame(TITLE)
    second = s.start_program()
    second.wait(timeout=20)  # ends on its own, without a window
    check(first.poll() is None, "the first copy still runs")
    time.sleep(0.5)
    check(len(s.frames(TITLE)) == 1, f"{len(s.frames(TITLE))} windows")
    check(s.program_processes() == [first.pid], f"processes {s.program_processes()}")


def without_rights_it_restarts_elevated_and_ends(s):
    on_machine(s, {"elevated": "false"})
    first = s.start_program()
    first.wait(timeout=20)
    check(first.returncode == 0, f"the first copy ended with {first.returncode}")
    frame = s.find_frame(TITLE)
    check(frame is not None, "the elevated copy shows the window")
    wait_until(lambda: len(s.program_processes()) == 1, what="one copy")
    check(len(s.frames(TITLE)) == 1, "one window")


if __name__ == "__main__":
    run_cases(starts_shows_its_pages_and_writes_the_driver_report_at_exit,
              without_the_icon_file_the_window_still_opens,
              the_language_choice_relabels_the_window_at_once,
              a_second_start_leaves_one_process_and_one_window,
              without_rights_it_restarts_elevated_and_ends)
