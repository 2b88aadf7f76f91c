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
// Its harness is page-harness.mjs, the checks its cases share page-checks.mjs, and the cases by
// area page-cases-workflow.mjs, page-cases-layout.mjs and page-cases-printing.mjs; the list of
// cases, in the order they run, is here.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { check, nodeModulesDir, outDir, publish, root, runPageTest,
         sampleFile } from './page-harness.mjs';
import { busyWeeks, longList } from './page-checks.mjs';
import { copyButton, defaultWorkflow, hostileTexts, keyboardAlone, messages, optionsAndColour,
         pasteBeforeClosing, policyLimits, readAnswersCases } from './page-cases-workflow.mjs';
import { frameFollowsTable, tableFont, wheelReachesLastRow, widths } from './page-cases-layout.mjs';
import { printing } from './page-cases-printing.mjs';

function pasteIntoEditor(engine, editor) {
    const result = spawnSync('node', [path.join(root, 'tests/paste/paste-web.mjs'), editor,
                                      nodeModulesDir, outDir],
                             { encoding: 'utf8', timeout: 240000 });
    process.stdout.write(result.stdout + result.stderr);
    fs.writeFileSync(path.join(outDir, `paste-${engine}-${editor}.txt`),
                     result.stdout + result.stderr);
    check(`${engine}: the page's table pasted into ${editor}`, result.status, 0);
}

// Every case, in this order, in each engine.
async function runCases(session, run, { fileUrl, servedUrl }) {
    const engine = session.engine;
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
}

runPageTest(runCases);
