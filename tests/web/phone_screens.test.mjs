// Every screen of the game on a phone with a notch on the left and a home
// bar below, in headless Chromium's phone emulation: each is photographed
// into the build folder (phone-screens/) for a person to look at, and the
// game's own list of what it shows (print ui) is checked: every control and
// text inside the safe area and on the screen, every control big enough for
// a thumb.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { ask, look, notched, phonePage } from './phone_page.mjs';
import { serveThePageToTheseTests } from './support.mjs';

const served = serveThePageToTheseTests();

async function run(page, lines) {
  for (const line of lines) await ask(page, line);
}

// Each screen from the one before it, the way a player gets there: the
// first start's privacy window, the menu and its screens, level 1. A
// control (or text) each must show, and words it must say.
const screens = [
  ['privacy-consent', ['wait 9'], 'IAccept'],
  ['main-menu', ['tap IAccept', 'tap Ok', 'wait 1'], 'Play'],
  ['level-selection-canyon', ['tap Play', 'wait 0.6'], 'LevelButton_21/unlockButton'],
  ['level-selection', ['tap buttonEpisode1', 'wait 0.6'], 'LevelButton_1/unlockButton'],
  ['level-selection-page-2', ['tap episodes/Next', 'wait 0.6'], 'LevelButton_11/unlockButton'],
  ['balls', ['back', 'wait 1.5', 'tap Balls', 'wait 1.35'], 'nextButton/Next'],
  ['statistics', ['back', 'wait 1.5', 'tap Statistic', 'wait 0.6'], 'statistic/window/Close'],
  ['settings', ['back', 'wait 1.5', 'tap Settings', 'wait 0.6'], 'Ghost'],
  ['about', ['back', 'wait 1.5', 'tap Info', 'wait 0.6'], 'Authors'],
  ['withdraw-consent', ['tap OpenWithdrawConsent', 'wait 0.6'], 'withdrawConsent/Back'],
  ['exit-box', ['tap withdrawConsent/Back', 'wait 0.6', 'back', 'wait 1.5', 'back', 'wait 1'], 'ExitGame'],
  ['control-choice', ['tap CloseExit', 'wait 1', 'tap Play', 'wait 0.6', 'tap buttonEpisode1',
                      'tap LevelButton_1/unlockButton', 'wait 6'],
   'TapSkipControl', 'drag on the screen'],
  ['start-screen', ['tap TapSkipControl', 'wait 2'], 'startScreen/prompt/label', 'TAP TO START'],
  ['level', ['tap TapToStart', 'wait 1'], 'Pause'],
  ['pause', ['tap Pause', 'wait 0.6'], 'pause/Resume'],
];

describe('every screen on a phone with a notch', () => {
  test('keeps its controls and texts in the safe area, on the screen and big enough for a thumb', async () => {
    const { context, page, cdp, errors } = await phonePage(served, '?console', { insets: notched });
    // A player who has finished the first episode: the selection opens on
    // both its pages, and the second episode opens.
    await run(page, Array.from({ length: 21 }, (_, i) => `set pref Comp_${i + 1}_ep1 int ${i < 20 ? 2 + (i % 3) : 1}`));
    const problems = [];
    for (const [name, steps, shows, says] of screens) {
      await run(page, steps);
      const { problems: found, shown } = await look(page, cdp, name, shows);
      problems.push(...found);
      // A phone's screens speak of taps and drags, not of keys and a mouse.
      if (says && !shown.texts.some(({ rest }) => rest.trim() === JSON.stringify(says))) {
        problems.push(`${name}: no "${says}" among ${shown.texts.map(({ rest }) => rest.trim()).join(', ')}`);
      }
    }
    assert.deepEqual(problems, []);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

