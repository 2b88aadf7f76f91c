// The page's cases of its workflow and controls: the whole workflow from disk and served, the
// options and the colour, the messages, "Copier depuis EDT" and its answers, pasting before
// closing, the policy's limits, the keyboard alone, and hostile clipboards.

import fs from 'node:fs';
import path from 'node:path';
import { check, clickTopBar, copyAsAnotherProgram, failures, openPage, outDir, pasteWithKeyboard,
         publish, readClipboard, root, sampleFile, windowFormats } from './page-harness.mjs';
import { checkAccessible, checkClipboard, checkPolicy, checkShownTable, goldenAbsences, pageState,
         statusLine } from './page-checks.mjs';

export async function defaultWorkflow(session, kind, url) {
    const label = `${session.engine}-${kind}`;
    const page = await openPage(session, url);
    await page.screenshot({ path: path.join(outDir, `${label}-1-attente.png`) });
    check(`${label}: waiting state`, JSON.stringify(await pageState(page)), JSON.stringify({
        state: 'waiting', copyShown: true, publishEnabled: false, optionsEnabled: true,
        instructionsShown: true, said: '', hintsShown: false }));
    await checkAccessible(session, page, `${label}: waiting`);

    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    await page.screenshot({ path: path.join(outDir, `${label}-2-liste-prise.png`) });
    check(`${label}: imported state, options frozen`, JSON.stringify(await pageState(page)),
          JSON.stringify({ state: 'imported', copyShown: false, publishEnabled: true,
                           optionsEnabled: false, instructionsShown: false,
                           said: 'listTaken saturdayLeftOut', hintsShown: false }));
    check(`${label}: "Liste prise" with what the list holds, and Saturday's absence left out, read out`,
          JSON.stringify(await statusLine(page)), JSON.stringify({
              text: `Liste prise : ${goldenAbsences('absences-deux-semaines.cp1252.txt')} absences sur 2 semaines. Cliquez sur « Coller dans le ` +
                  'presse papiers ». 1 absence du samedi laissée de côté : « Samedi » ' +
                  "n'était pas coché.", live: true }));
    await checkAccessible(session, page, `${label}: list taken, options frozen`);

    await publish(session, page);
    await page.screenshot({ path: path.join(outDir, `${label}-3-publie.png`), fullPage: true });
    check(`${label}: published state`, (await pageState(page)).hintsShown, true);
    check(`${label}: the publishing, where to paste, and to paste before closing, read out`,
          JSON.stringify(await statusLine(page)), JSON.stringify({
              text: "Tableau copié dans le presse-papiers. Collez-le (Ctrl+V) dans l'ENT, un " +
                  'tableur ou un traitement de texte. Collez le tableau avant de fermer le ' +
                  'navigateur : ici, le presse-papiers se vide quand le navigateur se ferme.',
              live: true }));
    await checkShownTable(page, label, 'absences-deux-semaines.cp1252.html');
    await checkAccessible(session, page, `${label}: published`);
    checkClipboard(label, await readClipboard(session), windowFormats(sampleFile, []),
                   'absences-deux-semaines');

    // Another list pasted now is not taken: a new list needs a reload.
    await copyAsAnotherProgram('Professeurs\tClasse\tDate\t\r\n');
    await pasteWithKeyboard(session, page);
    await new Promise(resolve => setTimeout(resolve, 300));
    check(`${label}: a list pasted after the import is not taken`,
          await page.evaluate(() => document.getElementById('messageBox').open), false);
    check(`${label}: a list pasted after the import: the page says to reload`,
          JSON.stringify(await statusLine(page)), JSON.stringify({
              text: 'Une liste est déjà prise. Pour en prendre une autre, rechargez la page ' +
                  '(touche F5).', live: true }));
    await checkPolicy(page, label);
    return page;
}

