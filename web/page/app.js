// The editor's window as a web page: its controls are the page's own (built
// from the tables, tables.js), its commands are the window's, and every save
// rule is the module's (module.js). The file never leaves the device: it is
// read with Blob.slice and written in place through the File System Access
// API where the browser gives a writable handle, else handed on as the
// platform allows: the save picker, the share sheet, or a download.
import { App, Values, Slots, TabStops, NarrowStops, Layout, Captions, Languages, Picker, Texts, LayoutTexts, LayoutNotes, LayoutSavedTexts, LayoutFiles, RefusalTexts, ForeignTexts } from './tables.js';
import { LanguageFiles, FullForms, TextsByKey, Share } from './tables.js';
import { SaveModule, SaveQuestion } from './module.js';

const $ = (id) => document.getElementById(id);
const fileName = $('txt_FileName');
const picker = $('Common_Dialog');
const box = $('msgBox');

// ---- Texts --------------------------------------------------------------

let texts = {}; // {context: {source: translation}} of the chosen language, and its texts by key under TextsByKey

function translate(context, source) { return texts[context]?.[source] ?? source; }

// Qt's arg(): %1, %2 ... replaced in one pass, so that an argument's own
// "%2" stays as it is.
function arg(text, ...args) { return text.replace(/%(\d)/g, (m, d) => args[d - 1] ?? m); }

// A text of the shared table by its key, translated, with its %1, %2 filled
// in; a key the table lacks is a fault of the page.
function text(key, ...args) {
  const source = Texts[key];
  if (source === undefined) throw new Error(`no text "${key}"`);
  return arg(texts[TextsByKey]?.[key] ?? source, ...args);
}

// The first of the user's languages that has a translation, as the window
// chooses: a language with a region takes its own file or the language's
// (fr-CA: fr), one without takes its likely region's (pt: pt_BR), and English
// put first means English. Finding a likely region loads the browser's table
// of them (4 ms in Chromium), which English does without.
function chooseLanguage(wanted) {
  for (const tag of wanted) {
    let locale;
    try { locale = new Intl.Locale(tag); } catch { continue; }
    if (locale.language === 'en') return null;
    locale = locale.maximize();
    if (locale.language === 'en') return null;
    for (const name of [`${locale.language}_${locale.region}`, locale.language])
      if (Languages.includes(name)) return name;
  }
  return null;
}

async function useLanguage(name) {
  if (!name) return;
  const response = await fetch(`i18n/${name}.json`, { integrity: LanguageFiles[name] });
  if (!response.ok) return;
  texts = await response.json();
  document.documentElement.lang = name.replace('_', '-');
  for (const [control, caption] of Object.entries(Captions)) {
    const shown = document.querySelector(`[data-caption="${control}"]`);
    if (shown) shown.textContent = translate(App.translationContext, caption);
  }
  // Where the language has no full form of its own, the short one shows.
  const full = texts[FullForms] ?? {};
  for (const shown of document.querySelectorAll('[data-full]')) shown.textContent = full[shown.dataset.full] ?? '';
  for (const shown of document.querySelectorAll('[data-text]')) shown.textContent = text(shown.dataset.text);
}

// ---- The window's controls ----------------------------------------------

const valueControls = Values.map((v) => $(v.control));

function setValue(v, control, value) {
  switch (v.kind) {
    case 'count': control.value = String(value); break;
    case 'list': case 'brightness': control.selectedIndex = value; break;
    default: // a check box: 0 unchecked, 1 checked, 2 greyed
      control.checked = value === 1;
      control.indeterminate = value === 2;
  }
}

function valueOf(v, control) {
  switch (v.kind) {
    case 'count': return mod.countFromText(control.value);
    case 'list': case 'brightness': return control.selectedIndex;
    default: return control.indeterminate ? 2 : control.checked ? 1 : 0;
  }
}

// What the page starts with: the values of a slot that holds no game, as the
// page's HTML gives them, over any that a reload kept.
function showStartValues() {
  for (const c of valueControls) {
    if (c.type === 'text') c.value = c.defaultValue;
    else if (c.type === 'checkbox') [c.checked, c.indeterminate] = [c.defaultChecked, false];
    else c.selectedIndex = Math.max(0, [...c.options].findIndex((o) => o.defaultSelected));
  }
}
function showValues(values) { Values.forEach((v, i) => setValue(v, valueControls[i], values[i])); }
function windowValues() { return Values.map((v, i) => valueOf(v, valueControls[i])); }

const client = $('client');
// A control of the window that takes the focus, or none.
function controlOf(element) {
  if (!(element instanceof Element) || !client.contains(element)) return null;
  const control = element.closest('input, select, button') ?? element.closest('label')?.control;
  return control && client.contains(control) ? control : null;
}

// ---- State and the message box ------------------------------------------

