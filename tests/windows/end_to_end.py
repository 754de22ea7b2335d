#!/usr/bin/python3
"""The Windows package used as a school and a student use it, under Wine: the
installer run silently into a fresh Wine prefix with the Greek regional
settings (decimal separator ","), the Start-menu entries it makes, then each
program started from the installed folder alone, with no LANG or LC_*, typed
into and clicked: tempconv 36,6 gives 97,88 and an error box for abc, numsys
255 gives $FF, projectile speed 10 at 45 degrees the range Linux shows.
Sound goes to a private PulseAudio server through Wine's own PulseAudio
driver, and its sink is recorded: a tone from a Windows program is heard
whole, then musicplay's three pieces, each picked with the keyboard, are heard
after Play and silent after Stop, End leaves no player, and the sound font
gone or a broken piece give the error boxes Linux gives. A screenshot of each
window is kept and looked at; the uninstaller leaves nothing behind.

    tests/windows/end_to_end.py BUILD_FOLDER

BUILD_FOLDER is the Windows build (build-windows/), with the installer made;
the screenshots go to BUILD_FOLDER/end-to-end/.
"""

import array
import glob
import math
import os
import shutil
import subprocess
import sys
import threading
import time

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
TIMEOUT = 60

# Each program's Start-menu entry and window caption.
CAPTIONS = {
    "tempconv": "Μετατροπή θερμοκρασίας από βαθμούς Celsius σε Fahrenheit",
    "numsys": "Αριθμητικά Συστήματα",
    "projectile": "Παράδειγμα βολής",
    "musicplay": "Επιλογή μουσικού κομματιού",
}


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_until(condition, what, timeout=TIMEOUT):
    """Waits for condition() to hold, polling: the programs answer through Wine
    and the X server, and nothing tells when they have."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"no {what} within {timeout} s")
        time.sleep(0.1)


# The recording of the sound server: 16-bit samples, one channel, in blocks of
# 10 ms. Where nothing plays, the sink gives zeros; the tone and the pieces lie
# far above SOUND (their level as the root mean square of a block).
RATE = 44100
BLOCK = RATE // 100
SOUND = 300
SILENCE = 10
# Silence is a second of blocks in a row at most SILENCE: a stall of a busy
# machine leaves gaps in a sound, never one so long.
QUIET_BLOCKS = 100


class Recording:
    """What reaches the sound server's sink, as parec records its monitor: the
    level of each block, in the order they come, from a thread of its own."""

    def __init__(self, session):
        self.levels = []
        self.process = session.spawn(["parec", "-d", "out.monitor", "--raw", "--format=s16le",
                                      "--channels=1", f"--rate={RATE}", "--latency-msec=20"],
                                     stdout=subprocess.PIPE)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while True:
            data = self.process.stdout.read(2 * BLOCK)
            if len(data) < 2 * BLOCK:
                return
            samples = array.array("h", data)
            # The list only grows, and appending is one step: no lock needed.
            self.levels.append((time.monotonic(), math.sqrt(sum(s * s for s in samples) / BLOCK)))

    def mark(self):
        """The place in the recording reached now: the number of blocks so far."""
        return len(self.levels)

    def time(self, block):
        """When that block came."""
        return self.levels[block][0]

    def sound(self, mark):
        """The first block after mark louder than SOUND, or None."""
        return next((mark + i for i, (_, level) in enumerate(self.levels[mark:]) if level > SOUND), None)

    def silence(self, mark):
        """The first block after mark that begins QUIET_BLOCKS silent ones, or None."""
        quiet = 0
        for i, (_, level) in enumerate(self.levels[mark:]):
            quiet = quiet + 1 if level <= SILENCE else 0
            if quiet == QUIET_BLOCKS:
                return mark + i + 1 - QUIET_BLOCKS
        return None

    def wait_for(self, find, mark, what, timeout=TIMEOUT):
        """Waits for find (sound or silence) to find a block after mark, and
        returns it: the recording only grows, so the block found stays the first."""
        wait_until(lambda: find(mark) is not None, what, timeout)
        return find(mark)

    def loud_blocks(self, first, end):
        """How many blocks from first to end are louder than SOUND."""
        return sum(1 for _, level in self.levels[first:end] if level > SOUND)


class Session:
    """A private X display with a window manager and a fresh Wine prefix."""

    def __init__(self, build):
        self.build = build
        self.folder = os.path.join(build, "end-to-end")
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.prefix = os.path.join(self.folder, "wine")
        # The programs get no locale from the environment; Windows sets none.
        self.env = {name: value for name, value in os.environ.items()
                    if name != "LANG" and not name.startswith("LC_")
                    and not name.startswith("WINE") and not name.startswith("QT_")}
        self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.processes = []
        # musicplay is in the package once the build makes it.
        self.programs = [program for program in CAPTIONS if program != "musicplay"
                         or os.path.isfile(os.path.join(build, "musicplay", "musicplay.exe"))]

    def start_display(self):
        # The server takes the first free display number and says which once it
        # listens (-displayfd); it reads only the cookie of its file, whatever
        # display is named beside it.
        cookie = subprocess.run(["mcookie"], capture_output=True, text=True, check=True).stdout.strip()
        server_authority = os.path.join(self.folder, "xvfb-auth")
        open(server_authority, "w").close()
        subprocess.run(["xauth", "-f", server_authority, "-q", "add", ":0", ".", cookie], check=True)
        read, write = os.pipe()
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-auth", server_authority,
             "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as said:
            number = said.readline().strip()
        if not number:
            raise RuntimeError("no X server could be started")
        display = f":{number}"
        authority = os.path.join(self.folder, "xauthority")
        open(authority, "w").close()
        subprocess.run(["xauth", "-f", authority, "-q", "add", display, ".", cookie], check=True)
        self.env.update(DISPLAY=display, XAUTHORITY=authority)
        self.spawn(["openbox"])
        wait_until(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
                   .stdout.count("window id") > 0, "window manager")

    def start_sound_server(self):
        """A private PulseAudio server with one sink, "out", which plays into
        nothing; Wine's own PulseAudio driver plays into it (it follows
        PULSE_SERVER, as every client of the server does)."""
        folder = os.path.join(self.folder, "pulse")
        os.makedirs(folder)
        socket = os.path.join(folder, "pulse.sock")
        server_env = {**self.env, "PULSE_RUNTIME_PATH": folder, "PULSE_STATE_PATH": folder}
        log = open(os.path.join(folder, "log"), "w")
        self.processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
             "-L", "module-null-sink sink_name=out"],
            env=server_env, stdout=log, stderr=log))
        self.env["PULSE_SERVER"] = f"unix:{socket}"
        wait_until(lambda: self.run(["pactl", "info"], check=False).returncode == 0, "sound server")
        self.recording = Recording(self)

    def spawn(self, command, stdout=subprocess.DEVNULL):
        process = subprocess.Popen(command, env=self.env, stdout=stdout, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def run(self, command, check=True, env=None):
        """Runs one of the desktop's tools (xdotool, ImageMagick), which read
        the Greek titles in UTF-8, or with env a Windows program under Wine."""
        env = env or {**self.env, "LC_CTYPE": "C.UTF-8"}
        return subprocess.run(command, env=env, capture_output=True, text=True, check=check)

    def wine(self, *arguments, check=True):
        return self.run([WINE, *arguments], check=check, env=self.env)

    def wine_with_utf8_names(self, *arguments):
        """Runs a program whose files have Greek names (the Start-menu entries):
        Wine writes file names in the character set of its locale, so this one
        gets UTF-8's, as a Linux desktop has. The programs themselves get none."""
        return self.run([WINE, *arguments], env={**self.env, "LC_CTYPE": "C.UTF-8"})

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, check=False)
        for process in reversed(self.processes):
            process.terminate()
            process.wait()

    def drive_c(self, *path):
        return os.path.join(self.prefix, "drive_c", *path)

    # The desktop, through xdotool.
    def window(self, program, name):
        """The X window of the program's top-level window with that exact title,
        once shown. Wine names the windows' class after the executable; it
        writes their legacy name (WM_NAME, which xdotool searches) in the
        program's character set, which has no Greek letters, so the title is
        compared as the desktop shows it (_NET_WM_NAME)."""
        def found():
            out = self.run(["xdotool", "search", "--onlyvisible", "--class", f"^{program}\\.exe$"],
                           check=False).stdout
            for window in out.split():
                if self.run(["xdotool", "getwindowname", window], check=False).stdout == name + "\n":
                    return window
            return None
        return wait_until(found, f"window {name!r}")

    def window_gone(self, window):
        return self.run(["xdotool", "getwindowname", window], check=False).returncode != 0

    def geometry(self, window):
        """The window's client area on the screen (xwininfo's absolute place:
        xdotool's is off by the frame's title bar under openbox)."""
        out = self.run(["xwininfo", "-id", window]).stdout
        values = {key.strip(): value.strip() for key, _, value in
                  (line.partition(":") for line in out.splitlines() if ":" in line)}
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def click(self, window, left, top, width, height):
        """Clicks the middle of the control at left, top within the window's client area."""
        x, y, _, _ = self.geometry(window)
        self.run(["xdotool", "mousemove", str(x + left + width // 2), str(y + top + height // 2), "click", "1"])

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "50", *keys])

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "50", text])

    def clipboard(self):
        return self.wine(os.path.join(self.build, "tests", "windows", "clipboard_text.exe")).stdout

    def box_text(self, window, box):
        """The text of an edit box, copied to the clipboard as a user copies it."""
        self.click(window, *box)
        self.key("ctrl+a", "ctrl+c")
        return self.clipboard()

    def screenshot(self, window, name):
        x, y, width, height = self.geometry(window)
        path = os.path.join(self.folder, f"{name}.png")
        self.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path])
        return path

    def colours(self, path, left, top, width, height):
        """The colours of the pixels inside a rectangle of a screenshot."""
        out = self.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                        "-unique-colors", "txt:-"]).stdout
        return {line.split()[2] for line in out.splitlines()[1:]}


