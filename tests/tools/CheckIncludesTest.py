"""tools/check-includes on small trees planted with each kind of wrong include
(quoted, relative and in angle brackets, in the engine and in the game): it
must name the include and fail, and pass the includes the floors allow."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'check-includes')

ENGINE_FLOORS = """\
1 core
2 scene
3 tween input
"""

FLOORS = """\
# lowest first
1 kit
2 common
4 wheel shop
8 app
7 screens
seam screens game/app/GameController.h
"""

# A tree that keeps every rule: each room includes the engine, itself and lower rooms.
CLEAN = {
    'engine/core/Event.h': '#pragma once\n#include <vector>\n',
    'engine/scene/World.h': '#pragma once\n#include "engine/core/Event.h"\n#include "../core/Event.h"\n',
    'engine/tween/Tween.h': '#pragma once\n#include <engine/scene/World.h>\n#include "Ease.h"\n',
    'engine/tween/Ease.h': '#pragma once\n',
    'engine/input/Input.h': '#pragma once\n#include "SDL.h"\n',
    'tests/support/Helper.h': '#pragma once\n',
    'game/kit/Kit.cpp': '#include "game/kit/Kit.h"\n#include "engine/core/Event.h"\n',
    'game/kit/Kit.h': '#pragma once\n',
    'game/common/Frame.h': '#pragma once\n#include "engine/core/Event.h"\n',
    'game/wheel/Wheel.cpp': '#include "game/common/Frame.h"\n#include <cmath>\n#include "Wheel.h"\n',
    'game/wheel/Wheel.h': '#pragma once\n#include <engine/tween/Tween.h>\n',
    'game/shop/Counter.cpp': '#include "game/common/Frame.h"\n#include "../common/Frame.h"\n',
    'game/app/GameController.h': '#pragma once\n#include "game/screens/Page.h"\n',
    'game/app/Flow.h': '#pragma once\n',
    'game/screens/Page.h': '#pragma once\n',
    'game/screens/Page.cpp': '#include "game/app/GameController.h"\n#include "game/wheel/Wheel.h"\n',
}


class CheckIncludes(unittest.TestCase):
    def run_on(self, planted=None, floors=FLOORS):
        with tempfile.TemporaryDirectory(prefix='rc-check-includes-') as root:
            files = dict(CLEAN, **(planted or {}))
            files['game/floors.txt'] = floors
            files.setdefault('engine/floors.txt', ENGINE_FLOORS)
            for relative, text in files.items():
                path = os.path.join(root, relative)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w', encoding='utf-8') as out:
                    out.write(text)
            run = subprocess.run([sys.executable, TOOL, '--root', root], capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_a_tree_that_keeps_the_floors_passes_with_its_seam(self):
        self.assertEqual(self.run_on(), (0, ''))

    def test_each_planted_wrong_include_fails_and_is_named(self):
        cases = [
            ('engine/core/Bad.h', '#include "game/app/Flow.h"\n', 'the engine includes game code'),
            ('game/kit/Bad.cpp', '#include "game/common/Frame.h"\n', 'the kit includes game code'),
            ('game/wheel/Bad.cpp', '#include "game/app/Flow.h"\n', 'a room above it'),
            ('game/wheel/Bad.cpp', '#include "game/shop/Counter.h"\n', 'a room beside it'),
            ('game/common/Bad.h', '  #  include "game/wheel/Wheel.h"\n', 'a room above it'),
            ('game/screens/Bad.cpp', '#include "game/app/Flow.h"\n', 'a room above it'),
            ('game/wheel/Bad.cpp', '#include "game/nowhere/X.h"\n', 'in no room on a floor'),
            ('game/lost/Lost.cpp', '', 'game/lost/: a room on no floor'),
            ('game/Loose.cpp', '', 'code outside a room'),
            # Relative and angle-bracket includes name the same files and break the same rules.
            ('game/wheel/Bad.cpp', '#include "../app/Flow.h"\n', 'a room above it'),
            ('game/wheel/Bad.cpp', '#include "../shop/Counter.cpp"\n', 'a room beside it'),
            ('game/wheel/Bad.cpp', '#include <game/app/Flow.h>\n', 'a room above it'),
            ('game/kit/Bad.cpp', '#include "../common/Frame.h"\n', 'the kit includes game code'),
            ('engine/core/Bad.h', '#include "../../game/app/Flow.h"\n', 'the engine includes game code'),
            ('engine/core/Bad.h', '#include <game/app/Flow.h>\n', 'the engine includes game code'),
            ('game/wheel/Bad.cpp', '#include "../../../Outside.h"\n', 'climbs out of the tree'),
            # The engine's own floors.
            ('engine/core/Bad.h', '#include "engine/scene/World.h"\n', 'a module above it'),
            ('engine/core/Bad.h', '#include "../scene/World.h"\n', 'a module above it'),
            ('engine/scene/Bad.h', '#include <engine/tween/Tween.h>\n', 'a module above it'),
            ('engine/tween/Bad.h', '#include "engine/input/Input.h"\n', 'a module beside it'),
            ('engine/lost/Lost.cpp', '', 'engine/lost/: a module on no floor'),
            ('engine/Loose.cpp', '', 'code outside a module'),
            ('engine/core/Bad.h', '#include "tests/support/Helper.h"\n', 'include only the engine and the game'),
            ('game/wheel/Bad.cpp', '#include "tests/support/Helper.h"\n', 'include only the engine and the game'),
        ]
        for path, text, reason in cases:
            with self.subTest(path=path, text=text):
                code, out = self.run_on({path: text})
                self.assertEqual(code, 1, out)
                self.assertIn(reason, out)
                self.assertIn(os.path.dirname(path) + '/', out)

    def test_a_malformed_or_missing_floors_file_is_an_error_of_its_own(self):
        code, _ = self.run_on(floors='kit common\n')
        self.assertEqual(code, 2)
        code, _ = self.run_on({'engine/floors.txt': '1\n'})
        self.assertEqual(code, 2)


if __name__ == '__main__':
    unittest.main()