// The save module follows the page (module.js): fetched once the script has
// run, so that a first visit's page answers a tap (Choose file, a slot, a
// box) before the module's bytes have come, and none of them takes from the
// page's own. Every command that needs it waits its turn behind it.
let mod = null;
const moduleLoaded = SaveModule.load().then((module) => {
  mod = module;
  state.table = state.saved = new Uint8Array(mod.tableSize); // four records that hold no game
});
const state = {
  table: null,  // the four records
  current: 1,   // the slot shown, 1 to 4
  order: 0,     // the block order of the file last loaded
  chosen: null, // the file that "..." or a drop gave: { name, file, handle, failed, kept (the one the browser kept, opened again) }
  source: null, // the chosen file whose Load the table comes from, or none
  loaded: null, // the save's 512 bytes in that file as its Load found them or Save wrote them
  layout: 0,    // that file's layout
  saved: null,  // the four records as last loaded or saved, beside which an edit is unsaved
};

// The window's message box: a title, a text and under it the reason, if
// any, as a paragraph of its own; modal. With OK alone it is a message;
// with the button that goes ahead (Write, or the key of its words) and
// Cancel, Cancel first in focus, a question, which Escape answers as Cancel.
const buttons = { write: $('msgWrite'), ok: $('msgOk'), cancel: $('msgCancel') };
function showBox(icon, title, words, reason, asked, yes = 'writeButton') {
  return new Promise((resolve) => {
    $('msgTitle').textContent = title;
    $('msgText').textContent = words;
    $('msgReason').textContent = reason ?? '';
    $('msgReason').hidden = !reason;
    buttons.ok.hidden = asked;
    buttons.write.hidden = buttons.cancel.hidden = !asked;
    if (asked) buttons.write.textContent = text(yes);
    box.dataset.icon = icon;
    box.returnValue = '';
    box.addEventListener('close', () => resolve(box.returnValue), { once: true });
    box.showModal();
    (asked ? buttons.cancel : buttons.ok).focus();
  });
}
function message(icon, title, words, reason) { return showBox(icon, title, words, reason, false); }
async function question(title, words, yes) { return (await showBox('question', title, words, null, true, yes)) === 'write'; }
for (const [answer, button] of Object.entries(buttons)) button.addEventListener('click', () => box.close(answer));

// The status line, which a screen reader reads out when it changes.
const statusLine = $('status');
function say(words) { statusLine.textContent = words; }

// "1", "1 and 3", "1, 2 and 4", with the language's own words.
function listOf(items) {
  if (items.length < 2) return items.join('');
  const last = text('listPair', items.at(-2), items.at(-1));
  return items.slice(0, -2).reduceRight((rest, item) => text('listItem', item, rest), last);
}

// After Load: the file, the slots that hold a game, and where the file is
// not a plain save in the usual order, its layout and order.
function loadedStatus(name, games, layout, order) {
  const slots = games.length === 0 ? text('statusNoGames', name)
    : games.length === 1 ? text('statusOneGame', name, games[0])
      : text('statusGames', name, listOf(games.map(String)));
  // A plain file's layout goes unsaid, as in the window.
  const how = [layout ? LayoutTexts[layout] : '', order ? 'layoutReversed' : ''].filter(Boolean).map((key) => text(key));
  return withNote(how.length ? text('withLayout', slots, how.reduceRight((rest, words) => text('listItem', words, rest))) : slots, layout);
}

// A save state says what loading it in the emulator does, after Load; after
// Save its own words say what to do next (savedText).
function withNote(words, layout) { return LayoutNotes[layout] ? text('withNote', words, text(LayoutNotes[layout])) : words; }

// After a Save of a file of the layout, how it went: 'written' in place,
// 'downloaded' or 'shared'; %1 the file's name.
function savedText(how, layout, name) { return text(LayoutSavedTexts[layout][how], name); }

// Every handler runs to completion before the next starts, as on the
// window's one thread; the first waits for the language, every other for
// the module too. The window is busy while any handler is under way or
// waiting its turn.
let queue = Promise.resolve();
let pending = 0;
const main = $('Main');
function run(task, first = moduleLoaded) {
  if (pending++ === 0) main.setAttribute('aria-busy', 'true');
  queue = queue.then(() => first).then(task).catch((e) => console.error(e)).finally(() => {
    if (--pending === 0) main.removeAttribute('aria-busy');
  });
  return queue;
}

// ---- Slots ----------------------------------------------------------------

function resetToFirstSlot(values) {
  state.current = 1;
  $(Slots[0]).checked = true; // raises no change, so nothing is stored
  showValues(values);
}

