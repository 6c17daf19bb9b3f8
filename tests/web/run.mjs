// make test-web: the web edition in Debian's headless Chromium, driven by puppeteer-core,
// served by nginx on loopback. A player's first start (how-to card, sign-in), a board
// completed with the mouse and one by touch (real input: the game's bot only advises where,
// see --advise), the best count and the language kept over a reload, the language switched,
// and no console error anywhere. Prints the figures the web edition is held to and leaves
// screenshots in build/web-test.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

import puppeteer from 'puppeteer-core';

import { serve } from './serve.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '../..');
// QUILLET_WEB_SITE: another page folder (a build of the page elsewhere).
const SITE = process.env.QUILLET_WEB_SITE || path.join(ROOT, 'build/web');
const OUT = path.join(ROOT, 'build/web-test');
const DESKTOP = path.join(ROOT, 'build/release/quillet');
const VIEW = { width: 450, height: 800 };
const BOARD_LIMIT_MS = Number(process.env.QUILLET_WEB_BOARD_MS || 150000);

let passed = 0;
let failed = 0;
const figures = [];

function check(ok, what) {
  if (ok) {
    ++passed;
    console.log('ok: ' + what);
  } else {
    ++failed;
    console.log('FAILED: ' + what);
  }
  return ok;
}

// The page's console, kept as lines, with waits for a line to come.
class Console {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (msg.type() === 'error') this.errors.push(text);
      this.push(text);
    });
    page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
    page.on('requestfailed', (r) => this.errors.push('request failed: ' + r.url() + ' ' + (r.failure()?.errorText ?? '')));
  }

  push(text) {
    this.lines.push({ text, at: Date.now() });
    for (const w of [...this.waiters]) {
      const m = w.re.exec(text);
      if (m) {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        w.resolve({ match: m, at: Date.now() });
      }
    }
  }

  mark() {
    return this.lines.length;
  }

  // The first line from `since` on that matches, waited for up to limitMs.
  waitFor(re, limitMs, since = 0) {
    for (let i = since; i < this.lines.length; ++i) {
      const m = re.exec(this.lines[i].text);
      if (m) return Promise.resolve({ match: m, at: this.lines[i].at });
    }
    return new Promise((resolve, reject) => {
      const w = { re, resolve };
      this.waiters.push(w);
      setTimeout(() => {
        const i = this.waiters.indexOf(w);
        if (i >= 0) {
          this.waiters.splice(i, 1);
          reject(new Error('no console line like ' + re + ' within ' + limitMs + ' ms'));
        }
      }, limitMs);
    });
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Carries out the bot's advice with real input until `until` matches a console line.
async function play(page, log, input, until, limitMs) {
  const deadline = Date.now() + limitMs;
  let next = log.mark();
  let shot = false;
  for (;;) {
    if (Date.now() > deadline) {
      const last = log.lines.slice(-25).map((l) => '  | ' + l.text).join('\n');
      throw new Error(`"${until}" not seen within ${limitMs} ms of play by ${input}; the page's last lines:\n${last}`);
    }
    let advice = null;
    for (; next < log.lines.length; ++next) {
      const text = log.lines[next].text;
      if (until.test(text)) return;
      const m = /^quillet: advise (click|press|release) (-?\d+) (-?\d+)$/.exec(text);
      if (m) advice = { what: m[1], x: Number(m[2]), y: Number(m[3]) };
    }
    if (!advice) {
      await sleep(20);
      continue;
    }
    const { what, x, y } = advice;
    if (process.env.QUILLET_WEB_TRACE) console.log(`${input} ${what} ${x} ${y}`);
    if (what === 'click') {
      if (input === 'touch') await page.touchscreen.tap(x, y);
      else await page.mouse.click(x, y);
    } else if (what === 'press') {
      // Press, then 24 pixels up: the drag begins; the bot then says where to let go.
      if (input === 'touch') {
        await page.touchscreen.touchStart(x, y);
        for (let i = 1; i <= 4; ++i) await page.touchscreen.touchMove(x, y - 6 * i);
      } else {
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.mouse.move(x, y - 24, { steps: 4 });
      }
      const release = await log.waitFor(/^quillet: advise release (-?\d+) (-?\d+)$/, 8000, next);
      next = log.lines.findIndex((l, i) => i >= next && l.text === release.match[0]) + 1;
      const tx = Number(release.match[1]);
      const ty = Number(release.match[2]);
      if (input === 'touch') {
        const steps = 10;
        for (let i = 1; i <= steps; ++i)
          await page.touchscreen.touchMove(x + ((tx - x) * i) / steps, y - 24 + ((ty - (y - 24)) * i) / steps);
        if (!shot) {
          shot = true;
          await page.screenshot({ path: path.join(OUT, 'game-touch.png') });
        }
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.move(tx, ty, { steps: 10 });
        if (!shot) {
          shot = true;
          await page.screenshot({ path: path.join(OUT, 'game-mouse.png') });
        }
        await page.mouse.up();
      }
    }
  }
}

async function readPrefs(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(FS.readFile('/persist/prefs.json', { encoding: 'utf8' }));
    } catch (e) {
      return null;
    }
  });
}

