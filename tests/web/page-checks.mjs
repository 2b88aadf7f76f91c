// The checks that the page's cases share: its state and status line, the table it shows against
// the golden documents (as drawn and as screen readers get it), the clipboard against the
// window's formats, accessibility (axe-core) and the page's policy; and the long lists that the
// cases copy.

import fs from 'node:fs';
import path from 'node:path';
import { axeSource, check, golden, outDir } from './page-harness.mjs';

// --- The page's states and its table.
export async function pageState(page) {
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
export async function statusLine(page) {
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
export function goldenAbsences(goldenName) {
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
export async function checkShownTable(page, label, goldenName) {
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

// --- The clipboard against the window's formats.
// Firefox puts a <meta charset> line before the HTML it gives to other programs; what follows
// it must be the window's bytes.
function withoutCharsetLine(html) {
    return html.replace(/^<meta http-equiv="content-type" content="text\/html; charset=utf-8">/i, '');
}

export function checkClipboard(label, clipboard, reference, goldenName) {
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

// --- Accessibility and the page's policy.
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

export async function checkAccessible(session, page, label) {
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

export function checkPolicy(page, label) {
    return page.evaluate(() => window.policyViolations).then(violations => {
        check(`${label}: no Content-Security-Policy violation reported to the page`,
              violations.join('; '), '');
        check(`${label}: nothing in the console`, page.consoleErrors.join('; '), '');
        check(`${label}: no request outside the page`, page.outsideRequests().join(' '), '');
    });
}

// --- The long lists that the cases copy.
// Busy weeks of December: `perDay` absences each weekday (18: 90 absences, more than a sheet).
export function busyWeeks(perDay, mondays = [7]) {
    const lines = ['Professeurs\tMatière\tClasse\tSalle\tDate\t', 'Total\t\t\t\t\t'];
    for (const day of mondays.flatMap(monday => [0, 1, 2, 3, 4].map(d => monday + d)))
        for (let i = 0; i < perDay; ++i)
            lines.push(`M. Q${i}\tFrançais\t${3 + (i % 4)}${'ABCD'[i % 4]}\t${200 + i}\t` +
                       `${String(day).padStart(2, '0')}/12/26 de ${String(8 + (i % 9)).padStart(2, '0')}h00 à ` +
                       `${String(9 + (i % 9)).padStart(2, '0')}h00\t`);
    return lines.join('\r\n') + '\r\n';
}

// A long list: 400 absences over four weeks of November, twenty a day.
export function longList() {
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
