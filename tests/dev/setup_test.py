#!/usr/bin/python3
"""What the dev script says and does while it sets a machine up, and how it
shows a program on a machine without a display.

Runs a copy of the script in a scratch folder, with a PATH that holds only the
basic tools and fakes of apt-get, sudo, dpkg-query, id and cmake. The fakes
record their calls; the fake sudo clears the environment as the real one does,
and the fake cmake fails, so that a run stops right after the set-up (unless
$CMAKE_BUILDS is set). The display cases use the real X and VNC servers.

usage: setup_test.py DEV-SCRIPT
"""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

DEV_SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else None
BASIC_TOOLS = ["bash", "env", "grep", "cat", "mktemp", "rm", "mkdir", "chmod",
               "dirname", "sed", "tail", "head", "nproc", "tr", "seq", "touch", "od", "sleep", "mv",
               "cmp", "cp", "locale", "paste", "true"]
DISPLAY_TOOLS = ["Xvfb", "x11vnc", "xauth", "mcookie", "xkbcomp"]

FAKES = {
    # Installed are the packages listed in $INSTALLED, or all of them.
    "dpkg-query": """#!/bin/bash
package=${@: -1}
[[ $INSTALLED == all || " $INSTALLED " == *" $package "* ]] && { echo -n 'install ok installed'; exit 0; }
exit 1
""",
    "id": """#!/bin/bash
[ "${1:-}" = -un ] && { echo someone; exit 0; }
echo "$USER_ID"
""",
    # Records its arguments and the front end it was given; prints as much as
    # dpkg does while it unpacks, with the status lines of its progress where
    # asked for them; fails when $APT_FAILS is set.
    "apt-get": """#!/bin/bash
echo "apt-get ${DEBIAN_FRONTEND:-unset} $*" >>"$CALLS"
if [ "$1" = install ] || [[ " $* " == *" install "* ]]; then
  for i in $(seq 1 40); do
    [[ " $* " == *" APT::Status-Fd=1 "* ]] && echo "dlstatus:$i:$((i * 5 / 2)).0000:Retrieving file $i of 40"
  done
  for i in $(seq 1 40); do
    [[ " $* " == *" APT::Status-Fd=1 "* ]] && echo "pmstatus:package-$i:$((i * 5 / 2)).0000:Unpacking package-$i"
    echo "Unpacking package-$i (1.0) ..."
  done
  echo "debconf: unable to initialize frontend: Dialog" >&2
fi
[ -n "${APT_FAILS:-}" ] && { echo "E: Unable to locate package $APT_FAILS" >&2; exit 100; }
exit 0
""",
    # Like sudo's env_reset: the command gets a fresh environment. With
    # $SUDO_REFUSES set, the user is none of its users: it asks for a password
    # (at a terminal) and refuses.
    "sudo": """#!/bin/bash
echo "sudo $*" >>"$CALLS"
if [ -n "${SUDO_REFUSES:-}" ]; then
  [ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }
  echo "[sudo] password for someone: " >&2
  echo "someone is not in the sudoers file." >&2
  exit 1
fi
[ "$1" = -n ] && shift
[ "$1" = -v ] && exit 0
exec env -i PATH="$PATH" CALLS="$CALLS" INSTALLED="$INSTALLED" APT_FAILS="${APT_FAILS:-}" "$@"
""",
    "cmake": """#!/bin/bash
echo "cmake $*" >>"$CALLS"
echo "LC_CTYPE=${LC_CTYPE:-unset} LC_ALL=${LC_ALL:-unset} LANG=${LANG:-unset}" >>"$CALLS.locale"
[ -n "${CMAKE_BUILDS:-}" ]
""",
}

# The program that a display case starts: it notes its display, its X
# authority and where the sound goes, and ends with 3 once the test says so.
FAKE_PROGRAM = """#!/bin/bash
echo "$DISPLAY $XAUTHORITY ${MIDIPLAYER_AUDIO_DRIVER:--} ${MIDIPLAYER_AUDIO_FILE:--}" >"$STARTED.tmp"
mv "$STARTED.tmp" "$STARTED"
until [ -e "$STOP" ]; do sleep 0.1; done
exit 3
"""


def listed_programs():
    """The names in the list of programs beside the script, in its order."""
    with open(os.path.join(os.path.dirname(DEV_SCRIPT), "programs")) as f:
        return [line.split()[0] for line in f if line.strip() and not line.startswith("#")]


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listening_addresses(port):
    """The local addresses of the sockets listening on the port (hexadecimal,
    as /proc/net/tcp and tcp6 write them)."""
    addresses = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            for line in f.readlines()[1:]:
                local, state = line.split()[1], line.split()[3]
                address, hex_port = local.split(":")
                if state == "0A" and int(hex_port, 16) == port:
                    addresses.append(address)
    return addresses