export async function optionsAndColour(session, url) {
    const label = `${session.engine}-options`;
    const page = await openPage(session, url);
    await session.input.click(page, '#samedi');
    await session.input.click(page, '#garderGroupes');
    await setColour(page, '#99ccff');
    check(`${label}: the swatch shows the colour`,
          await page.$eval('#colourPanel', e => getComputedStyle(e).backgroundColor),
          'rgb(153, 204, 255)');
    await checkColourSaid(page, label, 'bleu clair (#99CCFF)');
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    check(`${label}: Saturday kept, groups dropped: the list taken, nothing left out`,
          (await statusLine(page)).text,
          `Liste prise : ${goldenAbsences('absences-deux-semaines-samedi-sans-groupes.cp1252.txt')} ` +
          'absences sur 2 semaines. Cliquez sur « Coller dans le presse papiers ».');
    await publish(session, page);
    await page.screenshot({ path: path.join(outDir, `${label}-1-samedi-sans-groupes.png`),
                           fullPage: true });
    await checkShownTable(page, label, 'absences-deux-semaines-samedi-sans-groupes.cp1252.html');
    checkClipboard(label, await readClipboard(session),
                   windowFormats(sampleFile, ['--samedi', '--sans-groupes', '--couleur', '99CCFF']),
                   'absences-deux-semaines-samedi-sans-groupes');

    // The colour changes at any time; the options stay as they were at the import.
    await setColour(page, '#ff8040');
    await publish(session, page);
    await page.screenshot({ path: path.join(outDir, `${label}-2-autre-couleur.png`),
                           fullPage: true });
    checkClipboard(`${label}-colour`, await readClipboard(session),
                   windowFormats(sampleFile, ['--samedi', '--sans-groupes', '--couleur', 'FF8040']));
    await checkAccessible(session, page, `${label}: published in another colour`);
    await checkPolicy(page, label);
    await page.close();
}

// The colour control says the colour in words: its description, and in Chromium what its
// accessibility tree gives (Firefox's is read by Orca, tests/screen-reader).
async function checkColourSaid(page, label, words) {
    check(`${label}: the colour control is described by the colour's name`,
          await page.$eval('#colourInput', input => input.getAttribute('aria-describedby')
              .split(' ').map(id => document.getElementById(id)?.textContent).join(' ')), words);
    if (label.startsWith('chromium')) {
        const node = await page.accessibility.snapshot({ root: await page.$('#colourInput'),
                                                        interestingOnly: false });
        check(`${label}: Chromium's tree: the colour control "couleur" described by its colour`,
              `${node?.name}|${node?.description}`, `couleur|${words}`);
    }
}

// The colour chooser is the system's own dialog: the value is given as the chooser gives it.
async function setColour(page, colour) {
    await page.$eval('#colourInput', (input, value) => {
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
        input.dispatchEvent(new Event('change', { bubbles: true }));
    }, colour);
}

