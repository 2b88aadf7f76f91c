// The harness of the page's test in real browsers (page-test.mjs holds its cases): the command
// line, the checks and their report, the X clipboard written as another program does and read
// back, the window's formats from the native tool, the local server, the two engines started on
// the X screen with their input, and the page opened and published.

import { createRequire } from 'node:module';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const [pageFile, nodeModulesDir, referenceTool, outDir] = process.argv.slice(2);
if (!pageFile || !nodeModulesDir || !referenceTool || !outDir
    || !process.env.TABLEAU_CLIPBOARD_OWNER) {
    console.error('usage: TABLEAU_CLIPBOARD_OWNER=clipboard-owner '
                  + 'node page-test.mjs PAGE NODE_MODULES PAGE_REFERENCE OUT_DIR');
    process.exit(64);
}
const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
const requireModule = createRequire(path.resolve(nodeModulesDir) + '/');
const puppeteer = requireModule('puppeteer-core');
export const axeSource = fs.readFileSync(requireModule.resolve('axe-core/axe.min.js'), 'utf8');
fs.mkdirSync(outDir, { recursive: true });

export const sampleFile = path.join(root, 'samples/absences-deux-semaines.txt');
export const golden = name => new TextDecoder('windows-1252')
    .decode(fs.readFileSync(path.join(root, 'tests/data', name)));

export const failures = [];
export function check(what, actual, expected) {
    if (actual === expected) {
        console.log(`ok   ${what}`);
        return true;
    }
    failures.push(what);
    // Long texts from a little before their first difference.
    let from = 0;
    if (typeof actual === 'string' && typeof expected === 'string') {
        while (from < actual.length && actual[from] === expected[from])
            ++from;
        from = Math.max(0, from - 40);
    }
    const show = value => JSON.stringify(typeof value === 'string' ? value.slice(from) : value)
        ?.slice(0, 300);
    console.log(`FAIL ${what}${from ? ` (from character ${from})` : ''}\n` +
                `     got      ${show(actual)}\n     expected ${show(expected)}`);
    return false;
}

// --- The clipboard of the X screen, written as another program (the timetable program) does:
// served by clipboard-owner (tests/paste/ClipboardOwner.cpp, TABLEAU_CLIPBOARD_OWNER), which
// writes "owned" once the X server has made it the owner, so nothing asks the clipboard before.
// (xclip -i ended when a reader went away during its answer, as a reader ended by a timeout does.)
let clipboardOwner = null;
export async function copyAsAnotherProgram(text) {
    releaseClipboard();
    const file = path.join(outDir, 'copied-list.txt');
    fs.writeFileSync(file, text);
    const owner = spawn(process.env.TABLEAU_CLIPBOARD_OWNER, ['text/plain', file],
                        { stdio: ['ignore', 'pipe', 'inherit'],
                          env: { ...process.env, QT_QPA_PLATFORM: 'xcb' } });
    clipboardOwner = owner;
    const said = await new Promise(resolve => {
        let out = '';
        owner.stdout.on('data', chunk => {
            out += chunk;
            if (out.includes('\n'))
                resolve(out.trim());
        });
        owner.on('error', () => resolve(''));
        owner.on('exit', () => resolve(out.trim()));
    });
    if (said !== 'owned')
        throw new Error('clipboard-owner did not take the clipboard');
}
function releaseClipboard() {
    clipboardOwner?.kill();
    clipboardOwner = null;
}

