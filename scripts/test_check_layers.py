#!/usr/bin/env python3
"""The include-layer check on small trees of its own: what it lets through and what it stops."""

import os
import shutil
import tempfile
import unittest

import check_layers


class IncludeLayers(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, root)
        for path, lines in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write("// fixture\n")
                for line in lines:
                    # A header path becomes a quoted include; anything else is written as it is.
                    f.write((f'#include "{line}"' if line.endswith(".h") else line) + "\n")
        return root

    def test_cases(self):
        cases = [
            # name, files, pending, expected problems (substrings, one per problem)
            ("downward includes pass",
             {"core/A.cpp": ["engine/Node.h", "config/GameSettings.h", "core/A.h"],
              "flow/B.cpp": ["core/A.h", "persistence/T.h", "monetisation/M.h"]},
             set(), []),
            ("an upward include fails naming the file and line",
             {"core/A.cpp": ["engine/Node.h", "flow/GameController.h"]},
             set(), ["core/A.cpp:3: includes flow/GameController.h"]),
            ("siblings do not include each other",
             {"menus/M.cpp": ["screens/GameWindow.h"], "persistence/P.cpp": ["core/BaseLevel.h"]},
             set(), ["menus/M.cpp:2", "persistence/P.cpp:2"]),
            ("the screen manager is a meeting point for siblings",
             {"menus/M.cpp": ["screens/WindowManager.h", "screens/BaseWindow.h"]},
             set(), []),
            ("the engine and the helpers are one layer",
             {"engine/E.cpp": ["common/URandom.h"], "common/C.h": ["engine/Math.h"]},
             set(), []),
            ("a placed file is layered where it is placed",
             {"services/SettingsWindow.cpp": ["screens/BaseWindow.h", "flow/GameLoader.h"],
              "services/Other.cpp": ["flow/GameLoader.h"]},
             set(), ["services/Other.cpp:2"]),
            ("a pending include passes",
             {"flow/G.cpp": ["screens/GameWindow.h"]},
             {"flow/G.cpp -> screens/GameWindow.h"}, []),
            ("a pending entry without its include fails",
             {"flow/G.cpp": ["core/A.h"]},
             {"flow/G.cpp -> screens/GameWindow.h"}, ["no longer needed"]),
            ("system headers and unlayered folders are not checked",
             {"core/A.cpp": ["support/LevelFixture.h", "#include <vector>"],
              "tests/T.cpp": ["app/Scenes.h"]},
             set(), []),
            ("an include in angle brackets is checked as a quoted one",
             {"core/A.cpp": ["#include <engine/Node.h>", "#include <flow/GameController.h>"]},
             set(), ["core/A.cpp:3: includes flow/GameController.h"]),
            ("the browser layer sits above the local services and below the assembly",
             {"platform/web/W.cpp": ["platform/services/LocalStore.h", "app/Scenes.h"],
              "platform/services/S.cpp": ["platform/web/BrowserPage.h"],
              "app/WebMain.cpp": ["platform/web/BrowserPage.h"]},
             set(), ["platform/web/W.cpp:3: includes app/Scenes.h",
                     "platform/services/S.cpp:2: includes platform/web/BrowserPage.h"]),
            ("a class declared ahead from a layer above fails",
             {"screens/GameWindow.h": ["class GameWindow : public BaseWindow {", "};"],
              "flow/GameController.h": ["namespace unbroken {", "class GameWindow;", "}"]},
             set(), ["flow/GameController.h:3: declares GameWindow of screens/GameWindow.h"]),
            ("a sibling's class declared ahead fails",
             {"menus/IQLevelPopup.h": ["class IQLevelPopup final : public Component {", "};"],
              "screens/Widgets.h": ["class IQLevelPopup;"]},
             set(), ["screens/Widgets.h:2: declares IQLevelPopup of menus/IQLevelPopup.h"]),
            ("a class declared ahead from its own or a lower layer passes",
             {"core/BaseLevel.h": ["class BaseLevel {", "};"],
              "flow/GameController.h": ["class BaseLevel;", "class Unknown;", "class Own;"],
              "flow/Own.h": ["struct Own {};"]},
             set(), []),
        ]
        for name, files, pending, expected in cases:
            with self.subTest(name):
                errors = check_layers.check(self.tree(files), pending)
                self.assertEqual(len(errors), len(expected), errors)
                for want in expected:
                    self.assertTrue(any(want in e for e in errors), (want, errors))


if __name__ == "__main__":
    unittest.main()
