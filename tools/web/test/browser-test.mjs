// Plays the browser build in headless Chromium as a phone would: the page loads, a touch reaches
// the game, the bot wins level 1 from the menu, and after a reload the player's record is still
// there; drawn on the CPU (?software) the picture fills a high-density canvas. Screenshots go to the
// output folder.
//   node browser-test.mjs [WEB_BUILD_DIR] [OUT_DIR]
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { readFile, mkdir } from "node:fs/promises";
import { existsSync } from "node:fs";
import { execSync } from "node:child_process";
import path from "node:path";

const root = path.resolve(process.argv[2] ?? "../../../build/web");
const out = path.resolve(process.argv[3] ?? path.join(root, "browser-test"));
const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function findChromium() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execSync(`command -v ${name}`, { encoding: "utf8" }).trim(); } catch { /* next */ }
  }
  throw new Error("no Chromium found on PATH (set CHROMIUM)");
}

// Serves the build folder on 127.0.0.1 only.
function serve() {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ""));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream" });
      res.end(body);
    } catch { res.writeHead(404).end(); }
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exitCode = 1;
}

async function waitForLine(lines, pattern, ms, what) {
  const start = Date.now();
  while (Date.now() - start < ms) {
    const hit = lines.find(l => pattern.test(l));
    if (hit) return hit;
    await new Promise(r => setTimeout(r, 100));
  }
  throw new Error(`${what}: no line matching ${pattern} within ${ms / 1000} s; last lines:\n` +
                  lines.slice(-15).join("\n"));
}

async function openPhone(browser, url, lines, viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("console", m => lines.push(m.text()));
  page.on("pageerror", e => lines.push(`pageerror: ${e.message}`));
  await page.goto(url);
  return { context, page };
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/marble-isles.html`;
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: findChromium(), args });
await mkdir(out, { recursive: true });
const phone = { width: 390, height: 844 };
let passed = 0, failed = 0;
async function check(name, body) {
  try { await body(); passed++; console.log(`browser test: ok: ${name}`); }
  catch (e) { failed++; fail(`${name}: ${e.message}`); }
}

try {
  // One browser context keeps its storage across the reload, as a phone's browser does.
  const lines = [];
  const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on("console", m => lines.push(m.text()));
  page.on("pageerror", e => lines.push(`pageerror: ${e.message}`));

  await check("the menu comes up", async () => {
    const start = Date.now();
    await page.goto(`${base}?logtouches`);
    await waitForLine(lines, /^procedure: ProcedureMenu/, 60000, "menu");
    console.log(`browser test: menu after ${Date.now() - start} ms`);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(out, "menu-390x844.png") });
  });
  await check("a touch reaches the game as a touch", async () => {
    await page.touchscreen.tap(phone.width / 2, phone.height * 0.2);
    await waitForLine(lines, /^input: touch \d+ began at/, 5000, "touch");
  });
  await check("the bot wins level 1", async () => {
    lines.length = 0;
    await page.goto(`${base}?autoplay&level=1&seed=7`);
    await waitForLine(lines, /^procedure: ProcedureMain/, 60000, "level start");
    await page.waitForTimeout(4000);
    await page.screenshot({ path: path.join(out, "level-390x844.png") });
    const line = await waitForLine(lines, /^level 1: (victory|defeat)/, 180000, "level 1");
    console.log(`browser test: ${line}`);
    if (!/victory/.test(line)) throw new Error(line);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(out, "victory-390x844.png") });
  });
  await check("the record is kept across a reload", async () => {
    lines.length = 0;
    await page.goto(base);
    await waitForLine(lines, /^procedure: ProcedureMenu/, 60000, "menu after reload");
    const record = await page.evaluate(() =>
      new TextDecoder().decode(FS.readFile("/libsdl/MarbleIsles/MarbleIsles/FenwoldUserData.dat")));
    const passedMax = /"PassedMaxId":(\d+)/.exec(record);
    if (!passedMax || Number(passedMax[1]) < 2) throw new Error(`record after reload: ${record.slice(0, 80)}`);
  });
  await check("a tablet screen, in play and at the end", async () => {
    const tabletLines = [];
    const tablet = await openPhone(browser, `${base}?autoplay&level=2&seed=7`, tabletLines, { width: 768, height: 1024 });
    await waitForLine(tabletLines, /^procedure: ProcedureMain/, 60000, "tablet level start");
    await tablet.page.waitForTimeout(5000);
    await tablet.page.screenshot({ path: path.join(out, "level-768x1024.png") });
    // The game's own work per frame (the browser's frame interval is fixed by the display).
    const ms = await tablet.page.evaluate(() => new Promise(resolve => {
      const times = [];
      let start = 0;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => {
        times.push(performance.now() - start);
        if (times.length === 300) {
          times.sort((a, b) => a - b);
          resolve([times[150], times[270]]);
        }
      };
    }));
    console.log(`browser test: a frame of play takes ${ms[0].toFixed(2)} ms (median), ${ms[1].toFixed(2)} ms (p90)`);
    await waitForLine(tabletLines, /^level 2: (victory|defeat)/, 180000, "tablet level 2");
    await tablet.page.waitForTimeout(1500);
    await tablet.page.screenshot({ path: path.join(out, "victory-768x1024.png") });
    await tablet.context.close();
  });
  await check("the CPU compositor fills a high-density canvas", async () => {
    const softLines = [];
    const soft = await openPhone(browser, `${base}?software`, softLines, phone);
    await waitForLine(softLines, /^procedure: ProcedureMenu/, 60000, "menu with --software");
    await waitForLine(softLines, /renderer software/, 1000, "the software renderer");
    await soft.page.waitForTimeout(1500);
    await soft.page.screenshot({ path: path.join(out, "menu-software-390x844.png") });
    // The picture's middle and its lower right quarter (inside the letterbox) both hold the game.
    const lit = await soft.page.evaluate(() => new Promise(resolve => {
      const canvas = document.getElementById("canvas");
      const img = new Image();
      img.onload = () => {
        const c = document.createElement("canvas");
        c.width = img.width; c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        const at = (fx, fy) => Array.from(g.getImageData(Math.floor(fx * c.width), Math.floor(fy * c.height), 1, 1).data);
        resolve({ size: [c.width, c.height], middle: at(0.5, 0.5), lowerRight: at(0.8, 0.75) });
      };
      img.src = canvas.toDataURL();
    }));
    const dark = p => p[3] === 0 || p[0] + p[1] + p[2] < 30;
    if (dark(lit.middle) || dark(lit.lowerRight))
      throw new Error(`canvas ${lit.size.join("x")}: middle ${lit.middle}, lower right ${lit.lowerRight}`);
    await soft.context.close();
  });
  await context.close();
} finally {
  await browser.close();
  server.close();
}
console.log(`browser test: ${passed} passed, ${failed} failed`);