// --- The window's clipboard formats for a list, from the native tool.
export function windowFormats(listFile, options) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-reference-'));
    try {
        const result = spawnSync(referenceTool, [...options, listFile, dir]);
        const read = name => fs.existsSync(path.join(dir, name))
            ? fs.readFileSync(path.join(dir, name), 'utf8') : null;
        return { status: result.status, html: read('window.html'), text: read('window.txt'),
                 message: read('message.txt') };
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

// --- A page on the server that records what a Ctrl+V gives it.
const readerPage = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>lecteur</title></head>
<body><p>Lecteur du presse-papiers</p><script>
document.addEventListener('paste', event => {
    event.preventDefault();
    window.pasted = { types: [...event.clipboardData.types],
                      html: event.clipboardData.getData('text/html'),
                      text: event.clipboardData.getData('text/plain') };
});
</script></body></html>`;

function startServer() {
    const server = http.createServer((request, response) => {
        const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
        if (urlPath === '/tableau-absences.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
            fs.createReadStream(pageFile).pipe(response);
        } else if (urlPath === '/lecteur.html') {
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(readerPage);
        } else {
            response.writeHead(404).end();
        }
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The two engines and their input.
const chromiumArguments = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
                           '--disable-component-update', '--disable-sync', '--no-first-run',
                           '--test-type', '--allow-file-access-from-files',
                           '--window-position=0,0', '--window-size=1280,1000'];

async function launch(engine) {
    if (engine === 'chromium')
        return puppeteer.launch({ browser: 'chrome', executablePath: '/usr/bin/chromium',
                                  headless: false, defaultViewport: null, args: chromiumArguments,
                                  protocolTimeout: 60000 });
    // Zooming in zooms the text only (as "Zoom Text Only" does), 130 % one step above 100 %.
    return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
                              headless: false, defaultViewport: null, protocolTimeout: 60000,
                              extraPrefsFirefox: { 'browser.zoom.full': false,
                                                   'toolkit.zoomManager.zoomValues': '.5,1,1.3,2' },
                              args: ['--width=1280', '--height=1000'] });
}

export function xdotool(...args) {
    execFileSync('xdotool', args, { timeout: 10000 });
}

// Where an element's middle is, in the page's own pixels and on the X screen.
async function middleOf(page, selector) {
    return page.evaluate(selector => {
        const element = document.querySelector(selector);
        element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const box = element.getBoundingClientRect();
        const x = box.left + Math.min(box.width / 2, 5 + box.width / 4);
        const y = box.top + box.height / 2;
        return { x, y, screenX: x + (window.mozInnerScreenX ?? 0),
                 screenY: y + (window.mozInnerScreenY ?? 0) };
    }, selector);
}

// Chromium: the protocol's own input, which Chromium treats as a user's. Firefox: the X server's.
const inputs = {
    chromium: {
        async click(page, selector) {
            const at = await middleOf(page, selector);
            await page.mouse.click(at.x, at.y);
        },
        async clickAt(page, x, y) {
            await page.mouse.click(x, y);
        },
        async key(page, name) {
            const keys = { 'ctrl+v': ['Control', 'KeyV'], Tab: ['Tab'], 'shift+Tab': ['Shift', 'Tab'],
                           space: ['Space'], Return: ['Enter'], Escape: ['Escape'],
                           Right: ['ArrowRight'] }[name];
            for (const key of keys)
                await page.keyboard.down(key);
            for (const key of [...keys].reverse())
                await page.keyboard.up(key);
        }
    },
    firefox: {
        async click(page, selector) {
            const at = await middleOf(page, selector);
            xdotool('mousemove', String(Math.round(at.screenX)), String(Math.round(at.screenY)),
                    'click', '1');
        },
        async clickAt(page, x, y) {
            const origin = await page.evaluate(() => [window.mozInnerScreenX, window.mozInnerScreenY]);
            xdotool('mousemove', String(Math.round(origin[0] + x)), String(Math.round(origin[1] + y)),
                    'click', '1');
        },
        async key(page, name) {
            xdotool('key', '--clearmodifiers', name);
        }
    }
};

// --- The page opened, given a paste, published; the clipboard read back.
export async function openPage(session, url) {
    const page = await session.browser.newPage();
    const requests = [];
    page.on('request', request => requests.push(request.url()));
    page.on('pageerror', error => failures.push(`${session.engine}: page error: ${error.message}`));
    page.consoleErrors = [];
    page.on('console', message => {
        if (['error', 'warn', 'warning'].includes(message.type()))
            page.consoleErrors.push(message.text().slice(0, 300));
    });
    // Every refusal of the page's policy, as the page itself is told of it.
    await page.evaluateOnNewDocument(() => {
        window.policyViolations = [];
        document.addEventListener('securitypolicyviolation', event => window.policyViolations.push(
            `${event.violatedDirective} ${String(event.blockedURI).slice(0, 60)}`));
    });
    await page.goto(url);
    await page.waitForSelector('body[data-state="waiting"]', { timeout: 20000 });
    page.outsideRequests = () => requests.filter(u => !u.startsWith('data:') && u !== url);
    await page.bringToFront();
    return page;
}

// A click in the top bar's margin, left of its controls: the page has the keyboard, and Tab
// starts from the top.
export async function clickTopBar(session, page) {
    await page.evaluate(() => window.scrollTo(0, 0));
    await session.input.clickAt(page, 3, 3);
}

export async function pasteWithKeyboard(session, page) {
    await page.bringToFront();
    await clickTopBar(session, page);
    await session.input.key(page, 'ctrl+v');
}

// What the clipboard holds now, read by a paste into another page, and by xclip as any other
// program reads it.
export async function readClipboard(session) {
    const reader = await session.browser.newPage();
    await reader.goto(`${session.serverUrl}/lecteur.html`);
    await reader.bringToFront();
    await session.input.click(reader, 'p');
    await session.input.key(reader, 'ctrl+v');
    await reader.waitForFunction(() => window.pasted, { timeout: 10000 });
    const pasted = await reader.evaluate(() => window.pasted);
    await reader.close();
    const xclip = target => spawnSync('xclip', ['-o', '-selection', 'clipboard', '-t', target],
                                      { timeout: 5000 }).stdout?.toString('utf8') ?? '';
    return { ...pasted, xHtml: xclip('text/html'), xText: xclip('UTF8_STRING') };
}

// Each press publishes again: waits for this one and for its table shown.
export async function publish(session, page, how = 'click') {
    const before = await page.evaluate(() => ({
        publications: Number(document.body.dataset.publications ?? 0),
        shown: Number(document.body.dataset.shown ?? 0) }));
    await page.bringToFront();
    if (how === 'click')
        await session.input.click(page, '#publishButton');
    else
        await session.input.key(page, how);
    await page.waitForFunction(n => document.body.dataset.state === 'published' &&
        Number(document.body.dataset.publications) === n.publications + 1 &&
        Number(document.body.dataset.shown) === n.shown + 1, { timeout: 10000 }, before);
}

// --- The run and its report.
// One engine: the browser started, its session, and the cases run; a case that stops (a wait that
// times out) is one failure, and the next cases still run.
async function runEngine(engine, serverUrl, runCases) {
    const browser = await launch(engine);
    const session = { engine, browser, input: inputs[engine], serverUrl, axe: {}, layouts: {},
                      printedPages: {} };
    try {
        session.version = await browser.version();
        console.log(`browser: ${session.version}`);
        if (engine === 'chromium')
            await browser.defaultBrowserContext().overridePermissions(serverUrl,
                ['clipboard-read', 'clipboard-write']);
        const fileUrl = pathToFileURL(path.resolve(pageFile)).href;
        const servedUrl = `${serverUrl}/tableau-absences.html`;
        const run = async (name, steps) => {
            if (process.env.PAGE_TEST_CASES && !process.env.PAGE_TEST_CASES.split(',')
                .some(part => name.includes(part)))
                return;
            try {
                await steps();
            } catch (error) {
                check(`${engine}: ${name} ran to its end`, String(error.message ?? error), '');
                for (const page of await browser.pages())
                    if (page.url() !== 'about:blank')
                        await page.close().catch(() => {});
            }
        };
        await runCases(session, run, { fileUrl, servedUrl });
    } finally {
        await browser.close();
    }
    return session;
}

async function runEngines(runCases) {
    const server = await startServer();
    const serverUrl = `http://127.0.0.1:${server.address().port}`;
    const summary = {};
    try {
        for (const engine of (process.env.PAGE_TEST_ENGINES ?? 'chromium firefox').split(' ')) {
            const session = await runEngine(engine, serverUrl, runCases);
            summary[engine] = { version: session.version, axe: session.axe,
                                printedPages: session.printedPages, layouts: session.layouts };
        }
    } finally {
        releaseClipboard();
        server.close();
        fs.writeFileSync(path.join(outDir, 'summary.json'), JSON.stringify(summary, null, 2));
    }
    for (const failure of failures)
        console.log(`failed: ${failure}`);
    console.log(failures.length === 0 ? 'web page: passed' : `web page: ${failures.length} FAILED`);
    process.exitCode = failures.length === 0 ? 0 : 1;
}

// Runs the cases in each engine (PAGE_TEST_ENGINES, both by default; PAGE_TEST_CASES: only the
// cases whose names hold one of its comma-separated parts), then reports: exit status 0 when
// every check passed. runCases(session, run, { fileUrl, servedUrl }) gives each case to run.
export function runPageTest(runCases) {
    return runEngines(runCases).catch(error => {
        console.error(error.stack ?? error);
        releaseClipboard();
        process.exitCode = 1;
    });
}