def install(session, installer):
    """A silent install with the Greek decimal separator set, as a school's
    administrator installs the set."""
    session.wine("wineboot", "-i")
    subprocess.run([WINESERVER, "-w"], env=session.env, check=True)
    # The symbols, as the Region settings write them. Wine takes the locale
    # itself from the environment, and keeps the symbols written for that
    # locale (LocaleName): naming another locale there would set them aside.
    for name, value in (("sDecimal", ","), ("sThousand", ".")):
        session.wine("reg", "add", r"HKCU\Control Panel\International", "/v", name, "/d", value, "/f")
    session.wine_with_utf8_names(installer, "/S", r"/D=C:\KIVOcode")
    subprocess.run([WINESERVER, "-w"], env=session.env, check=True)
    for program in session.programs:
        check(os.path.isfile(session.drive_c("KIVOcode", f"{program}.exe")), f"{program}.exe installed")
    needed = ["Qt6Core.dll", "platforms/qwindows.dll", "uninstall.exe", "licences/qt6-base/copyright",
              "licences/gcc-mingw-w64/copyright", "licences/mingw-w64/copyright"]
    if "musicplay" in session.programs:
        needed += ["midiplayer.exe", "libfluidsynth-3.dll", "sounds/default-GM.sf2",
                   "licences/timgm6mb-soundfont/copyright", "licences/fluidsynth/copyright"]
        needed += [os.path.join(*MEDIA, file) for _, file in PIECES]
    for file in needed:
        check(os.path.isfile(session.drive_c("KIVOcode", file)), f"{file} installed")
    # The native look's plug-in, named by the toolkit's version.
    styles = glob.glob(session.drive_c("KIVOcode", "styles", "*style.dll"))
    check(len(styles) == 1, f"one style plug-in installed, found {styles}")
    menu = glob.glob(session.drive_c("*", "Microsoft", "Windows", "Start Menu", "Programs", "KIVOcode"))
    check(len(menu) == 1, f"one Start-menu folder KIVOcode, found {menu}")
    entries = sorted(os.path.splitext(name)[0] for name in os.listdir(menu[0]))
    check(entries == sorted(CAPTIONS[program] for program in session.programs), f"Start-menu entries {entries}")
    return menu[0]