async function selectSlot(index) {
  state.table = mod.storeSlot(state.table, state.current, windowValues());
  const n = index + 1;
  const shown = mod.showSlot(state.table, n);
  if (shown.unshowable >= 0) {
    // Stay on the slot just stored rather than show the other in part.
    $(Slots[state.current - 1]).checked = true;
    await message('warning', App.name, text('slotCannotBeShown', n));
    return;
  }
  showValues(shown.values);
  state.current = n;
  // A choice made while a Load was under way runs after it, when the Load has
  // checked "Slot 1" again: the checked option follows the slot shown.
  $(Slots[index]).checked = true;
}

function normalizeCount(control) { control.value = mod.normalizeCount(control.value); }

// Whether the window holds edits that Save has not written: a slot that
// would show other values than it did after the last Load or Save. Looking
// at a slot, or typing a number and then the old one again, is no edit.
function unsaved() {
  if (!mod) return changedFromStart();
  const table = mod.storeSlot(state.table, state.current, windowValues());
  for (let n = 1; n <= 4; n++) {
    const now = mod.showSlot(table, n).values;
    const then = mod.showSlot(state.saved, n).values;
    if (now.some((value, i) => value !== then[i])) return true;
  }
  return false;
}

// Before the module has come no file can have been loaded, so an edit is a
// box, a list or a check box changed from what the page started with.
function changedFromStart() {
  return valueControls.some((c) => (c.type === 'text' ? c.value !== c.defaultValue
    : c.type === 'checkbox' ? c.checked !== c.defaultChecked || c.indeterminate
      : [...c.options].some((o) => o.selected !== o.defaultSelected)));
}

// Before the window's slots are replaced, the player may keep the edits.
async function mayDiscard() {
  return !unsaved() || question(App.name, text('discardQuestion'), 'discardButton');
}

// While a Load reads its file (a cloud file provider may take seconds), the
// slot's values take no input, which the Load would put its own over; a
// click on a slot or on Save still waits its turn.
let reading = false;
function setReading(on) {
  reading = on;
  for (const control of valueControls) if (control.type === 'text') control.readOnly = on;
}
const readingBlocks = (e) => reading && valueControls.includes(e.target) && e.key !== 'Tab' &&
  (e.target.type === 'checkbox' || e.target.tagName === 'SELECT');
for (const type of ['click', 'mousedown', 'keydown'])
  client.addEventListener(type, (e) => { if (readingBlocks(e)) e.preventDefault(); }, true);

// ---- Files ----------------------------------------------------------------

// A Load that fails, with the reason that the message gives under it.
class UnreadableFile extends Error {}

// The file that the name in File: stands for: the one chosen, while the box
// still names it. The page can reach no other.
function fileNamed(name) {
  const chosen = state.chosen;
  return chosen && name !== '' && name === chosen.name ? chosen : null;
}

async function currentFile(chosen) { return chosen.handle ? chosen.handle.getFile() : chosen.file; }

async function loadCommand() {
  const name = fileName.value;
  const chosen = fileNamed(name);
  if (chosen && !(await mayDiscard())) return;
  await load(name, chosen);
}

async function load(name, chosen) {
  try {
    if (!chosen) throw new UnreadableFile(text('noFileChosen'));
    say(text('statusReading', name));
    setReading(true);
    let found, read, shown;
    try {
      const file = await currentFile(chosen);
      // Only what finding the save takes is read: the file's first bytes,
      // which tell its layout, and the save's 512 bytes where the layout puts
      // them (at the start, behind a RetroArch .srm's flash room, or inside a
      // SharkPort or GameShark SP file); where they are blank, the rest of the
      // file in chunks, to tell whether all of it is.
      found = await mod.findSave(file);
      // A picture, a ROM or an archive says what it is, in place of a slot
      // reason that its first bytes would give.
      if (found.foreign) throw new UnreadableFile(text(ForeignTexts[found.foreign], name));
      // A cheat device's file cut short before its save holds none of it.
      if (found.endsBeforeSave) throw new UnreadableFile(text('endsBeforeSave', name, file.size));
      // One whose refusal stops the read holds none to show.
      if (found.holdsNoSave) throw new UnreadableFile(text(RefusalTexts[found.layout][found.refusal]));
      // All or nothing: the table and the window change only when the whole
      // save has been read and its slot 1 can be shown.
      read = mod.readImage(found.image);
      shown = mod.showSlot(read.table, 1);
      const bad = shown.unshowable;
      if (bad >= 0) throw new UnreadableFile(text(Values[bad].cannotShow, 1, shown.values[bad]));
      state.table = state.saved = read.table;
      state.order = read.order; // Save writes the file back as it came
      state.source = chosen;
      state.loaded = found.image;
      state.layout = found.layout;
      chosen.failed = false;
      resetToFirstSlot(shown.values);
    } finally {
      setReading(false);
    }
    lastDownload = null;
    say(loadedStatus(name, read.games, found.layout, read.order));
    performance.mark('vmx-load-shown');
  } catch (e) {
    // Save never writes into a file whose save could not be read.
    if (chosen) chosen.failed = true;
    // A kept file that no longer loads is forgotten at once, before the
    // message waits: a reload while it is open offers it no more.
    if (chosen?.kept) remembered('readwrite', (store) => store.delete(Remembered.key)).catch(() => {});
    // The line said what an earlier command did, to another file.
    say('');
    // The library's reason, or the browser's for the file.
    await message('none', App.name, text('errorInFileName'), e instanceof UnreadableFile ? e.message : reasonOf(e));
  }
}

