// The web page in real browsers: Debian's Chromium and Debian's Firefox ESR, both headful on the X
// screen of DISPLAY (Xvfb), so that the page's copy and paste go through the real X clipboard.
//
// Usage: node page-test.mjs PAGE NODE_MODULES PAGE_REFERENCE OUT_DIR
//   PAGE: the packed page (tableau-absences.html); NODE_MODULES: holds puppeteer-core, axe-core;
//   PAGE_REFERENCE: the native tool that gives the window's clipboard formats for a list;
//   OUT_DIR: screenshots, the printed PDF and what the page put on the clipboard.
// Both engines are driven by puppeteer-core (Chromium over its DevTools protocol, Firefox over
// WebDriver BiDi). Chromium gets its keys and clicks from the protocol; Firefox from the X server
// (xdotool), since over BiDi it ignores Space on a check box and Enter on a button as a user gives
// them. In each engine the page is opened from disk (file://) and served on 127.0.0.1; the list is
// put on the X clipboard with xclip and pasted with Ctrl+V; the page's table is checked against the
// golden documents; the clipboard is read back by a paste into another page and by xclip, and
// compared byte for byte with the window's formats; the messages, the options, the colour, the
// whole workflow with keys alone, accessibility (axe-core) in every state, the page's
// Content-Security-Policy, its layout at several widths and at 200 % zoom are checked; Chromium
// prints the table to PDF; last, the published table is pasted into CKEditor 5 and TinyMCE by
// tests/paste/paste-web.mjs.
// Exit status 0 when every check passed.

