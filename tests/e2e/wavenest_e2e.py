"""Driving the built program as a person would, through the accessibility tree.

A Session owns a virtual display (Xvfb, started with -noreset), a private D-Bus
session bus and the accessibility bus; it starts the program with the
environment the accessibility bridge needs and finds its window. Everything it
starts is stopped, by process id, when the session closes.

    with Session() as s:
        app = s.start_program(env={...})
        frame = s.find_frame("Wavenest Router")
        s.page_titles(frame) ...
        s.close_window("Wavenest Router")

Use /usr/bin/python3 (Debian's interpreter has pyatspi and Xlib).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))


SKIPPED = 77  # the exit status CTest counts as a skipped test


def build_dir():
    return os.environ.get("WAVENEST_BUILD_DIR") or os.path.join(SOURCE_DIR, "build")


def program_path():
    """The program under test: $WAVENEST_EXE, else build/wavenest."""
    return os.environ.get("WAVENEST_EXE") or os.path.join(build_dir(), "wavenest")


def simhost_path():
    """The simulated host's administration tool, or None when not built."""
    path = os.path.join(build_dir(), "simhost")
    return path if os.path.isfile(path) and os.access(path, os.X_OK) else None


def wait_until(predicate, timeout=15.0, interval=0.1, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(interval)


class Session:
    def __init__(self, screen="1024x768x24"):
        self.screen = screen
        self.children = []  # Popen objects started here, stopped in close()
        self.programs = []
        self.tmp = tempfile.mkdtemp(prefix="wavenest-e2e-")
        self.display = None
        self.env = dict(os.environ)
        self._pyatspi = None
        self._xdisplay = None
        self.machine = None
        self.program_folder = None

    # ---- set-up and tear-down ----

    def __enter__(self):
        self.start_display()
        self.start_buses()
        return self

    def __exit__(self, *exc):
        self.close()

    def start_display(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.children.append(xvfb)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        os.environ["DISPLAY"] = self.display
        from Xlib import display as xdisplay  # noqa: E402

        def connects():
            try:
                return xdisplay.Display(self.display)
            except Exception:
                return None

        self._xdisplay = wait_until(connects, what="the virtual display")

    def start_buses(self):
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.children.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        for env in (self.env, os.environ):
            env["DBUS_SESSION_BUS_ADDRESS"] = address
            env["GTK_MODULES"] = "gail:atk-bridge"
            env["NO_AT_BRIDGE"] = "0"
            env.pop("AT_SPI_BUS_ADDRESS", None)
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.children.append(launcher)
        time.sleep(0.3)

    def close(self):
        for program in self.programs:
            self._stop(program)
        if getattr(self, "program_folder", None):
            for pid in self.program_processes():  # copies the program started itself
                try:
                    os.kill(pid, signal.SIGTERM)
                except OSError:
                    pass
        for child in reversed(self.children):
            self._stop(child)
        shutil.rmtree(self.tmp, ignore_errors=True)

    @staticmethod
    def _stop(process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    # ---- the simulated machine ----

    def fresh_machine(self, switches=None):
        """Creates a simulated Windows machine in the session's folder and
        makes the program run on it. `switches`: simhost settings such as
        {"elevated": "false"}. Returns the machine folder."""
        tool = simhost_path()
        if tool is None:
            raise RuntimeError("the simulated host is not built")
        machine = os.path.join(self.tmp, "machine")
        subprocess.run([tool, "init", machine], check=True, stdout=subprocess.DEVNULL)
        for key, value in (switches or {}).items():
            self.simhost("set", key, str(value), machine=machine)
        out = subprocess.run(["sh", "-c", f'eval "$("$0" env "$1")" && env -0', tool, machine],
                             check=True, capture_output=True).stdout.decode()
        for entry in out.split("\0"):
            key, _, value = entry.partition("=")
            if key in ("PATH", "WAVENEST_HOST", "AppData"):
                self.env[key] = value
        self.machine = machine
        return machine

    def simhost(self, command, *args, machine=None):
        return subprocess.run([simhost_path(), command, machine or self.machine, *args], check=True,
                              capture_output=True, text=True).stdout

    # ---- the program ----

    def install_program(self, name="Program"):
        """Copies the executable and its resources folder into a program folder
        of the session's own, so that what the program writes beside itself
        (settings, driver report) stays in the session. Returns the folder."""
        folder = os.path.join(self.tmp, name)
        os.makedirs(folder, exist_ok=True)
        exe = program_path()
        shutil.copy2(exe, os.path.join(folder, os.path.basename(exe)))
        resources = os.path.join(os.path.dirname(exe), "resources")
        if os.path.isdir(resources):
            shutil.copytree(resources, os.path.join(folder, "resources"), dirs_exist_ok=True)
        self.program_folder = folder
        return folder

    def program_env(self, extra=None):
        """The environment for the program: the session's, with a private
        AppData and runtime folder unless a machine gave them."""
        env = dict(self.env)
        env.setdefault("AppData", os.path.join(self.tmp, "AppData"))
        env.setdefault("XDG_RUNTIME_DIR", os.path.join(self.tmp, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        if extra:
            env.update(extra)
        return env

    def start_program(self, args=(), env=None, exe=None):
        if exe is None:
            folder = getattr(self, "program_folder", None) or self.install_program()
            exe = os.path.join(folder, os.path.basename(program_path()))
        process = subprocess.Popen([exe, *args], env=self.program_env(env),
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.programs.append(process)
        return process

    def program_processes(self):
        """Pids of running processes whose executable is the installed program
        (an elevated copy started by the program itself is not our child)."""
        exe = os.path.realpath(os.path.join(self.program_folder, os.path.basename(program_path())))
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                if os.path.realpath(f"/proc/{entry}/exe") == exe:
                    with open(f"/proc/{entry}/stat") as stat:
                        if stat.read().split(")")[-1].split()[0] != "Z":
                            pids.append(int(entry))
            except OSError:
                continue
        return pids

    # ---- accessibility tree ----

    @property
    def atspi(self):
        if self._pyatspi is None:
            import pyatspi  # imported once the buses exist

            self._pyatspi = pyatspi
        return self._pyatspi

    def applications(self, name="wavenest"):
        desktop = self.atspi.Registry.getDesktop(0)
        found = []
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                found.append(app)
        return found

    def frames(self, title, name="wavenest"):
        result = []
        for app in self.applications(name):
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.getRoleName() == "frame" and child.name == title:
                    result.append(child)
        return result

    def find_frame(self, title, timeout=20.0):
        return wait_until(lambda: (self.frames(title) or [None])[0], timeout=timeout,
                          what=f'the window "{title}"')

    def nodes(self, root, role=None, name=None, showing_only=True):
        """Every node under root with the role and name given (None: any)."""
        state_showing = self.atspi.STATE_SHOWING
        out = []
        stack = [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                role_name = node.getRoleName()
                node_name = node.name
                showing = node.getState().contains(state_showing)
                count = node.childCount
            except Exception:
                continue
            if (role is None or role_name == role) and (name is None or node_name == name) and (
                    showing or not showing_only):
                out.append(node)
            for i in range(count - 1, -1, -1):
                stack.append(node.getChildAtIndex(i))
        return out

    def find(self, root, role, name=None, timeout=10.0):
        return wait_until(lambda: (self.nodes(root, role, name) or [None])[0], timeout=timeout,
                          what=f"{role} {name!r}")

    def page_titles(self, frame):
        return [n.name for n in self.nodes(frame, "page tab", showing_only=False)]

    def labels(self, frame):
        return [n.name for n in self.nodes(frame, "label")]

    def buttons(self, frame):
        return {n.name: self.is_enabled(n) for n in self.nodes(frame, "push button") if n.name}

    def is_enabled(self, node):
        return node.getState().contains(self.atspi.STATE_SENSITIVE)

    def is_checked(self, node):
        return node.getState().contains(self.atspi.STATE_CHECKED)

    def click(self, node):
        node.queryAction().doAction(0)

    def choice_items(self, combo):
        """The items of a choice (the children of its menu child)."""
        menu = combo.getChildAtIndex(0)
        return [menu.getChildAtIndex(i).name for i in range(menu.childCount)] if menu else []

    def choose(self, combo, index):
        """Selects an item of a choice and fires its choice event. (Selecting
        through the menu child changes nothing on wxGTK; the combo box's own
        selection interface does.)"""
        combo.querySelection().selectChild(index)

    def find_choice(self, frame, items):
        """The showing choice whose items are `items`."""
        return wait_until(lambda: next((c for c in self.nodes(frame, "combo box")
                                        if self.choice_items(c) == items), None),
                          what=f"a choice of {items}")

    def select_page(self, frame, title):
        tab = self.find(frame, "page tab", title)
        parent = tab.parent
        parent.querySelection().selectChild(tab.getIndexInParent())

    def status_line(self, frame, candidates):
        """The first of `candidates` shown as a label (the status line is a
        label on the status bar)."""
        shown = set(self.labels(frame))
        for text in candidates:
            if text in shown:
                return text
        return None

    # ---- X: the window as a window manager sees it ----

    def x_windows(self, title):
        from Xlib import X  # noqa: F401

        d = self._xdisplay
        found = []

        def walk(window):
            try:
                name = window.get_wm_name()
                children = window.query_tree().children
            except Exception:
                return
            if name == title:
                found.append(window)
            for child in children:
                walk(child)

        walk(d.screen().root)
        return found

    def window_icon_sizes(self, title):
        """The (width, height) of each image in the window's _NET_WM_ICON."""
        d = self._xdisplay
        windows = self.x_windows(title)
        if not windows:
            return []
        prop = windows[0].get_full_property(d.intern_atom("_NET_WM_ICON"), 0)
        if prop is None:
            return []
        data, sizes, i = list(prop.value), [], 0
        while i + 1 < len(data):
            w, h = data[i], data[i + 1]
            sizes.append((w, h))
            i += 2 + w * h
        return sizes

    def close_window(self, title):
        """Asks the window to close as a window manager would (WM_DELETE_WINDOW)."""
        from Xlib import X, protocol

        d = self._xdisplay
        windows = self.x_windows(title)
        if not windows:
            raise RuntimeError(f'no X window "{title}"')
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        for window in windows:
            event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(event, event_mask=X.NoEventMask)
        d.flush()

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    def listen_for_notifications(self):
        """Starts a notification server of the session's own on its bus;
        returns a function that gives the notifications received so far, as
        dicts with "app", "summary" and "body"."""
        import json

        received = os.path.join(self.tmp, "notifications.jsonl")
        open(received, "w").close()
        listener = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "notification_listener.py"), received],
                                    env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.children.append(listener)
        if listener.stdout.readline().strip() != "ready":
            raise RuntimeError("the notification listener did not start")

        def notifications():
            with open(received, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.strip()]

        return notifications


def serve_update_centre(s, announcement):
    """An update centre on 127.0.0.1 whose file holds `announcement`, stopped
    with the session; returns the environment that points the program at it
    (plain http, as only such a setting may, in a build with the test hooks).
    The requests it answered are in update-centre-requests.log in s.tmp."""
    import socket

    www = os.path.join(s.tmp, "www")
    os.makedirs(os.path.join(www, "wavenest"))
    with open(os.path.join(www, "wavenest", "updatescenter.txt"), "w") as f:
        f.write(announcement)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    # The server writes a line for each request it answers.
    requests = open(os.path.join(s.tmp, "update-centre-requests.log"), "w")
    s.children.append(subprocess.Popen(["python3", "-m", "http.server", str(port), "--bind", "127.0.0.1",
                                        "--directory", www], stdout=subprocess.DEVNULL,
                                       stderr=requests))
    requests.close()
    wait_until(lambda: socket.socket().connect_ex(("127.0.0.1", port)) == 0, what="the update centre")
    return {"WAVENEST_UPDATE_CENTRE_URL": f"http://127.0.0.1:{port}/wavenest/updatescenter.txt",
            "WAVENEST_UPDATE_PROBE_URL": f"http://127.0.0.1:{port}/robots.txt"}


def run_cases(*cases):
    """Runs each case in a process of its own with a Session of its own (the
    accessibility library binds to the first bus it meets, so a process serves
    one session). Prints each result; exits 1 when one failed, 77 (skipped)
    when every case skipped."""
    failed = skipped = 0
    for case in cases:
        sys.stdout.flush()
        pid = os.fork()
        if pid == 0:
            status = 0
            try:
                with Session() as session:
                    case(session)
                print(f"ok      {case.__name__}")
            except Skip as why:
                print(f"skipped {case.__name__}: {why}")
                status = SKIPPED
            except BaseException as error:  # reported: CTest reads the exit status
                import traceback

                traceback.print_exc()
                print(f"FAILED  {case.__name__}: {error}")
                status = 1
            sys.stdout.flush()
            sys.stderr.flush()
            os._exit(status)
        _, wait_status = os.waitpid(pid, 0)
        code = os.waitstatus_to_exitcode(wait_status)
        if code == SKIPPED:
            skipped += 1
        elif code != 0:
            failed += 1
    if failed:
        sys.exit(1)
    if skipped == len(cases):
        sys.exit(SKIPPED)


class Skip(Exception):
    pass


def skip(why):
    raise Skip(why)


def check(condition, message):
    if not condition:
        raise AssertionError(message)
