// Plays the browser build in headless Chromium as a phone user would, on a
// 390×844 screen at device scale 3 with touch, and fails on a broken page:
//
//   - the built module uses only the first version of WebAssembly (no tail
//     calls), and a browser without WebAssembly or WebGL 2 is told so in words;
//   - a shared link (?fbclid=x&utm_source=y) opens level 1; the title and the
//     play screenshots show the road, the wheel and the HUD where the desktop
//     build draws them (pixel probes against the desktop binary's pictures);
//   - the first tap starts level 1 and the page's sound (its AudioContext
//     runs), finger swipes roll the wheel into an object;
//   - the game's bot plays level 1 in the page and its finish saves level 2,
//     which a reload finds; on a second browser at device scale 3 the page's
//     frame rate in the bot's play is reported;
//   - a save made by the desktop game (level, crystals, unlocked kinds, the
//     sound switch off) put into the page's storage survives a reload with
//     the network cut (the page then comes from its service worker) and a
//     restart of the browser; there a mouse click starts play and drags roll;
//   - a graphics context lost and restored is drawn again, and play goes on.
//
// The download of the first load, the time to the title on the second and
// the frame rate are printed as the goals' figures. Screenshots are saved in
// the output folder for a person to look at.
//
//   node play.mjs   (the build in ../../build/web; ROLLCRUSH_WEB_BUILD, ROLLCRUSH_WEB_OUT,
//                    ROLLCRUSH_CHROMIUM and ROLLCRUSH_DESKTOP override the build folder, the
//                    output folder, the browser and the desktop binary of the release build)
import { spawn, spawnSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.ROLLCRUSH_WEB_BUILD || path.join(root, 'build/web');
const out = process.env.ROLLCRUSH_WEB_OUT || path.join(root, 'build/web-test');
const desktop = process.env.ROLLCRUSH_DESKTOP || path.join(root, 'build/release/rollcrush');
// A phone's portrait screen in CSS pixels. The page is played at one device
// pixel per CSS pixel, which keeps the software renderer quick; its frame
// rate is measured at the density of a current phone.
const VIEW = { width: 390, height: 844 };
const PHONE_SCALE = 3;
const SAVE = '/libsdl/Roll & Crush/player.db';
const BROWSER_FLAGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // As on a phone: a page makes sound only after the player's gesture.
  '--autoplay-policy=user-gesture-required',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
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

// --- The desktop build's side -------------------------------------------------

// The desktop game, headless at the phone's size: its bot plays a few levels
// and keeps the title and first-level pictures; its save then has crystals
// and unlocked kinds, and its sound switch is turned off here.
function desktopReference() {
  const dir = path.join(out, 'desktop');
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const run = spawnSync(desktop, ['--headless', '--window', `${VIEW.width}x${VIEW.height}`, '--seed', '3',
                                  '--autoplay', '4', '--data-dir', dir, '--screenshot', path.join(dir, 'shot.png')],
                        { encoding: 'utf8', timeout: 120000 });
  if (run.status !== 0) return { error: `${desktop} exited with ${run.status ?? run.error}` };
  const db = path.join(dir, 'player.db');
  const fix = sqlite(db, "update player_storage set value = 0 where key = 'SoundEnabled'");
  if (fix.error) return fix;
  return {
    title: readFileSync(path.join(dir, 'shot-title.png')),
    play: readFileSync(path.join(dir, 'shot-first-level.png')),
    save: readFileSync(db),
    values: sqlite(db).values,
  };
}

// Runs SQL on a save with Python's own SQLite; returns its key-value rows.
function sqlite(file, statement = '') {
  const script = `import json, sqlite3, sys
c = sqlite3.connect(sys.argv[1])
if sys.argv[2]:
    c.execute(sys.argv[2]); c.commit()
print(json.dumps(dict(c.execute('select key, value from player_storage'))))`;
  const run = spawnSync('python3', ['-c', script, file, statement], { encoding: 'utf8' });
  if (run.status !== 0) return { error: `reading ${file}: ${run.stderr.trim()}` };
  return { values: JSON.parse(run.stdout) };
}

// --- The page's side ------------------------------------------------------------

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

// Taps until a log line matching `pattern` shows up (the page ignores taps in its first half second).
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

// Swipes until the game reports a crush; returns the line.
async function swipeUntilCrush(page, cdp) {
  for (let i = 0; i < 12; i++) {
    await swipe(cdp, VIEW.height * 0.7);
    const crush = await waitForLine(page, /^Game: crushed .* from where play began/, 0.6);
    if (crush) return crush;
  }
  return null;
}

// Bytes that came over the network for the page's loads, counted by the
// browser (compressed sizes, headers included; a service worker's answer is none).
function countDownloads(cdp) {
  const counter = { bytes: 0, fromWorker: new Set() };
  cdp.on('Network.responseReceived', (e) => {
    if (e.response.fromServiceWorker) counter.fromWorker.add(e.requestId);
  });
  cdp.on('Network.loadingFinished', (e) => {
    if (!counter.fromWorker.has(e.requestId)) counter.bytes += e.encodedDataLength;
  });
  return counter;
}

// The page's save, read from its file system, as key-value rows.
async function pageSave(page) {
  const bytes = await page.evaluate((file) => Array.from(FS.readFile(file)), SAVE);
  const file = path.join(out, 'page-player.db');
  rmSync(file, { force: true });
  await import('node:fs').then((fs) => fs.writeFileSync(file, Buffer.from(bytes)));
  return sqlite(file).values || {};
}

// Puts a save into the page's storage as the game's own mirror would: the
// file into its folder, then the folder into the browser's IndexedDB.
async function putSave(page, save) {
  return page.evaluate(([file, bytes]) => new Promise((resolve) => {
    FS.writeFile(file, Uint8Array.from(bytes));
    FS.syncfs(false, (error) => resolve(error ? String(error) : ''));
  }), [SAVE, Array.from(save)]);
}

// The page's frames per second over `seconds`, counted by the browser's own frame callbacks.
async function frameRate(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function tick(now) {
      frames++;
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve((frames * 1000) / (now - start));
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

// Where the pictures must agree with the desktop build's, as fractions of
// the screen: the road and the wheel of the first stretch, the HUD.
const TITLE_PROBES = [
  { name: 'the sky', x: 0.3, y: 0.02, w: 0.4, h: 0.03 },
  { name: 'the road below the title', x: 0.4, y: 0.52, w: 0.12, h: 0.03 },
  { name: 'the level label', x: 0.36, y: 0.425, w: 0.28, h: 0.03 },
  { name: 'the wheel', x: 0.1, y: 0.76, w: 0.12, h: 0.03 },
  { name: 'the sound button', x: 0.8, y: 0.7, w: 0.14, h: 0.06 },
  { name: 'the banner', x: 0.05, y: 0.95, w: 0.9, h: 0.035 },
];
const PLAY_PROBES = [
  { name: 'the keys of the HUD', x: 0.05, y: 0.035, w: 0.27, h: 0.03 },
  { name: 'the crystal counter of the HUD', x: 0.7, y: 0.035, w: 0.25, h: 0.03 },
  { name: 'the level label of the HUD', x: 0.38, y: 0.095, w: 0.24, h: 0.02 },
  // Wide, so that the objects standing on it (never in the same places) count for little.
  { name: 'the road', x: 0.35, y: 0.45, w: 0.3, h: 0.25 },
  { name: 'the banner', x: 0.05, y: 0.95, w: 0.9, h: 0.035 },
];
const PROBE_TOLERANCE = 48; // RGB distance of the probes' mean colours

// The mean colour of each probe in both pictures, worked out by the browser's
// own image decoder; returns the probes that differ by more than the tolerance.
async function probe(page, picture, reference, probes) {
  return page.evaluate(async ([a, b, list, tolerance]) => {
    async function means(base64) {
      const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
      const image = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return list.map((p) => {
        const d = g.getImageData(Math.round(p.x * image.width), Math.round(p.y * image.height),
                                 Math.max(1, Math.round(p.w * image.width)), Math.max(1, Math.round(p.h * image.height))).data;
        const sum = [0, 0, 0];
        for (let i = 0; i < d.length; i += 4) for (let c = 0; c < 3; c++) sum[c] += d[i + c];
        return sum.map((s) => s / (d.length / 4));
      });
    }
    const [mine, theirs] = [await means(a), await means(b)];
    return list.map((p, i) => ({ name: p.name, page: mine[i].map(Math.round), desktop: theirs[i].map(Math.round),
                                 distance: Math.hypot(...mine[i].map((v, c) => v - theirs[i][c])) }))
      .filter((r) => r.distance > tolerance);
  }, [picture.toString('base64'), reference.toString('base64'), probes, PROBE_TOLERANCE]);
}

async function checkPicture(page, name, reference, probes) {
  const picture = await page.screenshot({ path: path.join(out, `${name}.png`) });
  if (!reference) return check(false, `the ${name} picture: no desktop picture to compare it with`);
  const wrong = await probe(page, picture, reference, probes);
  return check(wrong.length === 0, `the ${name} picture shows ${probes.map((p) => p.name).join(', ')} as the ` +
               `desktop build does${wrong.map((w) => `; ${w.name} differs: ${w.page} against ${w.desktop}`).join('')}`);
}

// A page whose browser lacks something the game needs says so in words.
async function checkMissing(context, url, what, hide) {
  const page = await context.newPage();
  await page.addInitScript(hide);
  await page.goto(url);
  const status = await page.locator('#status').textContent();
  await page.close();
  return check(status.includes(`no ${what}`), `a browser without ${what} is told so: "${status}"`);
}

// Chromium's stand-in for a phone's notch and home indicator: the canvas, and
// with it the HUD and the banner, keeps clear of them.
async function checkSafeArea(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  try {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
  } catch (e) {
    console.log(`note: this browser cannot stand in for a notch (${e.message}); the safe area is not checked`);
    await page.close();
    return;
  }
  await page.goto(url);
  const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
  await page.close();
  check(box.top === 47 && box.bottom === VIEW.height - 34,
        `the canvas keeps clear of a notch and a home indicator (from ${box.top} to ${box.bottom} of ${VIEW.height})`);
}

const PHONE = { viewport: VIEW, hasTouch: true, isMobile: true };

function launch(profile, executablePath) {
  return chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: BROWSER_FLAGS, ...PHONE, deviceScaleFactor: 1,
  });
}

// The frame rate of the bot's play at a phone's density, in a browser of its own.
async function phoneFrameRate(url, executablePath) {
  const browser = await chromium.launch({ executablePath, headless: true, args: BROWSER_FLAGS });
  try {
    const context = await browser.newContext({ ...PHONE, deviceScaleFactor: PHONE_SCALE });
    const page = await context.newPage();
    await page.goto(`${url}?autoplay=1&seed=3`);
    if (!await waitForLine(page, /^Game: level 1 started/, 90)) return null;
    await page.waitForTimeout(1000);
    return await frameRate(page, 4);
  } finally {
    await browser.close();
  }
}

// Errors in a page's console, but for the browser's own about a missing icon.
function watchErrors(page, errors) {
  page.on('console', (m) => { if (m.type() === 'error' && !/favicon/.test(m.text())) errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
}

function checkModule() {
  // Binaryen (Emscripten's own optimiser) validates the module against the first version alone.
  const wasm = path.join(site, 'rollcrush.wasm');
  const run = spawnSync('wasm-opt', ['--mvp-features', '--enable-mutable-globals', wasm, '-o', '/dev/null'],
                        { encoding: 'utf8' });
  check(run.status === 0, `the module needs no WebAssembly feature later than its first version` +
        (run.status === 0 ? '' : ` (${(run.stderr || String(run.error)).split('\n')[0]})`));
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log('FAILED: no Chromium on PATH (install Debian\'s chromium or set ROLLCRUSH_CHROMIUM)');
    return 1;
  }
  mkdirSync(out, { recursive: true });
  checkModule();
  const reference = desktopReference();
  check(!reference.error, `the desktop build made its pictures and a save${reference.error ? `: ${reference.error}` : ''}`);
  const profile = path.join(out, 'profile');
  rmSync(profile, { recursive: true, force: true });
  const { server, url } = await serve();
  const errors = [];
  let context = await launch(profile, executablePath);
  try {
    await checkMissing(context, url, 'WebGL 2', () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
      };
    });
    await checkMissing(context, url, 'WebAssembly', () => { delete window.WebAssembly; });
    await checkSafeArea(context, url);

    // 1. A shared link opens the first level; its title and a tap's play look as on the desktop.
    const page = context.pages()[0] || await context.newPage();
    watchErrors(page, errors);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const downloads = countDownloads(cdp);
    await page.goto(`${url}?fbclid=x&utm_source=y&seed=3`);
    const ready = await waitForLine(page, /^Game: level \d+ is ready/, 60);
    if (!check(ready && /level 1 /.test(ready.line), `a shared link (?fbclid=x&utm_source=y) laid level 1 (${ready?.line})`))
      return 1;
    console.log(`first load: level 1 drawn ${(ready.t / 1000).toFixed(2)} s after the page began loading`);
    // The start-up cover fades away over the level.
    await page.waitForTimeout(2500);
    console.log(`first load: ${(downloads.bytes / 1e6).toFixed(2)} MB over the network`);
    await checkPicture(page, 'title', reference.title, TITLE_PROBES);

    const cx = VIEW.width / 2;
    const cy = VIEW.height / 2;
    check(await tapUntil(page, () => page.touchscreen.tap(cx, cy), /^Game: level 1 started/, 10),
          'a tap on the screen started level 1');
    // A page may make sound only after a gesture: the first tap starts it.
    await page.waitForTimeout(500);
    const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state || 'none');
    check(audio === 'running', `the page's sound runs after the first tap (its AudioContext is ${audio})`);
    const crush = await swipeUntilCrush(page, cdp);
    check(crush, `finger swipes rolled the wheel into an object${crush ? ` (${crush.line})` : ''}`);
    await page.waitForTimeout(300);
    await checkPicture(page, 'play', reference.play, PLAY_PROBES);

    // 2. The game's bot plays level 1 to its finish page and leaves it for level 2.
    await page.goto(`${url}?autoplay=1&seed=3`);
    const won = await waitForLine(page, /^Game: level 1 won/, 120);
    check(won, 'the bot finished level 1 in the page');
    if (won) {
      await page.waitForTimeout(2500);
      await page.screenshot({ path: path.join(out, 'finish.png') });
    }
    check(await waitForLine(page, /^autoplay: 1 of 1 levels won/, 60), 'the bot left the finish page for level 2');

    // 3. A reload finds what the page saved; then the desktop's save goes in.
    await page.goto(url);
    const second = await waitForLine(page, /^Game: level \d+ is ready/, 60);
    check(second && /level 2 /.test(second.line), `the page kept the level its bot reached (${second?.line})`);
    if (reference.save) {
      await page.waitForTimeout(1000);
      const error = await putSave(page, reference.save);
      check(!error, `the desktop's save went into the page's storage${error ? `: ${error}` : ''}`);
    }

    // 4. With the network cut, the page comes from its service worker and keeps the save.
    const level = reference.values?.levelIndex;
    downloads.bytes = 0;
    await context.setOffline(true);
    const reloaded = await page.reload().then(() => '', (e) => e.message.split('\n')[0]);
    const offline = reloaded ? null : await waitForLine(page, /^Game: level \d+ is ready/, 60);
    check(offline && offline.line.includes(`level ${level} `),
          `with the network cut, a reload laid the saved level ${level} (${offline?.line || reloaded})`);
    if (offline) console.log(`second load: the title ready ${(offline.t / 1000).toFixed(2)} s after the page began loading, ` +
                             `${(downloads.bytes / 1e6).toFixed(2)} MB over the network`);
    await context.setOffline(false);
    await page.waitForTimeout(1000);

    // A lost graphics context comes back, and the game plays on.
    const lost = await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      const extension = gl && gl.getExtension('WEBGL_lose_context');
      if (!extension) return false;
      extension.loseContext();
      setTimeout(() => extension.restoreContext(), 500);
      return true;
    });
    check(lost, 'the page\'s graphics context can be lost and restored');
    const back = lost && await waitForLine(page, /^Renderer: the graphics context is back/, 20);
    check(back, `the game made its graphics anew when the context came back${back ? '' : ' (no line says so)'}`);
    await page.waitForTimeout(1500);
    // The level saved is a bonus level, under a sky of its own: the controls and the banner are compared.
    await checkPicture(page, 'restored', reference.title, TITLE_PROBES.filter((p) => /banner|label/.test(p.name)));
    check(await tapUntil(page, () => page.touchscreen.tap(cx, cy), new RegExp(`^Game: level ${level} started`), 10),
          `after the context came back a tap started level ${level}`);
    const after = await swipeUntilCrush(page, cdp);
    check(after, `and swipes crushed an object${after ? ` (${after.line})` : ''}`);
    await context.close();

    const fps = await phoneFrameRate(url, executablePath);
    check(fps, `the page played at ${VIEW.width}×${VIEW.height}, device scale ${PHONE_SCALE}`);
    if (fps) console.log(`frame rate in play at ${VIEW.width}×${VIEW.height}, device scale ${PHONE_SCALE}: ${fps.toFixed(1)} fps`);

    // 5. After a restart of the browser the save is still there, and the mouse plays.
    context = await launch(profile, executablePath);
    const again = context.pages()[0] || await context.newPage();
    watchErrors(again, errors);
    await again.goto(url);
    const restarted = await waitForLine(again, /^Game: level \d+ is ready/, 60);
    check(restarted && restarted.line.includes(`level ${level} `),
          `after a browser restart the page came back on level ${level} (${restarted?.line})`);
    if (reference.values) {
      const kept = await pageSave(again);
      const keys = ['Сrystal', 'SoundEnabled', ...Object.keys(reference.values).filter(
        (k) => reference.values[k] === 1 && !/Enabled|Index|Count/.test(k))];
      const lost = keys.filter((k) => kept[k] !== reference.values[k]);
      check(lost.length === 0, `crystals, unlocked kinds and the sound switch survived (${keys.map(
        (k) => `${k} ${kept[k]}`).join(', ')})`);
    }
    await again.waitForTimeout(1500);
    check(await tapUntil(again, () => again.mouse.click(cx, cy), new RegExp(`^Game: level ${level} started`), 10),
          `a mouse click started level ${level}`);
    let moved = null;
    for (let i = 0; i < 12 && !moved; i++) {
      await again.mouse.move(VIEW.width * 0.15, VIEW.height * 0.7);
      await again.mouse.down();
      await again.mouse.move(VIEW.width * 0.85, VIEW.height * 0.7, { steps: 16 });
      await again.mouse.up();
      moved = await waitForLine(again, /^Game: crushed .* from where play began/, 0.6);
    }
    check(moved, `mouse drags rolled the wheel into an object${moved ? ` (${moved.line})` : ''}`);

    check(errors.length === 0, `no errors in the console${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  } finally {
    await context.close();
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
