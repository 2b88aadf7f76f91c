// The page's part: the controls, the clipboard and the module. Every rule of the table lives in
// the module; texts cross into it and out of it as UTF-8 bytes.
'use strict';

const byId = id => document.getElementById(id);
const colourInput = byId('colourInput');
const saturdayBox = byId('samedi');
const groupsBox = byId('garderGroupes');
const copyFromEdtButton = byId('copyFromEdtButton');
const publishButton = byId('publishButton');

const TextNumber = { message: 0, documentHtml: 1, clipboardHtml: 2, plainText: 3, listTaken: 4,
                     saturdayLeftOut: 5, published: 6, emptyClipboard: 7, listAlreadyTaken: 8,
                     colourInWords: 9 };
const Status = { imported: 0, missingColumn: 1, conversionError: 2 };

// The module's functions, once it has started.
let core = null;
let imported = false;

// The module's structures, filled by field name: where each field, a 32-bit integer, lies (as
// PageModule.cpp pins it).
const ModuleFields = { importOptions: { keepSaturday: 0, keepGroups: 4 },
                       colour: { red: 0, green: 4, blue: 8 } };

function fillStructure(pointer, fields, values) {
    for (const [name, offset] of Object.entries(fields)) {
        if (!Number.isInteger(values[name]))
            throw new TypeError(`the module's field ${name} is not given`);
        core.HEAP32[(pointer + offset) / 4] = values[name];
    }
    return pointer;
}

// A colour "#rrggbb" as its red, green and blue, 0 to 255 each.
function colourParts(colour) {
    const value = parseInt(colour.slice(1), 16);
    return { red: (value >> 16) & 255, green: (value >> 8) & 255, blue: value & 255 };
}

// A colour "#rrggbb" as the module takes it.
function moduleColour(colour) {
    return fillStructure(core._TableauColour(), ModuleFields.colour, colourParts(colour));
}

function readText(which) {
    const start = core._TableauText(which);
    const length = core._TableauTextLength(which);
    return new TextDecoder('utf-8').decode(core.HEAPU8.subarray(start, start + length));
}

// The whole import of a copied list, with the options of the moment; returns the status, the
// text of the box to show and, for a good list, what to say of it and the row of the document's
// table that opens each week.
function importList(text, options) {
    const bytes = new TextEncoder().encode(text);
    const buffer = core._malloc(Math.max(bytes.length, 1));
    try {
        core.HEAPU8.set(bytes, buffer);
        const moduleOptions = fillStructure(core._TableauImportOptions(),
            ModuleFields.importOptions, { keepSaturday: options.samedi ? 1 : 0,
                                          keepGroups: options.garderGroupes ? 1 : 0 });
        const status = core._TableauImport(buffer, bytes.length, moduleOptions);
        const headingRows = [];
        for (let week = 0; week < core._TableauWeekCount(); ++week)
            headingRows.push(core._TableauHeadingRow(week));
        return { status, message: readText(TextNumber.message), headingRows,
                 listTaken: readText(TextNumber.listTaken),
                 saturdayLeftOut: readText(TextNumber.saturdayLeftOut) };
    } finally {
        core._free(buffer);
    }
}

// The last imported table written with a colour "#rrggbb".
function publishTable(colour) {
    core._TableauPublish(moduleColour(colour));
    return {
        documentHtml: readText(TextNumber.documentHtml),
        clipboardHtml: readText(TextNumber.clipboardHtml),
        plainText: readText(TextNumber.plainText)
    };
}

// The box is a modal alert dialog: the focus on its button and kept in the box, the page behind
// taking no click, and screen readers read its caption and text as it opens; Escape closes it as
// OK does, and the focus goes back where it was.
// WORKAROUND: Orca 43 in Firefox says only "OK bouton" of a dialog opened with showModal(), or of
// one opened while the rest of the page is inert; of one opened with show() beside a page left as
// it is, it says the caption, the role and the text. The page keeps the box modal itself.
const messageBox = byId('messageBox');
let focusBeforeBox = null;

