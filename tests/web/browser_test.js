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
// The game runs on the page's animation frames: on a loaded machine software GL draws a few a
// second, and a level that takes seconds of game time takes minutes of wall time.
const kTimeoutMs = 180000;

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

// One pointer event per animation frame, as a finger gives them. A wheel notch is 100 pixels of
// the page's wheel event (SDL's step), and a notch toward the top of a list is a turn away from
// the user, a negative deltaY.
async function play(page, steps) {
  for (const step of steps) {
    const p = await toPage(page, step.x, step.y);
    await page.mouse.move(p.x, p.y);
    if (step.type === 'down') await page.mouse.down();
    if (step.type === 'up') await page.mouse.up();
    if (step.type === 'scroll') await page.mouse.wheel({ deltaX: 0, deltaY: -100 * step.notches[1] });
    await nextFrame(page);
  }
}

async function press(page, path) {
  const point = await call(page, 'button-point', path);
  if (point.error) throw new Error(point.error);
  await play(page, [{ type: 'down', x: point[0], y: point[1] }, { type: 'up', x: point[0], y: point[1] }]);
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

// Pixel checks of a picture of the game in play: the canvas's pixels (the page's size at its
// pixel ratio), every pixel painted (neither black nor the empty page), a real scene (many
// colours), and each car standing out of the ground at the picture's corner.
function checkPicture(name, png, state) {
  const image = decodePng(png);
  const [width, height] = state.web.screen;
  check(name + ': the picture is the canvas size', image.width === width && image.height === height,
    image.width + 'x' + image.height + ' against ' + width + 'x' + height);
  let black = 0;
  const colours = new Set();
  for (let i = 0; i < image.width * image.height; ++i) {
    const [r, g, b] = image.pixel(i % image.width, Math.floor(i / image.width));
    if (r + g + b === 0) ++black;
    if (i % 7 === 0) colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
  }
  check(name + ': no black (unpainted) pixel', black === 0, black + ' black pixels');
  check(name + ': the scene shows many colours', colours.size > 64, colours.size + ' colours');
  const ground = image.pixel(2, Math.floor(image.height / 2));
  for (const car of state.cars) {
    const p = image.pixel(Math.round(car.screen[0]), Math.round(image.height - 1 - car.screen[1]));
    const distance = Math.abs(p[0] - ground[0]) + Math.abs(p[1] - ground[1]) + Math.abs(p[2] - ground[2]);
    check(name + ': car ' + car.index + ' stands out of the ground', distance > 40,
      'pixel ' + p + ' against ground ' + ground);
  }
}

async function shoot(page, name, state) {
  const [width, height] = state.web.screen;
  const png = await page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(folder, 'screenshot-' + width + 'x' + height + '.png'), png);
  checkPicture(name, png, state);
}

async function resize(page, width, height, ratio) {
  await page.setViewport({ width, height, deviceScaleFactor: ratio });
  await waitFor(page, 'the canvas at ' + width + 'x' + height + ' x' + ratio, (s) =>
    s.web.screen[0] === width * ratio && s.web.screen[1] === height * ratio);
  // The camera and the screens refit on the frame after the new size.
  for (let i = 0; i < 5; ++i) await nextFrame(page);
  return dump(page);
}

// Hides the extensions that let WebGL 2 draw into float and half-float images, as on devices
// without them.
function withoutFloatTargets() {
  const hidden = /color_buffer_(half_)?float/i;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    const context = getContext.call(this, kind, attributes);
    if (context && kind === 'webgl2') {
      const getExtension = context.getExtension.bind(context);
      const supported = context.getSupportedExtensions.bind(context);
      context.getExtension = (name) => (hidden.test(name) ? null : getExtension(name));
      context.getSupportedExtensions = () => supported().filter((name) => !hidden.test(name));
    }
    return context;
  };
}

