#!/usr/bin/python3
"""Closing the window while the program waits for a script, a tool, the
system's Mobile hotspot or the update centre: the program ends cleanly, after the wait, with its exit work
done. And the stop at exit while a query still runs. Run against the
sanitized build too (WAVENEST_EXE), where a window freed under a waiting
handler is reported."""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_hotspot import enabled_button, shows  # noqa: E402
from test_settings import mouse_click  # noqa: E402
from wavenest_e2e import check, run_cases, simhost_path, skip, wait_until  # noqa: E402

TITLE = "Wavenest Router"
RUNNING = "A hotspot is currently running on this computer"
SLOW_MS = "5000"


def saved_settings(s, update_check="0"):
    """A saved run: Cafe_Net sharing Ethernet, "Keep hotspot active when exit" cleared."""
    folder = s.install_program()
    with open(os.path.join(folder, "settings.dat"), "w") as f:
        f.write(f"Cafe_Net$$#secret123$$#Ethernet$$#1$$#0$$#0$$#{update_check}$$#0$$#1$$#")


def ready_window(s, env=None, update_check="0", switches=None):
    if not simhost_path():
        skip("the simulated host is not built")
    s.fresh_machine(switches)
    saved_settings(s, update_check)
    program = s.start_program(env=env)
    frame = s.find_frame(TITLE)
    start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=40,
                       what="Start enabled after the inspection")
    return program, frame, start


def tool_running(text):
    """True while a process whose command line holds `text` runs."""
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    if text.encode() in f.read().replace(b"\0", b" "):
                        return True
            except OSError:
                continue
    return False


def journal(s):
    return [line.split("\t", 3)[3] for line in s.simhost("journal").splitlines()]


def close_inside(s, program, what, during=None):
    """Closes the window while `what` runs (or `during` holds) and checks
    that the program ends cleanly with its exit work done."""
    wait_until(during or (lambda: tool_running(what)), timeout=30, what=f"{what} running")
    s.close_window(TITLE)
    output, _ = program.communicate(timeout=60)
    check(program.returncode == 0, f"ended with {program.returncode}:\n{output}")
    for report in ("AddressSanitizer", "runtime error:", "LeakSanitizer"):
        check(report not in output, f"sanitizer report:\n{output}")
    check(os.path.exists(os.path.join(s.program_folder, "wlan_info.txt")), "driver report written at exit")
    with open(os.path.join(s.program_folder, "settings.dat")) as f:
        check(f.read().startswith("Cafe_Net$$#"), "settings saved at exit")


def hotspot_stopped(s):
    return json.loads(s.simhost("show"))["hostedNetwork"]["status"] != "Started"


def during_the_connection_refresh(s):
    program, frame, start = ready_window(s)
    s.simhost("answer", "wscript", "--delay", SLOW_MS)
    s.click(next(n for n in s.nodes(frame, "push button") if n.description == "Refresh connections list"))
    close_inside(s, program, "lconn.vbs")


def during_the_sharing_script_of_a_start(s):
    program, frame, start = ready_window(s)
    s.simhost("answer", "cscript", "--delay", SLOW_MS, "--times", "1")
    s.click(start)
    close_inside(s, program, "ics.vbs")
    # The first start had succeeded: the hotspot being created is stopped.
    wait_until(lambda: hotspot_stopped(s), timeout=30, what="the hosted network stopped")


def during_the_mobile_hotspot_configuration(s):
    # A driver without hosted networks: the system's Mobile hotspot runs the
    # hotspot, and takes its time to answer.
    program, frame, start = ready_window(s, switches={"hostedNetworkSupported": "false",
                                                      "mobileHotspotAnswerMs": SLOW_MS})
    # With the mouse: the accessibility action would answer only after the
    # handler, waits and all, returned.
    mouse_click(s, start)
    close_inside(s, program, "the Mobile hotspot's configuration",
                 during=lambda: shows(s, frame, "Creating virtual hotspot"))
    # Nothing is started after the close; the exit stops what there is.
    lines = journal(s)
    check(any(line.startswith("tethering configure") for line in lines), f"configured: {lines}")
    check(not any(line.startswith("tethering start") for line in lines), f"not started after the close: {lines}")
    state = json.loads(s.simhost("show"))["mobileHotspot"]["state"]
    check(state == "off", f"the Mobile hotspot is {state}")


def during_the_fixed_address_tools(s):
    program, frame, start = ready_window(s)
    s.simhost("answer", "reg export", "--delay", SLOW_MS)
    s.select_page(frame, "Settings")
    s.click(s.find(frame, "check box", "Self assigning IP address for WiFi hotspot"))
    dialog = wait_until(lambda: next((w for w in toplevels(s) if s.nodes(w, "push button", "YES")), None),
                        what="the confirmation")
    s.nodes(dialog, "push button", "YES")[0].queryAction().doAction(0)
    close_inside(s, program, "reg export")
    # The change went to its end before the program did.
    check(any("mode=disallow" in line for line in journal(s)), "the address change finished")


