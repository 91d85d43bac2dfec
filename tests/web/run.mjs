// The browser build played as a player on a phone would, in Debian's headless Chromium: a phone's
// viewport with touch and a notch, the first level reached from a fresh profile and won with
// touch drags, progress kept across a reload and a page closed right after the win, offline play
// through the service worker, and no error in the console. Pictures go to the folder given.
//
//   node run.mjs BUILD_DIR [PICTURES_DIR]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const root = path.resolve(process.argv[2] || 'build/web');
const pictures = path.resolve(process.argv[3] || path.join(os.tmpdir(), 'pp_web'));
fs.mkdirSync(pictures, { recursive: true });
const deadline = Date.now() + Number(process.env.PP_WEB_TEST_SECONDS || 300) * 1000;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (install Debian chromium, or set CHROMIUM)');
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Reads the page without counting as a user gesture (puppeteer's evaluate does count, and would let
// sound start before any touch).
async function quietly(page, expression) {
  const r = await page.cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
  return r.result ? r.result.value : undefined;
}

async function state(page) {
  return (await quietly(page, 'window.pocketPuzzle && window.pocketPuzzle.state')) || null;
}

async function waitFor(page, test, what, seconds = 60) {
  const until = Math.min(deadline, Date.now() + seconds * 1000);
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
    await sleep(200);
  }
}

// Shares of the screen from the top left to CSS pixels of the viewport.
const at = (vp, share) => ({ x: share[0] * vp.width, y: share[1] * vp.height });

async function drag(page, points, ms = 400) {
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (let i = 1; i < points.length; ++i) {
    await sleep(ms / points.length);
    await page.touchscreen.touchMove(points[i].x, points[i].y);
  }
  await sleep(60);
  await page.touchscreen.touchEnd();
}

async function tap(page, p) {
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}

const angleOf = (c, p) => Math.atan2(p.y - c.y, p.x - c.x);

// Turns the cue onto the first goal ball with a drag round the cue ball, then pulls the power
// slider that is on top (the tutorial's or the level's) to 60 % and lets go.
async function playShot(page, vp) {
  let s = await waitFor(page, (x) => x.state === 1 && x.cueBall && x.aim && x.goals.length && x.power,
                        'the player\'s turn');
  const cue = at(vp, s.cueBall), goal = at(vp, s.goals[0]);
  for (let attempt = 0; attempt < 3; ++attempt) {
    const aim = at(vp, s.aim);
    const r = Math.hypot(goal.x - cue.x, goal.y - cue.y);
    const a0 = angleOf(cue, aim), a1 = angleOf(cue, goal);
    let d = a1 - a0;
    while (d > Math.PI) d -= 2 * Math.PI;
    while (d < -Math.PI) d += 2 * Math.PI;
    if (Math.abs(d) < 0.004) break;
    const points = [];
    for (let i = 0; i <= 12; ++i) {
      const a = a0 + (d * i) / 12;
      points.push({ x: cue.x + r * Math.cos(a), y: cue.y + r * Math.sin(a) });
    }
    await drag(page, points, 500);
    await sleep(700);
    s = await state(page);
  }
  s = await waitFor(page, (x) => x.power, 'a power slider');
  const from = at(vp, s.power.from), to = at(vp, s.power.to);
  const pull = [];
  for (let i = 0; i <= 8; ++i) pull.push({ x: from.x, y: from.y + ((to.y - from.y) * 0.6 * i) / 8 });
  await drag(page, pull, 400);
}

async function newPage(browser, vp) {
  const page = await browser.newPage();
  page.consoleErrors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => page.consoleErrors.push(e.message));
  await page.setViewport({ width: vp.width, height: vp.height, deviceScaleFactor: vp.ratio, isMobile: true,
                           hasTouch: true });
  // A notch at the top and a home indicator at the bottom, where the browser can emulate them.
  const cdp = await page.createCDPSession();
  page.cdp = cdp;
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } })
    .then(() => { page.notch = true; }, () => { page.notch = false; });
  return page;
}

