// The web page in a real browser: Debian's Chromium, headful on the X screen of DISPLAY (Xvfb),
// so that the page's copy and paste go through the real X clipboard.
//
// Usage: node page-test.mjs PAGE NODE_MODULES PAGE_REFERENCE OUT_DIR
//   PAGE: the packed page (tableau-absences.html); NODE_MODULES: holds playwright-core;
//   PAGE_REFERENCE: the native tool that gives the window's clipboard formats for a list;
//   OUT_DIR: screenshots and what the page put on the clipboard.
// The page is opened from disk (file://) and served on 127.0.0.1. The list is put on the X
// clipboard with xclip and pasted with a real Ctrl+V; the page's table is checked against the
// golden documents; the clipboard is read back by a paste into another page and compared byte for
// byte with the window's formats; the messages, the options and the colour are checked; last, the
// published table is pasted into CKEditor 5 and TinyMCE by tests/paste/paste-web.mjs.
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
const { chromium } = createRequire(path.resolve(nodeModulesDir) + '/')('playwright-core');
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

// --- The page's states and its table.
async function openPage(context, url) {
    const page = await context.newPage();
    const requests = [];
    page.on('request', request => requests.push(request.url()));
    page.on('pageerror', error => failures.push(`page error: ${error.message}`));
    await page.goto(url);
    await page.waitForSelector('body[data-state="waiting"]', { timeout: 20000 });
    page.outsideRequests = () => requests.filter(u => !u.startsWith('data:') && u !== url);
    return page;
}

async function pasteWithKeyboard(page) {
    await page.bringToFront();
    await page.locator('#topBar').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+V');
}

async function pageState(page) {
    return page.evaluate(() => ({
        state: document.body.dataset.state,
        copyShown: !document.getElementById('copyFromEdtButton').hidden,
        publishEnabled: !document.getElementById('publishButton').disabled,
        optionsEnabled: !document.getElementById('samedi').disabled &&
            !document.getElementById('garderGroupes').disabled,
        instructionsShown: !document.getElementById('instructionsPanel').hidden,
        reloadHintShown: !document.getElementById('tablePanel').hidden &&
            !document.getElementById('reloadHint').hidden,
        hintsShown: !document.getElementById('destinationsPanel').hidden
    }));
}

// The table shown in the page against a golden document: the document's text as written, then
// every cell as the browser parsed it.
async function checkShownTable(page, label, goldenName) {
    const expected = golden(goldenName);
    const frame = page.frameLocator('#tableFrame');
    await frame.locator('table').waitFor();
    const shown = await page.locator('#tableFrame').getAttribute('srcdoc');
    check(`${label}: the document shown is ${goldenName}`, shown, expected);
    const cells = await page.frames().find(f => f.parentFrame() === page.mainFrame())
        .evaluate(() => [...document.querySelectorAll('tr')].map(tr =>
            [...tr.cells].map(td => td.outerHTML)));
    const goldenCells = await page.evaluate(html => [...new DOMParser()
        .parseFromString(html, 'text/html').querySelectorAll('tr')]
        .map(tr => [...tr.cells].map(td => td.outerHTML)), expected);
    check(`${label}: rows shown`, cells.length, goldenCells.length);
    let differing = 0;
    goldenCells.forEach((row, r) => row.forEach((cell, c) => {
        if (cells[r]?.[c] !== cell) {
            ++differing;
            check(`${label}: cell (row ${r + 1}, column ${c + 1})`, cells[r]?.[c], cell);
        }
    }));
    check(`${label}: ${goldenCells.flat().length} cells shown as in ${goldenName}`, differing, 0);
}

// What the clipboard holds now, read by a paste into another page, and by xclip as any other
// program reads it.
async function readClipboard(context, serverUrl) {
    const reader = await context.newPage();
    await reader.goto(`${serverUrl}/lecteur.html`);
    await reader.locator('p').click();
    await reader.keyboard.press('Control+V');
    await reader.waitForFunction(() => window.pasted);
    const pasted = await reader.evaluate(() => window.pasted);
    await reader.close();
    const xclip = target => spawnSync('xclip', ['-o', '-selection', 'clipboard', '-t', target],
                                      { timeout: 5000 }).stdout?.toString('utf8') ?? '';
    return { ...pasted, xHtml: xclip('text/html'), xText: xclip('UTF8_STRING') };
}