def start(session, program):
    process = session.spawn([WINE, rf"C:\KIVOcode\{program}.exe"])
    return process, session.window(program, CAPTIONS[program])


def end(session, process, window, button):
    session.click(window, *button)
    check(process.wait(TIMEOUT) == 0, f"exit code {process.returncode}")


def error_box(session, program, title):
    """The text of the error box that opened, copied with Ctrl+C; Enter closes it."""
    box = session.window(program, title)
    session.key("ctrl+c")
    text = session.clipboard()
    session.key("Return")
    wait_until(lambda: session.window_gone(box), "the error box closed")
    return text


def answer(session, program, window, box, expected):
    """Waits for the expected text in the box; an error box that opens instead
    fails with its message."""
    # The title of an error box is the program's: its executable's name.
    title = program
    def shown():
        boxes = session.run(["xdotool", "search", "--onlyvisible", "--class", f"^{program}\\.exe$"],
                            check=False).stdout.split()
        if any(session.run(["xdotool", "getwindowname", b], check=False).stdout == title + "\n" for b in boxes):
            raise Failure(f"an error box instead of {expected}: {error_box(session, program, title)!r}")
        return session.box_text(window, box) == expected
    wait_until(shown, f"{expected} in the box")


def tempconv(session):
    celsius, fahrenheit = (272, 32, 49, 21), (272, 80, 49, 21)
    convert, exit_button = (136, 160, 75, 25), (232, 160, 75, 25)
    process, window = start(session, "tempconv")
    shot = session.screenshot(window, "tempconv")
    # The empty result box, inside its 2-pixel border, is all yellow.
    yellow = session.colours(shot, fahrenheit[0] + 3, fahrenheit[1] + 3, fahrenheit[2] - 6, fahrenheit[3] - 6)
    check(yellow == {"#FFFF00"}, f"the result box shows {yellow}")

    session.click(window, *celsius)
    session.type("36,6")
    session.click(window, *convert)
    answer(session, "tempconv", window, fahrenheit, "97,88")
    session.screenshot(window, "tempconv-97,88")

    session.click(window, *celsius)
    session.key("ctrl+a")
    session.type("abc")
    session.click(window, *convert)
    message = error_box(session, "tempconv", "tempconv")
    check("'abc' is not a valid floating point value." in message, f"error box {message!r}")
    check(session.box_text(window, fahrenheit) == "97,88", "the last result kept")
    end(session, process, window, exit_button)