export async function messages(session, url) {
    const label = `${session.engine}-file`;
    const page = await openPage(session, url);
    const lists = {
        noSalle: 'Professeurs\tMatière\tClasse\tDate\t\r\nTotal\t\t\t\t\r\n' +
            'M. X\tMaths\t4A\t07/12/26 de 08h00 à 09h00\t\r\n',
        badDate: 'Professeurs\tMatière\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\t\r\n' +
            'M. X\tMaths\t4A\t101\t07/12/26 de 08h00 à 09h00\t\r\n' +
            'M. Y\tMaths\t4B\t102\t3x/12/26 de 08h00 à 09h00\t\r\n',
        noDay: 'Professeurs\tMatière\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\t\r\n' +
            'M. Y\tMaths\t4B\t102\t31/02/26 de 08h00 à 09h00\t\r\n'
    };
    const expected = {
        noSalle: [' Format incorrect , Manque la colonne Salle', false],
        badDate: ["'3x' n'est pas une valeur entière correcte.", true],
        noDay: ["Argument incorrect pour l'encodage de date.", true]
    };
    // A paste with no text: the page says so, and still waits.
    await copyAsAnotherProgram('');
    await pasteWithKeyboard(session, page);
    await page.waitForFunction(() => document.body.dataset.said === 'pastedEmpty',
                               { timeout: 10000 }).catch(() => {});
    check(`${label}: a paste without text is said, read out`, JSON.stringify(await statusLine(page)),
          JSON.stringify({ text: '⚠ Le presse-papiers ne contient pas de texte : copiez la liste ' +
              'des absences dans EDT, puis cliquez de nouveau sur « Copier depuis EDT ».',
                           live: true }));
    for (const [name, list] of Object.entries(lists)) {
        const listFile = path.join(outDir, `${name}.txt`);
        fs.writeFileSync(listFile, list);
        const reference = windowFormats(listFile, []);
        await copyAsAnotherProgram(list);
        await pasteWithKeyboard(session, page);
        await page.waitForFunction(() => document.getElementById('messageBox').open,
                                   { timeout: 10000 });
        await page.screenshot({ path: path.join(outDir, `${label}-message-${name}.png`) });
        const [text, isError] = expected[name];
        check(`${label}: ${name}: the box's text`, await page.$eval('#messageText', e => e.textContent),
              text);
        check(`${label}: ${name}: the window's box says the same`, reference.message, text);
        check(`${label}: ${name}: error icon`,
              await page.$eval('#messageBox', e => e.classList.contains('error')), isError);
        check(`${label}: ${name}: the box is a modal alert dialog that has the focus`,
              await page.$eval('#messageBox', box => [box.getAttribute('role'),
                                                      box.getAttribute('aria-modal'),
                                                      box.contains(document.activeElement)]
                  .join('|')), 'alertdialog|true|true');
        // Tab stays in the box; the page behind takes no click.
        await session.input.key(page, 'Tab');
        check(`${label}: ${name}: Tab keeps the focus in the box, the page takes no click`,
              await page.evaluate(() => document.getElementById('messageBox')
                  .contains(document.activeElement) &&
                  getComputedStyle(document.querySelector('main')).pointerEvents === 'none'),
              true);
        check(`${label}: ${name}: the box is named and described by its own texts`,
              await page.$eval('#messageBox', box => [box.getAttribute('aria-labelledby'),
                                                      box.getAttribute('aria-describedby')]
                  .map(id => document.getElementById(id)?.textContent).join('|')),
              `Tableau-absences|${text}`);
        await checkAccessible(session, page, `${label}: message ${name}`);
        // OK by the keyboard: the box's button has the focus.
        await session.input.key(page, 'Return');
        await page.waitForFunction(() => !document.getElementById('messageBox').open,
                                   { timeout: 10000 });
        check(`${label}: ${name}: closed, the page takes clicks again`, await page.evaluate(() =>
            getComputedStyle(document.querySelector('main')).pointerEvents), 'auto');
        check(`${label}: ${name}: still waiting, options free`,
              JSON.stringify(await pageState(page)).includes('"state":"waiting","copyShown":true,"publishEnabled":false,"optionsEnabled":true'),
              true);
    }
    // A good list after the failed ones is taken, with nothing of them left.
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await pasteWithKeyboard(session, page);
    await page.waitForSelector('body[data-state="imported"]');
    await publish(session, page);
    await checkShownTable(page, `${label}: after the messages`, 'absences-deux-semaines.cp1252.html');
    await checkPolicy(page, `${label}: messages`);
    await page.close();
}

// "Copier depuis EDT" reads the clipboard through the Clipboard API where the page may. Chromium
// on the served page, allowed here, gives it at once. Firefox asks the user with its own "Coller"
// menu, and from disk Chromium waits for a permission: the page then says that Ctrl+V does it too,
// and Ctrl+V does.
export async function copyButton(session, servedUrl, fileUrl) {
    const label = session.engine;
    if (session.engine === 'chromium') {
        const served = await openPage(session, servedUrl);
        await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
        await session.input.click(served, '#copyFromEdtButton');
        await served.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
        check(`${label}: served: "Copier depuis EDT" takes the list`, (await pageState(served)).state,
              'imported');
        await served.close();
    }
    const file = await openPage(session, fileUrl);
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    await session.input.click(file, '#copyFromEdtButton');
    await new Promise(resolve => setTimeout(resolve, 1000));
    if ((await pageState(file)).state === 'waiting') {
        // The browser's question left unanswered.
        await session.input.key(file, 'Escape');
        await new Promise(resolve => setTimeout(resolve, 500));
    }
    const read = await file.evaluate(() => ({ status: document.body.dataset.read,
        text: document.getElementById(document.body.dataset.read)?.textContent ?? '' }));
    console.log(`     ${label}: file: after "Copier depuis EDT": state ` +
                `${(await pageState(file)).state}, read status "${read.status}"`);
    if ((await pageState(file)).state === 'waiting')
        check(`${label}: file: "Copier depuis EDT" not answered says where it is and points to Ctrl+V`,
              ['readWaiting', 'readRefused', 'readEmpty'].includes(read.status) &&
              read.text.includes('Ctrl+V'), true);
    await file.screenshot({ path: path.join(outDir, `${label}-file-4-copier-sans-permission.png`) });
    if ((await pageState(file)).state === 'waiting') {
        await pasteWithKeyboard(session, file);
        await file.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    }
    check(`${label}: file: the list taken after "Copier depuis EDT"`, (await pageState(file)).state,
          'imported');
    await file.close();
}

