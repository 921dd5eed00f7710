// The browser build in Debian's chromium, headless (scripts/web --test runs it):
//   node tests/web/browser_test.js BUILD_WEB_FOLDER
// Serves the folder on 127.0.0.1, opens the page with a fresh profile and plays it through real
// pointer events at the points the game names (curbside.call, see app/web/WebMain.cpp): the page
// loads with no console error, the first tap starts the sound, level 1 is played to the win, its
// coins survive a reload, and the page in play passes pixel checks at a portrait and a landscape
// size (the pictures are left in the folder as screenshot-WxH.png). Ends with "N passed, N failed".
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png');

const folder = path.resolve(process.argv[2] || 'build-web');
const kTimeoutMs = 60000;

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log((ok ? 'ok     ' : 'FAILED ') + name + (ok || detail === undefined ? '' : ': ' + detail));
  return ok;
}

function findChromium() {
  if (process.env.CURBSIDE_CHROMIUM) return process.env.CURBSIDE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CURBSIDE_CHROMIUM)');
}

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function waitFor(page, what, predicate, timeoutMs = kTimeoutMs) {
  const start = Date.now();
  for (;;) {
    const state = await dump(page);
    if (predicate(state)) return state;
    if (Date.now() - start > timeoutMs) throw new Error('timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const dump = (page) => page.evaluate(() => window.curbside.dump());
const call = (page, name, argument) =>
  page.evaluate((n, a) => JSON.parse(window.curbside.call(n, a)), name, argument || '');
const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

// Canvas pixels from the bottom-left, as the game counts them, into the page's CSS pixels.
async function toPage(page, x, y) {
  return page.evaluate((px, py) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + px * box.width / canvas.width, y: box.top + (canvas.height - py) * box.height / canvas.height };
  }, x, y);
}

// One pointer event per animation frame, as a finger gives them.
async function play(page, steps) {
  for (const step of steps) {
    const p = await toPage(page, step.x, step.y);
    await page.mouse.move(p.x, p.y);
    if (step.type === 'down') await page.mouse.down();
    if (step.type === 'up') await page.mouse.up();
    await nextFrame(page);
  }
}

async function tapFree(page) {
  const point = await call(page, 'free-point');
  if (point.error) throw new Error('no free point: ' + point.error);
  await play(page, [{ type: 'down', x: point[0], y: point[1] }, { type: 'up', x: point[0], y: point[1] }]);
}

async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.evaluate(() => window.curbside.ready);
  return waitFor(page, 'the start panel', (s) => s.stage.start && s.touchEnabled);
}

// Level 1 and its tutorial: the last car and then the middle one down the screen, then the first
// one up; cars leave the list as they reach the road.
const kFirstLevelSwipes = [[2, '-z'], [1, '-z'], [0, '+z']];

// Pixel checks of a picture of the game in play: the page's size at its pixel ratio, every pixel
// painted (neither black nor the empty page), a real scene (many colours), and each car standing
// out of the ground beside the lot.
function checkPicture(name, png, state, width, height) {
  const image = decodePng(png);
  check(name + ': the picture is the page size', image.width === width && image.height === height,
    image.width + 'x' + image.height);
  let black = 0;
  const colours = new Set();
  for (let i = 0; i < image.width * image.height; ++i) {
    const [r, g, b] = image.pixel(i % image.width, Math.floor(i / image.width));
    if (r + g + b === 0) ++black;
    if (i % 7 === 0) colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
  }
  check(name + ': no black (unpainted) pixel', black === 0, black + ' black pixels');
  check(name + ': the scene shows many colours', colours.size > 64, colours.size + ' colours');
  // The ground just outside the lot: the top-left corner of the picture is ground or sky-free
  // verge in every layout; a car differs from it clearly.
  const ground = image.pixel(2, 2);
  for (const car of state.cars) {
    const x = Math.round(car.screen[0] * image.width / width);
    const y = Math.round(image.height - 1 - car.screen[1] * image.height / height);
    const p = image.pixel(x, y);
    const distance = Math.abs(p[0] - ground[0]) + Math.abs(p[1] - ground[1]) + Math.abs(p[2] - ground[2]);
    check(name + ': car ' + car.index + ' stands out of the ground', distance > 40,
      'pixel ' + p + ' against ground ' + ground);
  }
}

async function main() {
  const server = await serve(folder);
  const url = 'http://127.0.0.1:' + server.address().port + '/index.html';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'curbside-chromium-'));
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile,
    args, defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1 } });
  const consoleErrors = [];
  try {
    const page = await browser.newPage();
    page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
    page.on('pageerror', (error) => consoleErrors.push('page error: ' + error.message));
    page.on('requestfailed', (request) => consoleErrors.push('request failed: ' + request.url()));
    page.on('response', (response) => {
      if (response.status() >= 400) consoleErrors.push('HTTP ' + response.status() + ': ' + response.url());
    });

    let state = await openGame(page, url);
    check('the page loads on the start panel of level 1', state.level.label === 'LEVEL 1', state.level.label);
    check('the sound waits for the first tap', state.web.audioRunning === false);
    const startCoins = state.coins;

    await tapFree(page);
    state = await waitFor(page, 'the cars to stand', (s) => s.stage.game && s.touchEnabled && s.cars.length === 3 &&
      s.cars.every((car) => !car.isMoving));
    check('the first tap starts the sound', state.web.audioRunning === true);

    const portrait = await page.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(folder, 'screenshot-540x960.png'), portrait);
    checkPicture('portrait 540x960', portrait, state, 540, 960);

    await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 1 });
    state = await waitFor(page, 'the landscape layout', (s) => s.web.screen[0] === 960 && s.web.screen[1] === 540);
    for (let i = 0; i < 5; ++i) await nextFrame(page);
    state = await dump(page);
    const landscape = await page.screenshot({ type: 'png' });
    fs.writeFileSync(path.join(folder, 'screenshot-960x540.png'), landscape);
    checkPicture('landscape 960x540', landscape, state, 960, 540);
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
    await waitFor(page, 'the portrait layout', (s) => s.web.screen[0] === 540);

    for (const [index, direction] of kFirstLevelSwipes) {
      await waitFor(page, 'car ' + index + ' to take a swipe', (s) => s.touchEnabled && s.cars.length === index + 1 &&
        s.cars.every((car) => !car.isMoving));
      const steps = await call(page, 'car-swipe', index + ' ' + direction);
      if (steps.error) throw new Error('car ' + index + ': ' + steps.error);
      await play(page, steps);
    }
    state = await waitFor(page, 'the win', (s) => s.stage.win);
    check('level 1 is won by pointer events', state.cars.length === 0);

    await tapFree(page);
    state = await waitFor(page, 'the coins and the next level to be saved', (s) =>
      s.currentLevelId === 1 && !s.web.savesPending && s.web.savesPersisted > 0);
    check('the win pays coins', state.coins > startCoins, state.coins + ' after ' + startCoins);
    const saved = { coins: state.coins, level: state.currentLevelId };

    state = await openGame(page, url);
    check('a reload keeps the coins', state.coins === saved.coins, state.coins + ', saved ' + saved.coins);
    check('a reload keeps the level', state.currentLevelId === saved.level && state.level.label === 'LEVEL 2',
      state.currentLevelId + ' ' + state.level.label);
  } catch (error) {
    check('the browser test runs to its end', false, error.stack || String(error));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check('no console error', consoleErrors.length === 0, '\n  ' + consoleErrors.join('\n  '));
  const failed = results.filter((r) => !r.ok).length;
  console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
