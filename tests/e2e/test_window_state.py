#!/usr/bin/python3
"""What the window shows while the machine changes under it: the status line
read whole in every language, on the simulated machine, through the
accessibility tree."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
# Row 41, the line the start-up inspection ends with, in the five languages.
READY = [
    "Application is ready to manage WiFi Hotspots",
    "Aplicația este pregătită să gestioneze hotspoturi Wi-Fi",
    "L'application est prête à gérer les hotspots Wi-Fi",
    "Aplikacja jest gotowa do zarządzania hotspotami Wi-Fi",
    "Ứng dụng đã sẵn sàng quản lý điểm truy cập Wifi",
]


def machine(s):
    if not simhost_path():
        skip("the simulated host is not built")
    s.fresh_machine()


def status_label(s, frame):
    """The status line: the label straight on the window's status bar (on
    wxGTK a panel beside the notebook's, under the frame's filler)."""
    for label in s.nodes(frame, "label"):
        bar = label.parent
        if bar is not None and bar.getRoleName() == "panel" and bar.parent is not None \
                and bar.parent.getRoleName() == "filler":
            return bar, label
    return None, None


def unshown_part(s, frame, expected):
    """None when the status line reads `expected` and every character of it
    lies inside the label and the status bar; otherwise what is wrong."""
    bar, label = status_label(s, frame)
    if label is None or label.name != expected:
        return f"the status line reads {label.name if label else None!r}"
    desktop = s.atspi.DESKTOP_COORDS
    text = label.queryText()
    x, y, width, height = text.getRangeExtents(0, text.characterCount, desktop)
    shown = label.queryComponent().getExtents(desktop)
    room = bar.queryComponent().getExtents(desktop)
    right = min(shown.x + shown.width, room.x + room.width)
    # A label narrower than its text wraps it: the rest goes below the line.
    bottom = min(shown.y + shown.height, room.y + room.height)
    if width <= 0 or x < shown.x or x + width > right or y < shown.y or y + height > bottom:
        return (f"{expected!r} takes {(x, y, width, height)}, the label shows "
                f"{(shown.x, shown.y, shown.width, shown.height)} on the status bar {(room.x, room.y, room.width, room.height)}")
    return None


def the_status_line_shows_whole_in_every_language(s):
    machine(s)
    program = s.start_program()
    frame = s.find_frame(TITLE)
    # Shown after the shorter "Checking wireless configuration".
    wait_until(lambda: status_label(s, frame)[1] is not None and status_label(s, frame)[1].name == READY[0],
               timeout=30, what="the ready line")
    problems = []

    def whole(language):
        wait_until(lambda: status_label(s, frame)[1] is not None
                   and status_label(s, frame)[1].name == READY[language], what=f"row 41 in language {language}")
        problem = unshown_part(s, frame, READY[language])
        if problem:
            problems.append(problem)

    whole(0)
    s.select_page(frame, "Settings")
    for language in (1, 2, 3, 4, 0):
        # On the Settings page the language choice is the only combo box showing.
        combo = wait_until(lambda: (s.nodes(frame, "combo box") or [None])[0], what="the language choice")
        s.choose(combo, language)
        whole(language)
    check(not problems, "; ".join(problems))
    frame = s.find_frame(TITLE)
    s.close_window(TITLE)
    program.wait(timeout=20)


if __name__ == "__main__":
    run_cases(the_status_line_shows_whole_in_every_language)
