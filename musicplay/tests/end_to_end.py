"""The built music-piece player, used as a person uses it, with the media player
that "Play" starts writing its sound into a WAV file: a piece picked from the
list plays (the file fills with sound, and the hidden link containers stay
undrawn) and "Stop" ends it (its player ends and completes the file), "End"
while a piece plays leaves no player behind, a missing media file gives the
error box, and the exit code is 0 after "End" and after the close box.

Nothing tells the program where its player and media files are: it finds them
from its own folder, so the same case tries the build tree and any installed
copy.

    tests/e2e/run musicplay/tests/end_to_end.py PATH-TO-MUSICPLAY
"""

import os
import shutil
import struct

from desktop import Desktop, check, main, wait_until

CAPTION = "Επιλογή μουσικού κομματιού"
PIECES = "Μουσικά κομμάτια"
SOLVANE = "Σολβάνε 'Για την Αμαρίν'"
CANYON = "Το φαράγγι Κάνυον"
TRELISK = "Η 40η Συμφωνία του Τρέλισκ"

# What a screen reader finds: the combo box and its edit field named by its
# label, with the three pieces as its items; the three hidden link containers
# show as empty fillers.
CONTROLS = [("label", PIECES), ("combo box", PIECES), ("list item", SOLVANE),
            ("list item", CANYON), ("list item", TRELISK), ("text", PIECES),
            ("push button", "Play"), ("push button", "Stop"), ("push button", "End")]

# The stored 455 x 375 less the frame.
FORM = (192, 107, 447, 348)
# The hidden link containers, which are never drawn, not even while they play.
CONTAINERS = [(288, 16, 137, 65), (288, 88, 121, 57), (288, 152, 153, 57)]


class Sound:
    """What a WAV file of 16-bit samples holds so far; while its writer runs
    the header does not yet count the samples."""

    def __init__(self, path):
        with open(path, "rb") as wav:
            data = wav.read()
        self.size = len(data)
        check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", f"{path} is a WAV file")
        at, self.declared, self.peak = 12, None, 0
        while at + 8 <= len(data):
            name, length = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
            if name == b"fmt ":
                check(struct.unpack_from("<H", data, at + 22)[0] == 16, "16-bit samples")
            if name == b"data":
                self.declared = length
                samples = data[at + 8:len(data) - (len(data) - at - 8) % 2]
                self.peak = max((abs(s) for s, in struct.iter_unpack("<h", samples)), default=0)
                break
            at += 8 + length + length % 2

    def complete(self):
        """The writer ended in order: the header counts every sample."""
        return self.declared is not None and self.size == 44 + self.declared


def sounding(wav):
    """Whether the file exists and holds sound louder than 1 % of full scale."""
    return os.path.exists(wav) and os.path.getsize(wav) > 44 and Sound(wav).peak > 327