// What "Copier depuis EDT" says for each answer of the browser's read, the read replaced in the
// page by one that gives these answers: the waiting hint while it waits, a failure that says what
// to do when it gives nothing or is refused, and Ctrl+V taking the list after a failure.
const readAnswers = [
    { name: 'still waiting', answers: ['wait'], granted: false, shown: 'readWaiting',
      state: 'waiting' },
    { name: 'empty text, no grant kept', answers: ['', 'list'], granted: false, shown: 'readEmpty',
      state: 'waiting', reads: 1 },
    { name: 'empty text, then the list once the grant is kept', answers: ['', 'list'], granted: true,
      shown: '', state: 'imported', reads: 2 },
    { name: 'empty text twice', answers: ['', ''], granted: true, shown: 'readEmpty',
      state: 'waiting', reads: 2 },
    { name: 'refused', answers: ['refuse'], granted: false, shown: 'readRefused', state: 'waiting' },
    { name: 'the list at once', answers: ['list'], granted: false, shown: '', state: 'imported' }
];

export async function readAnswersCases(session, url) {
    const list = fs.readFileSync(sampleFile, 'utf8');
    const statusTexts = {};
    for (const answer of readAnswers) {
        const label = `${session.engine}: "Copier depuis EDT", ${answer.name}`;
        const page = await openPage(session, url);
        await page.evaluate((answers, granted, list) => {
            window.reads = 0;
            navigator.clipboard.readText = () => {
                const next = answers[window.reads++] ?? '';
                if (next === 'wait')
                    return new Promise(() => {});
                if (next === 'refuse')
                    return Promise.reject(new DOMException('refused', 'NotAllowedError'));
                return Promise.resolve(next === 'list' ? list : next);
            };
            navigator.permissions.query = () => Promise.resolve({ state: granted ? 'granted' : 'prompt' });
        }, answer.answers, answer.granted, list);
        await session.input.click(page, '#copyFromEdtButton');
        // The outcome expected, or a bound of 10 s: the checks then say what the page shows.
        await page.waitForFunction((shown, state) => document.body.dataset.read === shown &&
            document.body.dataset.state === state, { timeout: 10000 }, answer.shown, answer.state)
            .catch(() => {});
        const seen = await page.evaluate(() => {
            const shown = ['readWaiting', 'readEmpty', 'readRefused']
                .filter(id => document.getElementById(id)?.checkVisibility());
            const element = shown.length === 1 ? document.getElementById(shown[0]) : null;
            return { shown: shown.join(' '), state: document.body.dataset.state, reads: window.reads,
                     text: element?.textContent.replace(/\s+/g, ' ').trim() ?? '',
                     colour: element ? getComputedStyle(element).color : '',
                     announced: element ? element.closest('[aria-live="polite"]') !== null : true,
                     inView: element ? element.getBoundingClientRect().bottom <= innerHeight : true };
        });
        check(`${label}: the page shows ${answer.shown || 'no read status'}`, seen.shown, answer.shown);
        check(`${label}: state ${answer.state}`, seen.state, answer.state);
        if (answer.reads)
            check(`${label}: reads made`, seen.reads, answer.reads);
        check(`${label}: what it shows is announced and in view`, seen.announced && seen.inView,
              true);
        if (answer.shown.startsWith('readE') || answer.shown.startsWith('readR'))
            check(`${label}: the failure says what to do`, /Ctrl\+V/.test(seen.text), true);
        if (answer.shown === 'readWaiting')
            check(`${label}: the hint names the button of this browser's question`,
                  seen.text.match(/« (\S+) »/)?.[1], session.engine === 'firefox' ? 'Coller' : 'Autoriser');
        if (answer.shown)
            statusTexts[answer.shown] = seen;
        if (seen.state === 'waiting' && answer.shown !== 'readWaiting') {
            // Ctrl+V works after a failure.
            await copyAsAnotherProgram(list);
            await pasteWithKeyboard(session, page);
            await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
            check(`${label}: Ctrl+V then takes the list and the failure goes`,
                  await page.evaluate(() => document.body.dataset.read), '');
        }
        await page.close();
    }
    const { readWaiting, readEmpty, readRefused } = statusTexts;
    check(`${session.engine}: "Copier depuis EDT": waiting and failures read differently`,
          new Set([readWaiting?.text, readEmpty?.text, readRefused?.text]).size, 3);
    check(`${session.engine}: "Copier depuis EDT": waiting and failures look different`,
          readWaiting?.colour !== readEmpty?.colour && readWaiting?.colour !== readRefused?.colour,
          true);
}