function reasonOf(error) { return error?.message || String(error); }

// A file that the library will not write (a GameShark SP file, a SharkPort
// file whose lengths are broken): the reason in the table's words, which for
// a picture, a ROM or an archive name the file themselves.
class RefusedWrite extends Error {
  constructor(reason, namesFile = false) {
    super(reason);
    this.namesFile = namesFile;
  }
}

// Where a Save of `image` goes into the file as it now stands, as the
// library plans it: the edits of the save, and of a checksum or a
// container's part around a packed save made anew.
async function planFor(file, image) {
  const plan = await mod.planWrite(file, image);
  if (plan.foreign) throw new RefusedWrite(text(ForeignTexts[plan.foreign], file.name), true);
  if (plan.refusal) throw new RefusedWrite(text(RefusalTexts[plan.layout][plan.refusal]));
  return plan;
}

// Writes the new save in place, where the file as it now stands holds it,
// through a handle the browser made writable: every other byte stays as it
// was. Edits that keep their length are written where they lie; from the
// first that does not (a packed save's new stream), the rest of the file
// anew, and the file cut to its new length.
async function writeInPlace(handle, image) {
  if ((await handle.queryPermission?.({ mode: 'readwrite' })) !== 'granted') {
    say(text('statusWaiting', handle.name));
    await handle.requestPermission?.({ mode: 'readwrite' });
  }
  const file = await handle.getFile();
  const { edits } = await planFor(file, image);
  const moved = edits.findIndex((e) => e.bytes.length !== e.length);
  const writable = await handle.createWritable({ keepExistingData: true });
  try {
    for (const e of moved < 0 ? edits : edits.slice(0, moved)) await writable.write({ type: 'write', position: e.at, data: e.bytes });
    if (moved >= 0) {
      const copy = new Blob(editedParts(file, edits));
      await writable.write({ type: 'write', position: edits[moved].at, data: copy.slice(edits[moved].at) });
      await writable.truncate(copy.size);
    }
    await writable.close();
  } catch (e) {
    await writable.abort().catch(() => {});
    throw e;
  }
}

