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
    document.body.dataset.state = copied ? 'published' : 'not-copied';
    document.body.dataset.publications = Number(document.body.dataset.publications ?? 0) + 1;
    if (!copied)
        showBox('Le navigateur a refusé la copie : sélectionnez le tableau et faites Ctrl+C.', true);
}

// The document shown in the frame: the writer's document with a language, a title and a font
// stack for machines without Arial. The clipboard keeps the writer's own variant.
function framedDocument(documentHtml) {
    const head = `<head>${byId('frameHead').innerHTML}</head>`;
    const start = /^<html>/i;
    return start.test(documentHtml) ? documentHtml.replace(start, `<html lang="fr">${head}`)
                                    : `<html lang="fr">${head}${documentHtml}`;
}

function showTable(documentHtml) {
    byId('tableFrame').srcdoc = framedDocument(documentHtml);
    byId('tableScroller').hidden = false;
}

// For printing, the shown table in the page itself, one row group per week (a week ends with its
// empty row), so that a week is not split across printed pages where it fits on one.
function copyForPrinting(shownTable) {
    const table = document.importNode(shownTable, true);
    const rows = [...table.rows];
    for (const group of table.querySelectorAll('tbody'))
        group.remove();
    let week = null;
    for (const row of rows) {
        week ??= table.appendChild(document.createElement('tbody'));
        week.appendChild(row);
        if ([...row.cells].every(cell => cell.textContent.trim() === ''))
            week = null;
    }
    byId('printedTable').replaceChildren(table);
}

// The frame grows to its table, both ways: the page's box around it scrolls sideways.
byId('tableFrame').addEventListener('load', event => {
    const shown = event.target.contentDocument;
    if (!shown?.documentElement)
        return;
    const table = shown.querySelector('table');
    event.target.style.height = `${shown.documentElement.scrollHeight}px`;
    if (!table)
        return;
    const margin = parseFloat(getComputedStyle(shown.body).marginRight) || 0;
    event.target.style.width = `${Math.ceil(table.getBoundingClientRect().right + margin)}px`;
    copyForPrinting(table);
    document.body.dataset.shown = Number(document.body.dataset.shown ?? 0) + 1;
});

function showColour() {
    byId('colourPanel').style.backgroundColor = colourInput.value;
}

document.addEventListener('paste', event => {
    if (imported)
        return;
    event.preventDefault();
    takeList(event.clipboardData.getData('text/plain'));
});

copyFromEdtButton.addEventListener('click', async () => {
    // Reading the clipboard may wait for the user's permission, or not be offered at all; Ctrl+V
    // needs none, and stays open meanwhile.
    const hint = byId('pasteHint');
    hint.textContent = 'Si le navigateur le demande, autorisez la lecture du presse-papiers, ' +
        'ou appuyez sur Ctrl+V dans cette page.';
    let text;
    try {
        text = await navigator.clipboard.readText();
    } catch (error) {
        hint.textContent =
            'Le navigateur ne permet pas de lire le presse-papiers : appuyez sur Ctrl+V dans cette page.';
        hint.classList.add('warning');
        return;
    }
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