def numsys(session):
    number, exit_button = (160, 32, 89, 21), (176, 224, 89, 25)
    # Δεκαεξαδικό, the second option of the group at 16, 112: its circle and
    # the start of its text.
    hexadecimal = (22, 186, 30, 12)
    process, window = start(session, "numsys")
    session.click(window, *number)
    session.type("255")
    session.click(window, *hexadecimal)
    answer(session, "numsys", window, number, "$FF")
    session.screenshot(window, "numsys")
    end(session, process, window, exit_button)


def projectile(session):
    speed, angle, distance = (96, 224, 41, 21), (200, 208, 41, 21), (448, 248, 65, 21)
    run_button = (352, 296, 75, 25)
    process, window = start(session, "projectile")
    session.click(window, *speed)
    session.type("10")
    session.click(window, *angle)
    session.type("45")
    session.click(window, *run_button)
    answer(session, "projectile", window, distance, "10,1936799184506")
    session.screenshot(window, "projectile")
    session.key("alt+F4")
    check(process.wait(TIMEOUT) == 0, f"exit code {process.returncode}")


def sound_from_windows(session):
    """A tone of one second from a Windows program reaches the sound server
    through Wine, and the recording hears all of it and the silence after it:
    what the checks of musicplay's sound hear is what its player plays."""
    recording = session.recording
    mark = recording.mark()
    session.wine(os.path.join(session.build, "tests", "windows", "tone.exe"))
    heard = recording.wait_for(recording.sound, mark, "the tone at the sound server")
    quiet = recording.wait_for(recording.silence, heard, "silence after the tone")
    loud = recording.loud_blocks(heard, quiet)
    check(90 <= loud <= 110, f"a tone of {loud * 10} ms heard for one of 1000 ms")