// The name that a download under the name in File: gets: a path's last
// part (a phone's browser has no folders to save into, and would join the
// folders' names into the file's), without the characters that browsers
// replace with "_", and without spaces around it or dots at its end, which
// browsers and file systems drop or replace: "Doom.sav. " is Doom.sav, so
// that its ending is the one the file gets. The status line names the file so.
function downloadName(name) {
  return name.split(/[/\\]/).filter(Boolean).pop()?.replace(/[\p{Cc}\p{Cf}"~*:<>?|]/gu, '_')
    .replace(/^\s+|[\s.]+$/gu, '') || name;
}

// The copy that Save hands on under the name, as parts of a Blob, and its
// layout: where the name's ending is another layout's and neither the
// loaded file's layout's (a plain save's, with none loaded) nor its name's
// (a plain save that an emulator names .srm), a new file of that layout
// with the slots shown; else the loaded file with the new save where it
// holds its save, so that the length and every other byte are kept.
const endingOf = (name) => /\.[^.]*$/.exec(downloadName(name))?.[0].toLowerCase();
async function copyFor(name, image) {
  const from = state.source ? state.layout : 0;
  const ending = endingOf(name);
  const own = LayoutFiles[from].endings.includes(ending) || (state.source && ending === endingOf(state.source.name));
  const layout = own ? -1 : LayoutFiles.findIndex((l) => l.endings.includes(ending));
  if (layout < 0) return { parts: await editedCopy(name, image, state.source && (await currentFile(state.source))), layout: from };
  // Refused with the companion's words: a state or a .gsv is never made,
  // and a SharkPort file takes the cartridge's header, which the page
  // lacks. (A packed file would take a codec, but no ending leads to one.)
  const { madeNew } = LayoutFiles[layout];
  const made = madeNew === 'fromSave' && mod.newFile(layout, image);
  if (!made) throw new RefusedWrite(text(madeNew === 'withCartridgeHeader' ? 'needsCartridge' : 'cannotBeMadeNew', text(LayoutTexts[layout])));
  return { parts: [made], layout };
}

// The loaded file with the new save. Under another name than a file that
// may not be written, the save alone, as a new file.
async function editedCopy(name, image, file) {
  let parts = [image];
  if (file) {
    // Planning the write reads the file: the browser can still read it.
    try {
      parts = editedParts(file, (await planFor(file, image)).edits);
    } catch (e) {
      if (!(e instanceof RefusedWrite) || name === file.name) throw e;
    }
  }
  return parts;
}

// The file with the plan's edits made, as parts of a Blob.
function editedParts(file, edits) {
  const parts = [];
  let at = 0;
  for (const e of edits) {
    parts.push(file.slice(at, e.at), e.bytes);
    at = e.at + e.length;
  }
  parts.push(file.slice(at));
  return parts;
}

function offerDownload(name, parts) {
  const url = URL.createObjectURL(new Blob(parts, { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = downloadName(name);
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// The last Save that downloaded or shared: its name and when its click came.
// A second click soon after it with nothing changed (a double tap) hands on
// no second copy, which the browser would name "Doom (1).sav".
let lastDownload = null;
const RepeatedClickMs = 1000;

async function saveCommand(clickedAt) {
  const name = fileName.value;
  if (lastDownload && lastDownload.name === name && clickedAt - lastDownload.at < RepeatedClickMs && !unsaved()) return;
  // The window goes into a copy of the table that replaces it once the file
  // is written, so a failed save changes nothing.
  const table = mod.storeSlot(state.table, state.current, windowValues());
  const image = mod.writeImage(table, state.order);
  try {
    if (name === '') throw new Error(text('fileNameEmpty'));
    const chosen = fileNamed(name);
    if (chosen) {
      // One that the library will not write (a picture, a .gsv) is refused
      // with its reason, before any question; any other whose save could
      // not be read, since it would lose what it holds.
      const notRead = () => new Error(text('notLoadedNotWritten'));
      let file;
      try {
        file = await currentFile(chosen);
        await planFor(file, image);
      } catch (e) {
        throw chosen.failed && !(e instanceof RefusedWrite) ? notRead() : e;
      }
      if (chosen.failed) throw notRead();
      // A file that holds no save, or games that are not the ones shown (the
      // emulator wrote it after the Load), is written into only when the
      // player says so: in place, or by a download under its name, which
      // goes back over it.
      const asked = await mod.saveQuestion(file, chosen === state.source ? state.loaded : null);
      const words = SaveQuestionTexts[asked];
      if (words && !(await question(App.name, text(words, name)))) return;
    }
    if (chosen?.handle?.createWritable) {
      await writeInPlace(chosen.handle, image);
      // The file now holds the slots shown, as if just loaded.
      state.loaded = image;
      say(savedText('written', state.layout, name));
    } else if (state.source) {
      // A copy, or a new file of the layout that the name's ending calls for.
      if (!(await handOn(name, image, chosen, clickedAt))) return;
    } else {
      // With no file behind it, the download is a new file of the slots
      // shown, which put back over a save would take its games.
      const { parts } = await copyFor(name, image);
      if (!(await question(App.name, text('noFileQuestion'), 'downloadButton'))) return;
      offerDownload(name, parts);
      lastDownload = { name, at: clickedAt };
      say(text('statusDownloadedNew', downloadName(name)));
    }
    state.table = state.saved = table;
  } catch (e) {
    // Nothing was saved: no earlier "Saved into" or wait for permission stays.
    say('');
    // A reason that names the file, or follows an empty name, stands alone.
    const reason = reasonOf(e);
    const alone = !name || e?.namesFile;
    await message('critical', App.name, text('errorSavingFile'), alone ? reason : text('pathAndReason', name, reason));
  }
}

// Picking a file opens it: it goes into File: and is loaded at once, unless
// the player keeps the edits not saved, and then nothing changes.
async function openFile(chosen) {
  if (!(await mayDiscard())) return;
  withdrawAgain();
  state.chosen = chosen;
  fileName.value = chosen.name;
  await load(chosen.name, chosen);
  if (!chosen.failed) await rememberHandle(chosen.handle);
}

// "...": the browser's file picker, save files first. It needs the click
// itself, so it runs at once rather than in turn.
async function browseCommand() {
  if (window.showOpenFilePicker) {
    let handle;
    try {
      [handle] = await window.showOpenFilePicker({ types: pickerTypes(), excludeAcceptAllOption: false });
    } catch {
      return; // cancelled: nothing changes
    }
    run(() => openFile({ name: handle.name, file: null, handle }));
  } else {
    picker.click();
  }
}

picker.addEventListener('change', () => {
  const file = picker.files[0];
  picker.value = '';
  if (file) run(() => openFile({ name: file.name, file, handle: null }));
});

function aboutCommand() {
  const about = `${App.name}. \n${text('byAuthor', App.author)}\n${App.webAddress}`;
  return message('information', text('aboutTitle'), about);
}

// ---- Events ---------------------------------------------------------------

$('cmdBrowse').addEventListener('click', browseCommand);
$('cmdLoad').addEventListener('click', () => {
  performance.mark('vmx-load-click');
  run(loadCommand);
});
$('cmdSave').addEventListener('click', (e) => {
  const clickedAt = e.timeStamp;
  run(() => saveCommand(clickedAt));
});
// Ctrl+S (Cmd+S on a Mac) is Save, from anywhere in the page but a message
// box; the browser's own "Save page as" never comes.
const mac = /^(Mac|iPhone|iPad)/.test(navigator.platform);
const isSaveKey = (e) => e.key.toLowerCase() === 's' && !e.altKey && !e.shiftKey &&
  (mac ? e.metaKey && !e.ctrlKey : e.ctrlKey && !e.metaKey);
document.addEventListener('keydown', (e) => {
  if (!isSaveKey(e)) return;
  e.preventDefault();
  const pressedAt = e.timeStamp;
  if (!box.open && !e.repeat) run(() => saveCommand(pressedAt));
});
$('cmdAbout').addEventListener('click', () => run(aboutCommand));
// Nothing is stored or written on the way out. Exit is shown only in an
// installed app's own window, which a script may close; a tab it may not.
$('cmdExit').addEventListener('click', () => window.close());
const standalone = matchMedia('(display-mode: standalone)');
const markStandalone = () => document.documentElement.toggleAttribute('data-standalone', standalone.matches);
standalone.addEventListener('change', markStandalone);
markStandalone();
Slots.forEach((id, index) => $(id).addEventListener('change', () => run(() => selectSlot(index))));
// Leaving the page (a reload, Back, closing the tab) with edits not saved
// raises the browser's own question.
window.addEventListener('beforeunload', (e) => {
  if (!unsaved()) return;
  e.preventDefault();
  e.returnValue = text('discardQuestion'); // browsers before 2024 asked only so; none shows the words
});

// A count box is normalised when the focus moves from it to another control
// of the window, and only then: not for a message box, another window or tab.
Values.forEach((v, i) => {
  if (v.kind !== 'count') return;
  valueControls[i].addEventListener('focusout', (e) => {
    if (controlOf(e.relatedTarget)) run(() => normalizeCount(e.target));
  });
});

// As in the window, a click moves the focus to the control clicked before
// its own handler runs (some browsers leave it where it was on a button),
// and a click on a label, a frame or the background leaves it where it is.
client.addEventListener('mousedown', (e) => {
  if (e.button !== 0) return;
  const control = controlOf(e.target);
  if (!control) e.preventDefault();
  else if (document.activeElement !== control) control.focus({ preventScroll: true });
});

// Tab follows the window's tab order in the window's layout and the window's
// reading order in the touch layout, skipping what is not shown; at either end
// it leaves the page to the browser, which a page must not keep from the
// keyboard.
const narrow = matchMedia(Layout.touch);
const shownStop = (stop) => (Array.isArray(stop) ? stop : [stop]).some((id) => $(id).checkVisibility({ visibilityProperty: true }));
function tabStops() { return withOpenAgain(narrow.matches ? NarrowStops : TabStops).filter(shownStop); }
function stopIndex(stops, element) {
  return stops.findIndex((stop) => (Array.isArray(stop) ? stop.includes(element.id) : stop === element.id));
}
client.addEventListener('keydown', (e) => {
  if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
  const stops = tabStops();
  const at = stopIndex(stops, document.activeElement);
  if (at < 0) return;
  const next = at + (e.shiftKey ? -1 : 1);
  if (next < 0 || next >= stops.length) return;
  e.preventDefault();
  const stop = stops[next];
  const target = Array.isArray(stop) ? stop.map($).find((o) => o.checked) ?? $(stop[0]) : $(stop);
  target.focus();
});

// Where a phone's keyboard covers the foot of the page without making it
// shorter (Safari), the bar rises above it.
const viewport = window.visualViewport;
if (viewport) {
  const lift = () => {
    const covered = Math.max(0, window.innerHeight - viewport.height - viewport.offsetTop);
    document.documentElement.style.setProperty('--keyboard', `${covered}px`);
  };
  viewport.addEventListener('resize', lift);
  viewport.addEventListener('scroll', lift);
}

// The bar's height, which the page's scrolling keeps clear of a control that
// takes the focus; it grows with the status line's words.
const bar = $('bar');
new ResizeObserver(() => {
  document.documentElement.style.setProperty('--bar', `${bar.offsetHeight}px`);
}).observe(bar);

// One file dropped anywhere on the page goes into File: and is loaded.
// Several files or a folder are refused; text dropped on a box stays the box's.
function fileItems(data) { return [...(data?.items ?? [])].filter((item) => item.kind === 'file'); }
function carriesFiles(data) { return [...(data?.types ?? [])].includes('Files'); }

document.addEventListener('dragover', (e) => {
  if (!carriesFiles(e.dataTransfer)) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = fileItems(e.dataTransfer).length === 1 && !box.open ? 'copy' : 'none';
}, true);

document.addEventListener('drop', (e) => {
  if (!carriesFiles(e.dataTransfer)) return;
  e.preventDefault(); // a browser would open the file in place of the page
  const items = fileItems(e.dataTransfer);
  if (items.length !== 1 || box.open) return;
  const [item] = items;
  if (item.webkitGetAsEntry?.()?.isDirectory) return;
  const file = item.getAsFile();
  // Asked for while the drop lasts; a browser without handles gives none.
  const handle = Promise.resolve(item.getAsFileSystemHandle?.()).catch(() => null);
  run(async () => {
    const h = await handle;
    if (!file || (h && h.kind !== 'file')) return;
    await openFile({ name: file.name, file, handle: h });
  });
}, true);

// ---- From the emulator's file and back ----------------------------------------

// What the library's question before a write into a file asks, by its number.
const SaveQuestionTexts = { [SaveQuestion.noGame]: 'noGameQuestion', [SaveQuestion.otherGames]: 'otherGamesQuestion' };

// The types that the browser's pickers offer first: every layout's endings.
function pickerTypes() {
  return [{ description: text('pickerSaveFiles'), accept: { 'application/octet-stream': Picker.extensions } }];
}

// A screen that a finger can touch, where the share sheet is the way to the
// emulator's folder (an iPhone, an iPad: "Save to Files", or the emulator
// itself); a computer's share menu has no folders, so there the file is
// downloaded.
const touchScreen = matchMedia('(any-pointer: coarse)');

// Where a Save goes with no handle to write it through: a file without a
// handle (one shared to the app) into the file that the browser's save
// picker gives, where the browser has one; the share sheet on a touch screen
// that can share files; else a download. Each says so in the status line,
// with what to do next. False where the player cancelled.
async function handOn(name, image, chosen, clickedAt) {
  if (chosen && window.showSaveFilePicker) return saveAsPicked(name, image);
  const { parts, layout } = await copyFor(name, image);
  const file = new File(parts, downloadName(name), { type: 'application/octet-stream' });
  if (touchScreen.matches && navigator.canShare?.({ files: [file] })) {
    try {
      await navigator.share({ files: [file] });
      lastDownload = { name, at: clickedAt };
      say(savedText('shared', layout, file.name));
      return true;
    } catch (e) {
      if (e?.name === 'AbortError') return false; // the sheet closed with nothing chosen
      if (e?.name !== 'NotAllowedError') throw e; // the tap too long ago: the download still can
    }
  }
  offerDownload(name, parts);
  lastDownload = { name, at: clickedAt };
  say(savedText('downloaded', layout, downloadName(name)));
  return true;
}

// A copy saved into the file that the save picker gives, under the copy's
// name: a picture, a ROM or an archive is never written, and one that holds
// a save already is asked about by the library's rule, as a chosen file is.
// The copy follows the name picked. From then on Save writes into that file
// in place, as into a picked one.
async function saveAsPicked(name, image) {
  let handle;
  try {
    handle = await window.showSaveFilePicker({ suggestedName: downloadName(name), types: pickerTypes() });
  } catch (e) {
    if (e?.name === 'AbortError') return false;
    throw e;
  }
  const { parts, layout } = await copyFor(handle.name, image);
  const target = await handle.getFile();
  if (target.size) {
    await planFor(target, image);
    const words = SaveQuestionTexts[await mod.saveQuestion(target, state.loaded)];
    if (words && !(await question(App.name, text(words, handle.name)))) return false;
  }
  const writable = await handle.createWritable();
  try {
    await writable.write(new Blob(parts));
    await writable.close();
  } catch (e) {
    await writable.abort().catch(() => {});
    throw e;
  }
  state.chosen = state.source = { name: handle.name, file: null, handle, failed: false };
  state.loaded = image;
  state.layout = layout;
  fileName.value = handle.name;
  await rememberHandle(handle);
  say(savedText('written', layout, handle.name));
  return true;
}

// The last file opened through a handle, kept by the browser (IndexedDB), so
// that the next visit opens it again with one tap once the browser allows.
const Remembered = { database: 'velmorandix', store: 'files', key: 'last' };

function remembered(mode, act) {
  return new Promise((done, fail) => {
    const opening = indexedDB.open(Remembered.database, 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(Remembered.store);
    opening.onerror = () => fail(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      try {
        const transaction = db.transaction(Remembered.store, mode);
        const request = act(transaction.objectStore(Remembered.store));
        transaction.oncomplete = () => { db.close(); done(request.result); };
        transaction.onabort = () => { db.close(); fail(transaction.error); };
      } catch (e) {
        db.close();
        fail(e);
      }
    };
  });
}

// The page stays busy until the handle is stored, so that a reload right
// after the Load still finds it.
async function rememberHandle(handle) {
  if (handle instanceof (window.FileSystemFileHandle ?? class {}) && window.indexedDB)
    await remembered('readwrite', (store) => store.put(handle, Remembered.key)).catch(() => {});
}

// "Open NAME again", where the browser kept a handle and no file was opened
// since the page started.
const openAgain = $('openAgain');
let again = null;

async function offerAgain() {
  if (!window.indexedDB || !window.FileSystemFileHandle) return;
  const handle = await remembered('readonly', (store) => store.get(Remembered.key));
  if (!(handle instanceof FileSystemFileHandle) || state.chosen) return;
  again = handle;
  openAgain.textContent = openAgain.title = text('openAgain', handle.name);
  openAgain.hidden = false;
}

function withdrawAgain() {
  again = null;
  openAgain.hidden = true;
}

// The browser asks the player whether the page may open the file again, to
// write into it too; it needs the tap itself, so it asks at once. Refused,
// nothing changes; a file that is gone says so, and is forgotten.
async function openAgainCommand() {
  const handle = again;
  if (!handle) return;
  const mode = { mode: 'readwrite' };
  let allowed;
  try {
    allowed = (await handle.queryPermission?.(mode)) === 'granted' ||
      ((await handle.requestPermission?.(mode)) ?? 'granted') === 'granted';
  } catch {
    allowed = false;
  }
  if (!allowed) return;
  run(() => openFile({ name: handle.name, file: null, handle, kept: true }));
}
openAgain.addEventListener('click', openAgainCommand);

// Tab reaches "Open NAME again" after Save, where it is shown.
function withOpenAgain(stops) {
  const at = stops.indexOf('cmdSave') + 1;
  return [...stops.slice(0, at), openAgain.id, ...stops.slice(at)];
}

// A file shared to the installed app, which the service worker keeps until
// this page takes it (sw.js): taken once, and the page's address put back,
// so that a reload opens nothing. It has no handle: Save offers the picker.
async function openShared() {
  if (!new URLSearchParams(location.search).has(Share.opened)) return;
  history.replaceState(null, '', './');
  const cache = await caches.open(Share.cache);
  const response = await cache.match(Share.opened);
  if (!response) return;
  await cache.delete(Share.opened);
  const name = decodeURIComponent(response.headers.get('X-File-Name') ?? '') || fileName.value;
  await openFile({ name, file: new File([await response.blob()], name), handle: null });
}

// "Open with Velmorandix" from the system (the manifest's file handlers): the
// installed app starts with the file's handle, which opens as a pick's does.
function takeLaunches() {
  window.launchQueue?.setConsumer((launch) => {
    const handle = launch.files?.find((h) => h.kind === 'file');
    if (handle) run(() => openFile({ name: handle.name, file: null, handle }));
  });
}

// ---- Versions ---------------------------------------------------------------

// The service worker that a page started with serves it its own version's
// files while it is open (sw.js); a newer version, once installed, waits for
// every page of this one to close, and the player is told so.
const workers = navigator.serviceWorker;

function announceNewVersion() { say(text('newVersionReady')); }

// Registered once the window is ready and the module has come, so that a
// first visit's files come before the copies the worker makes of them. A
// page of an older version (one that a worker controls) hears of a newer
// one that waits.
async function watchVersions() {
  const registration = await workers.register('sw.js');
  const waits = (worker) => worker?.state === 'installed' && workers.controller;
  if (waits(registration.waiting)) announceNewVersion();
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => { if (waits(worker)) announceNewVersion(); });
  });
}

// ---- Start-up ---------------------------------------------------------------

// On a computer, the focus starts in File: as in the window; a phone would
// bring up its keyboard.
if (matchMedia('(pointer: fine)').matches) fileName.focus();

// The window's Load event: slot 1, which holds no game, shows the defaults,
// as the page does from the start.
const started = run(async () => {
  await useLanguage(chooseLanguage(navigator.languages ?? [navigator.language])).catch(() => {});
  $('cmdBrowse').title = text('chooseSaveFile');
  buttons.ok.textContent = text('ok');
  buttons.cancel.textContent = text('cancel');
  $(Slots[0]).checked = true;
  showStartValues();
  document.documentElement.dataset.ready = '';
  performance.mark('vmx-ready');
}, null);
started.then(() => offerAgain().catch(() => {}));
Promise.all([started, moduleLoaded]).then(() => {
  if (workers) watchVersions().catch(() => {});
}, () => {});
// A file that comes with the start: shared to the app, or opened with it.
if (new URLSearchParams(location.search).has(Share.opened)) run(() => openShared().catch(() => {}));
takeLaunches();
