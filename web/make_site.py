#!/usr/bin/env python3
"""Writes the static site: the page built from the window's control and value
tables (tables.json, dumped from ui/layout.h and save/slot_values.h) into its
skeleton (page/index.html), with its style and its scripts inside it and the
save module beside it, the languages of translations/*.ts, the icons, the web app
manifest (page/manifest.webmanifest) and a service worker that caches every
file of the site (page/sw.js). The files of page/ are templates: each
@NAME@ in them is written in here."""

import argparse
import base64
import hashlib
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # nothing written into the source tree
from render_icons import ICONS as HOME_ICONS  # noqa: E402
from icon_png import read_png, write_palette_png  # noqa: E402

# CSS pixels in a point.
PIXELS_PER_POINT = 96 / 72

# The page's own layout rules, which the window does not have.
# The width from which the page can be the window, for a mouse: where the
# primary pointer is a finger, and on any narrower screen, the page has its
# touch layout instead (the same controls in the window's reading order, in as
# many columns as there is room for).
WIDE_FROM = 560
NARROW_UP_TO = WIDE_FROM - 0.02
TOUCH = '(max-width: %.2fpx), (pointer: coarse)' % NARROW_UP_TO


def window_media(*conditions):
    """The media query of the window's layout, with the further conditions:
    wide enough, and a primary pointer that is not a finger (a mouse, a pen,
    or none at all)."""
    return ' and '.join(('(min-width: %dpx)' % WIDE_FROM,) + conditions + ('(not (pointer: coarse))',))


# The wide window is drawn at the largest of these scales that leaves at
# least FREE_SIDE of the viewport free on every side, in twips exactly.
SCALE_STEPS = (1, 1.25, 1.5, 2)
FREE_SIDE = 0.05
# The room under the wide window for the status line, in the window's pixels.
STATUS_ROOM = 40
# The height of the window's title bar, in the window's pixels.
TITLE_HEIGHT = 28
# The installed app takes the same files from the system ("Open with") under
# a type of its own: Linux and ChromeOS file their endings under the type
# named, and a plain application/octet-stream would make the app the handler
# of every file of unknown kind.
FILE_HANDLER_TYPE = 'application/x-gba-save'
# A file shared to the installed app (Android's "Share"): the form field of
# the manifest's share target, the address the browser posts it to, which
# the service worker answers, the cache it keeps the file in until the page
# takes it, and the query of the page it then opens ("./?shared").
SHARE = {'action': 'share', 'field': 'save', 'cache': 'velmorandix-shared', 'opened': 'shared'}
# Controls that only an installed app's own window shows: a browser tab
# lets no script close it. The wide layout keeps their place empty.
STANDALONE_ONLY = {'cmdExit'}
# The colour of the desk the window stands on: the page's background, the
# browser's bar beside it and the installed app's splash screen.
DESK = '#1c2a3a'
# The disambiguation of a caption's full form in the control table.
FULL_FORM = 'full form'
# Where a language file keeps the page's texts, by their keys: no Qt context
# is a bare word.
TEXTS_BY_KEY = 'texts'
# The text (by its key) that names "..." in the touch layout's bar.
NARROW_BROWSE = 'chooseFile'

# The endings of every layout's files, as the layout table lists them, each
# once: what the picker lists first, where the browser lets a page filter it,
# and what the installed app takes from the system (its file handlers and
# share target).
def picker_extensions(tables):
    endings = []
    for layout in tables['layouts']:
        endings += [e for e in layout['endings'] if e not in endings]
    return endings


