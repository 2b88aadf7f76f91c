// Times the web page's conversion (import and publishing, texts in and out as the page passes
// them) in Chromium against the same C++ built natively, on the same lists, interleaved round by
// round; and the page's load from disk until it can take a list.
//
// Usage: node web-timing.mjs PAGE NODE_MODULES PAGE_REFERENCE CONVERTER LIST...
// Prints medians and ratios; asserts nothing.

import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [pageFile, nodeModulesDir, referenceTool, converter, ...lists] = process.argv.slice(2);
if (!converter || lists.length === 0) {
    console.error('usage: node web-timing.mjs PAGE NODE_MODULES PAGE_REFERENCE CONVERTER LIST...');
    process.exit(64);
}
const { chromium } = createRequire(path.resolve(nodeModulesDir) + '/')('playwright-core');
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (value, digits = 2) => value.toFixed(digits);

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-timing-chromium-'));
const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run']
});
try {
    const page = context.pages()[0] ?? await context.newPage();
    const url = pathToFileURL(path.resolve(pageFile)).href;

    // Load to interactive: from the start of the navigation to the module's start.
    const loads = [];
    for (let i = 0; i < 11; ++i) {
        await page.goto(url);
        await page.waitForFunction(() => window.tableauPage);
        loads.push(await page.evaluate(() => window.tableauPage.readyAt));
    }
    console.log(`browser: Chromium ${context.browser()?.version() ?? ''}`);
    console.log(`page: ${fs.statSync(pageFile).size} bytes; load from disk to interactive: ` +
                `median ${fixed(median(loads), 1)} ms of ${loads.length} ` +
                `(min ${fixed(Math.min(...loads), 1)}, max ${fixed(Math.max(...loads), 1)})`);

    console.log(['list', 'bytes', 'page (ms)', 'native (ms)', 'ratio', 'converter (ms)',
                 'ratio'].join('\t'));
    for (const list of lists) {
        const text = fs.readFileSync(list, 'utf8');
        await page.evaluate(t => { window.timedList = t; }, text);
        // Repeat small lists inside one timing, so that the browser's coarse clock does not
        // dominate.
        const repeat = text.length < 100000 ? 20 : 1;
        const rounds = text.length < 100000 ? 15 : 7;
        const pageTimes = [];
        const nativeTimes = [];
        const converterTimes = [];
        for (let round = 0; round < rounds; ++round) {
            pageTimes.push(await page.evaluate(n => {
                const start = performance.now();
                for (let i = 0; i < n; ++i) {
                    const result = window.tableauPage.convert(window.timedList,
                        { samedi: false, garderGroupes: true }, '#ffff00');
                    if (result.status !== 0)
                        throw new Error(result.message);
                }
                return (performance.now() - start) / n;
            }, repeat));
            const native = spawnSync(referenceTool, ['--time', String(repeat), list],
                                     { encoding: 'utf8' });
            nativeTimes.push(Number(native.stdout.split(' ')[0]) / 1000);
            const start = process.hrtime.bigint();
            spawnSync(converter, [list], { stdio: ['ignore', 'ignore', 'ignore'] });
            converterTimes.push(Number(process.hrtime.bigint() - start) / 1e6);
        }
        const [p, n, c] = [median(pageTimes), median(nativeTimes), median(converterTimes)];
        console.log([path.basename(list), fs.statSync(list).size, fixed(p, 3), fixed(n, 3),
                     fixed(p / n), fixed(c, 3), fixed(p / c)].join('\t'));
    }
    console.log('page: the page\'s conversion in Chromium (UTF-8 text in, the three texts out); ' +
                'native: the same C++ built natively, in-process (page-reference --time); ' +
                'converter: tableau-absences-cli as a whole process, started from Node.js; ' +
                'medians of interleaved rounds.');
} finally {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
}
