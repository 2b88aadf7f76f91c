// Compares a pasted table with the expected one. A pasted cell reads as a browser shows it: runs
// of spaces are one space and a line's leading and trailing spaces do not show, so both sides are
// compared line by line after that folding (the three spaces after a class are one in the view
// too). Everything else must be equal: accents, "<3 G 7>", "&".

export function foldText(text) {
    const lines = text.replace(/\u00a0/g, ' ').replace(/\r\n?/g, '\n').split('\n')
        .map(line => line.replace(/[ \t]+/g, ' ').trim());
    while (lines.length && lines[lines.length - 1] === '')
        lines.pop();
    while (lines.length && lines[0] === '')
        lines.shift();
    return lines.join('\n');
}

const show = text => JSON.stringify(text);

export function compareTables(expected, tables) {
    if (tables.length !== 1)
        return [`${tables.length} tables in the editor, expected 1`];
    const failures = [];
    const rows = tables[0].rows;
    if (rows.length !== expected.rows.length)
        failures.push(`${rows.length} rows, expected ${expected.rows.length}`);
    expected.rows.forEach((expectedRow, r) => {
        const row = rows[r] ?? [];
        if (row.length !== expectedRow.length)
            failures.push(`row ${r + 1}: ${row.length} cells, expected ${expectedRow.length}`);
        expectedRow.forEach((expectedText, c) => {
            const cell = row[c];
            if (!cell)
                return;
            const where = `cell (row ${r + 1}, column ${c + 1})`;
            if (foldText(cell.text) !== foldText(expectedText))
                failures.push(`${where}: text ${show(foldText(cell.text))}, expected ${show(foldText(expectedText))}`);
            const expectedColour = expectedText.trim() === '' ? '' : expected.cellColour;
            if (cell.colour !== expectedColour)
                failures.push(`${where}: colour ${show(cell.colour)}, expected ${show(expectedColour)}`);
            if (cell.span !== 1)
                failures.push(`${where}: spans ${cell.span} cells, expected 1`);
        });
    });
    return failures;
}

// One line per attribute, for the note on what each destination keeps.
export function describeSurvival(expected, tables) {
    const cells = tables.flatMap(t => t.rows.flat());
    const count = (what, test) => `${what}: ${cells.filter(test).length}/${cells.length} cells`;
    const values = key => [...new Set(cells.map(c => c[key]))].map(show).join(' ');
    return [
        `tables: ${tables.length}; rows: ${tables.map(t => t.rows.length).join(',')}; ` +
            `cells: ${cells.length} (expected ${expected.rows.flat().length})`,
        `table border: ${tables.map(t => show(t.border)).join(' ')}`,
        count(`font face ${expected.fontFace}`, c => c.face.includes(expected.fontFace)),
        `cell widths: ${values('width')}`,
        `cell heights: ${values('height')}`,
        `cell colours: ${values('colour')}`,
        count('three spaces after the class kept', c => /\S(\u00a0| ){3}\n/.test(c.text))
    ].join('\n');
}