// After publishing, where the clipboard ends with the browser (Linux), the page says to paste
// first; elsewhere nothing changes. The platform is given to the page as each browser names it.
const platforms = [
    { name: 'Linux (this machine)', platform: null, shown: true },
    { name: 'Windows', platform: 'Win32', uaPlatform: 'Windows', shown: false },
    { name: 'macOS', platform: 'MacIntel', uaPlatform: 'macOS', shown: false },
    { name: 'Android', platform: 'Linux armv8l', uaPlatform: 'Android', android: true, shown: false }
];

export async function pasteBeforeClosing(session, url) {
    for (const platform of platforms) {
        const label = `${session.engine}: paste before closing, ${platform.name}`;
        const page = await openPage(session, url);
        if (platform.platform)
            await page.evaluate(p => {
                Object.defineProperty(navigator, 'platform', { get: () => p.platform });
                if (navigator.userAgentData)
                    Object.defineProperty(navigator, 'userAgentData',
                                          { get: () => ({ platform: p.uaPlatform }) });
                if (p.android)
                    Object.defineProperty(navigator, 'userAgent',
                                          { get: () => 'Mozilla/5.0 (Linux; Android 14)' });
            }, platform);
        await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
        await pasteWithKeyboard(session, page);
        await page.waitForSelector('body[data-state="imported"]');
        check(`${label}: nothing said before publishing`, await page.evaluate(() =>
            document.getElementById('pasteBeforeClosing')?.checkVisibility() ?? false), false);
        await publish(session, page);
        const line = await page.evaluate(() => {
            const e = document.getElementById('pasteBeforeClosing');
            return { visible: e?.checkVisibility() ?? false,
                     text: e?.textContent.replace(/\s+/g, ' ') ?? '',
                     announced: e?.closest('[aria-live="polite"]') !== null };
        });
        check(`${label}: the line is ${platform.shown ? '' : 'not '}shown`, line.visible,
              platform.shown);
        if (platform.shown)
            check(`${label}: it says to paste before closing the browser, announced`,
                  /Collez .* avant de fermer le navigateur/.test(line.text) && line.announced, true);
        await page.close();
    }
}

// The page's policy also forbids a base address and sending a form anywhere, as the browser
// enforces it: each attempt refused and reported, nothing requested. The message box's own form
// (method "dialog") still closes it (the messages case).
export async function policyLimits(session, url) {
    const label = `${session.engine}: policy`;
    const page = await openPage(session, url);
    // Firefox reports each refusal as a page error too: here they are expected.
    page.removeAllListeners('pageerror');
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    const refused = await page.evaluate(async () => {
        const base = document.createElement('base');
        base.href = 'http://127.0.0.2/';
        document.head.append(base);
        const form = document.createElement('form');
        form.action = 'http://127.0.0.2/envoi';
        form.method = 'post';
        document.body.append(form);
        try {
            form.submit();
        } catch (error) {
            // Firefox throws on the refused form.
        }
        await new Promise(resolve => setTimeout(resolve, 0));
        for (let i = 0; i < 3; ++i)
            await new Promise(resolve => requestAnimationFrame(resolve));
        return { violations: window.policyViolations.map(v => v.split(' ')[0]).sort(),
                 baseUsed: document.baseURI.startsWith('http://127.0.0.2') };
    });
    check(`${label}: a base address and a form's target are refused and reported`,
          `${refused.violations.join(' ')}|${refused.baseUsed}`, 'base-uri form-action|false');
    check(`${label}: nothing requested`, page.outsideRequests().join(' '), '');
    check(`${label}: no page error but the refusals`,
          errors.filter(message => !/base-uri|form-action/.test(message)).join('; '), '');
    await page.close();
}