function showBox(text, isError) {
    byId('messageText').textContent = text;
    messageBox.classList.toggle('error', isError);
    focusBeforeBox = document.activeElement;
    document.body.classList.add('boxOpen');
    messageBox.show();
    messageBox.querySelector('button').focus();
}

// OK is the box's one control: Tab and Shift+Tab stay on it.
messageBox.addEventListener('keydown', event => {
    if (event.key === 'Escape') {
        event.preventDefault();
        messageBox.close();
    } else if (event.key === 'Tab') {
        event.preventDefault();
    }
});
document.addEventListener('focusin', event => {
    if (messageBox.open && !messageBox.contains(event.target))
        messageBox.querySelector('button').focus();
});
messageBox.addEventListener('close', () => {
    document.body.classList.remove('boxOpen');
    if (focusBeforeBox?.isConnected && !focusBeforeBox.disabled && !focusBeforeBox.hidden)
        focusBeforeBox.focus();
    focusBeforeBox = null;
});

// The status line says one outcome at a time, each line {id, text, warning}; what it said before
// goes. Its lines are written anew each time, so that the same outcome twice is read twice.
function say(...lines) {
    const said = lines.filter(line => line.text);
    byId('statusLine').replaceChildren(...said.map(line => {
        const paragraph = document.createElement('p');
        paragraph.id = line.id;
        if (line.warning) {
            paragraph.className = 'warning';
            const sign = document.createElement('span');
            sign.setAttribute('aria-hidden', 'true');
            sign.textContent = '⚠ ';
            paragraph.append(sign);
        }
        paragraph.append(line.text);
        return paragraph;
    }));
    document.body.dataset.said = said.map(line => line.id).join(' ');
}

// The heading rows of the last good list, as the module gave them.
let headingRows = [];

// "Copier depuis EDT" and Ctrl+V: a list without text does nothing; a failed import shows its box
// and leaves the page waiting; a good one freezes the options until the page is loaded again.
function takeList(text) {
    if (!core || imported || !text)
        return;
    let result;
    try {
        result = importList(text, { samedi: saturdayBox.checked, garderGroupes: groupsBox.checked });
    } catch (error) {
        // The module stopped (out of memory, say): the page stays waiting, as the window does
        // after its error box.
        showBox(String(error.message ?? error), true);
        return;
    }
    if (result.status !== Status.imported) {
        showBox(result.message, result.status === Status.conversionError);
        return;
    }
    imported = true;
    headingRows = result.headingRows;
    document.body.dataset.read = '';
    say({ id: 'listTaken', text: result.listTaken },
        { id: 'saturdayLeftOut', text: result.saturdayLeftOut });
    // The focused button may be the one that goes: the focus goes on to the next step.
    publishButton.disabled = false;
    publishButton.focus();
    copyFromEdtButton.hidden = true;
    saturdayBox.disabled = true;
    groupsBox.disabled = true;
    byId('instructionsPanel').hidden = true;
    document.body.dataset.state = 'imported';
}

// What the next copy event puts on the clipboard.
let pendingCopy = null;

document.addEventListener('copy', event => {
    if (!pendingCopy)
        return;
    event.clipboardData.setData('text/html', pendingCopy.clipboardHtml);
    event.clipboardData.setData('text/plain', pendingCopy.plainText);
    event.preventDefault();
    pendingCopy.done = true;
});

function copyWithCommand(texts) {
    pendingCopy = { ...texts, done: false };
    try {
        document.execCommand('copy');
    } catch (error) {
        // Refused: done stays false.
    }
    const done = pendingCopy.done;
    pendingCopy = null;
    return done;
}

// WORKAROUND: the copy command with a copy event needs no permission, from a file as from a
// server, and keeps the HTML as written; the asynchronous Clipboard API rewrites the HTML it is
// given, so it serves only where the copy command is refused.
async function putOnClipboard(texts) {
    if (copyWithCommand(texts))
        return true;
    try {
        await navigator.clipboard.write([new ClipboardItem({
            'text/html': new Blob([texts.clipboardHtml], { type: 'text/html' }),
            'text/plain': new Blob([texts.plainText], { type: 'text/plain' })
        })]);
        return true;
    } catch (error) {
        return false;
    }
}