import { createRequire } from 'node:module';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [pageFile, nodeModulesDir, referenceTool, outDir] = process.argv.slice(2);
if (!pageFile || !nodeModulesDir || !referenceTool || !outDir
    || !process.env.TABLEAU_CLIPBOARD_OWNER) {
    console.error('usage: TABLEAU_CLIPBOARD_OWNER=clipboard-owner '
                  + 'node page-test.mjs PAGE NODE_MODULES PAGE_REFERENCE OUT_DIR');
    process.exit(64);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const requireModule = createRequire(path.resolve(nodeModulesDir) + '/');
const puppeteer = requireModule('puppeteer-core');
const axeSource = fs.readFileSync(requireModule.resolve('axe-core/axe.min.js'), 'utf8');
fs.mkdirSync(outDir, { recursive: true });

const sampleFile = path.join(root, 'samples/absences-deux-semaines.txt');
const golden = name => new TextDecoder('windows-1252')
    .decode(fs.readFileSync(path.join(root, 'tests/data', name)));

const failures = [];
function check(what, actual, expected) {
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
async function copyAsAnotherProgram(text) {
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
function windowFormats(listFile, options) {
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

function xdotool(...args) {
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

// --- The page's states and its table.
async function openPage(session, url) {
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
async function clickTopBar(session, page) {
    await page.evaluate(() => window.scrollTo(0, 0));
    await session.input.clickAt(page, 3, 3);
}

async function pasteWithKeyboard(session, page) {
    await page.bringToFront();
    await clickTopBar(session, page);
    await session.input.key(page, 'ctrl+v');
}

async function pageState(page) {
    return page.evaluate(() => ({
        state: document.body.dataset.state,
        copyShown: !document.getElementById('copyFromEdtButton').hidden,
        publishEnabled: !document.getElementById('publishButton').disabled,
        optionsEnabled: !document.getElementById('samedi').disabled &&
            !document.getElementById('garderGroupes').disabled,
        instructionsShown: !document.getElementById('instructionsPanel').hidden,
        said: document.body.dataset.said ?? '',
        hintsShown: !document.getElementById('destinationsPanel').hidden
    }));
}

// What the status line says now, and whether it is read out: its text, inside the page's one
// live region.
async function statusLine(page) {
    return page.evaluate(() => {
        const line = document.getElementById('statusLine');
        return { text: [...line.children].map(p => p.textContent).join(' ')
                     .replace(/\s+/g, ' ').trim(),
                 live: line.getAttribute('aria-live') === 'polite' &&
                     line.checkVisibility() };
    });
}

// The shown frame's document, parsed by the browser, with what it adds for screen readers taken
// out (checked on its own by checkReadersTable): its weeks' tables joined again into one, their
// names, classes, header cells and the blocks that size their columns undone. The writer's height, kept on a lone week only, is left
// out of the comparison and given on its own.
async function shownFrame(page) {
    await page.waitForFunction(() => document.getElementById('tableFrame').contentDocument
        ?.querySelector('table'), { timeout: 10000 });
    return page.evaluate(() => {
        const shown = document.getElementById('tableFrame').contentDocument;
        const body = shown.body.cloneNode(true);
        const tables = [...body.querySelectorAll('table')];
        const heights = tables.map(table => table.getAttribute('height'));
        const joined = tables[0].cloneNode(false);
        for (const name of ['aria-label', 'class', 'height'])
            joined.removeAttribute(name);
        const rows = joined.appendChild(shown.createElement('tbody'));
        for (const table of tables)
            rows.append(...table.rows);
        tables[0].replaceWith(joined);
        tables.slice(1).forEach(table => table.remove());
        body.querySelectorAll('.sizer').forEach(sizer => sizer.remove());
        for (const heading of body.querySelectorAll('th')) {
            const cell = shown.createElement('td');
            for (const attribute of heading.attributes)
                if (attribute.name !== 'scope')
                    cell.setAttribute(attribute.name, attribute.value);
            cell.append(...heading.childNodes);
            heading.replaceWith(cell);
        }
        return { body: body.outerHTML, lang: shown.documentElement.lang, title: shown.title,
                 heights,
                 cells: [...body.querySelectorAll('tr')].map(tr =>
                     [...tr.cells].map(td => td.outerHTML)) };
    });
}

// The absences of a golden text/plain: one lesson time each.
function goldenAbsences(goldenName) {
    return golden(goldenName).match(/\d\dh\d\d à \d\dh\d\d/g)?.length ?? 0;
}

// The weeks of a golden text/plain: each week's day headings and its rows of cells (a week ends
// with an empty line of TABs).
function goldenWeeks(goldenName) {
    const weeks = [];
    let week = null;
    // Cells may hold line breaks inside quotes: the records end at line breaks outside quotes.
    const records = [];
    let record = '';
    let quoted = false;
    for (const char of golden(goldenName).replaceAll('\r\n', '\n')) {
        if (char === '"')
            quoted = !quoted;
        if (char === '\n' && !quoted) {
            records.push(record);
            record = '';
        } else {
            record += char;
        }
    }
    for (const line of records) {
        const cells = line.split('\t');
        if (cells.every(cell => cell.trim() === '')) {
            week = null;
        } else if (!week) {
            week = { headings: cells.map(cell => cell.trim()), rows: 0 };
            weeks.push(week);
        } else {
            ++week.rows;
        }
    }
    return weeks;
}

// Every node of Chromium's accessibility tree, as assistive technologies get it (the DevTools
// protocol's full tree, the frame's document included), each with its children's ids.
async function chromiumAccessibleTables(page) {
    const client = await page.createCDPSession();
    try {
        const trees = [(await client.send('Accessibility.getFullAXTree')).nodes];
        const { frameTree } = await client.send('Page.getFrameTree');
        for (const child of frameTree.childFrames ?? [])
            trees.push((await client.send('Accessibility.getFullAXTree',
                                          { frameId: child.frame.id })).nodes);
        const tables = [];
        for (const nodes of trees) {
            const byId = new Map(nodes.map(node => [node.nodeId, node]));
            const below = (node, found = []) => {
                for (const id of node.childIds ?? []) {
                    const child = byId.get(id);
                    if (!child)
                        continue;
                    found.push(child);
                    below(child, found);
                }
                return found;
            };
            for (const node of nodes.filter(node => node.role?.value === 'table')) {
                const inside = below(node);
                tables.push({
                    name: node.name?.value ?? '',
                    headers: inside.filter(n => n.role?.value === 'columnheader')
                        .map(n => (n.name?.value ?? '').trim()),
                    cells: inside.filter(n => ['cell', 'gridcell'].includes(n.role?.value)).length
                });
            }
        }
        return tables;
    } finally {
        await client.detach();
    }
}

// The shown copy for screen readers: one named table per week, its day headings the header cells
// (scope="col") of its first row, and no other header cell in it, so that a cell can only be read
// with its own week's day and date; the days and the weeks from the golden text/plain, read on
// their own.
async function checkReadersTable(page, label, goldenName) {
    const weeks = goldenWeeks(goldenName);
    const shown = await page.evaluate(() => {
        const shown = document.getElementById('tableFrame').contentDocument;
        return [...shown.querySelectorAll('table')].map(table => ({
            name: table.getAttribute('aria-label') ?? '',
            headRows: table.tHead ? table.tHead.rows.length : 0,
            // A heading's own text, without what sizes its column (never drawn nor read).
            headings: [...(table.tHead?.rows[0]?.cells ?? [])].map(cell =>
                `${cell.tagName}|${cell.getAttribute('scope')}|` +
                `${[...cell.childNodes].filter(node => !node.classList?.contains('sizer'))
                    .map(node => node.textContent).join('').trim()}`),
            otherHeadings: table.tBodies[0]?.querySelectorAll('th').length ?? 0,
            bodyRows: table.tBodies[0]?.rows.length ?? 0,
            links: table.querySelectorAll('[headers]').length
        }));
    });
    check(`${label}: readers: one table per week`, shown.length, weeks.length);
    check(`${label}: readers: each week's table is named with its number`,
          JSON.stringify(shown.map(table => table.name)),
          JSON.stringify(weeks.map((week, at) =>
              `Tableau des absences, semaine ${at + 1} sur ${weeks.length}`)));
    check(`${label}: readers: each week's own day headings are its header cells, scope="col"`,
          JSON.stringify(shown.map(table => [table.headRows, ...table.headings])),
          JSON.stringify(weeks.map(week => [1, ...week.headings.map(h => `TH|col|${h}`)])));
    check(`${label}: readers: the rest of each week is plain cells, its empty row last`,
          JSON.stringify(shown.map(table => [table.bodyRows, table.otherHeadings, table.links])),
          JSON.stringify(weeks.map(week => [week.rows + 1, 0, 0])));
    if (label.startsWith('chromium')) {
        // What Chromium gives assistive technologies: each week a named table holding its own
        // day headings as column headers, and no other.
        const tables = await chromiumAccessibleTables(page);
        const weekTables = tables.filter(table => table.name.startsWith('Tableau des absences,'));
        check(`${label}: readers: Chromium's accessibility tree has each week's table, named`,
              JSON.stringify(weekTables.map(table => table.name)),
              JSON.stringify(shown.map(table => table.name)));
        check(`${label}: readers: in Chromium's tree each week's column headers are its own`,
              JSON.stringify(weekTables.map(table => table.headers)),
              JSON.stringify(weeks.map(week => week.headings)));
        check(`${label}: readers: in Chromium's tree each week's table holds its cells`,
              JSON.stringify(weekTables.map(table => table.cells)),
              JSON.stringify(weeks.map(week => (week.rows + 1) * week.headings.length)));
    }
}

// The table shown in the page against a golden document: the body as the browser parsed both
// (the frame's document adds only a language, a title and a font stack in its head), then every
// cell.
async function checkShownTable(page, label, goldenName) {
    const expected = golden(goldenName);
    const shown = await shownFrame(page);
    const parsed = await page.evaluate(html => {
        const doc = new DOMParser().parseFromString(html, 'text/html');
        doc.querySelector('table')?.removeAttribute('height');
        return { body: doc.body.outerHTML,
                 cells: [...doc.querySelectorAll('tr')].map(tr => [...tr.cells].map(td => td.outerHTML)) };
    }, expected);
    // The layout's white space between the table's rows and cells is not the table's.
    const rowSpace = body => body.replace(/(<\/?(?:table|tbody|tr)\b[^>]*>|<\/td>)\s+/g, '$1');
    check(`${label}: the body shown is that of ${goldenName}`, rowSpace(shown.body),
          rowSpace(parsed.body));
    check(`${label}: the shown document's language and title`, `${shown.lang}|${shown.title}`,
          'fr|Tableau des absences');
    // The writer's least height holds for the whole table: kept on a lone week only.
    const weekCount = goldenWeeks(goldenName.replace(/\.html$/, '.txt')).length;
    check(`${label}: the writer's height only on a lone week`, JSON.stringify(shown.heights),
          JSON.stringify(weekCount === 1 ? ['395'] : Array(weekCount).fill(null)));
    check(`${label}: rows shown`, shown.cells.length, parsed.cells.length);
    let differing = 0;
    parsed.cells.forEach((row, r) => row.forEach((cell, c) => {
        if (shown.cells[r]?.[c] !== cell) {
            ++differing;
            check(`${label}: cell (row ${r + 1}, column ${c + 1})`, shown.cells[r]?.[c], cell);
        }
    }));
    check(`${label}: ${parsed.cells.flat().length} cells shown as in ${goldenName}`, differing, 0);
    await checkReadersTable(page, label, goldenName.replace(/\.html$/, '.txt'));
    await checkCellsWhereTheWriterPutsThem(page, label, goldenName);
}

// The weeks' tables draw as the writer's one table: every cell's box in the shown copy where the
// golden document, shown in a frame of the same style beside it, puts it.
async function checkCellsWhereTheWriterPutsThem(page, label, goldenName) {
    const boxes = await page.evaluate(async html => {
        const writer = new DOMParser().parseFromString(html, 'text/html');
        writer.head.innerHTML = document.getElementById('frameHead').innerHTML;
        const frame = document.createElement('iframe');
        frame.style.cssText = 'position: absolute; left: 0; top: 0; width: 1600px; ' +
            'height: 3000px; visibility: hidden; border: 0';
        const loaded = new Promise(resolve => frame.addEventListener('load', resolve));
        frame.srcdoc = writer.documentElement.outerHTML;
        document.body.append(frame);
        await loaded;
        const cells = shown => [...shown.querySelectorAll('tr')].map(row => [...row.cells]
            .map(cell => {
                const box = cell.getBoundingClientRect();
                return [box.left, box.top, box.width, box.height]
                    .map(value => Math.round(value * 10) / 10).join(' ');
            }));
        const result = { writer: cells(frame.contentDocument),
                         shown: cells(document.getElementById('tableFrame').contentDocument) };
        frame.remove();
        return result;
    }, golden(goldenName));
    check(`${label}: every cell drawn where the writer's one table puts it`,
          JSON.stringify(boxes.shown), JSON.stringify(boxes.writer));
}

// What the clipboard holds now, read by a paste into another page, and by xclip as any other
// program reads it.
async function readClipboard(session) {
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

// Firefox puts a <meta charset> line before the HTML it gives to other programs; what follows
// it must be the window's bytes.
function withoutCharsetLine(html) {
    return html.replace(/^<meta http-equiv="content-type" content="text\/html; charset=utf-8">/i, '');
}

function checkClipboard(label, clipboard, reference, goldenName) {
    fs.writeFileSync(path.join(outDir, `${label}.clipboard.html`), clipboard.html);
    fs.writeFileSync(path.join(outDir, `${label}.clipboard.txt`), clipboard.text);
    check(`${label}: the window's formats were written`, reference.status, 0);
    check(`${label}: text/html read back in the browser equals the window's`,
          withoutCharsetLine(clipboard.html), reference.html);
    check(`${label}: text/plain read back in the browser equals the window's`, clipboard.text,
          reference.text);
    check(`${label}: text/html that other programs read equals the window's`,
          withoutCharsetLine(clipboard.xHtml), reference.html);
    check(`${label}: text that other programs read equals the window's`, clipboard.xText,
          reference.text);
    if (goldenName) {
        check(`${label}: text/html is ${goldenName}.clipboard.cp1252.html`,
              withoutCharsetLine(clipboard.html), golden(`${goldenName}.clipboard.cp1252.html`));
        check(`${label}: text/plain is ${goldenName}.cp1252.txt`, clipboard.text,
              golden(`${goldenName}.cp1252.txt`));
    }
}

// Each press publishes again: waits for this one and for its table shown.
async function publish(session, page, how = 'click') {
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

// axe-core in the page and in the document its frame shows: no violation of any impact. The frame
// runs no script (its sandbox), so axe's timers never fire there: its document is checked opened
// on its own, as the frame gives it.
async function runAxe(page, pageRules = true) {
    await page.evaluate(axeSource);
    // The rules about a whole page (its main landmark, its heading) are the embedding page's.
    const options = { iframes: false, rules: pageRules ? {} : Object.fromEntries(
        ['landmark-one-main', 'page-has-heading-one', 'region'].map(id => [id, { enabled: false }])) };
    return page.evaluate(async options => {
        const outcome = await window.axe.run(document, options);
        return outcome.violations.map(v =>
            `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
    }, options);
}

async function checkAccessible(session, page, label) {
    const results = await runAxe(page);
    const shown = await page.evaluate(() => {
        const frame = document.getElementById('tableFrame');
        return frame.getClientRects().length ? frame.srcdoc : '';
    });
    if (shown) {
        const alone = await session.browser.newPage();
        await alone.setContent(shown);
        results.push(...(await runAxe(alone, false)).map(found => `frame: ${found}`));
        await alone.close();
        await page.bringToFront();
    }
    session.axe[label] = results;
    check(`${label}: axe-core finds no violation`, results.join('; '), '');
    // One live region, the status line; no status element that would be announced empty.
    const regions = await page.evaluate(() => ({
        live: [...document.querySelectorAll('[aria-live], [role="status"], [role="alert"], output')]
            .map(element => element.id),
        emptyStatus: [...document.querySelectorAll('[role="status"]')]
            .filter(element => element.textContent.trim() === '').length }));
    check(`${label}: one live region, the status line, and no empty status element`,
          `${regions.live.join(' ')}|${regions.emptyStatus}`, 'statusLine|0');
}

function checkPolicy(page, label) {
    return page.evaluate(() => window.policyViolations).then(violations => {
        check(`${label}: no Content-Security-Policy violation reported to the page`,
              violations.join('; '), '');
        check(`${label}: nothing in the console`, page.consoleErrors.join('; '), '');
        check(`${label}: no request outside the page`, page.outsideRequests().join(' '), '');
    });
}

// --- The cases.
async function defaultWorkflow(session, kind, url) {
    const label = `${session.engine}-${kind}`;
    const page = await openPage(session, url);
    await page.screenshot({ path: path.join(outDir, `${label}-1-attente.png`) });
    check(`${label}: waiting state`, JSON.stringify(await pageState(page)), JSON.stringify({
        state: 'waiting', copyShown: true, publishEnabled: false, optionsEnabled: true,
        instructionsShown: true, said: '', hintsShown: false }));
    await checkAccessible(session, page, `${label}: waiting`);

    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    await page.screenshot({ path: path.join(outDir, `${label}-2-liste-prise.png`) });
    check(`${label}: imported state, options frozen`, JSON.stringify(await pageState(page)),
          JSON.stringify({ state: 'imported', copyShown: false, publishEnabled: true,
                           optionsEnabled: false, instructionsShown: false,
                           said: 'listTaken saturdayLeftOut', hintsShown: false }));
    check(`${label}: "Liste prise" with what the list holds, and Saturday's absence left out, read out`,
          JSON.stringify(await statusLine(page)), JSON.stringify({
              text: `Liste prise : ${goldenAbsences('absences-deux-semaines.cp1252.txt')} absences sur 2 semaines. Cliquez sur « Coller dans le ` +
                  'presse papiers ». 1 absence du samedi laissée de côté : « Samedi » ' +
                  "n'était pas coché.", live: true }));
    await checkAccessible(session, page, `${label}: list taken, options frozen`);

    await publish(session, page);
    await page.screenshot({ path: path.join(outDir, `${label}-3-publie.png`), fullPage: true });
    check(`${label}: published state`, (await pageState(page)).hintsShown, true);
    check(`${label}: the publishing, where to paste, and to paste before closing, read out`,
          JSON.stringify(await statusLine(page)), JSON.stringify({
              text: "Tableau copié dans le presse-papiers. Collez-le (Ctrl+V) dans l'ENT, un " +
                  'tableur ou un traitement de texte. Collez le tableau avant de fermer le ' +
                  'navigateur : ici, le presse-papiers se vide quand le navigateur se ferme.',
              live: true }));
    await checkShownTable(page, label, 'absences-deux-semaines.cp1252.html');
    await checkAccessible(session, page, `${label}: published`);
    checkClipboard(label, await readClipboard(session), windowFormats(sampleFile, []),
                   'absences-deux-semaines');

    // Another list pasted now is not taken: a new list needs a reload.
    await copyAsAnotherProgram('Professeurs\tClasse\tDate\t\r\n');
    await pasteWithKeyboard(session, page);
    await new Promise(resolve => setTimeout(resolve, 300));
    check(`${label}: a list pasted after the import is not taken`,
          await page.evaluate(() => document.getElementById('messageBox').open), false);
    check(`${label}: a list pasted after the import: the page says to reload`,
          JSON.stringify(await statusLine(page)), JSON.stringify({
              text: 'Une liste est déjà prise. Pour en prendre une autre, rechargez la page ' +
                  '(touche F5).', live: true }));
    await checkPolicy(page, label);
    return page;
}

async function optionsAndColour(session, url) {
    const label = `${session.engine}-options`;
    const page = await openPage(session, url);
    await session.input.click(page, '#samedi');
    await session.input.click(page, '#garderGroupes');
    await setColour(page, '#99ccff');
    check(`${label}: the swatch shows the colour`,
          await page.$eval('#colourPanel', e => getComputedStyle(e).backgroundColor),
          'rgb(153, 204, 255)');
    await checkColourSaid(page, label, 'bleu clair (#99CCFF)');
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    check(`${label}: Saturday kept, groups dropped: the list taken, nothing left out`,
          (await statusLine(page)).text,
          `Liste prise : ${goldenAbsences('absences-deux-semaines-samedi-sans-groupes.cp1252.txt')} ` +
          'absences sur 2 semaines. Cliquez sur « Coller dans le presse papiers ».');
    await publish(session, page);
    await page.screenshot({ path: path.join(outDir, `${label}-1-samedi-sans-groupes.png`),
                           fullPage: true });
    await checkShownTable(page, label, 'absences-deux-semaines-samedi-sans-groupes.cp1252.html');
    checkClipboard(label, await readClipboard(session),
                   windowFormats(sampleFile, ['--samedi', '--sans-groupes', '--couleur', '99CCFF']),
                   'absences-deux-semaines-samedi-sans-groupes');

    // The colour changes at any time; the options stay as they were at the import.
    await setColour(page, '#ff8040');
    await publish(session, page);
    await page.screenshot({ path: path.join(outDir, `${label}-2-autre-couleur.png`),
                           fullPage: true });
    checkClipboard(`${label}-colour`, await readClipboard(session),
                   windowFormats(sampleFile, ['--samedi', '--sans-groupes', '--couleur', 'FF8040']));
    await checkAccessible(session, page, `${label}: published in another colour`);
    await checkPolicy(page, label);
    await page.close();
}

// The colour control says the colour in words: its description, and in Chromium what its
// accessibility tree gives (Firefox's is read by Orca, tests/screen-reader).
async function checkColourSaid(page, label, words) {
    check(`${label}: the colour control is described by the colour's name`,
          await page.$eval('#colourInput', input => input.getAttribute('aria-describedby')
              .split(' ').map(id => document.getElementById(id)?.textContent).join(' ')), words);
    if (label.startsWith('chromium')) {
        const node = await page.accessibility.snapshot({ root: await page.$('#colourInput'),
                                                        interestingOnly: false });
        check(`${label}: Chromium's tree: the colour control "couleur" described by its colour`,
              `${node?.name}|${node?.description}`, `couleur|${words}`);
    }
}

// The colour chooser is the system's own dialog: the value is given as the chooser gives it.
async function setColour(page, colour) {
    await page.$eval('#colourInput', (input, value) => {
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
        input.dispatchEvent(new Event('change', { bubbles: true }));
    }, colour);
}

async function messages(session, url) {
    const label = `${session.engine}-file`;
    const page = await openPage(session, url);
    const lists = {
        noSalle: 'Professeurs\tMatière\tClasse\tDate\t\r\nTotal\t\t\t\t\r\n' +
            'M. X\tMaths\t4A\t07/12/26 de 08h00 à 09h00\t\r\n',
        badDate: 'Professeurs\tMatière\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\t\r\n' +
            'M. X\tMaths\t4A\t101\t07/12/26 de 08h00 à 09h00\t\r\n' +
            'M. Y\tMaths\t4B\t102\t3x/12/26 de 08h00 à 09h00\t\r\n',
        noDay: 'Professeurs\tMatière\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\t\r\n' +
            'M. Y\tMaths\t4B\t102\t31/02/26 de 08h00 à 09h00\t\r\n'
    };
    const expected = {
        noSalle: [' Format incorrect , Manque la colonne Salle', false],
        badDate: ["'3x' n'est pas une valeur entière correcte.", true],
        noDay: ["Argument incorrect pour l'encodage de date.", true]
    };
    // A paste with no text: the page says so, and still waits.
    await copyAsAnotherProgram('');
    await pasteWithKeyboard(session, page);
    await page.waitForFunction(() => document.body.dataset.said === 'pastedEmpty',
                               { timeout: 10000 }).catch(() => {});
    check(`${label}: a paste without text is said, read out`, JSON.stringify(await statusLine(page)),
          JSON.stringify({ text: '⚠ Le presse-papiers ne contient pas de texte : copiez la liste ' +
              'des absences dans EDT, puis cliquez de nouveau sur « Copier depuis EDT ».',
                           live: true }));
    for (const [name, list] of Object.entries(lists)) {
        const listFile = path.join(outDir, `${name}.txt`);
        fs.writeFileSync(listFile, list);
        const reference = windowFormats(listFile, []);
        await copyAsAnotherProgram(list);
        await pasteWithKeyboard(session, page);
        await page.waitForFunction(() => document.getElementById('messageBox').open,
                                   { timeout: 10000 });
        await page.screenshot({ path: path.join(outDir, `${label}-message-${name}.png`) });
        const [text, isError] = expected[name];
        check(`${label}: ${name}: the box's text`, await page.$eval('#messageText', e => e.textContent),
              text);
        check(`${label}: ${name}: the window's box says the same`, reference.message, text);
        check(`${label}: ${name}: error icon`,
              await page.$eval('#messageBox', e => e.classList.contains('error')), isError);
        check(`${label}: ${name}: the box is a modal alert dialog that has the focus`,
              await page.$eval('#messageBox', box => [box.getAttribute('role'),
                                                      box.getAttribute('aria-modal'),
                                                      box.contains(document.activeElement)]
                  .join('|')), 'alertdialog|true|true');
        // Tab stays in the box; the page behind takes no click.
        await session.input.key(page, 'Tab');
        check(`${label}: ${name}: Tab keeps the focus in the box, the page takes no click`,
              await page.evaluate(() => document.getElementById('messageBox')
                  .contains(document.activeElement) &&
                  getComputedStyle(document.querySelector('main')).pointerEvents === 'none'),
              true);
        check(`${label}: ${name}: the box is named and described by its own texts`,
              await page.$eval('#messageBox', box => [box.getAttribute('aria-labelledby'),
                                                      box.getAttribute('aria-describedby')]
                  .map(id => document.getElementById(id)?.textContent).join('|')),
              `Tableau-absences|${text}`);
        await checkAccessible(session, page, `${label}: message ${name}`);
        // OK by the keyboard: the box's button has the focus.
        await session.input.key(page, 'Return');
        await page.waitForFunction(() => !document.getElementById('messageBox').open,
                                   { timeout: 10000 });
        check(`${label}: ${name}: closed, the page takes clicks again`, await page.evaluate(() =>
            getComputedStyle(document.querySelector('main')).pointerEvents), 'auto');
        check(`${label}: ${name}: still waiting, options free`,
              JSON.stringify(await pageState(page)).includes('"state":"waiting","copyShown":true,"publishEnabled":false,"optionsEnabled":true'),
              true);
    }
    // A good list after the failed ones is taken, with nothing of them left.
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    await checkShownTable(page, `${label}: after the messages`, 'absences-deux-semaines.cp1252.html');
    await checkPolicy(page, `${label}: messages`);
    await page.close();
}

// "Copier depuis EDT" reads the clipboard through the Clipboard API where the page may. Chromium
// on the served page, allowed here, gives it at once. Firefox asks the user with its own "Coller"
// menu, and from disk Chromium waits for a permission: the page then says that Ctrl+V does it too,
// and Ctrl+V does.
async function copyButton(session, servedUrl, fileUrl) {
    const label = session.engine;
    if (session.engine === 'chromium') {
        const served = await openPage(session, servedUrl);
        await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
        await session.input.click(served, '#copyFromEdtButton');
        await served.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
        check(`${label}: served: "Copier depuis EDT" takes the list`, (await pageState(served)).state,
              'imported');
        await served.close();
    }
    const file = await openPage(session, fileUrl);
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await session.input.click(file, '#copyFromEdtButton');
    await new Promise(resolve => setTimeout(resolve, 1000));
    if ((await pageState(file)).state === 'waiting') {
        // The browser's question left unanswered.
        await session.input.key(file, 'Escape');
        await new Promise(resolve => setTimeout(resolve, 500));
    }
    const read = await file.evaluate(() => ({ status: document.body.dataset.read,
        text: document.getElementById(document.body.dataset.read)?.textContent ?? '' }));
    console.log(`     ${label}: file: after "Copier depuis EDT": state ` +
                `${(await pageState(file)).state}, read status "${read.status}"`);
    if ((await pageState(file)).state === 'waiting')
        check(`${label}: file: "Copier depuis EDT" not answered says where it is and points to Ctrl+V`,
              ['readWaiting', 'readRefused', 'readEmpty'].includes(read.status) &&
              read.text.includes('Ctrl+V'), true);
    await file.screenshot({ path: path.join(outDir, `${label}-file-4-copier-sans-permission.png`) });
    if ((await pageState(file)).state === 'waiting') {
        await pasteWithKeyboard(session, file);
        await file.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    }
    check(`${label}: file: the list taken after "Copier depuis EDT"`, (await pageState(file)).state,
          'imported');
    await file.close();
}

// What "Copier depuis EDT" says for each answer of the browser's read, the read replaced in the
// page by one that gives these answers: the waiting hint while it waits, a failure that says what
// to do when it gives nothing or is refused, and Ctrl+V taking the list after a failure.
const readAnswers = [
    { name: 'still waiting', answers: ['wait'], granted: false, shown: 'readWaiting',
      state: 'waiting' },
    { name: 'empty text, no grant kept', answers: ['', 'list'], granted: false, shown: 'readEmpty',
      state: 'waiting', reads: 1 },
    { name: 'empty text, then the list once the grant is kept', answers: ['', 'list'], granted: true,
      shown: '', state: 'imported', reads: 2 },
    { name: 'empty text twice', answers: ['', ''], granted: true, shown: 'readEmpty',
      state: 'waiting', reads: 2 },
    { name: 'refused', answers: ['refuse'], granted: false, shown: 'readRefused', state: 'waiting' },
    { name: 'the list at once', answers: ['list'], granted: false, shown: '', state: 'imported' }
];

async function readAnswersCases(session, url) {
    const list = fs.readFileSync(sampleFile, 'utf8');
    const statusTexts = {};
    for (const answer of readAnswers) {
        const label = `${session.engine}: "Copier depuis EDT", ${answer.name}`;
        const page = await openPage(session, url);
        await page.evaluate((answers, granted, list) => {
            window.reads = 0;
            navigator.clipboard.readText = () => {
                const next = answers[window.reads++] ?? '';
                if (next === 'wait')
                    return new Promise(() => {});
                if (next === 'refuse')
                    return Promise.reject(new DOMException('refused', 'NotAllowedError'));
                return Promise.resolve(next === 'list' ? list : next);
            };
            navigator.permissions.query = () => Promise.resolve({ state: granted ? 'granted' : 'prompt' });
        }, answer.answers, answer.granted, list);
        await session.input.click(page, '#copyFromEdtButton');
        // The outcome expected, or a bound of 10 s: the checks then say what the page shows.
        await page.waitForFunction((shown, state) => document.body.dataset.read === shown &&
            document.body.dataset.state === state, { timeout: 10000 }, answer.shown, answer.state)
            .catch(() => {});
        const seen = await page.evaluate(() => {
            const shown = ['readWaiting', 'readEmpty', 'readRefused']
                .filter(id => document.getElementById(id)?.checkVisibility());
            const element = shown.length === 1 ? document.getElementById(shown[0]) : null;
            return { shown: shown.join(' '), state: document.body.dataset.state, reads: window.reads,
                     text: element?.textContent.replace(/\s+/g, ' ').trim() ?? '',
                     colour: element ? getComputedStyle(element).color : '',
                     announced: element ? element.closest('[aria-live="polite"]') !== null : true,
                     inView: element ? element.getBoundingClientRect().bottom <= innerHeight : true };
        });
        check(`${label}: the page shows ${answer.shown || 'no read status'}`, seen.shown, answer.shown);
        check(`${label}: state ${answer.state}`, seen.state, answer.state);
        if (answer.reads)
            check(`${label}: reads made`, seen.reads, answer.reads);
        check(`${label}: what it shows is announced and in view`, seen.announced && seen.inView,
              true);
        if (answer.shown.startsWith('readE') || answer.shown.startsWith('readR'))
            check(`${label}: the failure says what to do`, /Ctrl\+V/.test(seen.text), true);
        if (answer.shown === 'readWaiting')
            check(`${label}: the hint names the button of this browser's question`,
                  seen.text.match(/« (\S+) »/)?.[1], session.engine === 'firefox' ? 'Coller' : 'Autoriser');
        if (answer.shown)
            statusTexts[answer.shown] = seen;
        if (seen.state === 'waiting' && answer.shown !== 'readWaiting') {
            // Ctrl+V works after a failure.
            await copyAsAnotherProgram(list);
            await pasteWithKeyboard(session, page);
            await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
            check(`${label}: Ctrl+V then takes the list and the failure goes`,
                  await page.evaluate(() => document.body.dataset.read), '');
        }
        await page.close();
    }
    const { readWaiting, readEmpty, readRefused } = statusTexts;
    check(`${session.engine}: "Copier depuis EDT": waiting and failures read differently`,
          new Set([readWaiting?.text, readEmpty?.text, readRefused?.text]).size, 3);
    check(`${session.engine}: "Copier depuis EDT": waiting and failures look different`,
          readWaiting?.colour !== readEmpty?.colour && readWaiting?.colour !== readRefused?.colour,
          true);
}

// After publishing, where the clipboard ends with the browser (Linux), the page says to paste
// first; elsewhere nothing changes. The platform is given to the page as each browser names it.
const platforms = [
    { name: 'Linux (this machine)', platform: null, shown: true },
    { name: 'Windows', platform: 'Win32', uaPlatform: 'Windows', shown: false },
    { name: 'macOS', platform: 'MacIntel', uaPlatform: 'macOS', shown: false },
    { name: 'Android', platform: 'Linux armv8l', uaPlatform: 'Android', android: true, shown: false }
];

async function pasteBeforeClosing(session, url) {
    for (const platform of platforms) {
        const label = `${session.engine}: paste before closing, ${platform.name}`;
        const page = await openPage(session, url);
        if (platform.platform)
            await page.evaluate(p => {
                Object.defineProperty(navigator, 'platform', { get: () => p.platform });
                if (navigator.userAgentData)
                    Object.defineProperty(navigator, 'userAgentData',
                                          { get: () => ({ platform: p.uaPlatform }) });
                if (p.android)
                    Object.defineProperty(navigator, 'userAgent',
                                          { get: () => 'Mozilla/5.0 (Linux; Android 14)' });
            }, platform);
        await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
        await pasteWithKeyboard(session, page);
        await page.waitForSelector('body[data-state="imported"]');
        check(`${label}: nothing said before publishing`, await page.evaluate(() =>
            document.getElementById('pasteBeforeClosing')?.checkVisibility() ?? false), false);
        await publish(session, page);
        const line = await page.evaluate(() => {
            const e = document.getElementById('pasteBeforeClosing');
            return { visible: e?.checkVisibility() ?? false,
                     text: e?.textContent.replace(/\s+/g, ' ') ?? '',
                     announced: e?.closest('[aria-live="polite"]') !== null };
        });
        check(`${label}: the line is ${platform.shown ? '' : 'not '}shown`, line.visible,
              platform.shown);
        if (platform.shown)
            check(`${label}: it says to paste before closing the browser, announced`,
                  /Collez .* avant de fermer le navigateur/.test(line.text) && line.announced, true);
        await page.close();
    }
}

// The page's policy also forbids a base address and sending a form anywhere, as the browser
// enforces it: each attempt refused and reported, nothing requested. The message box's own form
// (method "dialog") still closes it (the messages case).
async function policyLimits(session, url) {
    const label = `${session.engine}: policy`;
    const page = await openPage(session, url);
    // Firefox reports each refusal as a page error too: here they are expected.
    page.removeAllListeners('pageerror');
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    const refused = await page.evaluate(async () => {
        const base = document.createElement('base');
        base.href = 'http://127.0.0.2/';
        document.head.append(base);
        const form = document.createElement('form');
        form.action = 'http://127.0.0.2/envoi';
        form.method = 'post';
        document.body.append(form);
        try {
            form.submit();
        } catch (error) {
            // Firefox throws on the refused form.
        }
        await new Promise(resolve => setTimeout(resolve, 0));
        for (let i = 0; i < 3; ++i)
            await new Promise(resolve => requestAnimationFrame(resolve));
        return { violations: window.policyViolations.map(v => v.split(' ')[0]).sort(),
                 baseUsed: document.baseURI.startsWith('http://127.0.0.2') };
    });
    check(`${label}: a base address and a form's target are refused and reported`,
          `${refused.violations.join(' ')}|${refused.baseUsed}`, 'base-uri form-action|false');
    check(`${label}: nothing requested`, page.outsideRequests().join(' '), '');
    check(`${label}: no page error but the refusals`,
          errors.filter(message => !/base-uri|form-action/.test(message)).join('; '), '');
    await page.close();
}

// The whole workflow with keys alone: Tab to "Samedi", Space, Ctrl+V, then Enter on the button
// that has the focus, and the clipboard as the window gives it.
async function keyboardAlone(session, url) {
    const label = `${session.engine}-keyboard`;
    const page = await openPage(session, url);
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    const order = [];
    await clickTopBar(session, page);
    for (let i = 0; i < 4; ++i) {
        await session.input.key(page, 'Tab');
        order.push(await page.evaluate(() => document.activeElement?.id ?? ''));
    }
    check(`${label}: Tab goes through the colour once, the options and the button`,
          order.join(' '), 'colourInput samedi garderGroupes copyFromEdtButton');
    // Back to "Samedi" and tick it with Space.
    await clickTopBar(session, page);
    await session.input.key(page, 'Tab');
    await session.input.key(page, 'Tab');
    await session.input.key(page, 'space');
    check(`${label}: Space ticks "Samedi"`, await page.$eval('#samedi', e => e.checked), true);
    await session.input.key(page, 'ctrl+v');
    await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    check(`${label}: the focus goes to "Coller dans le presse papiers"`,
          await page.evaluate(() => document.activeElement?.id), 'publishButton');
    await publish(session, page, 'Return');
    checkClipboard(label, await readClipboard(session),
                   windowFormats(sampleFile, ['--samedi']));
    await page.close();
}

// At 320, 800 and 1366 pixels and at 200 % zoom (half the pixels, each drawn twice): nothing cut.
const screenSizes = [
    { name: '320', width: 320, height: 640, deviceScaleFactor: 1 },
    { name: '800', width: 800, height: 600, deviceScaleFactor: 1 },
    { name: '1366', width: 1366, height: 768, deviceScaleFactor: 1 },
    { name: '1366-zoom200', width: 683, height: 384, deviceScaleFactor: 2 }
];

// The top bar with all its controls (the page waiting): each control whole, at its own size.
async function checkTopBar(page, label) {
    const bar = await page.evaluate(() => {
        const controls = [...document.getElementById('topBar').children]
            .filter(c => c.getClientRects().length && c.tagName !== 'H1');
        return {
            outside: controls.filter(c => c.getBoundingClientRect().right > innerWidth + 0.5)
                .map(c => c.id),
            // A control squeezed below the width its content needs: its text wraps or is cut.
            squeezed: controls.filter(c => {
                const width = c.getBoundingClientRect().width;
                c.style.width = 'max-content';
                const needed = c.getBoundingClientRect().width;
                c.style.width = '';
                return width + 0.5 < Math.min(needed, innerWidth - 32);
            }).map(c => c.id),
            pageScrollsSideways: document.documentElement.scrollWidth > innerWidth
        };
    });
    check(`${label}: waiting: every control of the top bar is inside the page`,
          bar.outside.join(' '), '');
    check(`${label}: waiting: no control of the top bar is squeezed`, bar.squeezed.join(' '), '');
    check(`${label}: waiting: the page does not scroll sideways`, bar.pageScrollsSideways, false);
}

// The table's box scrolled sideways with the keyboard: Tab from the last button reaches it (a
// region named for screen readers), and the right arrow scrolls it.
async function scrollBoxByKeyboard(session, page, label) {
    await page.evaluate(() => {
        const scroller = document.getElementById('tableScroller');
        scroller.scrollLeft = 0;
        document.getElementById('publishButton').focus();
    });
    await session.input.key(page, 'Tab');
    const reached = await page.evaluate(() => {
        const focused = document.activeElement;
        return `${focused?.id}|${focused?.getAttribute('role')}|${focused?.getAttribute('aria-label')}`;
    });
    check(`${label}: Tab reaches the table's box, a named region`, reached,
          'tableScroller|region|Cadre du tableau');
    for (let i = 0; i < 3; ++i)
        await session.input.key(page, 'Right');
    await new Promise(resolve => setTimeout(resolve, 300));
    check(`${label}: the right arrow scrolls the table's box sideways`,
          await page.$eval('#tableScroller', scroller => scroller.scrollLeft > 0), true);
}

async function widths(session, url) {
    const page = await openPage(session, url);
    for (const size of screenSizes) {
        const label = `${session.engine}-width-${size.name}`;
        await page.setViewport(size);
        await new Promise(resolve => setTimeout(resolve, 300));
        await page.screenshot({ path: path.join(outDir, `${label}-attente.png`) });
        await checkTopBar(page, label);
    }
    await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    for (const size of screenSizes) {
        const label = `${session.engine}-width-${size.name}`;
        await page.setViewport(size);
        await new Promise(resolve => setTimeout(resolve, 300));
        const layout = await page.evaluate(() => {
            const cut = element => element.scrollWidth > element.clientWidth + 1 ||
                element.scrollHeight > element.clientHeight + 1;
            const bar = document.getElementById('topBar');
            const scroller = document.getElementById('tableScroller');
            const frame = document.getElementById('tableFrame');
            const table = frame.contentDocument.querySelector('table');
            const before = scroller.scrollLeft;
            scroller.scrollLeft = scroller.scrollWidth;
            const last = table.rows[0].cells[table.rows[0].cells.length - 1].getBoundingClientRect();
            const frameBox = frame.getBoundingClientRect();
            const lastRight = frameBox.left + last.right;
            const reached = lastRight <= scroller.getBoundingClientRect().right + 1;
            scroller.scrollLeft = before;
            // A wider table says so right above its box; and with the box's top at the window's
            // top, the box's sideways bar is in view.
            const hint = document.getElementById('overflowHint');
            hint.scrollIntoView({ block: 'start' });
            const hintBox = hint.getBoundingClientRect();
            const hintAbove = hintBox.bottom <= scroller.getBoundingClientRect().top + 1;
            scroller.scrollIntoView({ block: 'start' });
            const barInView = scroller.getBoundingClientRect().bottom <= innerHeight + 1;
            return {
                pageScrollsSideways: document.documentElement.scrollWidth > innerWidth,
                barInside: [...bar.children].filter(c => c.getClientRects().length)
                    .every(c => c.getBoundingClientRect().right <= innerWidth + 0.5),
                buttonsCut: [...document.querySelectorAll('button, #colourButton, label')]
                    .filter(e => e.getClientRects().length && cut(e)).map(e => e.id || e.textContent),
                tableWiderThanBox: scroller.scrollWidth > scroller.clientWidth,
                hintInView: hint.checkVisibility() && hintAbove && hintBox.top >= 0 &&
                    hintBox.bottom <= innerHeight && /continue à droite/.test(hint.textContent),
                hintShown: hint.checkVisibility(),
                barInView,
                lastColumnReached: reached,
                barThickness: scroller.offsetHeight - scroller.clientHeight -
                    parseFloat(getComputedStyle(scroller).borderTopWidth) -
                    parseFloat(getComputedStyle(scroller).borderBottomWidth)
            };
        });
        await page.screenshot({ path: path.join(outDir, `${label}.png`), fullPage: true });
        check(`${label}: the page does not scroll sideways`, layout.pageScrollsSideways, false);
        check(`${label}: the top bar's controls are inside the page`, layout.barInside, true);
        check(`${label}: no button cuts its text`, layout.buttonsCut.join(', '), '');
        check(`${label}: the last column is reached by scrolling the table's box`,
              layout.lastColumnReached, true);
        if (layout.tableWiderThanBox)
            check(`${label}: a wider table says so in view, and its box's bar is in view`,
                  layout.hintInView && layout.barInView, true);
        else
            check(`${label}: a table that fits says nothing of its width`, layout.hintShown, false);
        if (layout.tableWiderThanBox && session.engine === 'chromium')
            check(`${label}: the table's box shows its scroll bar`, layout.barThickness > 0, true);
        session.layouts[label] = layout;
        if (size.name === '320' || size.name === '1366-zoom200') {
            await checkAccessible(session, page, `${label}: published`);
            if (layout.tableWiderThanBox)
                await scrollBoxByKeyboard(session, page, label);
        }
    }
    await page.close();
}

// The frame follows its table's size after publishing: the table made larger in the frame (as a
// font that loads late or a reader's own text size does), and in Firefox its "Zoom Text Only" at
// 130 %. The last row stays inside the frame, and the frame is no taller than its table.
async function frameFollowsTable(session, url) {
    const label = `${session.engine}-frame`;
    const page = await openPage(session, url);
    await page.setViewport({ width: 1200, height: 900, deviceScaleFactor: 1 });
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    // The table's and the frame's boxes; settled once the table has changed from `before` (when
    // given) and the frame has followed it.
    const box = before => {
        const frame = document.getElementById('tableFrame');
        const table = [...frame.contentDocument.querySelectorAll('table')].at(-1);
        const last = table.rows[table.rows.length - 1].getBoundingClientRect();
        const now = { frameHeight: frame.clientHeight, frameWidth: frame.clientWidth,
                      tableBottom: table.getBoundingClientRect().bottom, lastBottom: last.bottom,
                      tableRight: table.getBoundingClientRect().right };
        const changed = !before || Math.abs(now.tableBottom - before.tableBottom) > 20;
        return { ...now, settled: changed && now.frameHeight >= now.tableBottom &&
                     now.frameHeight - now.tableBottom <= 20 };
    };
    // Waits for it within a bound of 5 s; the checks then say what did not follow.
    const measure = async before => {
        let now = await page.evaluate(box, before);
        for (let tries = 0; !now.settled && tries < 50; ++tries) {
            await new Promise(resolve => setTimeout(resolve, 100));
            now = await page.evaluate(box, before);
        }
        return now;
    };
    const fits = (what, box) => {
        check(`${label}: ${what}: the last row is inside the frame`,
              box.lastBottom <= box.frameHeight && box.tableRight <= box.frameWidth, true);
        check(`${label}: ${what}: the frame is its table's height (within 20 px)`,
              box.frameHeight - box.tableBottom >= 0 && box.frameHeight - box.tableBottom <= 20,
              true);
    };
    const atFirst = await measure();
    fits('as published', atFirst);
    await page.evaluate(() => {
        for (const font of document.getElementById('tableFrame').contentDocument
            .querySelectorAll('font'))
            font.style.fontSize = '28px';
    });
    const larger = await measure(atFirst);
    check(`${label}: the table grew`, larger.tableBottom > atFirst.tableBottom + 50, true);
    fits('the table grown', larger);
    await page.evaluate(() => {
        for (const font of document.getElementById('tableFrame').contentDocument
            .querySelectorAll('font'))
            font.style.fontSize = '';
    });
    fits('the table back to its size', await measure(larger));
    if (session.engine === 'firefox') {
        // Zoom in, text only (the profile's preferences): 100 % to 130 %, one step.
        await clickTopBar(session, page);
        await session.input.key(page, 'ctrl+equal');
        const zoomed = await measure(atFirst);
        await page.screenshot({ path: path.join(outDir, `${label}-text-zoom-130.png`),
                               fullPage: true });
        await session.input.key(page, 'ctrl+0');
        check(`${label}: text zoom 130 %: the table is larger`,
              zoomed.tableBottom > atFirst.tableBottom + 20, true);
        fits('text zoom 130 %', zoomed);
    }
    await page.close();
}

// At 1366 × 768, a wheel over the table brings its last row into the window in one gesture: the
// gesture scrolls the table's box alone, never the page as well, so the box must end within the
// window.
async function wheelReachesLastRow(session, url) {
    const label = `${session.engine}-wheel`;
    const page = await openPage(session, url);
    // The browser's window itself at 1366 × 768 inside (the X server's wheel is a real one, and
    // reaches the window at its place on the screen).
    const cdp = await page.createCDPSession();
    const { windowId } = await cdp.send('Browser.getWindowForTarget');
    const chrome = await page.evaluate(() => ({ width: outerWidth - innerWidth,
                                                height: outerHeight - innerHeight }));
    await cdp.send('Browser.setWindowBounds', { windowId, bounds: {
        left: 0, top: 0, width: 1366 + chrome.width, height: 768 + chrome.height } });
    await page.waitForFunction(() => innerWidth === 1366 && innerHeight === 768, { timeout: 10000 });
    await copyAsAnotherProgram(busyWeeks(18));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    // The last row's bottom in the window, once the frame has its table's height.
    const lastRow = () => {
        const frame = document.getElementById('tableFrame');
        const table = frame.contentDocument?.querySelector('table');
        if (!table || frame.clientHeight < table.getBoundingClientRect().bottom)
            return null;
        const last = table.rows[table.rows.length - 1].getBoundingClientRect();
        return { bottom: frame.getBoundingClientRect().top + last.bottom,
                 window: window.innerHeight, pageScrolled: window.scrollY };
    };
    await page.waitForFunction(lastRow, { timeout: 10000 });
    const before = await page.evaluate(lastRow);
    check(`${label}: the table is longer than the window`, before.bottom > before.window, true);
    const over = await page.evaluate(() => {
        const box = document.getElementById('tableScroller').getBoundingClientRect();
        return { x: screenX + (outerWidth - innerWidth) + box.left + 200,
                 y: screenY + (outerHeight - innerHeight) + box.top + 40 };
    });
    // One gesture: the wheel's notches in quick succession, far more than the table needs.
    xdotool('mousemove', String(Math.round(over.x)), String(Math.round(over.y)));
    xdotool('click', '--repeat', '60', '--delay', '15', '5');
    await new Promise(resolve => setTimeout(resolve, 1000));
    const after = await page.evaluate(lastRow);
    await page.screenshot({ path: path.join(outDir, `${label}.png`) });
    check(`${label}: the last row is in the window after one gesture (bottom ${after.bottom}, window ${after.window}, page scrolled ${after.pageScrolled})`,
          after.bottom <= after.window, true);
    await page.close();
}

// The table's font: Arial where the machine has it, else a sans-serif of the same metrics;
// measured against a text drawn in Liberation Sans and in the serif font.
async function tableFont(session, url) {
    const label = `${session.engine}-font`;
    const page = await openPage(session, url);
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    const widths = await page.evaluate(() => {
        const shown = document.getElementById('tableFrame').contentDocument;
        // A day heading: one word, on one line in its cell.
        const cellText = shown.querySelector('tr font');
        const measure = family => {
            const probe = shown.createElement('span');
            probe.textContent = cellText.textContent;
            probe.style.fontFamily = family;
            shown.body.append(probe);
            const width = probe.getBoundingClientRect().width;
            probe.remove();
            return width;
        };
        const probe = shown.createElement('span');
        probe.textContent = cellText.textContent;
        cellText.append(probe);
        const width = probe.getBoundingClientRect().width;
        probe.remove();
        return { cell: width, liberation: measure('"Liberation Sans"'), serif: measure('serif'),
                 family: shown.defaultView.getComputedStyle(cellText).fontFamily };
    });
    // Where fontconfig gives Liberation Sans for Arial the widths agree without any fallback: the
    // stack itself must name the metric-compatible font and end on a sans-serif.
    check(`${label}: the cells' font stack falls back to Liberation Sans, then sans-serif`,
          /^Arial, "Liberation Sans",.*sans-serif$/.test(widths.family), true);
    check(`${label}: the table is drawn in Liberation Sans's metrics (not serif)`,
          Math.abs(widths.cell - widths.liberation) < 0.5 &&
          Math.abs(widths.cell - widths.serif) >= 0.5, true);
    await page.close();
}

// Printing prints the table alone: every cell's text in the PDF, none of the buttons' texts.
async function printing(session, url, listText, name, weeksFit = false) {
    const label = `${session.engine}-print-${name}`;
    const page = await openPage(session, url);
    await copyAsAnotherProgram(listText);
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    const cells = await page.evaluate(() => [...document.getElementById('tableFrame')
        .contentDocument.querySelectorAll('td, th')].map(td => td.innerText.trim()).filter(Boolean));
    const pdf = path.join(outDir, `${label}.pdf`);
    await page.pdf({ path: pdf, format: 'A4', printBackground: true, timeout: 60000 });
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    const pages = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1];
    session.printedPages[name] = Number(pages);
    const sheetsOfWeek = checkSheets(label, pdf, Number(pages), await weekHeadings(page));
    session.printedPages[name] = { sheets: Number(pages), sheetsOfWeek };
    if (weeksFit)
        check(`${label}: each week block, shorter than a sheet, on one sheet`, sheetsOfWeek.every(n => n === 1),
              true);
    const words = text.split(/\s+/).filter(Boolean);
    const pdfWords = new Set(words);
    const missing = cells.flatMap(cell => cell.split(/\s+/)).filter(word => !pdfWords.has(word));
    check(`${label}: every cell's text is in the PDF (${cells.length} cells, ${pages} pages)`,
          [...new Set(missing)].slice(0, 10).join(' '), '');
    const buttons = ['Copier depuis EDT', 'Coller dans le presse papiers', 'couleur', 'Samedi',
                     'Garder Groupes', 'Vous pouvez insérer'];
    check(`${label}: none of the page's controls is printed`,
          buttons.filter(b => text.includes(b)).join(', '), '');
    await page.close();
}

// Each week's day headings as the shown table holds them.
function weekHeadings(page) {
    return page.evaluate(() => [...document.getElementById('tableFrame').contentDocument
        .querySelectorAll('tr')].filter(row => row.cells[0].tagName === 'TH')
        .map(row => [...row.cells].map(cell => [...cell.childNodes]
            .filter(node => !node.classList?.contains('sizer'))
            .map(node => node.textContent).join('').trim())));
}

// Sheet by sheet: every sheet that holds an absence (a time "08h00 à 09h00") holds, above its
// first absence, the day headings of a week; a week that fits on a sheet is on one sheet.
function checkSheets(label, pdf, pages, weeks) {
    const sheets = [];
    for (let sheet = 1; sheet <= pages; ++sheet)
        sheets.push(execFileSync('pdftotext', ['-layout', '-f', String(sheet), '-l', String(sheet),
                                               pdf, '-'], { encoding: 'utf8' }));
    const absence = /\d\dh\d\d à \d\dh\d\d/;
    const headingLine = week => new RegExp(week.map(day => day.replace(/[.*+?^${}()|[\]\\]/g,
                                                                       '\\$&')).join('\\s+'));
    const without = [];
    sheets.forEach((sheet, at) => {
        const firstAbsence = sheet.search(absence);
        if (firstAbsence < 0)
            return;
        const headingAt = Math.min(...weeks.map(week => {
            const found = sheet.search(headingLine(week));
            return found < 0 ? Infinity : found;
        }));
        if (!(headingAt < firstAbsence))
            without.push(at + 1);
    });
    check(`${label}: every sheet with an absence starts with its day headings ` +
          `(${sheets.filter(sheet => absence.test(sheet)).length} of ${pages} sheets)`,
          without.join(' '), '');
    // A row of absences prints as three lines (classes, times, rooms): under each heading of a
    // sheet, whole rows only, none begun on one sheet and ended on the next.
    const cut = [];
    sheets.forEach((sheet, at) => {
        let run = [];
        const endRun = () => {
            if (run.length % 3 !== 0 || run.some((line, i) => absence.test(line) !== (i % 3 === 1)))
                cut.push(at + 1);
            run = [];
        };
        for (const line of sheet.split('\n').filter(line => line.trim() !== '')) {
            if (weeks.some(week => headingLine(week).test(line)))
                endRun();
            else
                run.push(line);
        }
        endRun();
    });
    check(`${label}: no row of absences split across sheets`, [...new Set(cut)].join(' '), '');
    const sheetsOfWeek = weeks.map(week => sheets.filter(sheet => headingLine(week).test(sheet))
        .length);
    fs.writeFileSync(`${pdf}.sheets.json`, JSON.stringify({ pages, sheetsOfWeek }));
    return sheetsOfWeek;
}

// Busy weeks of December: `perDay` absences each weekday (18: 90 absences, more than a sheet).
function busyWeeks(perDay, mondays = [7]) {
    const lines = ['Professeurs\tMatière\tClasse\tSalle\tDate\t', 'Total\t\t\t\t\t'];
    for (const day of mondays.flatMap(monday => [0, 1, 2, 3, 4].map(d => monday + d)))
        for (let i = 0; i < perDay; ++i)
            lines.push(`M. Q${i}\tFrançais\t${3 + (i % 4)}${'ABCD'[i % 4]}\t${200 + i}\t` +
                       `${String(day).padStart(2, '0')}/12/26 de ${String(8 + (i % 9)).padStart(2, '0')}h00 à ` +
                       `${String(9 + (i % 9)).padStart(2, '0')}h00\t`);
    return lines.join('\r\n') + '\r\n';
}

// A long list: 400 absences over four weeks of November, twenty a day.
function longList() {
    const lines = ['Professeurs\tMatière\tClasse\tSalle\tDate\t', 'Total : 400 absences\t\t\t\t\t'];
    const days = [];
    for (let day = 2; days.length < 20; ++day) {
        const date = new Date(Date.UTC(2026, 10, day));
        if (date.getUTCDay() !== 0 && date.getUTCDay() !== 6)
            days.push(date);
    }
    // As the timetable program lists them: teacher after teacher, each one's dates in order.
    for (let i = 0; i < 20; ++i) {
        for (const date of days) {
            const dd = String(date.getUTCDate()).padStart(2, '0');
            const mm = String(date.getUTCMonth() + 1).padStart(2, '0');
            const yy = String(date.getUTCFullYear() % 100);
            lines.push(`M. P${i}\tMaths\t${3 + (i % 3)}${'ABC'[i % 3]}\t${100 + i}\t` +
                       `${dd}/${mm}/${yy} de ${String(8 + (i % 9)).padStart(2, '0')}h00 à ` +
                       `${String(9 + (i % 9)).padStart(2, '0')}h00\t`);
        }
    }
    return lines.join('\r\n') + '\r\n';
}

// Hostile clipboards through the page's conversion (the road of a paste, without the keyboard):
// each ends in one outcome, as in the window. A NUL ends the text there on both roads; a lone
// surrogate, which UTF-8 cannot carry to the window's reference, becomes '?'.
async function hostileTexts(session, url) {
    const page = await openPage(session, url);
    const convert = text => page.evaluate(t => {
        const result = window.tableauPage.convert(t, { samedi: false, garderGroupes: true },
                                                  '#ffff00');
        return { status: result.status, message: result.message, html: result.clipboardHtml,
                 text: result.plainText };
    }, text);
    const heading = 'Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n';
    const emptyWeek = 'Lundi\tMardi\tMercredi\tJeudi\tVendredi\n\t\t\t\t\n';
    const tabs = await page.evaluate(h => window.tableauPage.convert(h + 'x\r\n' +
        '\t'.repeat(10000000), { samedi: false, garderGroupes: true }, '#ffff00').plainText, heading);
    check('hostile: 10 MB of TABs give the empty week', tabs, emptyWeek);
    const lines = await page.evaluate(h => window.tableauPage.convert(h + 'a\r\n'.repeat(3000000),
        { samedi: false, garderGroupes: true }, '#ffff00').plainText, heading);
    check('hostile: 3 million lines without a date give the empty week', lines, emptyWeek);

    const withNul = heading + 'M\t4A\t101\t07/12/26 de 08h00\t\0\r\nM\t4B\t102\t08/12/26\t\r\n';
    const nulFile = path.join(outDir, 'hostile-nul.txt');
    fs.writeFileSync(nulFile, withNul);
    const reference = windowFormats(nulFile, []);
    const fromPage = await convert(withNul);
    check('hostile: a NUL ends the text: text/html as the window\'s', fromPage.html, reference.html);
    check('hostile: a NUL ends the text: text/plain as the window\'s', fromPage.text, reference.text);

    const surrogate = await convert(heading + 'M\t4A\ud800\t101\t07/12/26 de 08h00\t\r\n');
    check('hostile: a lone surrogate becomes "?"', surrogate.text.split('\n')[1],
          '"4A?   ');
    await page.close();
}

function pasteIntoEditor(engine, editor) {
    const result = spawnSync('node', [path.join(root, 'tests/paste/paste-web.mjs'), editor,
                                      nodeModulesDir, outDir],
                             { encoding: 'utf8', timeout: 240000 });
    process.stdout.write(result.stdout + result.stderr);
    fs.writeFileSync(path.join(outDir, `paste-${engine}-${editor}.txt`),
                     result.stdout + result.stderr);
    check(`${engine}: the page's table pasted into ${editor}`, result.status, 0);
}

async function runEngine(engine, serverUrl) {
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
        // A case that stops (a wait that times out) is one failure; the next cases still run.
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
        await run('served workflow', async () =>
            (await defaultWorkflow(session, 'served', servedUrl)).close());
        // The page opened from disk publishes last for the editors, and stays open while they
        // paste: the browser that copied owns the X clipboard.
        await run('file workflow and editors', async () => {
            const filePage = await defaultWorkflow(session, 'file', fileUrl);
            await publish(session, filePage);
            pasteIntoEditor(engine, 'ckeditor');
            pasteIntoEditor(engine, 'tinymce');
            await filePage.close();
        });
        await run('options and colour', () => optionsAndColour(session, fileUrl));
        await run('messages', () => messages(session, fileUrl));
        await run('"Copier depuis EDT"', () => copyButton(session, servedUrl, fileUrl));
        await run('keyboard alone', () => keyboardAlone(session, fileUrl));
        await run('widths', () => widths(session, fileUrl));
        await run('font', () => tableFont(session, fileUrl));
        await run('frame follows its table', () => frameFollowsTable(session, fileUrl));
        if (engine === 'chromium')
            await run('wheel over the table', () => wheelReachesLastRow(session, fileUrl));
        await run('"Copier depuis EDT" answers', () => readAnswersCases(session, fileUrl));
        await run('paste before closing', () => pasteBeforeClosing(session, fileUrl));
        await run('policy limits', () => policyLimits(session, servedUrl));
        await run('printing the sample', () => printing(session, fileUrl,
            fs.readFileSync(sampleFile, 'utf8'), 'sample', true));
        await run('printing a 90-absence week', () => printing(session, fileUrl, busyWeeks(18),
                                                                '90-absences'));
        // Two weeks, 8 absences a day: blocks of 8 rows, two of them more than a sheet, one less.
        await run('printing blocks of 8 rows', () => printing(session, fileUrl,
            busyWeeks(8, [7, 14]), 'blocks-of-8-rows', true));
        await run('printing 400 absences', () => printing(session, fileUrl, longList(),
                                                          '400-absences'));
        if (engine === 'chromium') {
            await run('hostile texts', () => hostileTexts(session, fileUrl));
        }
    } finally {
        await browser.close();
    }
    return session;
}

async function main() {
    const server = await startServer();
    const serverUrl = `http://127.0.0.1:${server.address().port}`;
    const summary = {};
    try {
        for (const engine of (process.env.PAGE_TEST_ENGINES ?? 'chromium firefox').split(' ')) {
            const session = await runEngine(engine, serverUrl);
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

main().catch(error => {
    console.error(error.stack ?? error);
    releaseClipboard();
    process.exitCode = 1;
});
