// The page's cases of printing: the table alone on its sheets, read back from the PDF.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { check, copyAsAnotherProgram, openPage, outDir, pasteWithKeyboard,
         publish } from './page-harness.mjs';

// Printing prints the table alone: every cell's text in the PDF, none of the buttons' texts.
export async function printing(session, url, listText, name, weeksFit = false) {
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