async function publish() {
    if (!imported)
        return;
    let texts;
    try {
        texts = publishTable(colourInput.value);
    } catch (error) {
        showBox(String(error.message ?? error), true);
        return;
    }
    showTable(texts.documentHtml);
    const copied = await putOnClipboard(texts);
    byId('destinationsPanel').hidden = false;
    if (copied)
        say({ id: 'published', text: readText(TextNumber.published) },
            { id: 'pasteBeforeClosing', text: clipboardEndsWithBrowser() ? PasteBeforeClosingText : '' });
    else
        say({ id: 'notCopied', text: NotCopiedText, warning: true });
    document.body.dataset.state = copied ? 'published' : 'not-copied';
    document.body.dataset.publications = Number(document.body.dataset.publications ?? 0) + 1;
    if (!copied)
        showBox(NotCopiedText, true);
}

const NotCopiedText = 'Le navigateur a refusé la copie : sélectionnez le tableau et faites Ctrl+C.';
const PasteBeforeClosingText = 'Collez le tableau avant de fermer le navigateur : ici, le ' +
    'presse-papiers se vide quand le navigateur se ferme.';

// The X clipboard of a Linux desktop is served by the program that copied: without a clipboard
// manager, which a page cannot see, it empties when the browser ends. Windows and macOS keep it.
function clipboardEndsWithBrowser() {
    const platform = navigator.userAgentData?.platform ?? navigator.platform ?? '';
    return /linux/i.test(platform) && !/android/i.test(navigator.userAgent);
}

function renamed(cell, tagName) {
    const renamedCell = cell.ownerDocument.createElement(tagName);
    for (const attribute of cell.attributes)
        renamedCell.setAttribute(attribute.name, attribute.value);
    renamedCell.append(...cell.childNodes);
    cell.replaceWith(renamedCell);
    return renamedCell;
}

// Every week's table is sized by the cells of all weeks, as the writer's one table is: each day
// heading holds a block that takes no height and is never drawn nor read (frame.css), with every
// text of its column once, so that each table finds the same widths for its columns.
function columnTexts(rows) {
    const texts = [];
    for (const row of rows) {
        [...row.cells].forEach((cell, column) => {
            texts[column] ??= new Map();
            if (!texts[column].has(cell.innerHTML))
                texts[column].set(cell.innerHTML, [...cell.childNodes].map(node => node.cloneNode(true)));
        });
    }
    return texts.map(column => [...column.values()]);
}

function addSizers(texts, headingRow) {
    const document = headingRow.ownerDocument;
    [...headingRow.cells].forEach((heading, column) => {
        const sizer = heading.appendChild(document.createElement('div'));
        sizer.className = 'sizer';
        sizer.setAttribute('aria-hidden', 'true');
        for (const nodes of texts[column] ?? [])
            sizer.appendChild(document.createElement('div')).append(
                ...nodes.map(node => node.cloneNode(true)));
    });
}

// For screen readers, in the shown copy only: one table per week, each named, its day headings
// (the row the module gave) as its header cells, so that every cell is read with its own week's
// day and date and no other. The tables keep the writer's attributes and draw as its one table
// (frame.css); the writer's height, a least height for the whole, stays only on a lone week.
function splitIntoWeeks(table, headingRows) {
    const rows = [...table.rows];
    const texts = headingRows.length > 1 ? columnTexts(rows) : [];
    const weeks = headingRows.map((first, week) => {
        const end = headingRows[week + 1] ?? rows.length;
        const weekTable = table.cloneNode(false);
        if (headingRows.length > 1)
            weekTable.removeAttribute('height');
        weekTable.classList.add('week');
        weekTable.setAttribute('aria-label',
                               `Tableau des absences, semaine ${week + 1} sur ${headingRows.length}`);
        weekTable.createTHead().append(rows[first]);
        weekTable.createTBody().append(...rows.slice(first + 1, end));
        return weekTable;
    });
    for (const week of weeks) {
        for (const cell of [...week.tHead.rows[0].cells])
            renamed(cell, 'th').scope = 'col';
    }
    if (weeks.length > 1)
        weeks.forEach(week => addSizers(texts, week.tHead.rows[0]));
    table.replaceWith(...weeks);
}