function checkClipboard(label, clipboard, reference, goldenName) {
    fs.writeFileSync(path.join(outDir, `${label}.clipboard.html`), clipboard.html);
    fs.writeFileSync(path.join(outDir, `${label}.clipboard.txt`), clipboard.text);
    check(`${label}: the window's formats were written`, reference.status, 0);
    check(`${label}: text/html read back in the browser equals the window's`, clipboard.html,
          reference.html);
    check(`${label}: text/plain read back in the browser equals the window's`, clipboard.text,
          reference.text);
    check(`${label}: text/html that other programs read equals the window's`, clipboard.xHtml,
          reference.html);
    check(`${label}: text that other programs read equals the window's`, clipboard.xText,
          reference.text);
    if (goldenName) {
        check(`${label}: text/html is ${goldenName}.clipboard.cp1252.html`, clipboard.html,
              golden(`${goldenName}.clipboard.cp1252.html`));
        check(`${label}: text/plain is ${goldenName}.cp1252.txt`, clipboard.text,
              golden(`${goldenName}.cp1252.txt`));
    }
}

// Each press publishes again: waits for this one.
async function publish(page) {
    const before = await page.evaluate(() => Number(document.body.dataset.publications ?? 0));
    await page.locator('#publishButton').click();
    await page.waitForFunction(n => document.body.dataset.state === 'published' &&
        Number(document.body.dataset.publications) === n + 1, before, { timeout: 10000 });
}

// --- The cases.
async function defaultWorkflow(context, label, url, serverUrl) {
    const page = await openPage(context, url);
    await page.screenshot({ path: path.join(outDir, `${label}-1-attente.png`) });
    check(`${label}: waiting state`, JSON.stringify(await pageState(page)), JSON.stringify({
        state: 'waiting', copyShown: true, publishEnabled: false, optionsEnabled: true,
        instructionsShown: true, reloadHintShown: false, hintsShown: false }));

    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(page);
    await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    await page.screenshot({ path: path.join(outDir, `${label}-2-liste-prise.png`) });
    check(`${label}: imported state, options frozen`, JSON.stringify(await pageState(page)),
          JSON.stringify({ state: 'imported', copyShown: false, publishEnabled: true,
                           optionsEnabled: false, instructionsShown: false,
                           reloadHintShown: true, hintsShown: false }));

    await publish(page);
    await page.screenshot({ path: path.join(outDir, `${label}-3-publie.png`), fullPage: true });
    check(`${label}: published state`, (await pageState(page)).hintsShown, true);
    await checkShownTable(page, label, 'absences-deux-semaines.cp1252.html');
    checkClipboard(label, await readClipboard(context, serverUrl), windowFormats(sampleFile, []),
                   'absences-deux-semaines');

    // Another list pasted now is not taken: a new list needs a reload.
    await copyAsAnotherProgram('Professeurs\tClasse\tDate\t\r\n');
    await pasteWithKeyboard(page);
    await page.waitForTimeout(300);
    check(`${label}: a list pasted after the import is not taken`,
          await page.locator('#messageBox').isVisible(), false);
    check(`${label}: no request outside the page`, page.outsideRequests().join(' '), '');
    return page;
}

async function optionsAndColour(context, url, serverUrl) {
    const label = 'options';
    const page = await openPage(context, url);
    await page.locator('#samedi').check();
    await page.locator('#garderGroupes').uncheck();
    await page.locator('#colourInput').fill('#99ccff');
    check(`${label}: the swatch shows the colour`,
          await page.locator('#colourPanel').evaluate(e => getComputedStyle(e).backgroundColor),
          'rgb(153, 204, 255)');
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(page);
    await page.screenshot({ path: path.join(outDir, `${label}-1-samedi-sans-groupes.png`),
                           fullPage: true });
    await checkShownTable(page, label, 'absences-deux-semaines-samedi-sans-groupes.cp1252.html');
    checkClipboard(label, await readClipboard(context, serverUrl),
                   windowFormats(sampleFile, ['--samedi', '--sans-groupes', '--couleur', '99CCFF']),
                   'absences-deux-semaines-samedi-sans-groupes');

    // The colour changes at any time; the options stay as they were at the import.
    await page.locator('#colourInput').fill('#ff8040');
    await publish(page);
    await page.screenshot({ path: path.join(outDir, `${label}-2-autre-couleur.png`),
                           fullPage: true });
    const colourLabel = 'options-colour';
    checkClipboard(colourLabel, await readClipboard(context, serverUrl),
                   windowFormats(sampleFile, ['--samedi', '--sans-groupes', '--couleur', 'FF8040']));
    await page.close();
}