// The whole workflow with keys alone: Tab to "Samedi", Space, Ctrl+V, then Enter on the button
// that has the focus, and the clipboard as the window gives it.
export async function keyboardAlone(session, url) {
    const label = `${session.engine}-keyboard`;
    const page = await openPage(session, url);
    await copyAsAnotherProgram(fs.readFileSync(sampleFile, 'utf8'));
    const order = [];
    await clickTopBar(session, page);
    for (let i = 0; i < 4; ++i) {
        await session.input.key(page, 'Tab');
        order.push(await page.evaluate(() => document.activeElement?.id ?? ''));
    }
    check(`${label}: Tab goes through the colour once, the options and the button`,
          order.join(' '), 'colourInput samedi garderGroupes copyFromEdtButton');
    // Back to "Samedi" and tick it with Space.
    await clickTopBar(session, page);
    await session.input.key(page, 'Tab');
    await session.input.key(page, 'Tab');
    await session.input.key(page, 'space');
    check(`${label}: Space ticks "Samedi"`, await page.$eval('#samedi', e => e.checked), true);
    await session.input.key(page, 'ctrl+v');
    await page.waitForSelector('body[data-state="imported"]', { timeout: 10000 });
    check(`${label}: the focus goes to "Coller dans le presse papiers"`,
          await page.evaluate(() => document.activeElement?.id), 'publishButton');
    await publish(session, page, 'Return');
    checkClipboard(label, await readClipboard(session),
                   windowFormats(sampleFile, ['--samedi']));
    await page.close();
}

// Hostile clipboards through the page's conversion (the road of a paste, without the keyboard):
// each ends in one outcome, as in the window. A NUL ends the text there on both roads; a lone
// surrogate, which UTF-8 cannot carry to the window's reference, becomes '?'.
export async function hostileTexts(session, url) {
    const page = await openPage(session, url);
    const convert = text => page.evaluate(t => {
        const result = window.tableauPage.convert(t, { samedi: false, garderGroupes: true },
                                                  '#ffff00');
        return { status: result.status, message: result.message, html: result.clipboardHtml,
                 text: result.plainText };
    }, text);
    const heading = 'Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n';
    const emptyWeek = 'Lundi\tMardi\tMercredi\tJeudi\tVendredi\n\t\t\t\t\n';
    const tabs = await page.evaluate(h => window.tableauPage.convert(h + 'x\r\n' +
        '\t'.repeat(10000000), { samedi: false, garderGroupes: true }, '#ffff00').plainText, heading);
    check('hostile: 10 MB of TABs give the empty week', tabs, emptyWeek);
    const lines = await page.evaluate(h => window.tableauPage.convert(h + 'a\r\n'.repeat(3000000),
        { samedi: false, garderGroupes: true }, '#ffff00').plainText, heading);
    check('hostile: 3 million lines without a date give the empty week', lines, emptyWeek);

    const withNul = heading + 'M\t4A\t101\t07/12/26 de 08h00\t\0\r\nM\t4B\t102\t08/12/26\t\r\n';
    const nulFile = path.join(outDir, 'hostile-nul.txt');
    fs.writeFileSync(nulFile, withNul);
    const reference = windowFormats(nulFile, []);
    const fromPage = await convert(withNul);
    check('hostile: a NUL ends the text: text/html as the window\'s', fromPage.html, reference.html);
    check('hostile: a NUL ends the text: text/plain as the window\'s', fromPage.text, reference.text);

    const surrogate = await convert(heading + 'M\t4A\ud800\t101\t07/12/26 de 08h00\t\r\n');
    check('hostile: a lone surrogate becomes "?"', surrogate.text.split('\n')[1],
          '"4A?   ');
    await page.close();
}
