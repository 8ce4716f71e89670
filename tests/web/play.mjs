// Plays the browser build in headless Chromium, as a player on a phone would:
// the page loads and lays the first level; a tap on the screen starts play;
// finger swipes roll the wheel until it crushes an object. The game's bot
// then plays level 1 to its finish page in the same browser (the page's
// query is the game's command line), which saves level 2. A reload must come
// back on level 2, and there a mouse click starts play and a mouse drag rolls
// the wheel. The first tap also starts the page's sound. Screenshots of the start, the play and the finish page are
// saved for a person to look at, and the load time of the first level is
// printed. Everything is read from the game's own log lines, which the page
// keeps with their times.
//
//   node play.mjs   (the build in ../../build/web; ROLLCRUSH_WEB_BUILD, ROLLCRUSH_WEB_OUT and
//                    ROLLCRUSH_CHROMIUM override the build folder, the output folder and the browser)
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.ROLLCRUSH_WEB_BUILD || path.join(root, 'build/web');
const out = process.env.ROLLCRUSH_WEB_OUT || path.join(root, 'build/web-test');
// A phone's portrait screen in CSS pixels, drawn at one pixel per point to
// keep the software renderer quick.
const VIEW = { width: 405, height: 720 };
const BROWSER_FLAGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

let passed = 0;
let failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) passed++;
  else failed++;
  return ok;
}

function findChromium() {
  if (process.env.ROLLCRUSH_CHROMIUM) return process.env.ROLLCRUSH_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

// Starts web/serve.py on a free port; resolves with the server and its address.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'web/serve.py'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the page server exited with ${code}`)));
  });
}

// Waits for a game log line matching `pattern`; resolves with {t, line} or null on time-out.
async function waitForLine(page, pattern, seconds) {
  try {
    const handle = await page.waitForFunction(
      (source) => (window.rollcrushLog || []).find((e) => new RegExp(source).test(e.line)) || false,
      pattern.source, { timeout: seconds * 1000, polling: 100 });
    return await handle.jsonValue();
  } catch {
    return null;
  }
}

async function lines(page, pattern) {
  return page.evaluate((source) => (window.rollcrushLog || []).filter((e) => new RegExp(source).test(e.line)),
                       pattern.source);
}

// Taps at (x, y) until a log line matching `pattern` shows up (the page
// ignores taps in its first half second).
async function tapUntil(page, tap, pattern, tries) {
  for (let i = 0; i < tries; i++) {
    await tap();
    if (await waitForLine(page, pattern, 1)) return true;
  }
  return false;
}

// One finger stroke from left to right at a finger's pace, through Chromium's own touch input.
async function swipe(cdp, y) {
  const steps = 16;
  let x = VIEW.width * 0.15;
  const dx = (VIEW.width * 0.7) / steps;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  for (let i = 0; i < steps; i++) {
    x += dx;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log('FAILED: no Chromium on PATH (install Debian\'s chromium or set ROLLCRUSH_CHROMIUM)');
    return 1;
  }
  mkdirSync(out, { recursive: true });
  const { server, url } = await serve();
  const browser = await chromium.launch({ executablePath, headless: true, args: BROWSER_FLAGS });
  const errors = [];
  try {
    const context = await browser.newContext({ viewport: VIEW, hasTouch: true, deviceScaleFactor: 1 });
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));

    // 1. The page loads and lays the first level.
    await page.goto(url);
    const ready = await waitForLine(page, /^Game: level 1 is ready/, 60);
    if (!check(ready, 'the page laid level 1')) return 1;
    console.log(`first level drawn ${(ready.t / 1000).toFixed(2)} s after the page began loading`);
    // The start-up cover fades away over the level.
    await page.waitForTimeout(2500);
    await page.screenshot({ path: path.join(out, 'start.png') });

    // 2. A tap starts play; finger swipes roll the wheel into an object.
    const cx = VIEW.width / 2;
    const cy = VIEW.height / 2;
    check(await tapUntil(page, () => page.touchscreen.tap(cx, cy), /^Game: level 1 started/, 10),
          'a tap on the screen started level 1');
    // A page may make sound only after a gesture: the first tap opens the sound device.
    const sound = await waitForLine(page, /^Sound: /, 5);
    check(sound && /^Sound: on the /.test(sound.line), `the first tap started the sound (${sound?.line})`);
    const cdp = await context.newCDPSession(page);
    let crush = null;
    for (let i = 0; i < 12 && !crush; i++) {
      await swipe(cdp, VIEW.height * 0.7);
      crush = await waitForLine(page, /^Game: crushed .* from where play began/, 0.6);
    }
    const rolled = crush ? parseFloat(/([-0-9.]+) from where play began/.exec(crush.line)[1]) : 0;
    check(crush && rolled > 0, `swipes rolled the wheel ${rolled.toFixed(2)} forwards and crushed an object` +
          (crush ? ` (${crush.line})` : ''));
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(out, 'play.png') });

    // 3. The game's bot plays level 1 through to its finish page and leaves it for level 2.
    await page.goto(`${url}?autoplay=1&seed=3`);
    const won = await waitForLine(page, /^Game: level 1 won/, 120);
    check(won, 'the bot finished level 1 in the page');
    if (won) {
      await page.waitForTimeout(2500);
      await page.screenshot({ path: path.join(out, 'finish.png') });
    }
    check(await waitForLine(page, /^autoplay: 1 of 1 levels won/, 60), 'the bot left the finish page for level 2');

    // 4. A reload keeps the saved level; the mouse plays there.
    await page.goto(url);
    const saved = await waitForLine(page, /^Game: level \d+ is ready/, 60);
    check(saved && /level 2 /.test(saved.line), `the reloaded page came back on the saved level (${saved?.line})`);
    await page.waitForTimeout(1500);
    check(await tapUntil(page, () => page.mouse.click(cx, cy), /^Game: level 2 started/, 10),
          'a mouse click started level 2');
    let moved = null;
    for (let i = 0; i < 12 && !moved; i++) {
      await page.mouse.move(VIEW.width * 0.15, VIEW.height * 0.7);
      await page.mouse.down();
      await page.mouse.move(VIEW.width * 0.85, VIEW.height * 0.7, { steps: 16 });
      await page.mouse.up();
      moved = await waitForLine(page, /^Game: crushed .* from where play began/, 0.6);
    }
    check(moved, `mouse drags rolled the wheel into an object${moved ? ` (${moved.line})` : ''}`);

    const gameErrors = errors.filter((e) => !/favicon/.test(e));
    check(gameErrors.length === 0, `no errors in the console${gameErrors.length ? `: ${gameErrors.join(' | ')}` : ''}`);
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`screenshots in ${out}`);
  return failed === 0 ? 0 : 1;
}

const code = await main().catch((e) => {
  console.log(`FAILED: ${e.stack || e}`);
  failed++;
  return 1;
});
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(code);
