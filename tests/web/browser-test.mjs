// The web page played by touch in Debian's Chromium, as a phone sees it (390 x 844 CSS px at 3x,
// touch only, sound only after a user's activation, the CPU slowed 4x): the first load's weight
// and time to the menu with what the start-up spent it on, the sound running after the first
// tap, the first levels and a spread of the rest (the tutorial, every 100th, the largest) traced
// from their own solutions at a brisk finger's speed with their frame times, a mistake that
// costs a heart, the level list and the settings opened by taps, a completion kept by a reload
// soon after it, the day's figure of two dates against the desktop game's, the notice when the
// browser refuses or lacks storage, the sideways-phone notice, the icons, and the CJK fonts
// fetched only for a language that needs them. The page is served by scripts/serve-web.py, as
// ./play --web serves it. Touches go through the DevTools protocol's touch events, as a phone's
// would; a screenshot is kept of every step.
//   node tests/web/browser-test.mjs PAGE_DIR [SCREENSHOT_DIR]
// UNBROKEN_DESKTOP_GAME names the desktop game binary the day's figure is compared with
// (default build/test/unbroken).
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const pageDir = process.argv[2];
const shotDir = process.argv[3] || "build/web-test";
if (!pageDir) {
  console.error("usage: browser-test.mjs PAGE_DIR [SCREENSHOT_DIR]");
  process.exit(2);
}
mkdirSync(shotDir, { recursive: true });

const GameWindow = "Game/Canvas/Screens/GameWindow";
const Menu = "Game/Canvas/Screens/MenuWindow";
const AdClose = "DontDestroyOnLoad/Services/AdOverlay/CloseButton";
const Phone = { width: 390, height: 844 };
const PhoneOptions = { viewport: Phone, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// A brisk finger, in CSS px per second of the page's own clock; 0 moves it a fixed 12 CSS px a
// frame instead, whatever the frame rate. UNBROKEN_WEB_STROKE_SPEED sets it.
const StrokeSpeed = Number(process.env.UNBROKEN_WEB_STROKE_SPEED ?? 2000);
const StrokePace = StrokeSpeed ? `${StrokeSpeed} CSS px/s` : "12 CSS px a frame";
// The levels whose frames are measured played in a row from the first; then a spread of the
// rest reached directly: every 100th and the three with the most lines (the last level, whose
// completion shows the ending, is left out).
const MeasuredLevels = 3;
const repoFile = (path) => fileURLToPath(new URL(`../../${path}`, import.meta.url));
const LevelOrder = JSON.parse(readFileSync(repoFile("assets/Settings/GameSettings.json"), "utf8")).levelOrders;
const linesAt = (position) => JSON.parse(readFileSync(
  repoFile(`assets/Levels/Level${String(LevelOrder[position - 1]).padStart(4, "0")}.json`), "utf8")).lines.length;
const LargestLevels = LevelOrder.map((_, i) => i + 1).filter((p) => p < LevelOrder.length)
  .sort((a, b) => linesAt(b) - linesAt(a) || a - b).slice(0, 3);
const SpreadLevels = [...new Set([...LevelOrder.map((_, i) => i + 1).filter((p) => p % 100 === 0 && p < LevelOrder.length),
                                  ...LargestLevels])].sort((a, b) => a - b);
// The desktop game the day's figure is compared with, and the two dates.
const DesktopGame = process.env.UNBROKEN_DESKTOP_GAME || repoFile("build/test/unbroken");
const DailyDates = ["2027-01-02", "2027-01-03"];
const CpuSlowdown = 4;
// The goals the figures are printed against.
const Goals = { meanFrameMs: 16.7, worstTracingMs: 33, firstLoadKB: 2500, menuSeconds: 1.5 };

// The page's own server, on a free port of the loopback address.
function serve(dir) {
  const script = fileURLToPath(new URL("../../scripts/serve-web.py", import.meta.url));
  const child = spawn("/usr/bin/python3", [script, dir, "--port", "0"], {
    env: { ...process.env, UNBROKEN_SERVE_QUIET: "1" }, stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/Serving on (\d+)/);
      if (m) resolve({ port: Number(m[1]), close: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error(`serve-web.py ended (${code})`)));
  });
}