// The document shown in the frame: the writer's document with a language, a title, a font stack
// for machines without Arial and its weeks as tables of their own. The clipboard keeps the writer's own text.
function framedDocument(documentHtml) {
    const shown = new DOMParser().parseFromString(documentHtml, 'text/html');
    shown.documentElement.lang = 'fr';
    shown.head.innerHTML = byId('frameHead').innerHTML;
    const table = shown.querySelector('table');
    if (table)
        splitIntoWeeks(table, headingRows);
    return shown.documentElement.outerHTML;
}

function showTable(documentHtml) {
    byId('tableFrame').srcdoc = framedDocument(documentHtml);
    byId('tableScroller').hidden = false;
}

// For printing, the shown weeks in the page itself (a frame is not split across sheets), their
// day headings repeated at the top of every sheet a week spans.
function copyForPrinting(weeks) {
    byId('printedTable').replaceChildren(...weeks.map(week => {
        const printed = document.importNode(week, true);
        printed.removeAttribute('height');
        return printed;
    }));
}

// The frame is as large as its tables, both ways, whenever their size changes (text zoom,
// fonts loading); the page's box around it scrolls.
function fitFrame(frame, tables) {
    const shown = tables[0].ownerDocument;
    const style = getComputedStyle(shown.body);
    const boxes = tables.map(table => table.getBoundingClientRect());
    const scrolled = shown.defaultView;
    frame.style.width = `${Math.ceil(Math.max(...boxes.map(box => box.right)) + scrolled.scrollX +
                                     (parseFloat(style.marginRight) || 0))}px`;
    frame.style.height = `${Math.ceil(Math.max(...boxes.map(box => box.bottom)) + scrolled.scrollY +
                                      (parseFloat(style.marginBottom) || 0))}px`;
    showOverflow();
}

// A table wider than its box says so above it: the box's own bar may be far down, or, in
// Firefox, not drawn until the pointer is over it.
function showOverflow() {
    const scroller = byId('tableScroller');
    byId('overflowHint').hidden = scroller.hidden || scroller.scrollWidth <= scroller.clientWidth + 1;
}

// The table's box ends at the window's bottom edge (the page scrolled to its top): a wheel
// gesture over the table scrolls the box alone, never the page as well, so a box that went on
// below the window would keep its last rows out of sight until a second gesture. Never less
// than half the window, where the controls above take most of it.
function fitScroller() {
    const scroller = byId('tableScroller');
    if (scroller.hidden)
        return;
    const top = scroller.getBoundingClientRect().top + window.scrollY;
    const room = Math.max(window.innerHeight - top - 1, window.innerHeight / 2);
    scroller.style.maxHeight = `${Math.floor(room)}px`;
}

let tableSizeWatch = null;
byId('tableFrame').addEventListener('load', event => {
    const frame = event.target;
    const tables = [...(frame.contentDocument?.querySelectorAll('table') ?? [])];
    tableSizeWatch?.disconnect();
    if (!tables.length)
        return;
    fitFrame(frame, tables);
    tableSizeWatch = new ResizeObserver(() => fitFrame(frame, tables));
    tables.forEach(table => tableSizeWatch.observe(table));
    copyForPrinting(tables);
    document.body.dataset.shown = Number(document.body.dataset.shown ?? 0) + 1;
});
new ResizeObserver(showOverflow).observe(byId('tableScroller'));
// What is above the box changes its place: the hints shown, a narrower window wrapping them.
new ResizeObserver(fitScroller).observe(byId('tablePanel'));
window.addEventListener('resize', fitScroller);