# musicplay's pieces as its list shows them, and their files as its links name them.
PIECES = [("Σολβάνε 'Για την Αμαρίν'", "Solvane's Fur Amarin.rmi"),
          ("Το φαράγγι Κάνυον", "Canyon.mid"),
          ("Η 40η Συμφωνία του Τρέλισκ", "Trelisk's Symphony No. 40.rmi")]
MEDIA = ("drive_c", "WINDOWS", "MEDIA")
PIECES_BOX = (32, 120, 217, 21)
PLAY, STOP, END = (24, 280, 81, 41), (136, 280, 75, 41), (240, 280, 75, 41)
# How long Stop may take to silence the sound server, which hears the end of
# a player's stream at once; the rest is the machine's load.
SILENCE_LIMIT = 5


def players(session):
    """The Linux processes of the media players running in this Wine prefix,
    with their command lines (Wine shows a program's Windows command line,
    split at each blank)."""
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as line:
                arguments = [a.decode(errors="replace") for a in line.read().split(b"\0") if a]
            with open(f"/proc/{pid}/environ", "rb") as environment:
                prefix = f"WINEPREFIX={session.prefix}".encode() in environment.read().split(b"\0")
        except OSError:
            continue
        if prefix and arguments and arguments[0].replace("\\", "/").lower().endswith("/midiplayer.exe"):
            found[int(pid)] = arguments
    return found