let failures = 0;
let step = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const server = await serve(normalize(pageDir));
const url = `http://127.0.0.1:${server.port}/`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  // A phone's autoplay rule: sound only after the user's activation of the page.
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--autoplay-policy=document-user-activation-required"],
});
const context = await browser.newContext({ ...PhoneOptions, locale: "en-US" });
// Vibrations asked for are counted where the test can read them.
await context.addInitScript(() => {
  window.__vibrations = 0;
  navigator.vibrate = () => { window.__vibrations++; return true; };
  // When the module's compilation was asked for and when it was done, for the start-up's figures.
  for (const name of ["instantiateStreaming", "instantiate"]) {
    const real = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      performance.mark("test-wasm-asked");
      return real.apply(this, args).then((r) => { performance.mark("test-wasm-compiled"); return r; });
    };
  }
});
const page = await context.newPage();
// Uncaught errors fail the test; the game's own error lines (and the offline connectivity
// check's failed request) are only shown.
const problems = [];
const lines = [];
page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
const misfiled = [];
page.on("console", (m) => {
  lines.push(m.text());
  if (m.type() === "error" && m.text().startsWith("[info]")) misfiled.push(m.text());
  else if (m.type() === "error") console.log(`     console: ${m.text()}`);
});
const requests = [];
context.on("request", (r) => requests.push(r.url()));
// The page's own (the offline worker fetches its copies apart).
const pageRequests = [];
page.on("request", (r) => pageRequests.push(r.url()));
const cdp = await context.newCDPSession(page);
const slowCpu = (rate) => cdp.send("Emulation.setCPUThrottlingRate", { rate });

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

