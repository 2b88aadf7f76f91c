// Pastes the clipboard, as a user does with Ctrl+V, into a web rich-text editor running in a real
// Chromium window, then checks the table in the editor's own data against the expected table.
//
// Usage: node paste-web.mjs ckeditor|tinymce NODE_MODULES_DIR OUT_DIR
// Needs DISPLAY (a headful browser reads the X clipboard) and the clipboard already published.
// Leaves OUT_DIR/paste-<editor>.png (the screen after the paste) and OUT_DIR/paste-<editor>.html
// (the editor's data). Exit status 0 when everything the check covers survived.

import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { compareTables, describeSurvival } from './compare-table.mjs';

const [editorName, nodeModulesDir, outDir] = process.argv.slice(2);
if (!['ckeditor', 'tinymce'].includes(editorName) || !nodeModulesDir || !outDir) {
    console.error('usage: node paste-web.mjs ckeditor|tinymce NODE_MODULES_DIR OUT_DIR');
    process.exit(64);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const { chromium } = createRequire(path.resolve(nodeModulesDir) + '/')('playwright-core');
const expected = JSON.parse(fs.readFileSync(path.join(here, 'expected-table.json'), 'utf8'));

const contentTypes = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.css': 'text/css', '.json': 'application/json', '.map': 'application/json',
    '.svg': 'image/svg+xml', '.woff': 'font/woff', '.woff2': 'font/woff2'
};

// Serves the pages from web/ and the editors from the installed node_modules, on loopback only.
function startServer() {
    const roots = { '/node_modules/': path.resolve(nodeModulesDir), '/': path.join(here, 'web') };
    const server = http.createServer((request, response) => {
        const urlPath = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const prefix = Object.keys(roots).find(p => urlPath.startsWith(p));
        const root = roots[prefix];
        const file = path.resolve(root, '.' + urlPath.slice(prefix.length - 1));
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {
            'Content-Type': contentTypes[path.extname(file)] ?? 'application/octet-stream'
        });
        fs.createReadStream(file).pipe(response);
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Runs in the page: the tables of the editor's data, each cell's text (<br> and paragraph ends
// as line breaks), background colour as the browser computes it, font face, width and height.
function readTables(data) {
    const probe = document.createElement('div');
    document.body.appendChild(probe);
    const colour = value => {
        if (!value)
            return '';
        probe.style.color = '';
        probe.style.color = value;
        if (!probe.style.color)
            return 'unreadable:' + value;
        const match = getComputedStyle(probe).color.match(/\d+/g).slice(0, 3);
        return '#' + match.map(n => Number(n).toString(16).padStart(2, '0')).join('').toUpperCase();
    };
    const text = node => {
        let out = '';
        for (const child of node.childNodes) {
            if (child.nodeType === Node.TEXT_NODE)
                out += child.data;
            else if (child.nodeName === 'BR')
                out += '\n';
            else if (['P', 'DIV', 'LI', 'H1', 'H2', 'H3'].includes(child.nodeName))
                out += (out && !out.endsWith('\n') ? '\n' : '') + text(child) + '\n';
            else
                out += text(child);
        }
        return out;
    };
    const face = td => {
        for (const element of [td, ...td.querySelectorAll('*')]) {
            const value = element.getAttribute('face') || element.style.fontFamily;
            if (value)
                return value;
        }
        return '';
    };
    const doc = new DOMParser().parseFromString(data, 'text/html');
    const tables = [...doc.querySelectorAll('table')].map(table => ({
        border: table.getAttribute('border') || table.style.borderWidth || table.style.border || '',
        rows: [...table.rows].map(tr => [...tr.cells].map(td => ({
            text: text(td),
            colour: colour(td.style.backgroundColor || td.getAttribute('bgcolor')),
            face: face(td),
            width: td.getAttribute('width') || td.style.width || '',
            height: td.getAttribute('height') || td.style.height || tr.style.height || '',
            span: td.colSpan * td.rowSpan
        })))
    }));
    probe.remove();
    return tables;
}

async function main() {
    const server = await startServer();
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'paste-chromium-'));
    let context;
    let failures = ['no result'];
    try {
        context = await chromium.launchPersistentContext(userDataDir, {
            executablePath: '/usr/bin/chromium',
            headless: false,
            viewport: null,
            args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', '--no-first-run',
                   // --test-type: no warning strip about --no-sandbox over the page.
                   '--window-position=0,0', '--window-size=1280,1000',
                   '--test-type']
        });
        const page = context.pages()[0] ?? await context.newPage();
        const url = `http://127.0.0.1:${server.address().port}/${editorName}.html`;
        await page.goto(url);
        await page.waitForFunction(() => window.pasteCheck, null, { timeout: 60000 });
        const setup = await page.evaluate(() => window.pasteCheck);
        if (setup.error)
            throw new Error(`the editor did not start: ${setup.error}`);

        // A real click into the editing area, then the user's Ctrl+V.
        if (setup.frame)
            await page.frameLocator(setup.frame).locator('body').click();
        else
            await page.locator(setup.editable).click();
        await page.keyboard.press('Control+V');

        let data = '';
        for (let i = 0; i < 100 && !data.includes('<table'); ++i) {
            await page.waitForTimeout(200);
            data = await page.evaluate(() => window.pasteCheck.data());
        }
        await page.waitForTimeout(500); // lets the editor finish rendering for the screenshot
        data = await page.evaluate(() => window.pasteCheck.data());
        fs.writeFileSync(path.join(outDir, `paste-${editorName}.html`), data);
        execFileSync('import', ['-window', 'root', path.join(outDir, `paste-${editorName}.png`)]);

        const tables = await page.evaluate(readTables, data);
        failures = compareTables(expected, tables);
        console.log(describeSurvival(expected, tables));
    } finally {
        await context?.close();
        server.close();
        fs.rmSync(userDataDir, { recursive: true, force: true });
    }
    for (const failure of failures)
        console.log(`FAIL ${editorName}: ${failure}`);
    console.log(`${editorName}: ${failures.length === 0 ? 'passed' : 'FAILED'}`);
    process.exitCode = failures.length === 0 ? 0 : 1;
}

main().catch(error => {
    console.error(`${editorName}: ${error.stack ?? error}`);
    process.exitCode = 1;
});