def pick(desktop, form, piece):
    """Opens the list of pieces with the combo box's arrow and clicks piece."""
    combo = form.control("combo box", PIECES)
    desktop.click(combo.left + combo.width - 8, combo.top + combo.height // 2)
    # The items get their places on the screen once the list is open.
    item = wait_until(lambda: next((c for c in form.refreshed().controls()
                                    if c.role == "list item" and c.name == piece and c.width > 0
                                    and c.top >= combo.top + combo.height), None),
                      f"{piece!r} in the open list")
    desktop.click(item)
    wait_until(lambda: [c.text() for c in form.refreshed().controls() if c.role == "text"] == [piece],
               f"{piece!r} picked")
    check_closed_list(form)


def check_closed_list(form):
    """The combo box keeps its label's name, whatever is picked, and the items
    of its closed list are not showing and have no place on the screen."""
    form.refreshed().control("combo box", PIECES)
    wait_until(lambda: not [c for c in form.refreshed().controls()
                            if c.role == "list item" and (c.showing() or c.width)],
               "the items of the closed list not showing")


def the_player(program):
    """Waits for the one media player that the program runs, and returns its
    process id after checking that it is the player beside the program (in
    the build tree, the one in the player folder)."""
    players = wait_until(lambda: program.child_processes() or None, "a media player")
    check(len(players) == 1, f"one media player, found {players}")
    (pid, executable), = players.items()
    folder = os.path.dirname(os.path.realpath(shutil.which(program.process.args[0])))
    check(os.path.dirname(executable) in (folder, os.path.join(os.path.dirname(folder), "player")),
          f"the player {executable} beside {folder}")
    return pid


def played_file(program):
    """The name of the media file that the program's one player plays."""
    with open(f"/proc/{the_player(program)}/cmdline", "rb") as arguments:
        return os.path.basename(arguments.read().split(b"\0")[-2].decode())


def chosen_by_an_assistive_tool(desktop, program, form, wav):
    """A piece that an assistive tool chooses is the one that plays: by setting
    the field's text over another piece's, and with a list item's action."""
    pick(desktop, form, CANYON)
    field = next(c for c in form.controls() if c.role == "text")
    field.accessible.queryEditableText().setTextContents(TRELISK)
    wait_until(lambda: field.text() == TRELISK, "the field showing the text set")
    for piece, file in ((TRELISK, "Trelisk's Symphony No. 40.rmi"), (SOLVANE, "Solvane's Fur Amarin.rmi")):
        if piece == SOLVANE:
            item = form.refreshed().control("list item", SOLVANE).accessible.queryAction()
            names = [item.getName(i) for i in range(item.nActions)]
            check("Press" in names, f"the item's actions {names}")
            item.doAction(names.index("Press"))
            wait_until(lambda: [c.text() for c in form.refreshed().controls() if c.role == "text"] == [piece],
                       f"{piece!r} chosen with the item's action")
        desktop.click(form.control("push button", "Play"))
        check(played_file(program) == file, f"{file} plays after {piece!r} was chosen")
        player = the_player(program)
        desktop.click(form.control("push button", "Stop"))
        wait_until(lambda: not os.path.exists(f"/proc/{player}"), "the player to end after Stop")
    if os.path.exists(wav):
        os.remove(wav)


def plays_and_stops(desktop, program, form, wav):
    pick(desktop, form, CANYON)
    desktop.click(form.control("push button", "Play"))
    player = the_player(program)
    wait_until(lambda: sounding(wav), "sound in the WAV file")
    shot = desktop.screenshot()
    background = shot.colour(form.left + 1, form.top + 1)
    for left, top, width, height in CONTAINERS:
        shown = shot.colours(form.left + left, form.top + top, width, height)
        check(shown == {background}, f"the container at {left},{top} shows {shown}")

    desktop.click(form.control("push button", "Stop"))
    wait_until(lambda: not os.path.exists(f"/proc/{player}"), "the player to end after Stop")
    check(Sound(wav).complete(), "the WAV file completed by its player, so it no longer grows")

    # End while a piece plays ends its player too.
    os.remove(wav)
    desktop.click(form.control("push button", "Play"))
    player = the_player(program)
    wait_until(lambda: sounding(wav), "sound again after a second Play")
    desktop.click(form.control("push button", "End"))
    check(program.exit_code() == 0, "exit code 0 after End")
    check(not os.path.exists(f"/proc/{player}"), "no media player left after End")


def screenshot(desktop, form):
    """The window as the screenshot of the packages shows it (tools/make_screenshots.py):
    a piece picked from the list; Tab then takes the focus to "Play"."""
    pick(desktop, form, CANYON)
    desktop.key("Tab")


def case(path):
    with Desktop() as desktop:
        wav = os.path.join(desktop.folder, "sound.wav")
        sound_to_file = {"MIDIPLAYER_AUDIO_DRIVER": "file", "MIDIPLAYER_AUDIO_FILE": wav}
        program = desktop.start(path, sound_to_file)
        form = program.window(CAPTION)
        program.check_client_area(form, FORM)
        check([(c.role, c.name) for c in form.controls() if c.name] == CONTROLS,
              f"controls {[(c.role, c.name) for c in form.controls() if c.name]}")
        check_closed_list(form)
        chosen_by_an_assistive_tool(desktop, program, form, wav)
        plays_and_stops(desktop, program, form, wav)

        # A drive C: whose media folder lacks the pieces.
        drive = os.path.join(desktop.folder, "drive_c")
        os.makedirs(os.path.join(drive, "WINDOWS", "MEDIA"))
        desktop.start_window_manager()
        program = desktop.start(path, dict(sound_to_file, WINDOWS_DRIVE_C=drive))
        # Clicks go where the window is once the window manager has framed it.
        form = desktop.framed_and_active(program, CAPTION)
        pick(desktop, form, CANYON)
        desktop.click(form.control("push button", "Play"))
        message = desktop.error_box(program, "musicplay")
        check(message == "The system cannot find the file specified.", f"error box {message!r}")
        check(program.child_processes() == {}, "no player after the failed Play")
        desktop.close_with_close_box(program, CAPTION)


if __name__ == "__main__":
    main(case)