// The swatch shows the colour, and the colour control says it in words (from the module, as the
// window says it).
function showColour() {
    byId('colourPanel').style.backgroundColor = colourInput.value;
    if (!core)
        return;
    core._TableauNameColour(moduleColour(colourInput.value));
    byId('colourWords').textContent = readText(TextNumber.colourInWords);
}

// Ctrl+V: a second list is not taken, and the page says why; a paste without text says so.
document.addEventListener('paste', event => {
    if (!core || messageBox.open)
        return;
    event.preventDefault();
    if (imported) {
        say({ id: 'listAlreadyTaken', text: readText(TextNumber.listAlreadyTaken) });
        return;
    }
    const text = event.clipboardData.getData('text/plain');
    if (!text) {
        document.body.dataset.read = 'pastedEmpty';
        say({ id: 'pastedEmpty', text: readText(TextNumber.emptyClipboard), warning: true });
        return;
    }
    takeList(text);
});

// The button of the browser's own question before a clipboard read: Firefox (Gecko, the only
// engine with mozInnerScreenX) and Safari show « Coller », Chromium asks to « Autoriser ».
function readQuestionButton() {
    const paste = 'mozInnerScreenX' in window || /^Apple/.test(navigator.vendor ?? '');
    return paste ? 'Coller' : 'Autoriser';
}

const readStatusTexts = {
    readWaiting: () => `Lecture du presse-papiers… Si le navigateur le demande, cliquez sur ` +
        `« ${readQuestionButton()} », ou appuyez sur Ctrl+V dans cette page.`,
    readEmpty: () => "Le presse-papiers n'a rien donné. Appuyez sur Ctrl+V dans cette page, ou " +
        'copiez de nouveau la liste dans EDT puis cliquez sur « Copier depuis EDT ».',
    readRefused: () => 'Le navigateur a refusé de lire le presse-papiers. Appuyez sur Ctrl+V ' +
        'dans cette page.'
};

// What "Copier depuis EDT" says: waiting ('readWaiting'), failed ('readEmpty', 'readRefused') or
// nothing (null).
function showReadStatus(shown) {
    document.body.dataset.read = shown ?? '';
    say({ id: shown ?? '', text: shown ? readStatusTexts[shown]() : '',
          warning: shown !== 'readWaiting' });
}

async function clipboardReadGranted() {
    try {
        return (await navigator.permissions.query({ name: 'clipboard-read' })).state === 'granted';
    } catch (error) {
        // Firefox knows no such permission: it asks at each read.
        return false;
    }
}

// WORKAROUND: Chromium, on a page opened from disk, gives an empty text when the user allows the
// read late: its browser process hands the clipboard over only shortly after a user input, or
// where the read permission is kept, which it apparently is not for a page opened from disk. A
// second read helps only where the permission is kept (no second question); otherwise the page
// says what to do.
async function readClipboard() {
    const text = await navigator.clipboard.readText();
    if (text || !(await clipboardReadGranted()))
        return text;
    return navigator.clipboard.readText();
}

copyFromEdtButton.addEventListener('click', async () => {
    // Reading the clipboard may wait for the user's permission, or not be offered at all; Ctrl+V
    // needs none, and stays open meanwhile.
    showReadStatus('readWaiting');
    let text;
    try {
        text = await readClipboard();
    } catch (error) {
        if (!imported)
            showReadStatus('readRefused');
        return;
    }
    if (imported)
        return;
    if (!text) {
        showReadStatus('readEmpty');
        return;
    }
    showReadStatus(null);
    takeList(text);
});
publishButton.addEventListener('click', publish);
colourInput.addEventListener('input', showColour);
colourInput.addEventListener('change', showColour);

TableauModule().then(module => {
    core = module;
    byId('loading').hidden = true;
    showColour();
    document.body.dataset.state = 'waiting';
    // For measurements: the page's own conversion, options and colour as in the page.
    window.tableauPage = {
        readyAt: performance.now(),
        convert(text, options, colour) {
            const result = importList(text, options);
            return result.status === Status.imported ? { ...result, ...publishTable(colour) } : result;
        }
    };
}, () => {
    byId('loading').hidden = true;
    byId('failure').hidden = false;
});
showColour();
