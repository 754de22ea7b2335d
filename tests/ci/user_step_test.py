#!/usr/bin/python3
"""CI's step that runs the tests as an ordinary user (.ci/tests_as_a_user.sh)
leaves the machine as it found it: the build tree its owner's, no account or
home of its own, none of its processes; it takes no account that was there, and
the clone it makes of a tree the user cannot read is the user's alone.

Needs root, as the step does (it makes accounts); run as a user, it is skipped
with exit code 77, saying so.

usage: user_step_test.py STEP-SCRIPT
"""
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

STEP = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
LIMIT = 60  # seconds for anything to happen
OWNER = (4242, 4243)  # the build tree's owner, whom no account needs to name


def account(name):
    try:
        return pwd.getpwnam(name)
    except KeyError:
        return None


def processes_of(uid):
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/status") as status:
                uids = next(line for line in status if line.startswith("Uid:")).split()[1:]
        except (OSError, StopIteration):
            continue
        if int(uids[0]) == uid:
            found.append(pid)
    return found


def wait_until(condition, what):
    end = time.monotonic() + LIMIT
    while not condition():
        if time.monotonic() > end:
            raise AssertionError(f"waited {LIMIT} s for {what}")
        time.sleep(0.1)


class UserStepTest(unittest.TestCase):
    def setUp(self):
        # A base name of this run's own, so that runs side by side do not meet.
        self.base = f"kivocode-t{os.getpid()}"
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def start_step(self, tree):
        return subprocess.Popen(["/bin/bash", "-c", 'set -euo pipefail; source "$0"; cd "$1"; run_tests_as_a_user',
                                 STEP, tree], env=dict(os.environ, CI_USER=self.base),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def step_user(self, step):
        """The account the step said it made, from its first line."""
        line = step.stdout.readline()
        said = re.match(r"The tests run as the user (\S+) \(an account made for this run\)\.$", line)
        self.assertTrue(said, line)
        return said.group(1)

    def test_a_cancelled_run_gives_the_build_tree_back_and_removes_its_account(self):
        # An account of the step's name is there already: someone's, not the step's to take.
        subprocess.run(["useradd", "--create-home", self.base], check=True)
        self.addCleanup(subprocess.run, ["userdel", "--remove", self.base])
        theirs = account(self.base).pw_dir
        with open(os.path.join(theirs, "notes"), "w") as notes:
            notes.write("mine\n")

        tree = os.path.join(self.folder, "tree")
        build = os.path.join(tree, "build")
        os.makedirs(os.path.join(build, "Testing"))
        os.chmod(self.folder, 0o755)
        open(os.path.join(tree, "CMakeLists.txt"), "w").close()
        with open(os.path.join(build, "CTestTestfile.cmake"), "w") as tests:
            tests.write('add_test(waits "/bin/sh" "-c" "touch started; exec sleep 600")\n')
        for path in (build, os.path.join(build, "Testing"), os.path.join(build, "CTestTestfile.cmake")):
            os.chown(path, *OWNER)

        step = self.start_step(tree)
        self.addCleanup(step.kill)
        user = self.step_user(step)
        self.assertNotEqual(user, self.base)
        uid = account(user).pw_uid
        home = account(user).pw_dir
        wait_until(lambda: os.path.exists(os.path.join(build, "started")), "the user's test to start")
        self.assertEqual(os.stat(build).st_uid, uid, "the build tree is lent while the tests run")

        step.send_signal(signal.SIGTERM)
        said = step.communicate(timeout=LIMIT)[0]
        self.assertEqual(step.returncode, 143, said)
        owners = {(os.lstat(os.path.join(where, name)).st_uid, os.lstat(os.path.join(where, name)).st_gid)
                  for where, folders, files in os.walk(build) for name in folders + files + ["."]}
        self.assertEqual(owners, {OWNER}, "every file of the build tree its previous owner's")
        self.assertIsNone(account(user), "the step's account removed")
        self.assertFalse(os.path.exists(home), "and its home")
        self.assertEqual(processes_of(uid), [], "none of the user's processes left")
        self.assertIsNotNone(account(self.base), "the account that was there stays")
        with open(os.path.join(theirs, "notes")) as notes:
            self.assertEqual(notes.read(), "mine\n")

    def test_the_clone_of_a_tree_the_user_cannot_read_is_theirs_alone(self):
        tree = os.path.join(self.folder, "tree")
        os.mkdir(tree)
        os.chmod(self.folder, 0o700)
        open(os.path.join(tree, "CMakeLists.txt"), "w").close()
        with open(os.path.join(tree, "dev"), "w") as dev:
            dev.write('#!/bin/sh\nstat -c "clone folder: %a %U %n" "$(dirname "$PWD")"\n')
        os.chmod(os.path.join(tree, "dev"), 0o755)
        git = ["git", "-C", tree, "-c", "user.name=CI", "-c", "user.email=ci@localhost"]
        subprocess.run(git[:3] + ["init", "--quiet"], check=True)
        subprocess.run(git + ["add", "."], check=True)
        subprocess.run(git + ["commit", "--quiet", "-m", "A tree"], check=True)

        step = self.start_step(tree)
        self.addCleanup(step.kill)
        user = self.step_user(step)
        home = account(user).pw_dir
        said = step.communicate(timeout=LIMIT)[0]
        self.assertEqual(step.returncode, 0, said)
        lines = [line for line in said.splitlines() if line.startswith("clone folder: ")]
        self.assertEqual(len(lines), 1, said)
        mode, owner, clone = lines[0].split()[2:5]
        self.assertEqual((mode, owner), ("700", user), "no one but the user reads the clone")
        self.assertFalse(os.path.exists(clone), "the clone removed")
        self.assertIsNone(account(user))
        self.assertFalse(os.path.exists(home))


if __name__ == "__main__":
    if os.getuid() != 0:
        print("skipped: the step makes accounts, which only root may; run as root to try it")
        sys.exit(77)
    unittest.main(verbosity=2)