// The frames the page shows: each animation frame's time is kept while `recording` is on.
const startFrameLog = () => page.evaluate(() => {
  window.__frameLog = [];
  Module.unbrokenFrameWork = [];
  if (window.__frameLogging) return;
  window.__frameLogging = true;
  const tick = (t) => { window.__frameLog.push(t); requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
});
const takeFrameLog = () => page.evaluate(() => {
  const log = window.__frameLog || [];
  window.__frameLog = [];
  return log.slice(1).map((t, i) => t - log[i]);
});
// The game's own work in each of those frames (its frame function, the drawing it hands the
// browser included), apart from what else the machine kept the page from doing.
const takeFrameWork = () => page.evaluate(() => {
  const work = Module.unbrokenFrameWork || [];
  Module.unbrokenFrameWork = null;
  return work;
});

// The indices of `points` (spaced `spacing` apart) a finger at `speed` CSS px/s reaches frame by
// frame, read from the page's clock: a slow frame makes a long step, as on a phone.
async function* brisk(points, spacing, speed) {
  let last = await page.evaluate(() => performance.now()), travelled = 0, index = 0;
  while (index < points.length - 1) {
    const now = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
    travelled += (speed * (now - last)) / 1000;
    last = now;
    index = Math.min(points.length - 1, Math.max(index + 1, Math.floor(travelled / spacing)));
    yield index;
  }
}

// One finger along page points: at `speed` CSS px/s when above 0 (the points spaced 4 px apart),
// the screen sensing it every 4 points and those reports sent at once each frame, as a phone's
// screen senses a finger more often than a slow page draws (the browser hands the page one touch
// move a frame of them, the rest only as the pointer event's coalesced positions); else -speed
// points a frame (point by point when 0). With `secondFinger` ([x, y]) another finger lands a
// third of the way along, rests and lifts again two thirds of the way, as a palm or a careless
// second finger would.
async function stroke(points, secondFinger = null, speed = 0) {
  await touch("touchStart", [points[0]]);
  await frames(2);
  const down = Math.floor(points.length / 3), up = Math.floor((points.length * 2) / 3);
  const step = speed < 0 ? -speed : 1;
  const steps = speed > 0 ? brisk(points, 4, speed)
                          : (function* () { for (let i = step; i < points.length + step - 1; i += step) yield Math.min(i, points.length - 1); })();
  let landed = false, lifted = false;
  let sensed = 0;
  for await (const i of steps) {
    const p = points[i];
    if (speed > 0) {
      const between = [];
      for (let k = sensed + 4; k < i; k += 4) between.push(points[k]);
      await Promise.all(between.map((q) => touch("touchMove", landed && !lifted ? [q, [...secondFinger, 1]] : [q])));
      sensed = i;
    }
    const rest = secondFinger && [secondFinger[0] + (i % 7), secondFinger[1], 1];
    if (landed && !lifted) await touch("touchMove", [p, rest]);
    else await touch("touchMove", [p]);
    // A finger lands or lifts in an event of its own, the drawing finger keeping still in it;
    // the protocol's touchEnd names the fingers that lift.
    if (secondFinger && !landed && i >= down) {
      landed = true;
      await touch("touchStart", [p, [...secondFinger, 1]]);
    }
    if (secondFinger && landed && !lifted && i >= up) {
      lifted = true;
      await touch("touchEnd", [rest]);
    }
    if (speed <= 0) await frames(1);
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

const mean = (xs) => (xs.length ? xs.reduce((a, b) => a + b, 0) / xs.length : 0);
const frameFigures = [];

// Plays the level by touch at the brisk speed; its frames are logged from the moment it shows
// (the hint and the tutorial hand running) to its completion, the stroke's apart.
// With `stay` it returns on the completion, staying on the level.
async function playLevel(position, { secondFinger = null, stay = false } = {}) {
  const current = await waitFor(`level ${position}`, async () => {
    const l = await level();
    return l && l.position === position && !l.complete ? l : null;
  });
  await frames(10);
  await startFrameLog();
  await page.waitForTimeout(700);
  const shown = await takeFrameLog();
  await stroke(current.path, secondFinger, StrokeSpeed || -3);
  const tracing = await takeFrameLog();
  const work = await takeFrameWork();
  const done = await waitFor(`level ${position} to complete`, async () => {
    const l = await level();
    return l && (l.complete || l.position !== position) ? l : null;
  }).then((l) => l, () => null);
  const all = [...shown, ...tracing];
  frameFigures.push({ position, mean: mean(all), worst: Math.max(...all), worstTracing: Math.max(...tracing),
                      frames: all.length, work: mean(work), worstWork: Math.max(...work) });
  check(!!done, `level ${position} traced by touch at ${StrokePace} from its solution` +
        (secondFinger ? ", a second finger resting on the screen meanwhile" : ""));
  if (done && done.position === position) check(done.lives === current.lives, "without a mistake");
  if (stay) return done;
  await shot(`level-${position}`);
  // On to the next level, past whatever comes between: an advertisement, the rating prompt.
  await waitFor(`the level after ${position}`, async () => {
    const l = await level();
    if (l && l.position > position && !l.complete) return true;
    for (const path of [AdClose, `${GameWindow}/RateUs/Card/LaterButton`, `${GameWindow}/IQLevelPopup/PopUp/Card/OkButton`,
                        `${GameWindow}/CompletePanel/NextButton`])
      if (await reachable(path)) {
        await tap(path);
        break;
      }
    return false;
  }, 40);
  return done;
}

// An advertisement's close button takes presses only once it has shown for a moment.
async function dismissAd(seconds = 3) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end && !(await reachable(AdClose))) await frames(2);
  for (let i = 0; i < 5 && (await reachable(AdClose)); i++) {
    await page.waitForTimeout(500);
    await tap(AdClose, { optional: true, seconds: 1 });
  }
}

const reachable = async (path) => { const n = await node(path); return n && n.reachable ? n : null; };

// A level of the play order reached directly, as the level list opens one (the page's
// automation call), past whatever a completion left over it; then played and measured.
async function sampleLevel(position) {
  const answer = await page.evaluate((p) => JSON.parse(Module.ccall("unbroken_probe_play", "string", ["number"], [p])), position);
  check(answer.loaded, `level ${position} is reached directly`);
  // The advertisement a level's start may bring goes first.
  await waitFor(`level ${position}`, async () => (await level())?.position === position, 20);
  await frames(10);
  await clearOverlays();
  const done = await playLevel(position, { stay: true });
  if (LargestLevels.includes(position)) await shot(`level-${position}`);
  // The completion plays out, and what comes with it goes: an advertisement, the rating prompt,
  // the rank's.
  await waitFor(`level ${position}'s completion`, async () =>
    (await reachable(`${GameWindow}/CompletePanel/NextButton`)) || (await reachable(RatePrompt)) || (await reachable(RankPopup)) ||
    (await reachable(AdClose)), 20)
    .catch(() => null);
  await clearOverlays();
  return done;
}

const AdOverlay = "DontDestroyOnLoad/Services/AdOverlay";
const RatePrompt = `${GameWindow}/RateUs/Card/LaterButton`;
const RankPopup = `${GameWindow}/IQLevelPopup/PopUp/Card/OkButton`;
// Closes an advertisement (once its close button takes presses), the rating prompt and the
// rank's pop-up, whichever show.
async function clearOverlays(seconds = 10) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    let closed = false;
    if (await reachable(AdClose)) {
      await page.waitForTimeout(500);
      await tap(AdClose, { optional: true, seconds: 1 });
      closed = true;
    }
    for (const path of [RatePrompt, RankPopup])
      if (await reachable(path)) {
        await tap(path);
        closed = true;
      }
    if (!closed && !(await node(AdOverlay))?.active) return;
    await frames(2);
  }
}