# What the page may load, from its own origin alone: nothing from elsewhere,
# no script or style but the page's own one of each, which its hash names
# (so that the window paints from the HTML alone and the scripts come in the
# same response), and the module, which follows the page as a file of its
# own, compiled only with 'wasm-unsafe-eval'.
def content_security_policy(script, style):
    return '; '.join([
        "default-src 'none'",
        "script-src %s 'wasm-unsafe-eval'" % csp_hash(script),
        "style-src %s" % csp_hash(style),
        "img-src 'self'",
        "connect-src 'self'",
        "manifest-src 'self'",
        "worker-src 'self'",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def sha256_base64(data):
    return base64.b64encode(hashlib.sha256(data).digest()).decode('ascii')


def csp_hash(text):
    return "'sha256-%s'" % sha256_base64(text.encode('utf-8'))


def integrity(path):
    """A file's hash as fetch() checks it (its integrity option)."""
    with open(path, 'rb') as f:
        return 'sha256-' + sha256_base64(f.read())


# The page's scripts, in the order they run: each may import from those
# before it. They become one script inside the page.
SCRIPTS = ('tables.js', 'module.js', 'app.js')
# The save module, a file of its own beside the page.
MODULE_FILE = 'velmorandix.wasm'
IMPORT = re.compile(r"^import\s+(?:[^;]*?\s+from\s+)?'\./([\w.]+)';\n", re.M | re.S)
DECLARATION = re.compile(r'^(?:export\s+)?(?:const|let|var|class|(?:async\s+)?function\*?)\s+([\w$]+)', re.M)


def bundle(scripts):
    """One module script of several, given as [(name, text)] in SCRIPTS'
    order: their imports of each other dropped and their exports made plain
    declarations, which the scripts' top level then shares. Fails on an
    import of anything else, a name declared twice at the top level, or
    text that would end the script element."""
    seen, declared, out = set(), {}, []
    for name, text in scripts:
        def drop(m):
            if m.group(1) not in seen:
                raise ValueError('%s imports %s, which is not one of the scripts before it' % (name, m.group(1)))
            return ''
        text = IMPORT.sub(drop, text)
        if re.search(r'^\s*(import|export)\b(?!\s+(const|let|var|class|function|async))', text, re.M):
            raise ValueError('%s: an import or export that the page cannot bundle' % name)
        text = re.sub(r'^export\s+', '', text, flags=re.M)
        for top in DECLARATION.findall(text):
            if top in declared:
                raise ValueError('%s and %s both declare %s' % (declared[top], name, top))
            declared[top] = name
        if re.search(r'</script|<!--', text, re.I):
            raise ValueError('%s holds text that would end the page\'s script' % name)
        seen.add(name)
        out.append(lean_script(text))
    return '\n'.join(out)


def lean_script(text):
    """The script without its lines that hold only a comment and without its
    indentation, which a phone would otherwise download with every first
    visit (a quarter of the scripts' bytes); a line that starts inside a
    template literal stays as it is."""
    kept, in_template = [], False
    for line in text.split('\n'):
        if not in_template and line.lstrip().startswith('//'):
            continue
        kept.append(line if in_template else line.lstrip())
        in_template ^= len(re.findall(r'(?<!\\)`', line)) % 2 == 1
    if in_template:
        raise ValueError('a template literal that does not end, or a backtick outside one')
    return '\n'.join(kept)


def context_key(context, disambiguation=None):
    """Where a text stands in a language's file: under its context, or where
    a disambiguation tells it from another text of the same source, under the
    context and the disambiguation."""
    return context + '\u0004' + disambiguation if disambiguation else context


def without_css_comments(style):
    """The style without its comments, blank lines and indentation, which a
    phone would otherwise download with every first visit, as it would the
    scripts' comments."""
    style = re.sub(r'/\*.*?\*/', '', style, flags=re.S)
    return '\n'.join(line.strip() for line in style.split('\n') if line.strip()) + '\n'


def read_translations(path):
    """{context_key: {source: translation}} of the finished translations of a
    .ts file."""
    root = ET.parse(path).getroot()
    contexts = {}
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            translation = message.find('translation')
            if translation is None or translation.get('type') in ('unfinished', 'obsolete', 'vanished'):
                continue
            if translation.text:
                key = context_key(name, message.findtext('comment'))
                contexts.setdefault(key, {})[message.findtext('source')] = translation.text
    return root.get('language'), contexts


def full_forms_by_control(contexts, tables):
    """A language's full forms of the captions, by the control that shows
    each, in place of their source's; one that reads as the caption's short
    form is left out, and the page shows the short one."""
    key = context_key(tables['translationContext'], FULL_FORM)
    full = contexts.pop(key, {})
    short = contexts.get(tables['translationContext'], {})
    by_control = {}
    for c in tables['controls']:
        if not c.get('full'):
            continue
        shown = short.get(c['caption'], c['caption'])
        whole = full.get(c['full']['source'], shown)
        if whole != shown:
            by_control[c['name']] = whole
    if by_control:
        contexts[key] = by_control


def toolkit_translations(lconvert, qm, texts):
    """{context: {source: translation}} of the toolkit's own texts that the
    page shows (the message box's buttons), from Qt's qtbase_LANG.qm."""
    if not os.path.exists(qm):
        return {}
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, 'qt.ts')
        subprocess.run([lconvert, '-i', qm, '-o', ts], check=True)
        _, contexts = read_translations(ts)
    found = {}
    for t in texts:
        translation = contexts.get(t['context'], {}).get(t['source'])
        if translation:
            found.setdefault(t['context'], {})[t['source']] = translation
    return found


def px(twips, tables):
    # As the window converts: whole pixels, rounded down.
    return twips // tables['twipsPerPixel']


def reading_order(controls, container):
    """The controls of one container as the window reads: top to bottom, then
    left to right, a label just before the control it names. This is the
    page's order; the narrow layout shows it, a frame's controls inside it."""
    rows = sorted((c for c in controls if c['in'] == container), key=lambda c: (c['top'], c['left']))
    names = {c['name'] for c in rows}
    moved = {c['labelFor']: c for c in rows if c['kind'] == 'Label' and c['labelFor'] in names}
    out = []
    for c in rows:
        if c['kind'] == 'Label' and c['labelFor'] in names:
            continue
        if c['name'] in moved:
            out.append(moved[c['name']])
        out.append(c)
    return out


def scale_rules(width, height):
    """The wide window's scales: each step from the smallest viewport that
    leaves FREE_SIDE free on every side of a window of width x height."""
    rules = []
    for step in SCALE_STEPS[1:]:
        rules.append('@media %s { .window { zoom: %s; } }' % (window_media(
            '(min-width: %dpx)' % -(-step * width // (1 - 2 * FREE_SIDE)),
            '(min-height: %dpx)' % -(-step * height // (1 - 2 * FREE_SIDE))), step))
    return '\n'.join(rules)


class Page:
    def __init__(self, tables, max_length):
        self.t = tables
        self.controls = tables['controls']
        self.max_length = max_length
        self.defaults = {v['control']: v for v in tables['values']}
        self.labelled_by = {c['labelFor']: c['name'] for c in self.controls if c['labelFor']}
        self.options = [c['name'] for c in self.controls if c['kind'] == 'OptionButton']
        first = self.controls.index(next(c for c in self.controls if c['kind'] == 'OptionButton'))
        before = self.controls[first - 1] if first else None
        # The option buttons are one group, named by the label before them.
        self.group_label = before['name'] if before and before['kind'] == 'Label' else None
        # On a phone the buttons of the file name's row stand in a bar that
        # stays on screen, with the status line.
        row = next(c['top'] for c in self.controls if c['kind'] == 'TextBox' and c['in'] == '')
        self.bar = [c['name'] for c in self.controls if c['kind'] == 'Button' and c['in'] == '' and c['top'] == row]
        self.css = []

    def place(self, c):
        t = self.t
        self.css.append('[data-c=%s]{left:%dpx;top:%dpx;width:%dpx;height:%dpx}' % (
            c['name'], px(c['left'], t), px(c['top'], t), px(c['width'], t), px(c['height'], t)))

    def attrs(self, c, cls):
        # A control that a label names sits beside it in the narrow layout.
        pair = ' pair' if c['name'] in self.labelled_by or c['labelFor'] else ''
        standalone = ' standalone' if c['name'] in STANDALONE_ONLY else ''
        return 'data-c="%s" class="%s f-%s%s%s"' % (c['name'], cls, c['font'], pair, standalone)

    def caption(self, c):
        """A caption that a language cuts short: its full form, which the
        touch layout shows, and after it the caption as the window shows it,
        which shows there in place of an empty full form (one that reads as
        the caption, as most do in English)."""
        name, caption = c['name'], html.escape(c['caption'])
        if not c.get('full'):
            return None
        full = c['full']['source'] if c['full']['source'] != c['caption'] else ''
        return '<span data-full="%s">%s</span><span data-caption="%s">%s</span>' % (name, html.escape(full), name, caption)

    def labelled(self, c):
        label = self.labelled_by.get(c['name'])
        return ' aria-labelledby="%s"' % label if label else ''

    def control(self, c):
        name, kind, caption = c['name'], c['kind'], html.escape(c['caption'])
        self.place(c)
        value = self.defaults.get(name)
        if kind == 'TextBox':
            return ('<input type="text" id="%s" %s value="%s"%s autocomplete="off" autocapitalize="off" '
                    'spellcheck="false">' % (name, self.attrs(c, 'text'), caption, self.labelled(c)))
        if kind == 'CountBox':
            # What a new game shows: the start-up shows slot 1, which holds none.
            # Whole numbers: the keypad of digits alone, with no decimal separator.
            return ('<input type="text" id="%s" %s value="%d" maxlength="%d" inputmode="numeric"%s '
                    'autocomplete="off" spellcheck="false">' % (
                        name, self.attrs(c, 'count'), value['default'], self.max_length, self.labelled(c)))
        shown = self.caption(c)
        if kind == 'Label':
            if shown:
                return '<span id="%s" %s>%s</span>' % (name, self.attrs(c, 'label'), shown)
            return '<span id="%s" %s data-caption="%s">%s</span>' % (name, self.attrs(c, 'label'), name, caption)
        if kind == 'Button':
            if c['caption'] == '...':
                # Dots say nothing on a phone: there the bar names it in words.
                words = html.escape(self.t['texts'][NARROW_BROWSE]['source'])
                return ('<button type="button" id="%s" %s><span class="window-only" data-caption="%s">%s</span>'
                        '<span class="touch-only" data-text="%s">%s</span></button>' % (
                            name, self.attrs(c, 'button'), name, caption, NARROW_BROWSE, words))
            if shown:
                return '<button type="button" id="%s" %s>%s</button>' % (name, self.attrs(c, 'button'), shown)
            return '<button type="button" id="%s" %s data-caption="%s">%s</button>' % (
                name, self.attrs(c, 'button'), name, caption)
        if kind == 'OptionButton':
            checked = ' checked' if name == self.options[0] else ''
            # The buttons' shared name: theirs without the index (optSlot).
            group = re.sub(r'\d+$', '', self.options[0])
            return ('<label %s><input type="radio" name="%s" id="%s" value="%d"%s>'
                    '<span data-caption="%s">%s</span></label>' % (
                        self.attrs(c, 'option'), group, name, self.options.index(name), checked, name, caption))
        if kind == 'DropDownList':
            entries = []
            for i, entry in enumerate(c['entries']):
                # A leading blank shows, as in the window (" 1" to " 8").
                text = html.escape(entry)
                text = re.sub(r'^ +', lambda m: '&nbsp;' * len(m.group(0)), text)
                selected = ' selected' if value and i == value['default'] else ''
                entries.append('<option value="%d"%s>%s</option>' % (i, selected, text))
            # The entries are the game's own names, in English in every language.
            return '<select id="%s" %s lang="en"%s>%s</select>' % (
                name, self.attrs(c, 'list'), self.labelled(c), ''.join(entries))
        if kind == 'CheckBox':
            checked = ' checked' if value and value['default'] == 1 else ''
            shown = shown or '<span data-caption="%s">%s</span>' % (name, caption)
            return '<label %s><input type="checkbox" id="%s"%s>%s</label>' % (self.attrs(c, 'check'), name, checked, shown)
        raise ValueError('no element for kind ' + kind)

    def container(self, name, indent):
        """The controls of a frame, or of the window, in reading order. In the
        window the runs of controls between the bar and the frames stand in
        groups, which the touch layout sets in its columns as it sets the
        frames; the window's layout places each control as if they were not
        there."""
        out, group, holds_file = [], [], False
        inner = indent + '  ' if name == '' else indent

        def close():
            nonlocal holds_file
            if group:
                out.append('%s<div class="group%s">' % (indent, ' file' if holds_file else ''))
                out.extend(group)
                out.append('%s</div>' % indent)
            group.clear()
            holds_file = False

        items = reading_order(self.controls, name)
        i = 0
        while i < len(items):
            c = items[i]
            if c['name'] in self.bar:
                close()
                out.append('%s<div class="bar" id="bar">' % indent)
                while i < len(items) and items[i]['name'] in self.bar:
                    out.append(indent + '  ' + self.control(items[i]))
                    i += 1
                out.append('%s  <p class="status" id="status" role="status" aria-live="polite"></p>' % indent)
                # Shown by the page where the browser kept the last file's handle.
                out.append('%s  <button type="button" id="openAgain" class="again" hidden></button>' % indent)
                out.append('%s</div>' % indent)
                continue
            lines = out if name else group
            if c['kind'] == 'Frame':
                close()
                self.place(c)
                out.append('%s<fieldset id="%s" %s>' % (indent, c['name'], self.attrs(c, 'frame')))
                out.append('%s  <legend data-caption="%s">%s</legend>' % (indent, c['name'], html.escape(c['caption'])))
                out.extend(self.container(c['name'], indent + '  '))
                out.append('%s</fieldset>' % indent)
            elif c['kind'] == 'OptionButton':
                buttons = []
                while i < len(items) and items[i]['kind'] == 'OptionButton':
                    buttons.append(inner + '  ' + self.control(items[i]))
                    i += 1
                named = ' aria-labelledby="%s"' % self.group_label if self.group_label else ''
                lines.append('%s<div role="radiogroup" class="options"%s>' % (inner, named))
                lines.extend(buttons)
                lines.append('%s</div>' % inner)
                continue
            else:
                holds_file = holds_file or (c['kind'] == 'TextBox' and not name)
                lines.append(inner + self.control(c))
            i += 1
        close()
        return out

    def narrow_stops(self, container=''):
        """The tab order of the narrow layout: the reading order, frame by
        frame, the option buttons as one stop."""
        stops = []
        for c in reading_order(self.controls, container):
            if c['kind'] == 'Frame':
                stops.extend(self.narrow_stops(c['name']))
            elif c['kind'] == 'OptionButton':
                if c['name'] == self.options[0]:
                    stops.append(self.options)
            elif c['kind'] != 'Label':
                stops.append(c['name'])
        return stops

    def tab_stops(self):
        # The table's stops: a control's name, or an option group's names,
        # which are one stop, entered at the selected button.
        return [stop[0] if len(stop) == 1 else stop for stop in self.t['tabStops']]


def arguments():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--tables', required=True)
    ap.add_argument('--module', required=True)
    ap.add_argument('--page', required=True)
    ap.add_argument('--icons', required=True)
    ap.add_argument('--home-icons', required=True)
    ap.add_argument('--lconvert', required=True)
    ap.add_argument('--qt-translations', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('ts', nargs='*')
    return ap.parse_args()


def read_page(args, name):
    with open(os.path.join(args.page, name), encoding='utf-8') as f:
        return f.read()


def compact(value, **options):
    """JSON with no space after its commas and colons, for the files a phone
    downloads."""
    return json.dumps(value, ensure_ascii=False, separators=(',', ':'), **options)


def write(out, name, text):
    with open(os.path.join(out, name), 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def fill(template, what, values, count=-1):
    """The template with each placeholder of values replaced by its text (the
    first `count` of each, or all); fails where the template holds one of
    them nowhere, so that a placeholder renamed on one side is not left out
    without a word."""
    for placeholder, text in values.items():
        if placeholder not in template:
            raise ValueError('%s holds no %s' % (what, placeholder))
        template = template.replace(placeholder, text, count)
    return template


PLACEHOLDER = re.compile(r'@[A-Z_]+@')


def filled_json(item, values, what):
    """A JSON template's item with each string that is a placeholder (a value
    or a key) replaced by its value; a placeholder that stands in a list for
    a list gives its items there. Fails on a placeholder that values does not
    hold."""
    if isinstance(item, dict):
        return {filled_json(key, values, what): filled_json(value, values, what) for key, value in item.items()}
    if isinstance(item, list):
        out = []
        for entry in item:
            if isinstance(entry, str) and isinstance(values.get(entry), list):
                out.extend(values[entry])
            else:
                out.append(filled_json(entry, values, what))
        return out
    if isinstance(item, str) and PLACEHOLDER.fullmatch(item):
        if item not in values:
            raise ValueError('%s: nothing to write in for %s' % (what, item))
        return values[item]
    return item


def site_style(args, tables, page):
    """style.css with the window's fonts, measures and media queries and the
    controls' places (page.css, which the page's controls fill) written in,
    without its comments."""
    t = tables
    width, height = px(t['clientWidth'], t), px(t['clientHeight'], t)
    # The page's classes of the window's fonts, named after the table's Font values.
    fonts = '\n'.join('.f-%s { font-size: %.3fpx; }' % (k, v * PIXELS_PER_POINT) for k, v in t['fontPoints'].items())
    style = fill(read_page(args, 'style.css'), 'style.css', {
        '/* @FONTS@ */': fonts,
        '/* @SCALES@ */': scale_rules(width + 2, TITLE_HEIGHT + height + 2 + STATUS_ROOM),
        '@STATUS_ROOM@': str(STATUS_ROOM),
        '@TITLE_HEIGHT@': str(TITLE_HEIGHT),
        '@WINDOW@': window_media(),
        '@TOUCH@': TOUCH,
        '@CLIENT_WIDTH@': str(width),
        '@CLIENT_HEIGHT@': str(height),
        '@FONT_FAMILIES@': ', '.join(json.dumps(f) for f in t['fontFamilies']),
        '@DESK@': DESK,
        '/* @PLACES@ */': '\n'.join('  ' + rule for rule in page.css),
    })
    style = without_css_comments(style)
    if re.search(r'</style', style, re.I):
        raise ValueError('style.css holds text that would end the page\'s style')
    return style


def write_languages(args, tables, out):
    """Writes each language's file, i18n/CODE.json: its finished
    translations, the toolkit's texts from Qt's own and its full forms of the
    captions. Gives {code: language} and {code: the file's hash}."""
    languages, language_files = {}, {}
    toolkit = [t for t in tables['texts'].values() if t.get('toolkit')]
    captions = {tables['translationContext'], context_key(tables['translationContext'], FULL_FORM)}
    for ts in sorted(args.ts):
        lang, contexts = read_translations(ts)
        code = os.path.basename(ts)[len('velmorandix_'):-len('.ts')]
        qm = os.path.join(args.qt_translations, 'qtbase_%s.qm' % code)
        for context, texts in toolkit_translations(args.lconvert, qm, toolkit).items():
            contexts.setdefault(context, {}).update(texts)
        languages[code] = lang
        full_forms_by_control(contexts, tables)
        # Only what the page shows: the captions, their full forms and its
        # texts, not the window's command line, say. The texts go by their
        # key, a word where their English is a sentence.
        keyed = {key: contexts[t['context']][t['source']] for key, t in tables['texts'].items()
                 if t['source'] in contexts.get(t['context'], {})}
        contexts = {k: v for k, v in contexts.items() if k in captions}
        contexts[TEXTS_BY_KEY] = keyed
        write(out, os.path.join('i18n', code + '.json'), compact(contexts, sort_keys=True))
        language_files[code] = integrity(os.path.join(out, 'i18n', code + '.json'))
    return languages, language_files


def copy_module(args, out):
    """The save module beside the page, which the page fetches once it has
    started and compiles as it streams in (module.js): in the page, its bytes
    in base64 were more than half of what a first visit waits for before the
    window answers. Gives its name and hash, for tables.js."""
    shutil.copy(args.module, os.path.join(out, MODULE_FILE))
    return {'name': MODULE_FILE, 'integrity': integrity(os.path.join(out, MODULE_FILE))}


def tables_script(tables, page, languages, language_files, module_file):
    """tables.js: what the page's scripts take from the tables, the page's
    layout rules and the languages."""
    t = tables
    captions = {c['name']: c['caption'] for c in t['controls'] if c['translated']}
    if any(c['full']['disambiguation'] != FULL_FORM for c in t['controls'] if c.get('full')):
        raise ValueError('a full form without the disambiguation %r' % FULL_FORM)
    return '\n'.join([
        '// Generated by web/make_site.py from the control and value tables: do not edit.',
        'export const App = %s;' % compact({'name': t['appName'], 'webAddress': t['webAddress'],
                                             'author': t['author'], 'translationContext': t['translationContext']}),
        '// The key of the words for each layout that the module finds, by its number.',
        'export const LayoutTexts = %s;' % compact([l['text'] for l in t['layouts']]),
        '// The key of what the page says beside the slots of each layout\'s file, where it says more.',
        'export const LayoutNotes = %s;' % compact([l['note'] for l in t['layouts']]),
        '// The key of the status line\'s words after a Save of each layout\'s file: written in',
        '// place, downloaded, shared.',
        'export const LayoutSavedTexts = %s;' % compact([l['savedTexts'] for l in t['layouts']]),
        '// The endings of each layout\'s files, and how a new one is made, by its number.',
        'export const LayoutFiles = %s;' % compact([{'endings': l['endings'], 'madeNew': l['madeNew']}
                                                    for l in t['layouts']]),
        '// The key of the reason for each refusal to write that the module gives, by the',
        '// layout\'s number and then the refusal\'s.',
        'export const RefusalTexts = %s;' % compact([l['refusalTexts'] for l in t['layouts']]),
        '// The key of the words for each kind of file that is no save file (SavePlace::foreign), by its number.',
        'export const ForeignTexts = %s;' % compact(t['foreignTexts']),
        '// Every text the page shows beyond the captions, by key: its English source (a',
        '// language file keeps its translation under the same key).',
        'export const Texts = %s;' % compact({k: v['source'] for k, v in t['texts'].items()}),
        '// A slot\'s values, in the order in which the module takes and gives them.',
        'export const Values = %s;' % compact([{'name': v['name'], 'control': v['control'], 'kind': v['kind'],
                                                 'cannotShow': v['cannotShow']} for v in t['values']]),
        '// The option buttons, slot 1 first.',
        'export const Slots = %s;' % compact(page.options),
        '// The tab order; the option buttons are one stop.',
        'export const TabStops = %s;' % compact(page.tab_stops()),
        '// The tab order of the narrow layout: the window\'s reading order.',
        'export const NarrowStops = %s;' % compact(page.narrow_stops()),
        '// Where the page has its touch layout, and what the picker lists first.',
        'export const Layout = %s;' % compact({'touch': TOUCH}),
        'export const Picker = %s;' % compact({'extensions': picker_extensions(tables)}),
        '// Where the service worker keeps a file shared to the app, and the page it opens then.',
        'export const Share = %s;' % compact(SHARE),
        'export const Captions = %s;' % compact(captions),
        '// Where a language\'s file has its full forms of the captions, by control.',
        'export const FullForms = %s;' % compact(context_key(t['translationContext'], FULL_FORM)),
        'export const TextsByKey = %s;' % compact(TEXTS_BY_KEY),
        'export const Languages = %s;' % compact(sorted(languages)),
        '// The hash of each language\'s file, which the page fetches with it: a',
        '// page never takes a file of another build.',
        'export const LanguageFiles = %s;' % compact(language_files, sort_keys=True),
        '// The save module\'s file and its hash, which the page fetches it with.',
        'export const ModuleFile = %s;' % compact(module_file),
        ''])


def page_script(args, tables_js):
    """The page's one script: tables.js and the page's own scripts, bundled."""
    scripts = {'tables.js': tables_js}
    for name in ('app.js', 'module.js'):
        scripts[name] = read_page(args, name)
    return bundle([(name, scripts[name]) for name in SCRIPTS])


def index_html(args, tables, controls, script, style):
    """The page: its skeleton (index.html) with the controls and the texts,
    and its style and script inside it, so that it paints and answers from
    its own response, where a phone would wait a round trip for each file it
    names; only the module follows it."""
    texts = tables['texts']
    skeleton = re.sub(r'<!--.*?-->\n', '', read_page(args, 'index.html'), flags=re.S)
    index = fill(skeleton, 'index.html', {
        '@APP_NAME@': html.escape(tables['appName']),
        '@DESK@': DESK,
        '@CONTROLS@': '\n'.join(controls),
        '@WRITE@': html.escape(texts['writeButton']['source']),
        '@OK@': html.escape(texts['ok']['source']),
        '@CANCEL@': html.escape(texts['cancel']['source']),
    })
    # The page's lines without their indentation, which is for the reader of
    # the skeleton, not for a phone to download.
    index = '\n'.join(line.lstrip() for line in index.split('\n'))
    return fill(index, 'index.html', {
        '@CSP@': content_security_policy(script, style),
        '@STYLE@': style,
        '@SCRIPT@': script,
    }, 1)


def copy_icons(args, out):
    shutil.copy(os.path.join(args.icons, 'velmorandix.svg'), os.path.join(out, 'icon.svg'))
    # The program's 64 x 64 icon in at most 256 colours, as the home-screen icons are.
    write_palette_png(os.path.join(out, 'icon-64.png'), *read_png(os.path.join(args.icons, 'velmorandix-64.png')))
    for name, _, _ in HOME_ICONS:
        shutil.copy(os.path.join(args.home_icons, name), os.path.join(out, name))


def manifest(args, tables):
    """The web app manifest (manifest.webmanifest) with the name, the colour,
    the home-screen icons, the files it opens and its share target written in."""
    template = json.loads(read_page(args, 'manifest.webmanifest'))
    home_icons = [{'src': name, 'sizes': '%dx%d' % (size, size), 'type': 'image/png',
                   'purpose': 'maskable' if maskable else 'any'}
                  for name, size, maskable in HOME_ICONS if name != 'apple-touch-icon.png']
    return compact(filled_json(template, {
        '@APP_NAME@': tables['appName'],
        '@DESK@': DESK,
        '@HOME_ICONS@': home_icons,
        # "Open with" from the system, read through launchQueue (app.js), and
        # "Share" from another app, posted to the service worker (sw.js).
        '@FILE_HANDLER_TYPE@': FILE_HANDLER_TYPE,
        '@FILE_ENDINGS@': picker_extensions(tables),
        '@SHARE_ACTION@': SHARE['action'],
        '@SHARE_FIELD@': SHARE['field'],
    }, 'manifest.webmanifest')) + '\n'


def service_worker(args, out):
    """sw.js, which caches every file of the site, each under the hash of its
    bytes; its cache's name carries a hash of them all, so that a new build
    installs beside the old one. Written last, once every other file is."""
    files = sorted(os.path.relpath(os.path.join(d, f), out).replace(os.sep, '/')
                   for d, _, fs in os.walk(out) for f in fs)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        with open(os.path.join(out, name), 'rb') as f:
            digest.update(f.read())
    return fill(lean_script(read_page(args, 'sw.js')), 'sw.js', {
        "'@VERSION@'": compact(digest.hexdigest()[:16]),
        "'@SHARE@'": compact(SHARE),
        "'@FILES@'": compact([['./', integrity(os.path.join(out, 'index.html'))]] +
                             [[name, integrity(os.path.join(out, name))] for name in files]),
    })


def main():
    args = arguments()
    with open(args.tables, encoding='utf-8') as f:
        tables = json.load(f)
    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(os.path.join(out, 'i18n'))

    page = Page(tables, tables['countMaxLength'])
    controls = page.container('', '      ')
    style = site_style(args, tables, page)
    languages, language_files = write_languages(args, tables, out)
    module_file = copy_module(args, out)
    script = page_script(args, tables_script(tables, page, languages, language_files, module_file))
    write(out, 'index.html', index_html(args, tables, controls, script, style))
    copy_icons(args, out)
    write(out, 'manifest.webmanifest', manifest(args, tables))
    write(out, 'sw.js', service_worker(args, out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
