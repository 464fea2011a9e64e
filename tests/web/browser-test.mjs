// The web page played by touch in Debian's Chromium: levels 1 and 2 traced from their own
// solutions, a mistake that costs a heart, the level list and the settings opened by taps, and a
// reload that keeps the progress. Touches go through the DevTools protocol's touch events, as a
// phone's would; a screenshot is kept of every step.
//   node tests/web/browser-test.mjs PAGE_DIR [SCREENSHOT_DIR]
import { createServer } from "node:http";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize } from "node:path";
import { chromium } from "playwright-core";

const pageDir = process.argv[2];
const shotDir = process.argv[3] || "build/web-test";
if (!pageDir) {
  console.error("usage: browser-test.mjs PAGE_DIR [SCREENSHOT_DIR]");
  process.exit(2);
}
mkdirSync(shotDir, { recursive: true });

const GameWindow = "Game/Canvas/Screens/GameWindow";
const AdClose = "DontDestroyOnLoad/Services/AdOverlay/CloseButton";
const Phone = { width: 390, height: 844 };
const Types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// A plain static server on the loopback address, on a free port.
function serve(dir) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = join(dir, normalize(path === "/" ? "/index.html" : path));
    try {
      if (!file.startsWith(dir) || !statSync(file).isFile()) throw new Error("not a file");
      response.writeHead(200, { "Content-Type": Types[extname(file)] || "application/octet-stream" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let failures = 0;
let step = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const server = await serve(normalize(pageDir));
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const context = await browser.newContext({
  viewport: Phone, deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: "en-US",
});
const page = await context.newPage();
// Uncaught errors fail the test; the game's own error lines (and the offline connectivity
// check's failed request) are only shown.
const problems = [];
const lines = [];
page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
page.on("console", (m) => {
  lines.push(m.text());
  if (m.type() === "error" && !m.text().startsWith("[info]")) console.log(`     console: ${m.text()}`);
});
const cdp = await context.newCDPSession(page);

const frames = (n = 1) => page.evaluate((count) => new Promise((resolve) => {
  const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
  next(count);
}), n);
const probe = (name, arg) => page.evaluate(([fn, value]) => {
  if (!window.Module || !Module.calledRun) return null;
  const type = typeof value === "number" ? "number" : "string";
  return JSON.parse(Module.ccall("unbroken_probe_" + fn, "string", [type], [value]));
}, [name, arg]);
const node = (path) => probe("node", path);
const level = () => probe("level", 4);

async function waitFor(what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await frames(2);
  }
}

// Each point is [x, y] for the first finger, or [x, y, id] for another.
const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
  type, touchPoints: points.map(([x, y, id = 0]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
});

// One finger along page points, one move per frame. With `secondFinger` ([x, y]) another finger
// lands a third of the way along, rests and lifts again two thirds of the way, as a palm or a
// careless second finger would.
async function stroke(points, secondFinger = null) {
  await touch("touchStart", [points[0]]);
  await frames(2);
  const down = Math.floor(points.length / 3), up = Math.floor((points.length * 2) / 3);
  for (let i = 1; i < points.length; i++) {
    const p = points[i];
    const rest = secondFinger && [secondFinger[0] + (i % 7), secondFinger[1], 1];
    if (secondFinger && i > down && i <= up) await touch("touchMove", [p, rest]);
    else await touch("touchMove", [p]);
    // A finger lands or lifts in an event of its own, the drawing finger keeping still in it;
    // the protocol's touchEnd names the fingers that lift.
    if (secondFinger && i === down) await touch("touchStart", [p, [...secondFinger, 1]]);
    if (secondFinger && i === up) await touch("touchEnd", [rest]);
    await frames(1);
  }
  await frames(2);
  await touch("touchEnd", []);
  await frames(2);
}

async function tap(path, { optional = false, seconds = 10 } = {}) {
  let target;
  try {
    target = await waitFor(`${path} to be tappable`, async () => {
      const n = await node(path);
      return n && n.reachable ? n : null;
    }, seconds);
  } catch (e) {
    if (optional) return false;
    throw e;
  }
  await touch("touchStart", [[target.x, target.y]]);
  await frames(2);
  await touch("touchEnd", []);
  await frames(3);
  return true;
}

async function shot(name) {
  step++;
  await page.screenshot({ path: join(shotDir, `${String(step).padStart(2, "0")}-${name}.png`) });
}

const fullHearts = async () => {
  let count = 0;
  for (let i = 0; i < 3; i++) {
    const n = await node(`${GameWindow}/Hearts/Heart${i}/Full`);
    if (n && n.found && n.active) count++;
  }
  return count;
};

async function playLevel(position, secondFinger = null) {
  const current = await waitFor(`level ${position}`, async () => {
    const l = await level();
    return l && l.position === position && !l.complete ? l : null;
  });
  await frames(10);
  await shot(`level-${position}`);
  await stroke(current.path, secondFinger);
  const done = await waitFor(`level ${position} to complete`, async () => {
    const l = await level();
    return l && (l.complete || l.position !== position) ? l : null;
  }).then((l) => l, () => null);
  check(!!done, `level ${position} traced by touch from its solution` +
        (secondFinger ? ", a second finger resting on the screen meanwhile" : ""));
  if (done && done.position === position) check(done.lives === current.lives, "without a mistake");
  await tap(`${GameWindow}/CompletePanel/NextButton`, { seconds: 20 });
  await shot(`level-${position}-complete`);
  await tap(AdClose, { optional: true, seconds: 4 });
  await tap(`${GameWindow}/RateUs/Card/LaterButton`, { optional: true, seconds: 1 });
}

try {
  await page.goto(url);
  await waitFor("the game to start", async () => (await level())?.position > 0, 90);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
             scrollH: document.documentElement.scrollHeight };
  });
  check(canvas.cssW === Phone.width && canvas.cssH === Phone.height,
        `the canvas fills the phone's screen (${canvas.cssW}x${canvas.cssH} CSS px)`);
  check(canvas.w === Phone.width * 3 && canvas.h === Phone.height * 3,
        `the canvas is drawn at the pixel ratio (${canvas.w}x${canvas.h} px)`);
  check(canvas.scrollH <= Phone.height, "the page does not scroll");

  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await playLevel(1);
  const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // Headless Chromium lets the context run before any gesture, so only the state after the
  // first touch says something here.
  check(audioAfter === "running", `the sound runs after the first touch (${audioBefore} -> ${audioAfter})`);
  await playLevel(2, [Phone.width * 0.85, Phone.height * 0.8]);

  // Level 3: a stroke lifted after its first segment is a mistake.
  const third = await waitFor("level 3", async () => {
    const l = await level();
    return l && l.position === 3 && !l.complete ? l : null;
  });
  await frames(10);
  const heartsBefore = await fullHearts();
  const livesBefore = third.lives;
  await stroke(third.path.slice(0, Math.max(2, Math.floor(third.path.length / 4))));
  await frames(20);
  const after = await level();
  check(after.lives === livesBefore - 1, `a mistake costs a life (${livesBefore} -> ${after.lives})`);
  check(await fullHearts() === heartsBefore - 1, "a heart goes dark");
  await shot("mistake");

  await tap(`${GameWindow}/TopPanel/LevelListButton`);
  const list = await waitFor("the level list", async () => (await node(`${GameWindow}/LevelList`))?.active);
  check(list, "the level list opens by a tap");
  await frames(20);
  await shot("level-list");
  await tap(`${GameWindow}/LevelList/Header/CloseButton`);

  await tap(`${GameWindow}/TopPanel/SettingsButton`);
  const settings = await waitFor("the settings", async () => (await node("Game/Canvas/Screens/SettingsWindow"))?.active);
  check(settings, "the settings open by a tap");
  await frames(20);
  await shot("settings");
  // The address cannot load here (no network); the new tab's request for it is what counts.
  const opened = context.waitForEvent("page", { timeout: 10000 }).then((p) => p, () => null);
  const requests = [];
  context.on("request", (r) => requests.push(r.url()));
  await tap("Game/Canvas/Screens/SettingsWindow/PrivacyButton");
  const tab = await opened;
  if (tab) await tab.waitForLoadState().catch(() => {});
  const address = requests.find((u) => u.startsWith("https://")) || "";
  check(!!tab && address.startsWith("https://"), `a link opens in a new tab (${address || "nothing asked for"})`);
  if (tab) await tab.close();
  await tap("Game/Canvas/Screens/SettingsWindow/BackButton");

  // Every save has been written to IndexedDB before the tab goes.
  await waitFor("the profile to be written out", () => page.evaluate(
    () => Module.unbrokenProfile && Module.unbrokenProfile.saves > 0 && !Module.unbrokenProfile.saving));
  await page.reload();
  const again = await waitFor("the game after the reload", async () => {
    const l = await level();
    return l && l.position > 0 ? l : null;
  }, 90);
  await frames(10);
  const caption = await node(`${GameWindow}/LevelCaption`);
  check(again.position === 3, `the reload keeps the progress (level ${again.position})`);
  check(caption.text.includes("3"), `the caption shows it ("${caption.text}")`);
  await shot("after-reload");

  const worker = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r));
  check(worker, "the offline worker is registered");

  // A browser that prefers dark colours gets the dark scheme from the start.
  await page.emulateMedia({ colorScheme: "dark" });
  lines.length = 0;
  await page.reload();
  await waitFor("the game in the dark scheme", async () => (await level())?.position > 0, 90);
  await frames(10);
  check(lines.some((t) => t.includes("Theme Dark")), "the page follows the browser's dark preference");
  await shot("dark-scheme");

  // A browser set to Japanese gets the Japanese table, drawn with the bundled CJK subset.
  const japanese = await browser.newContext({ viewport: Phone, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale: "ja-JP" });
  const jaPage = await japanese.newPage();
  await jaPage.goto(url);
  const jaCaption = await waitFor("the Japanese caption", () => jaPage.evaluate((path) => {
    if (!window.Module || !Module.calledRun) return null;
    const n = JSON.parse(Module.ccall("unbroken_probe_node", "string", ["string"], [path]));
    return n.found && n.text ? n.text : null;
  }, `${GameWindow}/LevelCaption`), 90);
  check(jaCaption === "レベル 1", `the browser's language chooses the strings ("${jaCaption}")`);
  await jaPage.waitForTimeout(500);
  step++;
  await jaPage.screenshot({ path: join(shotDir, `${String(step).padStart(2, "0")}-japanese.png`) });
  await japanese.close();
} catch (e) {
  check(false, e.message);
  await page.screenshot({ path: join(shotDir, "failure.png") }).catch(() => {});
}
for (const p of problems) console.log(`     ${p}`);
check(problems.length === 0, "no page errors");
await browser.close();
server.close();
console.log(failures ? `${failures} check(s) failed; screenshots in ${shotDir}` : `all checks passed; screenshots in ${shotDir}`);
process.exit(failures ? 1 : 0);