// The day's figure's share code of `date` as the desktop game makes it: the game run headless
// from the menu to the day's figure, its code read from the scene it writes out.
function desktopDailyCode(date) {
  if (!existsSync(DesktopGame)) return `(no desktop game at ${DesktopGame})`;
  const dir = mkdtempSync(join(tmpdir(), "unbroken-daily-"));
  try {
    const screens = "Game/Canvas/Screens";
    writeFileSync(join(dir, "steps.json"), JSON.stringify({ steps: [
      { tap: `${Menu}/DailyReward/Card/CollectButton`, timeout: 10 },
      { waitFor: GameWindow },
      { tap: `${GameWindow}/TopPanel/MenuButton`, timeout: 10 },
      { tap: `${Menu}/Create/DailyFigureButton`, timeout: 10 },
      { wait: 0.5 },
    ] }));
    const run = spawnSync(DesktopGame, ["--headless", "--data-dir", join(dir, "data"), "--daily-date", date,
                                        "--script", join(dir, "steps.json"), "--dump", join(dir, "dump.json")],
                          { encoding: "utf8", timeout: 120000,
                            env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
    if (run.status !== 0) return `(the desktop game failed: ${(run.stderr || String(run.error)).trim().split("\n").pop()})`;
    const find = (n) => (n.path === `${screens}/FigurePlayWindow/Code` ? n : (n.children || []).map(find).find(Boolean));
    return find(JSON.parse(readFileSync(join(dir, "dump.json"), "utf8")).scene)?.text || "(no code in the desktop game's scene)";
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The game opens on the menu: on a profile's first day its daily reward takes the player into
// the game; later the play button does.
async function enterGame(what) {
  await waitFor(`${what}: the menu`, async () => (await node(Menu))?.found, 90);
  if (!(await tap(`${Menu}/DailyReward/Card/CollectButton`, { optional: true, seconds: 4 })))
    await tap(`${Menu}/PlayButton`);
  return waitFor(what, async () => {
    const l = await level();
    return l && l.position > 0 ? l : null;
  }, 90);
}

// The start-up's steps as the page's timeline has them: the files' arrival (resource timing),
// the module's compilation (the init script's marks), the assets unpacked (the page's mark),
// then the game's own marks: its main, the profile's files read back from IndexedDB, the engine
// and its services ready, the start scene's first frame drawn, the profile opened, the menu's
// scene built; last the menu found tappable. [name, ms, ms since the step before].
const StartupSteps = ["page", "script", "wasm fetched", "wasm compiled", "data fetched", "runtime ready", "main",
                      "profile read", "engine ready", "first frame", "profile open", "menu built", "menu tappable"];
async function startupSteps(menuSeconds) {
  const at = await page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(name, "mark")[0]?.startTime;
    const file = (name) => performance.getEntriesByType("resource").find((r) => r.name.endsWith(`/${name}`))?.responseEnd;
    return [performance.getEntriesByType("navigation")[0]?.responseEnd, file("unbroken.js"), file("unbroken.wasm"),
            mark("test-wasm-compiled"), file("unbroken.data"), mark("unbroken-runtime-ready"), mark("unbroken-main"),
            mark("unbroken-profile-read"), mark("unbroken-engine-ready"), mark("unbroken-first-frame"),
            mark("unbroken-profile-open"), mark("unbroken-menu-built")];
  });
  at.push(menuSeconds * 1000);
  const steps = [];
  let before = 0;
  StartupSteps.forEach((name, i) => {
    if (typeof at[i] !== "number") return;
    // The files arrive side by side; the game's steps follow one another.
    const own = i >= 5 ? Math.round(at[i] - before) : null;
    steps.push([name, Math.round(at[i]), own]);
    before = Math.max(before, at[i]);
  });
  return steps;
}

const NoticeCard = "DontDestroyOnLoad/SaveNotice/Card";
const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

try {
  // The first load, as a new player on a slow phone: the weight over the wire and the time to
  // a menu that takes a tap.
  await slowCpu(CpuSlowdown);
  await page.goto(url);
  const menuSeconds = await waitFor("the tappable menu", async () => {
    const ready = (await reachable(`${Menu}/DailyReward/Card/CollectButton`)) || (await reachable(`${Menu}/PlayButton`));
    return ready ? page.evaluate(() => performance.now() / 1000) : null;
  }, 90);
  await page.waitForTimeout(1000);
  // Figures, printed against their goals (times and sizes are for reading, not for failing).
  // Each file the page asked for, as the server sends it to a browser that takes brotli.
  let firstLoadBytes = 0;
  for (const address of new Set(requests.filter((u) => u.startsWith(url)))) {
    const answer = await fetch(address, { headers: { "Accept-Encoding": "br, gzip" } });
    firstLoadBytes += Number(answer.headers.get("content-length") || (await answer.arrayBuffer()).byteLength);
  }
  const firstLoadKB = firstLoadBytes / 1024;
  console.log(`     first load of an English player: ${firstLoadKB.toFixed(0)} KB over the wire (goal ${Goals.firstLoadKB} KB); ` +
              `tappable menu after ${menuSeconds.toFixed(2)} s with the CPU slowed ${CpuSlowdown}x (goal ${Goals.menuSeconds} s)`);
  const steps = await startupSteps(menuSeconds);
  console.log(`     the start-up, ms from the navigation (the step's own share): ${steps.map(([n, t, d]) => `${n} ${t}${d === null ? "" : ` (${d})`}`).join(", ")}`);
  check(steps.length === StartupSteps.length, `every step of the start-up is timed (${steps.length} of ${StartupSteps.length})`);
  check(firstLoadKB > 0, "the first load's weight is measured");
  check(!requests.some((u) => u.includes("/fonts/")), "the Latin page loads no CJK font");
  const twice = ["unbroken.js", "unbroken.wasm", "unbroken.data"].filter((f) => pageRequests.filter((u) => u === url + f).length !== 1);
  check(twice.length === 0, `the page asks for its script, module and assets once each (not so: ${twice.join(", ") || "none"})`);

  const audioBefore = await audioState();
  await enterGame("the game to start");
  const audioAfter = await waitFor("the sound to run", async () => ((await audioState()) === "running" ? "running" : null), 3)
    .catch(async () => audioState());
  // Chromium driven by the DevTools protocol counts the page as activated from its navigation,
  // so the state before the tap says little here; after it, the sound must run.
  check(audioAfter === "running", `the sound runs after the first tap (${audioBefore} -> ${audioAfter})`);
  // The sounds are mixed at their own rate: anything else is resampled on the page's thread.
  const outputRate = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.sampleRate);
  check(outputRate === 22050, `the sound output runs at the sounds' own rate (${outputRate} Hz)`);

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

  await playLevel(1);
  await playLevel(2, { secondFinger: [Phone.width * 0.85, Phone.height * 0.8] });

  // Level 3: a stroke lifted after its first segment is a mistake.
  const third = await waitFor("level 3", async () => {
    const l = await level();
    return l && l.position === 3 && !l.complete ? l : null;
  });
  await frames(10);
  const heartsBefore = await fullHearts();
  const livesBefore = third.lives;
  const vibrationsBefore = await page.evaluate(() => window.__vibrations);
  await stroke(third.path.slice(0, Math.max(2, Math.floor(third.path.length / 4))));
  await frames(20);
  const after = await level();
  check(after.lives === livesBefore - 1, `a mistake costs a life (${livesBefore} -> ${after.lives})`);
  check(await fullHearts() === heartsBefore - 1, "a heart goes dark");
  check(await page.evaluate(() => window.__vibrations) > vibrationsBefore, "the mistake vibrates the phone");
  await shot("mistake");

  for (let position = 3; position < MeasuredLevels; position++) await playLevel(position);
  // The last measured level's completion must survive a reload 150 ms after it.
  const kept = await playLevel(MeasuredLevels, { stay: true });
  await page.waitForTimeout(150);
  await page.reload();
  await slowCpu(1);
  const soon = await enterGame("the game after the reload");
  check(!!kept && soon.position === MeasuredLevels + 1,
        `a completion is kept by a reload 150 ms after it (level ${soon.position} after completing ${MeasuredLevels})`);
  // Once written out, a completion survives a reload.
  if (soon.position === MeasuredLevels) await playLevel(MeasuredLevels);
  const expected = (await level()).position;
  await waitFor("the profile to be written out", () => page.evaluate(
    () => Module.unbrokenProfile && Module.unbrokenProfile.saves > 0 && Module.unbrokenProfile.pending === 0));
  await page.reload();
  const again = await enterGame("the game after the reload");
  check(again.position === expected, `the reload keeps the progress (level ${again.position})`);
  await frames(10);
  await shot("after-reload");

  // A spread of the other levels, each reached directly, the CPU slowed again.
  await slowCpu(CpuSlowdown);
  for (const position of SpreadLevels) await sampleLevel(position);
  await slowCpu(1);

  console.log(`     frames with the CPU slowed ${CpuSlowdown}x at 3x pixel ratio (level, lines: mean / worst ms, worst while tracing; ` +
              "the game's own work a frame: mean / worst ms):");
  for (const f of frameFigures)
    console.log(`       ${String(f.position).padStart(3)}, ${String(linesAt(f.position)).padStart(2)}: ` +
                `${f.mean.toFixed(1)} / ${f.worst.toFixed(1)}, ${f.worstTracing.toFixed(1)} (${f.frames} frames); ` +
                `${f.work.toFixed(1)} / ${f.worstWork.toFixed(1)}`);
  const within = frameFigures.filter((f) => f.mean <= Goals.meanFrameMs && f.worstTracing <= Goals.worstTracingMs).length;
  console.log(`     ${within} of ${frameFigures.length} levels within the goals (mean <= ${Goals.meanFrameMs} ms, none over ${Goals.worstTracingMs} ms while tracing)`);
  const measured = MeasuredLevels + SpreadLevels.length;
  check(frameFigures.filter((f) => f.frames > 0).length >= measured, `the frames of ${measured} levels are measured`);

  // The day's figure of a date is the one the desktop game makes for it, and the next date's
  // is another.
  const desktopCodes = DailyDates.map(desktopDailyCode);
  await clearOverlays();
  await tap(`${GameWindow}/TopPanel/MenuButton`);
  const webCodes = [];
  for (const date of DailyDates) {
    const set = await page.evaluate((d) => JSON.parse(Module.ccall("unbroken_probe_daily_date", "string", ["string"], [d])), date);
    check(Number.isInteger(set.day), `the page makes the day's figure of ${date} (day ${set.day})`);
    await tap(`${Menu}/Create/DailyFigureButton`);
    webCodes.push(await waitFor(`the day's figure of ${date}`, async () => {
      const n = await node("Game/Canvas/Screens/FigurePlayWindow/Code");
      return n && n.active && n.text ? n.text : null;
    }, 60).catch(() => "(none shown)"));
    await frames(5);
    await shot(`daily-figure-${date}`);
    await tap("Game/Canvas/Screens/FigurePlayWindow/TopPanel/BackButton");
  }
  for (const [i, date] of DailyDates.entries())
    check(webCodes[i] === desktopCodes[i], `the day's figure of ${date} is the desktop game's (${webCodes[i]}; desktop ${desktopCodes[i]})`);
  check(webCodes[0] !== webCodes[1], `the next date's figure is another (${DailyDates.join(", ")})`);
  await tap(`${Menu}/PlayButton`);

  await dismissAd();
  await tap(`${GameWindow}/TopPanel/LevelListButton`);
  const list = await waitFor("the level list", async () => (await node(`${GameWindow}/LevelList`))?.active);
  check(list, "the level list opens by a tap");
  await frames(20);
  await shot("level-list");
  await tap(`${GameWindow}/LevelList/Header/CloseButton`);

  await dismissAd();
  await tap(`${GameWindow}/TopPanel/SettingsButton`);
  const settings = await waitFor("the settings", async () => (await node("Game/Canvas/Screens/SettingsWindow"))?.active);
  check(settings, "the settings open by a tap");
  await frames(20);
  await shot("settings");
  // The address cannot load here (no network); the new tab's request for it is what counts.
  const opened = context.waitForEvent("page", { timeout: 30000 }).then((p) => p, () => null);
  const before = requests.length;
  await tap("Game/Canvas/Screens/SettingsWindow/PrivacyButton");
  const tab = await opened;
  if (tab) await tab.waitForLoadState().catch(() => {});
  const address = requests.slice(before).find((u) => u.startsWith("https://")) || "";
  check(!!tab && address.startsWith("https://"), `a link opens in a new tab (${address || "nothing asked for"})`);
  if (tab) await tab.close();
  await tap("Game/Canvas/Screens/SettingsWindow/BackButton");

  check(misfiled.length === 0, `ordinary lines are not logged as errors (${misfiled.length} were${misfiled.length ? `: "${misfiled[0]}"` : ""})`);
  check(!requests.some((u) => u.includes("example.com")), "no request goes to the connectivity address");

  const worker = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!r));
  check(worker, "the offline worker is registered");
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch("manifest.webmanifest")).json();
    const ok = [];
    for (const icon of manifest.icons.filter((i) => i.type === "image/png")) {
      const image = new Image();
      image.src = icon.src;
      await image.decode().catch(() => {});
      if (`${image.naturalWidth}x${image.naturalHeight}` === icon.sizes) ok.push(`${icon.sizes} ${icon.purpose}`);
    }
    const touchIcon = document.querySelector('link[rel="apple-touch-icon"]');
    const apple = new Image();
    apple.src = touchIcon ? touchIcon.href : "";
    await apple.decode().catch(() => {});
    return { ok, apple: apple.naturalWidth };
  });
  check(icons.ok.includes("192x192 any") && icons.ok.includes("512x512 any") && icons.ok.includes("512x512 maskable") && icons.apple >= 180,
        `the PNG icons load (${icons.ok.join(", ")}; apple-touch-icon ${icons.apple} px)`);

  // A phone held sideways is asked to turn upright, in the player's language.
  await page.setViewportSize({ width: Phone.height, height: Phone.width });
  await page.waitForTimeout(300);
  const upright = await page.evaluate(() => {
    const n = document.getElementById("upright");
    const r = n.getBoundingClientRect();
    return { shown: getComputedStyle(n).display !== "none" && r.width >= innerWidth && r.height >= innerHeight,
             text: document.getElementById("upright-text").textContent };
  });
  await shot("landscape");
  check(upright.shown && upright.text === "Turn your phone upright to play.", `a phone held sideways is asked to turn upright ("${upright.text}")`);
  await page.setViewportSize(Phone);
  await page.waitForTimeout(300);
  check(await page.evaluate(() => getComputedStyle(document.getElementById("upright")).display === "none"), "upright, the notice goes");

  // A link with a figure's share code opens that figure straight into play, and it is
  // completed by touch; the progress of the play order is not touched by it.
  const house = "AQcM2M4AzijOKArYCgDsADwAEAQgCDAMQBAAAFAIUAxQEFAQYBgwACw0HVc";
  // Only the fragment changes, which the page takes without loading again: reload it.
  await page.goto(`${url}#f=${house}`);
  await page.reload();
  const figure = await waitFor("the linked figure", async () => {
    const f = await probe("figure", 4);
    return f && f.shown && !f.complete ? f : null;
  }, 90);
  await frames(10);
  await shot("linked-figure");
  await stroke(figure.path, null, StrokeSpeed || -3);
  const traced = await waitFor("the linked figure to complete", async () => {
    const f = await probe("figure", 4);
    return f && f.complete ? f : null;
  }).then((f) => f, () => null);
  check(!!traced, "a #f= link opens its figure and it is traced by touch");
  if (traced) check(traced.mistakes === 0, "without a mistake");
  await shot("linked-figure-complete");
  await page.goto(url);

  // A browser that prefers dark colours gets the dark scheme from the start, the page too.
  await page.emulateMedia({ colorScheme: "dark" });
  lines.length = 0;
  await page.reload();
  const splash = await page.evaluate(() => ({ back: getComputedStyle(document.body).backgroundColor,
    bar: [...document.querySelectorAll('meta[name="theme-color"]')].find((m) => matchMedia(m.media || "all").matches)?.content }));
  check(splash.back === "rgb(18, 20, 26)" && splash.bar === "#12141a", `the dark page loads dark (${splash.back}, bar ${splash.bar})`);
  await enterGame("the game in the dark scheme");
  await frames(10);
  check(lines.some((t) => t.includes("Theme Dark")), "the page follows the browser's dark preference");
  await shot("dark-scheme");

  // Storage refused (private mode) or missing: the game plays and says progress is not kept.
  const english = JSON.parse(await page.evaluate(() => FS.readFile("/assets/Localization/text_EN.json", { encoding: "utf8" })));
  const notKept = english.find((e) => e.id === "storage_unavailable_text").text;
  for (const [what, script] of [
    ["refused", () => { IDBFactory.prototype.open = () => { throw new DOMException("The user denied permission", "SecurityError"); }; }],
    ["missing", () => { Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }); }],
  ]) {
    const denied = await browser.newContext({ ...PhoneOptions, deviceScaleFactor: 1, locale: "en-US" });
    await denied.addInitScript(script);
    const deniedPage = await denied.newPage();
    const errors = [];
    deniedPage.on("pageerror", (e) => errors.push(e.message));
    await deniedPage.goto(url);
    const ask = (path) => deniedPage.evaluate((p) => {
      if (!window.Module || !Module.calledRun) return null;
      return JSON.parse(Module.ccall("unbroken_probe_node", "string", ["string"], [p]));
    }, path);
    const notice = await waitFor(`the notice with storage ${what}`, async () => {
      const card = await ask(NoticeCard);
      return card && card.active ? (await ask(`${NoticeCard}/Message`)).text : null;
    }, 30).catch(() => "");
    const menu = await ask(`${Menu}/PlayButton`);
    step++;
    await deniedPage.screenshot({ path: join(shotDir, `${String(step).padStart(2, "0")}-storage-${what}.png`) });
    check(notice === notKept && menu && menu.found && errors.length === 0,
          `with IndexedDB ${what} the menu shows and says progress is not kept ("${notice}"${errors.length ? `; ${errors[0]}` : ""})`);
    await denied.close();
  }

  // A browser set to Japanese gets the Japanese table, drawn with the CJK fonts fetched for it.
  const japanese = await browser.newContext({ ...PhoneOptions, deviceScaleFactor: 2, locale: "ja-JP" });
  const jaPage = await japanese.newPage();
  await jaPage.goto(url);
  const jaCaption = await waitFor("the Japanese caption", () => jaPage.evaluate((path) => {
    if (!window.Module || !Module.calledRun) return null;
    const n = JSON.parse(Module.ccall("unbroken_probe_node", "string", ["string"], [path]));
    return n.found && n.text ? n.text : null;
  }, `${Menu}/PlayButton/Label`), 90);
  check(jaCaption === "プレイ", `the browser's language chooses the strings ("${jaCaption}")`);
  const fonts = await waitFor("the CJK fonts", () => jaPage.evaluate(
    () => (window.Module && Module.unbrokenFonts && Module.unbrokenFonts.arrived.length >= 2 ? Module.unbrokenFonts.arrived : null)), 30)
    .catch(() => []);
  check(fonts.length === 2, `a Japanese player gets the CJK fonts (${fonts.join(", ") || "none"})`);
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