LOOPBACK = {"0100007F", "00000000000000000000000001000000"}


class DevSetupTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(DEV_SCRIPT, os.path.join(self.folder, "dev"))
        for name in ("CMakePresets.json", "programs"):
            shutil.copy(os.path.join(os.path.dirname(DEV_SCRIPT), name), self.folder)
        self.bin = os.path.join(self.folder, "bin")
        os.mkdir(self.bin)
        for tool in BASIC_TOOLS + DISPLAY_TOOLS:
            os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        for name, text in FAKES.items():
            self.add_fake(name, text)
        self.calls = os.path.join(self.folder, "calls")
        open(self.calls, "w").close()

    def add_fake(self, name, text):
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, 0o755)

    def environment(self, user_id=1000, installed="", apt_fails="", sudo_refuses=""):
        return {"PATH": self.bin, "CALLS": self.calls, "USER_ID": str(user_id),
                "INSTALLED": installed, "APT_FAILS": apt_fails, "SUDO_REFUSES": sudo_refuses}

    def run_dev(self, *arguments, **settings):
        environment = self.environment(**settings)
        result = subprocess.run(["/bin/bash", os.path.join(self.folder, "dev"), *arguments],
                                env=environment, capture_output=True, text=True, timeout=60)
        with open(self.calls) as f:
            calls = f.read().splitlines()
        return result, calls

    def apt_calls(self, calls):
        return [call for call in calls if call.startswith("apt-get")]

    def test_a_user_installs_through_sudo_with_no_questions_and_no_dpkg_lines(self):
        result, calls = self.run_dev("run", "tempconv")
        installs = [call for call in self.apt_calls(calls) if " install " in call]
        self.assertEqual(len(installs), 1, calls)
        self.assertTrue(installs[0].startswith("apt-get noninteractive install"), installs[0])
        self.assertIn(" qt6-base-dev ", installs[0] + " ")
        self.assertTrue(any(call.startswith("sudo ") for call in calls), calls)
        lines = result.stdout.splitlines()
        self.assertRegex(lines[0], r"^Installing \d+ Debian packages: .*\bqt6-base-dev\b")
        self.assertIn("This takes a while", lines[1])
        self.assertEqual(lines[2:-1], [f"  {stage}: {percent} %" for stage in ("downloading", "unpacking and setting up")
                                       for percent in (25, 50, 75, 100)], "how far it is, and no more")
        self.assertRegex(lines[-1], r"^Installed, in \d+ s\.$")
        self.assertNotIn("Unpacking", result.stdout + result.stderr)
        self.assertNotIn("debconf", result.stdout + result.stderr)
        self.assertTrue(any(call.startswith("cmake ") for call in calls), "the build follows")

    def test_root_installs_without_sudo(self):
        os.remove(os.path.join(self.bin, "sudo"))
        result, calls = self.run_dev("run", "tempconv", user_id=0)
        self.assertTrue(any(call.startswith("apt-get noninteractive install") for call in calls), calls)
        self.assertNotIn("sudo", result.stderr)

    def test_a_user_without_sudo_is_told_what_to_install_as_root(self):
        os.remove(os.path.join(self.bin, "sudo"))
        result, calls = self.run_dev("run", "tempconv", installed="g++ cmake")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(self.apt_calls(calls), [])
        self.assertNotIn("command not found", result.stderr)
        self.assertIn("sudo is not installed", result.stderr)
        self.assertIn("as root", result.stderr)
        self.assertIn("apt-get install --no-install-recommends ninja-build", result.stderr)
        self.assertIn("fonts-liberation2", result.stderr)
        self.assertNotIn(" g++ ", result.stderr)
        # The player's and the tests' packages would be asked for next; they are named now.
        self.assertIn("./dev run musicplay and ./dev test need more packages", result.stderr)
        everything = [line for line in result.stderr.splitlines() if "libgtest-dev" in line]
        self.assertEqual(len(everything), 1, result.stderr)
        self.assertIn("su -c 'apt-get install --no-install-recommends ninja-build", everything[0])
        self.assertIn(" libfluidsynth-dev ", everything[0])
        self.assertNotIn(" g++ ", everything[0])

    def test_a_user_whom_sudo_does_not_let_act_as_root_is_told_what_to_install_as_root(self):
        result, calls = self.run_dev("test", installed="g++ cmake", sudo_refuses="1")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(self.apt_calls(calls), [], "apt-get is not tried through a sudo that refuses")
        self.assertEqual([call for call in calls if call.startswith("sudo ")], ["sudo -n true"],
                         "no password is asked for where there is no terminal")
        self.assertNotIn("sudoers", result.stderr)
        self.assertNotIn("Installing the packages failed", result.stderr)
        self.assertIn("sudo does not let you act as root here", result.stderr)
        self.assertIn("su -c 'apt-get install --no-install-recommends ninja-build", result.stderr)
        self.assertIn("usermod -a -G sudo someone", result.stderr)

    def test_the_commands_for_root_name_each_package_once(self):
        os.remove(os.path.join(self.bin, "sudo"))
        for arguments in (["run", "tempconv"], ["run", "musicplay"], ["test"]):
            with self.subTest(arguments=arguments):
                result, _ = self.run_dev(*arguments)
                commands = [line for line in result.stderr.splitlines() if "su -c" in line]
                self.assertTrue(commands, result.stderr)
                for command in commands:
                    packages = command.split("--no-install-recommends ")[1].rstrip("'").split()
                    self.assertIn("xvfb", packages)
                    self.assertEqual(len(packages), len(set(packages)), command)

    def test_only_a_tree_with_the_tests_is_given_a_python(self):
        # CMake warns of a setting that nothing in the tree reads.
        for arguments, wanted in ((["run", "tempconv"], False), (["test"], True)):
            with self.subTest(arguments=arguments):
                open(self.calls, "w").close()
                _, calls = self.run_dev(*arguments, installed="all")
                configures = [call for call in calls if call.startswith("cmake --preset")]
                self.assertEqual(len(configures), 1, calls)
                self.assertEqual("-DPython3_EXECUTABLE=/usr/bin/python3" in configures[0].split(), wanted,
                                 configures[0])

    def test_a_build_under_a_locale_without_utf_8_gets_only_the_character_set_of_c_utf_8(self):
        # Qt's tools warn at every start under a locale without UTF-8.
        for locale, wanted in (({}, "LC_CTYPE=C.UTF-8 LC_ALL=unset LANG=unset"),
                               ({"LANG": "C"}, "LC_CTYPE=C.UTF-8 LC_ALL=unset LANG=C"),
                               ({"LANG": "C.UTF-8"}, "LC_CTYPE=unset LC_ALL=unset LANG=C.UTF-8"),
                               ({"LC_ALL": "C"}, "LC_CTYPE=unset LC_ALL=C LANG=unset")):
            with self.subTest(locale=locale):
                open(self.calls + ".locale", "w").close()
                environment = dict(self.environment(installed="all"), **locale)
                subprocess.run(["/bin/bash", os.path.join(self.folder, "dev"), "run", "tempconv"],
                               env=environment, capture_output=True, text=True, timeout=60)
                with open(self.calls + ".locale") as f:
                    self.assertEqual(f.read().splitlines()[:1], [wanted])

    def test_only_musicplay_and_the_tests_install_the_players_packages(self):
        player_packages = {"fluidsynth", "libfluidsynth-dev", "libsdl2-dev", "timgm6mb-soundfont"}
        for arguments, wanted in [(["run", program], program == "musicplay") for program in listed_programs()] + \
                                 [(["test"], True)]:
            with self.subTest(arguments=arguments):
                open(self.calls, "w").close()
                result, calls = self.run_dev(*arguments)
                installs = [call for call in self.apt_calls(calls) if " install " in call]
                self.assertEqual(len(installs), 1, calls)
                self.assertIn(" qt6-base-dev ", installs[0] + " ")
                installed = set(installs[0].split())
                if wanted:
                    self.assertLessEqual(player_packages, installed)
                else:
                    self.assertEqual(player_packages & installed, set())

    def test_a_failing_installation_shows_apt_gets_output(self):
        result, calls = self.run_dev("run", "tempconv", apt_fails="qt6-base-dev")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("E: Unable to locate package qt6-base-dev", result.stderr)
        self.assertIn("Installing the packages failed", result.stderr)
        self.assertFalse(any(call.startswith("cmake ") for call in calls), calls)

    def test_nothing_is_installed_when_everything_is_there(self):
        result, calls = self.run_dev("run", "tempconv", installed="all")
        self.assertEqual(self.apt_calls(calls), [])
        self.assertNotIn("Installing", result.stdout)

    def test_run_without_a_name_lists_the_programs(self):
        result, calls = self.run_dev("run")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, "")
        listed = [line.split()[0] for line in result.stdout.splitlines()[1:]]
        self.assertEqual(listed, listed_programs())
        self.assertIn("musicplay", listed)
        self.assertEqual(calls, [], "listing installs and builds nothing")

    def test_a_wrong_name_is_named_with_the_programs(self):
        result, calls = self.run_dev("run", "tempconf")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr.strip(),
                         "no program 'tempconf'; the programs are " + ", ".join(listed_programs()))
        self.assertEqual(calls, [])


    def serve(self, program, **variables):
        """Starts ./dev run PROGRAM without a display, with a fake of the
        program; returns the run, the line it printed and what the program
        noted once it started."""
        path = os.path.join(self.folder, "build", program, program)
        os.makedirs(os.path.dirname(path))
        self.add_fake(os.path.relpath(path, self.bin), FAKE_PROGRAM)
        started, self.stop = os.path.join(self.folder, "started"), os.path.join(self.folder, "stop")
        environment = dict(self.environment(installed="all"), CMAKE_BUILDS="1", STARTED=started, STOP=self.stop,
                           **variables)
        dev = subprocess.Popen(["/bin/bash", os.path.join(self.folder, "dev"), "run", program],
                               env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(dev.kill)
        line = dev.stdout.readline()
        # The program notes that it started right after the line; a busy
        # machine may take a while to get there.
        deadline = time.monotonic() + 60
        while not os.path.exists(started) and dev.poll() is None and time.monotonic() < deadline:
            time.sleep(0.1)
        with open(started) as f:
            noted = f.read().split()
        return dev, line, noted

    def end(self, dev):
        open(self.stop, "w").close()
        dev.communicate(timeout=30)

    def test_without_a_display_the_window_is_served_to_this_machine_with_a_password(self):
        result, calls = self.run_dev("run", "tempconv", installed="")
        self.assertRegex(result.stdout, r"Installing .*\bxvfb x11vnc xauth\b")

        port = free_port()
        dev, line, (display, authority, *_) = self.serve("tempconv", VNC_PORT=str(port))
        self.assertIn(f"connect a viewer to localhost:{port}", line)
        self.assertRegex(line, r"with the password [0-9a-f]{8}\b")
        self.assertNotIn("sound", line, "only the player has any")

        self.assertTrue(listening_addresses(port))
        self.assertLessEqual(set(listening_addresses(port)), LOOPBACK)
        with socket.create_connection(("127.0.0.1", port), timeout=10) as viewer:
            self.assertEqual(viewer.recv(12), b"RFB 003.008\n")
            viewer.sendall(b"RFB 003.008\n")
            count = viewer.recv(1)[0]
            self.assertEqual(list(viewer.recv(count)), [2], "VNC authentication only, no open access")

        self.assertRegex(display, r"^:\d+$")
        probe = ["xdpyinfo", "-display", display]
        self.assertNotEqual(subprocess.run(probe, env={"XAUTHORITY": "/nonexistent"},
                                           capture_output=True).returncode, 0, "the X server takes only its cookie")
        self.assertEqual(subprocess.run(probe, env={"XAUTHORITY": authority},
                                        capture_output=True).returncode, 0)

        self.end(dev)
        self.assertEqual(dev.returncode, 3, "the program's exit code")
        self.assertEqual(listening_addresses(port), [], "the servers end with the program")

    def test_served_over_vnc_the_player_writes_its_sound_into_a_file_and_says_so(self):
        wav = os.path.join(self.folder, "build", "musicplay.wav")
        for chosen, driver, file, said in ((None, "file", wav, "written to build/musicplay.wav"),
                                           ("alsa", "alsa", "-", "goes to this machine's alsa")):
            with self.subTest(chosen=chosen):
                variables = {"VNC_PORT": str(free_port())}
                if chosen:
                    variables["MIDIPLAYER_AUDIO_DRIVER"] = chosen
                dev, line, (_, _, *sound) = self.serve("musicplay", **variables)
                self.end(dev)
                shutil.rmtree(os.path.join(self.folder, "build"))
                os.remove(os.path.join(self.folder, "started"))
                self.assertIn("VNC carries no sound", line)
                self.assertIn(said, line)
                self.assertEqual(sound, [driver, file])

    def test_a_vnc_port_in_use_is_said_and_ends_the_run(self):
        program = os.path.join(self.folder, "build", "tempconv", "tempconv")
        os.makedirs(os.path.dirname(program))
        self.add_fake(os.path.relpath(program, self.bin), FAKE_PROGRAM)
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = taken.getsockname()[1]
            environment = dict(self.environment(installed="all"), CMAKE_BUILDS="1", VNC_PORT=str(port),
                               STARTED=os.path.join(self.folder, "started"), STOP="/")
            result = subprocess.run(["/bin/bash", os.path.join(self.folder, "dev"), "run", "tempconv"],
                                    env=environment, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(),
                         [f"No display, and no VNC server could be started: port {port} of localhost is taken. "
                          f"Give another with VNC_PORT (e.g. VNC_PORT={port + 1} ./dev run tempconv)."])
        self.assertFalse(os.path.exists(os.path.join(self.folder, "started")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