// Console errors, page errors and failed requests of the page go into `errors`.
function watchConsole(page, errors) {
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push('page error: ' + error.message));
  page.on('requestfailed', (request) => errors.push('request failed: ' + request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push('HTTP ' + response.status() + ': ' + response.url());
  });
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
    watchConsole(page, consoleErrors);
    const pageWarnings = [];
    page.on('console', (message) => { if (['warn', 'warning'].includes(message.type())) pageWarnings.push(message.text()); });

    let state = await openGame(page, url);
    check('the page loads on the start panel of level 1', state.level.label === 'LEVEL 1', state.level.label);
    check('the game draws into half-float targets where WebGL 2 can',
      !pageWarnings.some((text) => text.includes('half-float targets unsupported')), pageWarnings.join(' | '));
    check('the sound waits for the first tap', state.web.audioRunning === false);
    const startCoins = state.coins;

    await tapFree(page);
    state = await waitFor(page, 'the cars to stand', (s) => s.stage.game && s.touchEnabled && s.cars.length === 3 &&
      s.cars.every((car) => !car.isMoving));
    check('the first tap starts the sound', state.web.audioRunning === true);

    await shoot(page, 'portrait 540x960', state);
    state = await resize(page, 960, 540, 1);
    await shoot(page, 'landscape 960x540', state);
    state = await resize(page, 540, 960, 2);
    check('the canvas follows the device pixel ratio', state.web.screen[0] === 1080 && state.web.screen[1] === 1920,
      String(state.web.screen));
    await resize(page, 540, 960, 1);

    // The tutorial takes no swipe while its hand fades after a step (half a second, while the
    // last car is already leaving the list): wait for the car to be swipeable, as a player waits
    // for the hand.
    for (const [index, direction] of kFirstLevelSwipes) {
      await waitFor(page, 'car ' + index + ' to take a swipe', (s) => s.touchEnabled && s.cars.length === index + 1 &&
        s.cars.every((car) => !car.isMoving) && s.cars[index].interactable);
      const steps = await call(page, 'car-swipe', index + ' ' + direction);
      if (steps.error) throw new Error('car ' + index + ': ' + steps.error);
      await play(page, steps);
      await waitFor(page, 'car ' + index + ' to drive off', (s) => s.cars.length === index || s.cars.some((car) => car.isMoving));
    }
    state = await waitFor(page, 'the win', (s) => s.stage.win);
    check('level 1 is won by pointer events', state.cars.length === 0);

    await tapFree(page);
    state = await waitFor(page, 'the coins and the next level to be saved', (s) =>
      s.currentLevelId === 1 && !s.web.savesPending && s.web.savesPersisted > 0);
    check('the win pays coins', state.coins > startCoins, state.coins + ' after ' + startCoins);
    const saved = { coins: state.coins, level: state.currentLevelId, files: await call(page, 'player-files') };

    state = await openGame(page, url);
    check('a reload keeps the coins', state.coins === saved.coins, state.coins + ', saved ' + saved.coins);
    check('a reload keeps the level', state.currentLevelId === saved.level && state.level.label === 'LEVEL 2',
      state.currentLevelId + ' ' + state.level.label);
    // Every record (settings, player, store, rooms, challenges) comes back byte for byte.
    const files = await call(page, 'player-files');
    const names = Object.keys(saved.files).sort();
    check('a reload finds every saved file as it was', names.length >= 3 &&
      JSON.stringify(names) === JSON.stringify(Object.keys(files).sort()) &&
      names.every((name) => files[name].bytes === saved.files[name].bytes && files[name].hash === saved.files[name].hash),
      JSON.stringify(saved.files) + ' against ' + JSON.stringify(files));

    // The same game on a device without half-float targets: 8-bit ones, and the same lot.
    const plain = await browser.newPage();
    const warnings = [];
    watchConsole(plain, consoleErrors);
    plain.on('console', (message) => { if (['warn', 'warning'].includes(message.type())) warnings.push(message.text()); });
    await plain.evaluateOnNewDocument(withoutFloatTargets);
    await openGame(plain, url);
    await tapFree(plain);
    state = await waitFor(plain, 'the cars of level 2 to stand', (s) => s.stage.game && s.touchEnabled &&
      s.cars.length > 0 && s.cars.every((car) => !car.isMoving));
    check('without half-float targets the game says it draws into 8-bit ones',
      warnings.some((text) => text.includes('half-float targets unsupported')), warnings.join(' | '));
    checkPicture('without half-float targets', await plain.screenshot({ type: 'png' }), state);

    // The mouse wheel turns the challenge list as it does in the window: three notches toward
    // its end, each the list's scroll sensitivity (120 layout units).
    await press(plain, 'Canvas/GamePanel/btnChallenge');
    state = await waitFor(plain, 'the challenge screen', (s) => s.challenge.screen.shown);
    const top = state.challenge.screen.scroll.offset;
    const wheel = await call(plain, 'list-scroll', 'Canvas/ChallengePanel/levelScroll -3');
    if (wheel.error) throw new Error('list-scroll: ' + wheel.error);
    await play(plain, wheel);
    const scrolled = await waitFor(plain, 'the challenge list to scroll', (s) => s.challenge.screen.scroll.offset > top,
      20000).then((s) => s, () => null);
    const moved = scrolled ? scrolled.challenge.screen.scroll.offset - top : 0;
    check('the mouse wheel scrolls the challenge list by its notches', Math.abs(moved - 3 * 120) < 0.5,
      'moved ' + moved + ' from ' + top);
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
