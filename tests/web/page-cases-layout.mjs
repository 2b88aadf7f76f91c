// The page's cases of its layout: the widths and the zoom, the frame following its table, the
// wheel over the table and the table's font.

import fs from 'node:fs';
import path from 'node:path';
import { check, clickTopBar, copyAsAnotherProgram, openPage, outDir, pasteWithKeyboard, publish,
         sampleFile, xdotool } from './page-harness.mjs';
import { busyWeeks, checkAccessible } from './page-checks.mjs';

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

export async function widths(session, url) {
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
export async function frameFollowsTable(session, url) {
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
export async function wheelReachesLastRow(session, url) {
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
export async function tableFont(session, url) {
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