def processor_time(pid):
    """The processor time the process has used, in seconds."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def pick(session, window, index):
    """Picks the piece at index with the keyboard, as a user does without the
    mouse: Alt+Down opens the list, Home goes to its first piece, Down to the
    next, Enter takes it."""
    session.click(window, *PIECES_BOX)
    session.key("alt+Down", "Home", *["Down"] * index, "Return")
    wait_until(lambda: session.box_text(window, PIECES_BOX) == PIECES[index][0],
               f"{PIECES[index][0]!r} picked")


def play(session, window, file):
    """Play: sound reaches the sound server from the one player, which plays
    file. Returns the player and how long the first sound took."""
    recording = session.recording
    mark = recording.mark()
    pressed = time.monotonic()
    session.click(window, *PLAY)
    heard = recording.wait_for(recording.sound, mark, f"the sound of {file}")
    found = players(session)
    check(len(found) == 1, f"one media player, found {found}")
    (player, arguments), = found.items()
    check("\\" + file in " ".join(arguments), f"the player plays {file}: {arguments}")
    return player, recording.time(heard) - pressed


def stop(session, window, player):
    """Stop: the sound server hears silence at once; the player ends. Returns
    how long the silence took to come."""
    recording = session.recording
    mark = recording.mark()
    pressed = time.monotonic()
    session.click(window, *STOP)
    quiet = recording.time(recording.wait_for(recording.silence, mark, "silence after Stop")) - pressed
    check(quiet <= SILENCE_LIMIT, f"silence {quiet:.2f} s after Stop")
    wait_until(lambda: player not in players(session), "the player to end after Stop")
    return quiet


def musicplay(session):
    """Each piece picked with the keyboard plays and stops; End while a piece
    plays ends the program with exit code 0 and leaves no player."""
    process, window = start(session, "musicplay")
    session.screenshot(window, "musicplay")
    for index, (_, file) in enumerate(PIECES):
        pick(session, window, index)
        player, first_sound = play(session, window, file)
        # The player's use of the processor while two seconds of its sound come.
        used, since, mark = processor_time(player), time.monotonic(), session.recording.mark()
        wait_until(lambda: session.recording.mark() >= mark + 200, "two seconds of sound")
        share = (processor_time(player) - used) / (time.monotonic() - since)
        silence = stop(session, window, player)
        print(f"    {file}: first sound {first_sound:.2f} s after Play, the player's processor "
              f"{share:.0%} while playing, silence {silence:.2f} s after Stop")
    player, _ = play(session, window, PIECES[-1][1])
    session.click(window, *END)
    check(process.wait(TIMEOUT) == 0, f"exit code {process.returncode}")
    wait_until(lambda: not players(session), "no player left after End")
    session.recording.wait_for(session.recording.silence, session.recording.mark(), "silence after End")


def musicplay_faults(session):
    """A fault of the installed folder gives the error box that Linux gives for
    it, and no player is left: the sound font gone, a broken piece."""
    font = session.drive_c("KIVOcode", "sounds", "default-GM.sf2")
    os.rename(font, font + ".away")
    try:
        fault_message(session, "No sound font could be loaded for the MIDI synthesizer.")
    finally:
        os.rename(font + ".away", font)
    piece = session.drive_c("KIVOcode", *MEDIA, PIECES[1][1])
    with open(piece, "rb") as original:
        kept = original.read()
    with open(piece, "wb") as broken:
        broken.write(b"This is not a piece of music.\n")
    try:
        fault_message(session, "The file is not a valid MIDI file.")
    finally:
        with open(piece, "wb") as original:
            original.write(kept)


def fault_message(session, message):
    process, window = start(session, "musicplay")
    pick(session, window, 1)
    session.click(window, *PLAY)
    text = error_box(session, "musicplay", "musicplay")
    check(message in text.splitlines(), f"the error box says {text!r}, not {message!r}")
    check(not players(session), "no player after the failed Play")
    session.click(window, *END)
    check(process.wait(TIMEOUT) == 0, f"exit code {process.returncode}")


def uninstall(session, menu):
    session.wine_with_utf8_names(r"C:\KIVOcode\uninstall.exe", "/S")
    # The uninstaller runs on as a copy of itself, which removes the folder.
    wait_until(lambda: not os.path.exists(session.drive_c("KIVOcode")), "the folder removed")
    subprocess.run([WINESERVER, "-w"], env=session.env, check=True)
    check(not os.path.exists(menu), "the Start-menu folder removed")
    key = session.wine("reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KIVOcode",
                       check=False)
    check(key.returncode != 0, "the uninstall entry removed")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    installers = glob.glob(os.path.join(build, "KIVOcode-*-win64.exe"))
    if len(installers) != 1:
        sys.exit(f"no single installer in {build}: {installers}")
    session = Session(build)
    failed = []
    try:
        session.start_display()
        session.start_sound_server()
        menu = install(session, installers[0])
        print("  passed: silent install, Start-menu entries")
        tests = [tempconv, numsys, projectile, sound_from_windows]
        if "musicplay" in session.programs:
            tests += [musicplay, musicplay_faults]
        for test in tests:
            try:
                test(session)
                print(f"  passed: {test.__name__}")
            except (Failure, subprocess.SubprocessError) as error:
                print(f"  FAILED: {test.__name__}: {error}")
                failed.append(test.__name__)
                subprocess.run([WINESERVER, "-k"], env=session.env, check=False)
        uninstall(session, menu)
        print("  passed: uninstall")
    except (Failure, subprocess.SubprocessError) as error:
        print(f"  FAILED: {error}")
        failed.append("package")
    finally:
        session.close()
    print(f"Screenshots in {session.folder}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