async function messages(context, url, label) {
    const page = await openPage(context, url);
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
    for (const [name, list] of Object.entries(lists)) {
        const listFile = path.join(outDir, `${name}.txt`);
        fs.writeFileSync(listFile, list);
        const reference = windowFormats(listFile, []);
        await copyAsAnotherProgram(list);
        await pasteWithKeyboard(page);
        await page.locator('#messageBox').waitFor({ state: 'visible', timeout: 10000 });
        await page.screenshot({ path: path.join(outDir, `${label}-message-${name}.png`) });
        const [text, isError] = expected[name];
        check(`${label}: ${name}: the box's text`, await page.locator('#messageText').textContent(),
              text);
        check(`${label}: ${name}: the window's box says the same`, reference.message, text);
        check(`${label}: ${name}: error icon`,
              await page.locator('#messageBox').evaluate(e => e.classList.contains('error')), isError);
        await page.locator('#messageBox button').click();
        check(`${label}: ${name}: still waiting, options free`,
              JSON.stringify(await pageState(page)).includes('"state":"waiting","copyShown":true,"publishEnabled":false,"optionsEnabled":true'),
              true);
    }
    // A good list after the failed ones is taken, with nothing of them left.
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(page);
    await checkShownTable(page, `${label}: after the messages`, 'absences-deux-semaines.cp1252.html');
    await page.close();
}

// "Copier depuis EDT" reads the clipboard through the Clipboard API where the page may: on the
// served page, allowed here. From disk the browser waits for the user's permission: the page says
// that Ctrl+V does it too, and Ctrl+V does.
async function copyButton(context, servedUrl, fileUrl) {
    const served = await openPage(context, servedUrl);
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await served.locator('#copyFromEdtButton').click();
    await served.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    check('served: "Copier depuis EDT" takes the list', (await pageState(served)).state, 'imported');
    await served.close();

    const file = await openPage(context, fileUrl);
    await file.locator('#copyFromEdtButton').click();
    await file.waitForTimeout(1000);
    const hint = await file.locator('#pasteHint').textContent();
    check('file: "Copier depuis EDT" without permission points to Ctrl+V', hint.includes('Ctrl+V'),
          true);
    console.log(`     file: after "Copier depuis EDT": state ${(await pageState(file)).state}, ` +
                `hint "${hint}"`);
    await file.screenshot({ path: path.join(outDir, 'file-4-copier-sans-permission.png') });
    if ((await pageState(file)).state === 'waiting') {
        await pasteWithKeyboard(file);
        await file.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    }
    check('file: the list taken after "Copier depuis EDT"', (await pageState(file)).state,
          'imported');
    await file.close();
}

// Hostile clipboards through the page's conversion (the road of a paste, without the keyboard):
// each ends in one outcome, as in the window. A NUL ends the text there on both roads; a lone
// surrogate, which UTF-8 cannot carry to the window's reference, becomes '?'.
async function hostileTexts(context, url) {
    const page = await openPage(context, url);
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

function pasteIntoEditor(editor) {
    const result = spawnSync('node', [path.join(root, 'tests/paste/paste-web.mjs'), editor,
                                      nodeModulesDir, outDir],
                             { encoding: 'utf8', timeout: 240000 });
    process.stdout.write(result.stdout + result.stderr);
    fs.writeFileSync(path.join(outDir, `paste-${editor}.txt`), result.stdout + result.stderr);
    check(`the page's table pasted into ${editor}`, result.status, 0);
}

async function main() {
    const server = await startServer();
    const serverUrl = `http://127.0.0.1:${server.address().port}`;
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-page-chromium-'));
    let context;
    try {
        context = await chromium.launchPersistentContext(userDataDir, {
            executablePath: '/usr/bin/chromium',
            headless: false,
            viewport: { width: 1200, height: 900 },
            args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', '--no-first-run',
                   '--test-type', '--allow-file-access-from-files']
        });
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: serverUrl });
        console.log(`browser: Chromium ${context.browser()?.version() ?? ''}`.trim());

        const fileUrl = pathToFileURL(path.resolve(pageFile)).href;
        await (await defaultWorkflow(context, 'served', `${serverUrl}/tableau-absences.html`,
                                     serverUrl)).close();
        // The page opened from disk publishes last for the editors, and stays open while they
        // paste: the browser that copied owns the X clipboard.
        const filePage = await defaultWorkflow(context, 'file', fileUrl, serverUrl);
        await publish(filePage);
        pasteIntoEditor('ckeditor');
        pasteIntoEditor('tinymce');
        await filePage.close();

        await optionsAndColour(context, fileUrl, serverUrl);
        await messages(context, fileUrl, 'file');
        await copyButton(context, `${serverUrl}/tableau-absences.html`, fileUrl);
        await hostileTexts(context, fileUrl);
    } finally {
        releaseClipboard();
        await context?.close();
        server.close();
        fs.rmSync(userDataDir, { recursive: true, force: true });
    }
    console.log(failures.length === 0 ? 'web page: passed' : `web page: ${failures.length} FAILED`);
    process.exitCode = failures.length === 0 ? 0 : 1;
}

main().catch(error => {
    console.error(error.stack ?? error);
    releaseClipboard();
    process.exitCode = 1;
});