const server = await serve(root);
const origin = `http://127.0.0.1:${server.address().port}/`;
const headless = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                  '--disable-background-networking', '--disable-component-update', '--no-first-run',
                  '--disable-sync', '--disable-quic',
                  // As on a phone: sound may start only once the page is touched.
                  '--autoplay-policy=document-user-activation-required'];
// Only as root, which Chromium refuses to sandbox.
if (process.getuid?.() === 0) headless.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pp-web-profile-'));
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, ignoreDefaultArgs: ['--headless'],
                                         args: headless, userDataDir: profile });
const phone = { width: 390, height: 844, ratio: 3 };
const report = {};
try {
  let page = await newPage(browser, phone);
  // A phone's browser is running before the link is opened: the page is timed once this one has
  // finished starting (its GPU process up and drawing), which it does on its first frames.
  const launched = Date.now();
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  report.browserReadySeconds = (Date.now() - launched) / 1000;
  // When the game first publishes level 1 in play, on the page's clock (the polling below is
  // coarser).
  await page.evaluateOnNewDocument(() => {
    let state = null;
    window.pocketPuzzle = window.pocketPuzzle || {};
    Object.defineProperty(window.pocketPuzzle, 'state', {
      configurable: true, enumerable: true, get: () => state,
      set: (v) => {
        state = v;
        if (window.ppPlayableAt === undefined && v && v.state === 1 && v.level === 1) window.ppPlayableAt = performance.now();
      } });
  });
  const started = Date.now();
  await page.goto(origin);
  // The page shows the loading screen's picture until the game draws the same screen itself.
  const pagePicture = await quietly(page, "!!document.getElementById('pp-loading')");
  await page.screenshot({ path: path.join(pictures, 'web_loading_page_390x844.png') });
  check(pagePicture, 'the page shows the loading screen before the game starts');
  await waitFor(page, (x) => x.screen !== undefined, 'the game', 60).catch(() => null);
  await page.screenshot({ path: path.join(pictures, 'web_loading_390x844.png') });
  let s = await waitFor(page, (x) => x.state === 1 && x.level === 1, 'level 1 on a first launch', 120);
  report.firstInteractiveWallSeconds = (Date.now() - started) / 1000;
  report.firstInteractiveSeconds = (await quietly(page, 'window.ppPlayableAt')) / 1000;
  // On the page's clock: its first paint, the loading screen seen, the game's first picture.
  const mark = (name) => quietly(page, `(performance.getEntriesByName('${name}')[0] || {}).startTime`);
  report.firstPaintSeconds = (await mark('first-contentful-paint')) / 1000;
  report.loadingSeenSeconds = (await mark('pp-loading-seen')) / 1000;
  report.firstFrameSeconds = (await mark('pp-first-picture')) / 1000;
  check(report.firstFrameSeconds > 0, `first paint ${report.firstPaintSeconds.toFixed(2)} s, loading screen seen ` +
        `${report.loadingSeenSeconds.toFixed(2)} s, game's first frame ${report.firstFrameSeconds.toFixed(2)} s, ` +
        `level 1 playable ${report.firstInteractiveSeconds.toFixed(2)} s (page clock; ` +
        `${report.firstInteractiveWallSeconds.toFixed(1)} s by the test's clock from the page's opening; ` +
        `the fresh browser took ${report.browserReadySeconds.toFixed(2)} s to draw its blank tab first)`);
  check(page.notch !== undefined, `notch emulation ${page.notch ? 'on' : 'not offered by this browser'}`);
  await page.screenshot({ path: path.join(pictures, 'web_level_390x844.png') });
  const audioState = () => quietly(page, 'window.pocketPuzzle.audioState && window.pocketPuzzle.audioState()');
  const silentAtFirst = await audioState();
  check(silentAtFirst === 'suspended', `sound waits for the first touch (${silentAtFirst})`);

  for (let shot = 0; shot < 5 && s.currentLevel === 1; ++shot) {
    await playShot(page, phone);
    if (shot === 0) {
      await sleep(300);
      const after = await audioState();
      check(after === 'running', `sound runs after the first touch (${after})`);
    }
    await waitFor(page, (x) => x.currentLevel > 1 || x.state !== 1, 'the shot to start', 20);
    s = await waitFor(page, (x) => x.currentLevel > 1 || x.state === 1, 'the shot to end', 60);
  }
  check(s.currentLevel === 2, 'level 1 won with touch drags');
  s = await waitFor(page, (x) => x.screen.includes('LevelComplete'), 'the level-complete screen', 30);
  await sleep(2500);
  await page.screenshot({ path: path.join(pictures, 'web_complete_390x844.png') });

  // Closed right after the win: the progress is in IndexedDB already.
  await page.close();
  page = await newPage(browser, phone);
  await page.goto(origin);
  s = await waitFor(page, (x) => x.screen !== '', 'the game after the page was closed', 120);
  check(s.currentLevel === 2, 'progress kept when the page closed right after the win');
  s = await waitFor(page, (x) => x.screen.includes('Main') || x.screen.includes('Home'), 'the home screen', 60);
  await sleep(1500);
  await page.screenshot({ path: path.join(pictures, 'web_home_390x844.png') });

  await page.reload();
  s = await waitFor(page, (x) => x.screen !== '', 'the game after a reload', 120);
  check(s.currentLevel === 2, 'progress kept across a reload');

  // Offline: the server goes away and the service worker serves every file.
  await page.evaluate(() => navigator.serviceWorker.ready);
  server.offline = true;
  await page.setOfflineMode(true);
  await page.reload();
  s = await waitFor(page, (x) => x.screen !== '', 'the game offline', 120);
  check(s.currentLevel === 2, 'offline: the game loads from the service worker with its progress');
  await page.setOfflineMode(false);
  server.offline = false;
  check(page.consoleErrors.length === 0, `no console errors${page.consoleErrors.length ? ': ' + page.consoleErrors.join(' | ') : ''}`);

  // A second phone size.
  const wide = { width: 412, height: 915, ratio: 2.625 };
  const other = await newPage(browser, wide);
  await other.goto(origin);
  await waitFor(other, (x) => x.screen.includes('Main') || x.screen.includes('Home'), 'home at 412x915', 120);
  await sleep(1500);
  await other.screenshot({ path: path.join(pictures, 'web_home_412x915.png') });
  await other.goto(origin + '?level=1');
  await waitFor(other, (x) => x.state === 1, 'level 1 at 412x915', 120);
  await other.screenshot({ path: path.join(pictures, 'web_level_412x915.png') });
  check(other.consoleErrors.length === 0, `no console errors at 412x915${other.consoleErrors.length ? ': ' + other.consoleErrors.join(' | ') : ''}`);
} catch (e) {
  check(false, e.message);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// What a first visit downloads, compressed as a static host would send it: the files the service
// worker keeps (the page's own list) and the worker itself; the build folder holds more.
const worker = fs.readFileSync(path.join(root, 'sw.js'), 'utf8');
const listed = [...(worker.match(/FILES = \[([^\]]*)\]/) || ['', ''])[1].matchAll(/'([^']+)'/g)].map((m) => m[1]);
const downloaded = [...new Set(listed.map((f) => (f === './' ? 'index.html' : f))), 'sw.js'];
let gzip = 0;
for (const f of downloaded) gzip += zlib.gzipSync(fs.readFileSync(path.join(root, f)), { level: 9 }).length;
check(downloaded.length > 5, `first visit counted over ${downloaded.join(', ')}`);
report.firstVisitGzipMB = +(gzip / 1e6).toFixed(2);
console.log(`first visit: ${report.firstVisitGzipMB} MB gzip; pictures in ${pictures}`);
fs.writeFileSync(path.join(pictures, 'report.json'), JSON.stringify(report, null, 2));
process.exit(failures.length ? 1 : 0);