async function keepData(page) {
  await page.evaluate(() => new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve()))));
}

const prefValue = (prefs, key) => {
  const v = prefs && prefs[key];
  return v ? v.int ?? v.string ?? v.float : undefined;
};

// Mean difference per channel (0-255) of two PNG files of one size, computed in the page.
async function pictureDifference(page, a, b) {
  const urls = [a, b].map((f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64'));
  return page.evaluate(async (urls) => {
    const load = (u) => new Promise((res, rej) => { const i = new Image(); i.onload = () => res(i); i.onerror = rej; i.src = u; });
    const [x, y] = await Promise.all(urls.map(load));
    if (x.width !== y.width || x.height !== y.height) return { error: `sizes ${x.width}x${x.height} and ${y.width}x${y.height}` };
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const p = pixels(x);
    const q = pixels(y);
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return { mean: sum / ((p.length / 4) * 3) };
  }, urls);
}

async function main() {
  if (!fs.existsSync(path.join(SITE, 'quillet.wasm'))) throw new Error('no page in build/web: run make web');
  fs.rmSync(OUT, { recursive: true, force: true });
  fs.mkdirSync(OUT, { recursive: true });
  const server = await serve(SITE);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillet-web-chromium-'));
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--window-size=${VIEW.width},${VIEW.height}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ ...VIEW, deviceScaleFactor: 1, hasTouch: true });
    const log = new Console(page);
    const link = server.url + '?arg=--verbose&arg=--advise&arg=--seed&arg=7&arg=--report&arg=/tmp/report.json&arg=--print-boards';

    // ---- first start: navigation to the start screen, what the page loads
    const navigated = Date.now();
    await page.goto(link, { waitUntil: 'load' });
    const started = await log.waitFor(/the start screen is shown/, 30000);
    const startMs = started.at - navigated;
    // A figure, not a check: on a loaded machine the time says more about the machine.
    figures.push(`navigation to the start screen: ${startMs} ms (target 3000 ms)`);
    await sleep(800);
    await page.screenshot({ path: path.join(OUT, 'start.png') });
    const transfer = await page.evaluate(() => {
      const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return all.map((e) => ({ name: e.name.replace(location.origin, ''), bytes: e.transferSize, body: e.decodedBodySize }));
    });
    const total = transfer.reduce((s, e) => s + e.bytes, 0);
    for (const e of transfer) figures.push(`  ${e.name || '/'}: ${(e.bytes / 1e6).toFixed(2)} MB sent, ${(e.body / 1e6).toFixed(2)} MB unpacked`);
    figures.push(`transfer size of the page (gzip): ${(total / 1e6).toFixed(2)} MB`);
    check(total <= 6e6, `the page transfers at most 6 MB (${(total / 1e6).toFixed(2)} MB)`);

    // ---- the how-to card and the sign-in, then a board with the mouse and one by touch
    await play(page, log, 'mouse', /^quillet: board 1 completed/, BOARD_LIMIT_MS);
    check(true, 'the first start (how-to card, sign-in) played and a board completed with the mouse');
    await play(page, log, 'touch', /^quillet: board 2 completed/, BOARD_LIMIT_MS);
    check(true, 'a board completed by touch');

    // ---- the best count and the language survive a reload
    await keepData(page);
    const before = await readPrefs(page);
    const best = prefValue(before, 'HightCompleteMapNumKey');
    check(best >= 2, `the best count is saved (${best})`);
    await page.reload({ waitUntil: 'load' });
    const since = log.mark();
    await log.waitFor(/the start screen is shown/, 30000, since);
    const after = await readPrefs(page);
    check(prefValue(after, 'HightCompleteMapNumKey') === best, `the best count is kept over a reload (${prefValue(after, 'HightCompleteMapNumKey')})`);
    const language = prefValue(before, 'LanguageKey');
    check(language !== undefined && prefValue(after, 'LanguageKey') === language, `the language is kept over a reload (${language})`);

    // ---- the language switched in the settings, and kept
    const spots = async (names, from) => {
      const re = new RegExp('^quillet: advise spots ' + names.map((n) => `.*\\b${n} (-?\\d+) (-?\\d+)`).join(''));
      const m = (await log.waitFor(re, 15000, from)).match;
      return Object.fromEntries(names.map((n, i) => [n, { x: Number(m[1 + 2 * i]), y: Number(m[2 + 2 * i]) }]));
    };
    let at = await spots(['settings'], since);
    const openMark = log.mark();
    await page.mouse.click(at.settings.x, at.settings.y);
    at = await spots(['chinese', 'english', 'close'], openMark);
    const other = String(language).toLowerCase().includes('chin') || language === 1 ? 'english' : 'chinese';
    await page.touchscreen.tap(at[other].x, at[other].y);
    await sleep(500);
    await page.screenshot({ path: path.join(OUT, 'settings-' + other + '.png') });
    await page.mouse.click(at.close.x, at.close.y);
    await sleep(500);
    await keepData(page);
    const switched = prefValue(await readPrefs(page), 'LanguageKey');
    check(switched !== undefined && switched !== language, `the language switches (${language} -> ${switched})`);
    await page.reload({ waitUntil: 'load' });
    await log.waitFor(/the start screen is shown/, 30000, log.mark());
    check(prefValue(await readPrefs(page), 'LanguageKey') === switched, 'the switched language is kept over a reload');
    await sleep(800);
    await page.screenshot({ path: path.join(OUT, 'start-' + other + '.png') });

    // ---- the canvas follows the window: a turn to landscape and back
    const canvasSize = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, iw: innerWidth, ih: innerHeight, loaderGone: document.getElementById('loader').classList.contains('gone') };
    });
    check((await canvasSize()).loaderGone, 'the loading bar is gone once the game runs');
    for (const [w, h] of [[800, 450], [390, 844]]) {
      await page.setViewport({ width: w, height: h, deviceScaleFactor: 1, hasTouch: true });
      let size = await canvasSize();
      for (let i = 0; i < 50 && (size.w !== w || size.h !== h); ++i) {
        await sleep(100);
        size = await canvasSize();
      }
      check(size.w === w && size.h === h, `the canvas fills a ${w}x${h} window (${size.w}x${size.h})`);
      await sleep(300);
      await page.screenshot({ path: path.join(OUT, `window-${w}x${h}.png`) });
    }
    await page.setViewport({ ...VIEW, deviceScaleFactor: 1, hasTouch: true });

    // ---- the start screen beside the desktop's at the same size
    if (fs.existsSync(DESKTOP)) {
      const data = fs.mkdtempSync(path.join(os.tmpdir(), 'quillet-web-desktop-'));
      const shot = path.join(OUT, 'desktop-start.png');
      execFileSync(DESKTOP, ['--headless', '--fixed-dt', '0.016', '--frames', '150', '--size', `${VIEW.width}x${VIEW.height}`,
        '--data-dir', data, '--screenshot', shot],
        { stdio: 'ignore', timeout: 60000, env: { ...process.env, LANGUAGE: 'en_US', LANG: 'en_US.UTF-8', LC_ALL: 'en_US.UTF-8' } });
      fs.rmSync(data, { recursive: true, force: true });
      const diff = await pictureDifference(page, shot, path.join(OUT, 'start.png'));
      figures.push(`start screen against the desktop's: ${diff.error ?? 'mean difference ' + diff.mean.toFixed(1) + ' of 255 per channel'}`);
      // Not pixel for pixel (another rasteriser, stars that twinkle on their own clock), but
      // a blank, shifted or half-drawn page is far off.
      check(!diff.error && diff.mean < 12, `the start screen looks like the desktop's at ${VIEW.width}x${VIEW.height}`);
    }

    // ---- the frame interval while the bot plays, in a page of its own (the first one
    // closed: two games would share the processor)
    const errorsOfFirstPage = log.errors;
    await page.close();
    const demo = await browser.newPage();
    await demo.setViewport({ ...VIEW, deviceScaleFactor: 1 });
    const demoLog = new Console(demo);
    await demo.goto(server.url + '?arg=--verbose&arg=--autoplay&arg=--seed&arg=7', { waitUntil: 'load' });
    await demoLog.waitFor(/the start screen is shown/, 30000);
    await sleep(3000); // into a run
    const frames = await demo.evaluate(
      () => new Promise((resolve) => {
        const gaps = [];
        let last = 0;
        const until = performance.now() + 8000;
        const step = (t) => {
          if (last) gaps.push(t - last);
          last = t;
          if (t < until) requestAnimationFrame(step);
          else resolve(gaps);
        };
        requestAnimationFrame(step);
      }));
    frames.sort((a, b) => a - b);
    const q = (f) => frames[Math.min(frames.length - 1, Math.floor(f * frames.length))].toFixed(1);
    figures.push(`frame interval during autoplay: median ${q(0.5)} ms, 95th percentile ${q(0.95)} ms, worst ${q(1)} ms (${frames.length} frames)`);
    await demo.screenshot({ path: path.join(OUT, 'autoplay.png') });
    for (const e of demoLog.errors) errorsOfFirstPage.push('autoplay page: ' + e);
    await demo.close();

    check(log.errors.length === 0, 'no console error' + (log.errors.length ? ':\n  ' + log.errors.join('\n  ') : ''));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main()
  .catch((e) => {
    ++failed;
    console.log('FAILED: ' + (e && e.stack ? e.stack : (e && e.message) || JSON.stringify(e) || e));
  })
  .finally(() => {
    for (const f of figures) console.log(f);
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  });