def during_the_update_check(s):
    www = os.path.join(s.tmp, "www")
    os.makedirs(www)
    marker = os.path.join(s.tmp, "asked")
    server_code = (
        "import http.server, sys, time\n"
        "class H(http.server.BaseHTTPRequestHandler):\n"
        "    def do_GET(self):\n"
        f"        open({marker!r}, 'w').close()\n"
        f"        time.sleep({int(SLOW_MS) / 1000})\n"
        "        body = b'# WNH_App2.9.5-->3-->3.0.0-->http://127.0.0.1:9/download-->\\r\\n'\n"
        "        self.send_response(200); self.send_header('Content-Length', str(len(body)))\n"
        "        self.end_headers(); self.wfile.write(body)\n"
        "    def log_message(self, *a): pass\n"
        "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
        "print(s.server_address[1], flush=True)\n"
        "s.serve_forever()\n")
    server = subprocess.Popen([sys.executable, "-c", server_code], stdout=subprocess.PIPE, text=True)
    s.children.append(server)
    port = int(server.stdout.readline())
    env = {"WAVENEST_UPDATE_CENTRE_URL": f"http://127.0.0.1:{port}/wavenest/updatescenter.txt",
           "WAVENEST_UPDATE_PROBE_URL": f"http://127.0.0.1:{port}/robots.txt"}
    program, frame, start = ready_window(s, env=env, update_check="1")
    wait_until(lambda: os.path.exists(marker), timeout=30, what="the update centre asked")
    s.close_window(TITLE)
    output, _ = program.communicate(timeout=60)
    check(program.returncode == 0, f"ended with {program.returncode}:\n{output}")
    for report in ("AddressSanitizer", "runtime error:"):
        check(report not in output, f"sanitizer report:\n{output}")
    check(os.path.exists(os.path.join(s.program_folder, "wlan_info.txt")), "driver report written at exit")


def exit_while_a_query_runs_still_stops_the_hotspot(s):
    program, frame, start = ready_window(s)
    # Start is ready before the start-up inspection's own queries end: the
    # slow answer below is for the Start's query, not for the inspection's.
    wait_until(lambda: any(line.endswith("setting=security") for line in journal(s)) and not tool_running("netsh"),
               timeout=20, what="the start-up inspection done")
    # The security query that follows the start takes its time.
    s.simhost("answer", "netsh wlan show hostednetwork setting=security", "--delay", "8000", "--times", "1")
    s.click(start)
    wait_until(lambda: RUNNING in s.labels(frame), timeout=40, what="the hotspot running")
    wait_until(lambda: tool_running("setting=security"), timeout=20, what="the security query running")
    before = len(journal(s))
    s.close_window(TITLE)
    program.communicate(timeout=60)
    wait_until(lambda: "netsh wlan stop hostednetwork" in journal(s)[before:], timeout=30,
               what="a stop in the journal after the close")
    wait_until(lambda: hotspot_stopped(s), timeout=30, what="the hosted network stopped")


def typing_during_the_start_up_connection_script(s):
    """The first picture holds the saved inputs; what is typed while the
    start-up's connection script still runs stays, and Start, offered once
    the saved connection is chosen, runs with it."""
    if not simhost_path():
        skip("the simulated host is not built")
    s.fresh_machine()
    saved_settings(s)
    s.simhost("answer", "wscript", "--delay", "8000", "--times", "1")
    program = s.start_program()
    frame = s.find_frame(TITLE)
    name = s.find(frame, "text")
    check(name.queryText().getText(0, -1) == "Cafe_Net", "the saved name in the first picture")
    wait_until(lambda: s.is_enabled(name), timeout=40, what="the inputs offered")
    check(tool_running("lconn.vbs"), "the inputs offered while the connection script runs")
    check(enabled_button(s, frame, "Start Wi-Fi") is None, "Start waits for the connection list")
    name.queryEditableText().setTextContents("Typed_Net")
    start = wait_until(lambda: enabled_button(s, frame, "Start Wi-Fi"), timeout=40, what="Start enabled")
    s.click(start)
    wait_until(lambda: RUNNING in s.labels(frame), timeout=40, what="the hotspot running")
    hosted = json.loads(s.simhost("show"))["hostedNetwork"]
    check(hosted["ssid"] == "Typed_Net", f"started as {hosted['ssid']!r}")
    wait_until(lambda: "Typed_Net is active" in s.labels(frame), timeout=30, what="the typed name active")
    s.close_window(TITLE)
    program.communicate(timeout=60)


def toplevels(s):
    found = []
    for app in s.applications():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None:
                found.append(child)
    return found


if __name__ == "__main__":
    run_cases(during_the_connection_refresh,
              during_the_sharing_script_of_a_start,
              during_the_mobile_hotspot_configuration,
              during_the_fixed_address_tools,
              during_the_update_check,
              exit_while_a_query_runs_still_stops_the_hotspot,
              typing_during_the_start_up_connection_script)
