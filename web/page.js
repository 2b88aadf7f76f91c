// The page's part: the controls, the clipboard and the module. Every rule of the table lives in
// the module; texts cross into it and out of it as UTF-8 bytes.
'use strict';

const byId = id => document.getElementById(id);
const colourInput = byId('colourInput');
const saturdayBox = byId('samedi');
const groupsBox = byId('garderGroupes');
const copyFromEdtButton = byId('copyFromEdtButton');
const publishButton = byId('publishButton');

const TextNumber = { message: 0, documentHtml: 1, clipboardHtml: 2, plainText: 3 };
const Status = { imported: 0, missingColumn: 1, conversionError: 2 };

// The module's functions, once it has started.
let core = null;
let imported = false;

function readText(which) {
    const start = core._TableauText(which);
    const length = core._TableauTextLength(which);
    return new TextDecoder('utf-8').decode(core.HEAPU8.subarray(start, start + length));
}

// The whole import of a copied list, with the options of the moment; returns the status and the
// text of the box to show.
function importList(text, options) {
    const bytes = new TextEncoder().encode(text);
    const buffer = core._malloc(Math.max(bytes.length, 1));
    try {
        core.HEAPU8.set(bytes, buffer);
        const status = core._TableauImport(buffer, bytes.length, options.samedi ? 1 : 0,
                                           options.garderGroupes ? 1 : 0);
        return { status, message: readText(TextNumber.message) };
    } finally {
        core._free(buffer);
    }
}

// The last imported table written with a colour "#rrggbb".
function publishTable(colour) {
    const value = parseInt(colour.slice(1), 16);
    core._TableauPublish((value >> 16) & 255, (value >> 8) & 255, value & 255);
    return {
        documentHtml: readText(TextNumber.documentHtml),
        clipboardHtml: readText(TextNumber.clipboardHtml),
        plainText: readText(TextNumber.plainText)
    };
}

function showBox(text, isError) {
    const box = byId('messageBox');
    byId('messageText').textContent = text;
    box.classList.toggle('error', isError);
    box.showModal();
}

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
    showReadStatus(null);
    // The focused button may be the one that goes: the focus goes on to the next step.
    publishButton.disabled = false;
    publishButton.focus();
    copyFromEdtButton.hidden = true;
    saturdayBox.disabled = true;
    groupsBox.disabled = true;
    byId('instructionsPanel').hidden = true;
    byId('reloadHint').hidden = false;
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
    byId('pasteBeforeClosing').hidden = !(copied && clipboardEndsWithBrowser());
    document.body.dataset.state = copied ? 'published' : 'not-copied';
    document.body.dataset.publications = Number(document.body.dataset.publications ?? 0) + 1;
    if (!copied)
        showBox('Le navigateur a refusé la copie : sélectionnez le tableau et faites Ctrl+C.', true);
}

// The X clipboard of a Linux desktop is served by the program that copied: without a clipboard
// manager, which a page cannot see, it empties when the browser ends. Windows and macOS keep it.
function clipboardEndsWithBrowser() {
    const platform = navigator.userAgentData?.platform ?? navigator.platform ?? '';
    return /linux/i.test(platform) && !/android/i.test(navigator.userAgent);
}

// A week ends with its empty row; the row after it is the next week's day headings.
function isEmptyRow(row) {
    return [...row.cells].every(cell => cell.textContent.trim() === '');
}

function renamed(cell, tagName) {
    const renamedCell = cell.ownerDocument.createElement(tagName);
    for (const attribute of cell.attributes)
        renamedCell.setAttribute(attribute.name, attribute.value);
    renamedCell.append(...cell.childNodes);
    cell.replaceWith(renamedCell);
    return renamedCell;
}

// For screen readers, in the shown copy only: the table's name, and each week's day headings as
// the header cells of the cells below them up to the week's end.
function describeForReaders(table) {
    table.setAttribute('aria-label', 'Tableau des absences');
    let week = 0;
    let headings = null;
    for (const row of [...table.rows]) {
        if (isEmptyRow(row)) {
            headings = null;
        } else if (!headings) {
            ++week;
            headings = [...row.cells].map((cell, column) => {
                const heading = renamed(cell, 'th');
                heading.scope = 'col';
                heading.id = `semaine${week}-jour${column + 1}`;
                return heading.id;
            });
        } else {
            [...row.cells].forEach((cell, column) => cell.setAttribute('headers', headings[column]));
        }
    }
}

// The document shown in the frame: the writer's document with a language, a title, a font stack
// for machines without Arial and its headings marked. The clipboard keeps the writer's own text.
function framedDocument(documentHtml) {
    const shown = new DOMParser().parseFromString(documentHtml, 'text/html');
    shown.documentElement.lang = 'fr';
    shown.head.innerHTML = byId('frameHead').innerHTML;
    const table = shown.querySelector('table');
    if (table)
        describeForReaders(table);
    return shown.documentElement.outerHTML;
}

function showTable(documentHtml) {
    byId('tableFrame').srcdoc = framedDocument(documentHtml);
    byId('tableScroller').hidden = false;
}

// For printing, the shown table in the page itself (a frame is not split across sheets), one
// table per week whose day headings repeat at the top of every sheet it spans.
function copyForPrinting(shownTable) {
    const weeks = [];
    let week = null;
    for (const row of [...shownTable.rows]) {
        if (isEmptyRow(row)) {
            week = null;
        } else if (!week) {
            week = document.importNode(shownTable, false);
            week.removeAttribute('height');
            week.createTHead().append(document.importNode(row, true));
            week.createTBody();
            weeks.push(week);
        } else {
            week.tBodies[0].append(document.importNode(row, true));
        }
    }
    byId('printedTable').replaceChildren(...weeks);
}

// The frame is as large as its table, both ways, whenever the table's size changes (text zoom,
// fonts loading); the page's box around it scrolls.
function fitFrame(frame, table) {
    const shown = table.ownerDocument;
    const style = getComputedStyle(shown.body);
    const box = table.getBoundingClientRect();
    const scrolled = shown.defaultView;
    frame.style.width = `${Math.ceil(box.right + scrolled.scrollX +
                                     (parseFloat(style.marginRight) || 0))}px`;
    frame.style.height = `${Math.ceil(box.bottom + scrolled.scrollY +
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
    const table = frame.contentDocument?.querySelector('table');
    tableSizeWatch?.disconnect();
    if (!table)
        return;
    fitFrame(frame, table);
    tableSizeWatch = new ResizeObserver(() => fitFrame(frame, table));
    tableSizeWatch.observe(table);
    copyForPrinting(table);
    document.body.dataset.shown = Number(document.body.dataset.shown ?? 0) + 1;
});
new ResizeObserver(showOverflow).observe(byId('tableScroller'));
// What is above the box changes its place: the hints shown, a narrower window wrapping them.
new ResizeObserver(fitScroller).observe(byId('tablePanel'));
window.addEventListener('resize', fitScroller);

function showColour() {
    byId('colourPanel').style.backgroundColor = colourInput.value;
}

document.addEventListener('paste', event => {
    if (imported)
        return;
    event.preventDefault();
    const text = event.clipboardData.getData('text/plain');
    if (!text)
        showReadStatus('readEmpty');
    takeList(text);
});

// What "Copier depuis EDT" says: waiting ('readWaiting'), failed ('readEmpty', 'readRefused') or
// nothing (null).
function showReadStatus(shown) {
    for (const id of ['readWaiting', 'readEmpty', 'readRefused'])
        byId(id).hidden = id !== shown;
    document.body.dataset.read = shown ?? '';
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
