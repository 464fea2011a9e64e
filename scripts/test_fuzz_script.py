#!/usr/bin/env python3
"""scripts/fuzz.sh on a tree like a fresh clone (no build/ folder yet), with stand-ins for clang++
and cmake on PATH, so the script's own steps run without building anything."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

# The stand-in cmake: configuring does nothing; building leaves one fuzz target that reports a
# few executions the way libFuzzer's final statistics do.
FAKE_CMAKE = """#!/bin/sh
if [ "$1" = "--build" ]; then
  mkdir -p "$2/tests/fuzz"
  printf '#!/bin/sh\\necho "stat::number_of_executed_units: 42"\\n' > "$2/tests/fuzz/fuzz_demo"
  chmod +x "$2/tests/fuzz/fuzz_demo"
fi
exit 0
"""


def executable(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class FuzzScript(unittest.TestCase):
    def test_runs_on_a_tree_without_build_folder(self):
        root = tempfile.mkdtemp(prefix="fuzz-script-")
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "scripts"))
        os.makedirs(os.path.join(root, "tests", "fuzz"))
        shutil.copy(os.path.join(HERE, "fuzz.sh"), os.path.join(root, "scripts", "fuzz.sh"))
        open(os.path.join(root, "tests", "fuzz", "json.dict"), "w").close()
        tools = os.path.join(root, "tools-bin")
        os.makedirs(tools)
        executable(os.path.join(tools, "cmake"), FAKE_CMAKE)
        executable(os.path.join(tools, "clang++"), "#!/bin/sh\nexit 0\n")
        env = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"])
        env.pop("FUZZ_TARGETS", None)
        env.pop("FUZZ_FIGURES", None)
        run = subprocess.run(["bash", "scripts/fuzz.sh", "1"], cwd=root, env=env,
                             capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("fuzz demo: 42 executions in 1 s", run.stdout)
        with open(os.path.join(root, "build", "figures", "fuzz.txt"), encoding="utf-8") as f:
            self.assertIn("fuzz demo: 42 executions", f.read())


if __name__ == "__main__":
    unittest.main()
