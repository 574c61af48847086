#!/usr/bin/python3
"""Prepares and checks the real-world corpus run of the built-in engine.

    corpus.py prepare INDEX.tsv CORPUS_DIR WORK   stage the files, pick a search text for each
    corpus.py check WORK                          validate and read back every result

'prepare' copies every readable Transitional package into WORK/in under a short unique
name and writes WORK/targets.tsv (id, staged path, search text, corpus path, bookmark name,
content control tag or title; each empty when the file has none to use) and
WORK/bad.tsv (corpus path, problem) for the files the engine must refuse. The insertion
itself is done by the engine (corpus_tests), which writes WORK/results.tsv:
    mode, id, input, output, status ('done' or 'failed'), message
'check' runs the validator over every (input, output) pair in batches, reads every result
back with python-docx or plain zip and XML reading, and prints one line per problem.
"""
import csv
import os
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib
from concurrent.futures import ThreadPoolExecutor

from lxml import etree

W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
BEGIN = 'TESSARY MASTER BEGIN'
END = 'TESSARY MASTER END'
HERE = os.path.dirname(os.path.abspath(__file__))
# Parts a placement may rewrite; every other part of the target must come back unchanged.
REWRITABLE = ('[Content_Types].xml', 'styles', 'numbering', 'footnotes', 'endnotes', 'comments',
              'people', 'settings')


def main_part(package):
    rels = etree.fromstring(package.read('_rels/.rels'))
    for rel in rels:
        if rel.get('Type', '').endswith('/officeDocument'):
            return rel.get('Target').lstrip('/')
    raise ValueError('no main part')


def body_of(root):
    """The document's body: the first w:body, as a reader of WordprocessingML takes it."""
    body = root.find(W + 'body')
    return body if body is not None else root


def story_paragraphs(root):
    """The text of each paragraph of the main story, in order (text boxes left out)."""
    texts = []
    for para in body_of(root).iter(W + 'p'):
        if any(a.tag in (W + 'txbxContent',) or a.tag.endswith('}Fallback')
               for a in para.iterancestors()):
            continue
        texts.append(''.join(t.text or '' for t in para.iter(W + 't')
                             if not any(a.tag == W + 'txbxContent' for a in t.iterancestors()
                                        if a is not para)))
    return texts


def main_root(path):
    with zipfile.ZipFile(path) as package:
        return etree.fromstring(package.read(main_part(package)),
                                etree.XMLParser(resolve_entities=False, huge_tree=True))


def read_story(path):
    return story_paragraphs(main_root(path))


def main_body(path):
    return body_of(main_root(path))


def visible_texts(body):
    """The w:t texts of the main story that Find sees: not hidden, deleted or in a text box."""
    for node in body.iter(W + 't'):
        ancestors = list(node.iterancestors())
        if any(a.tag in (W + 'txbxContent', W + 'del') or a.tag.endswith('}Fallback')
               for a in ancestors):
            continue
        # Text of an element the format does not define (a w:p2, say) is no paragraph's text.
        if not any(a.tag == W + 'p' for a in ancestors):
            continue
        run = node.getparent()
        if run is not None and run.find(f'{W}rPr/{W}vanish') is not None:
            continue
        yield node.text or ''


def search_text(body):
    """A search text that lies inside one text run, so nothing of zero width splits it."""
    for text in visible_texts(body):
        word = text.strip()
        # No ^ (Find reads ^ codes) and nothing the TSV file would have to quote.
        if len(word) >= 4 and all(ord(c) < 0x2000 and c not in '^"\t' for c in word):
            return word[:30].strip()
    return ''


def outside_story(node):
    return any(a.tag == W + 'txbxContent' or a.tag.endswith('}Fallback')
               for a in node.iterancestors())


def usable_name(name):
    return name and all(ord(c) < 0x2000 and c not in '"\t\n' for c in name)


def bookmark_marks(body, name):
    """The start and end of the bookmark the engine takes for name, or (None, None)."""
    for start in body.iter(W + 'bookmarkStart'):
        if start.get(W + 'name', '').lower() != name.lower():
            continue
        ends = [e for e in body.iter(W + 'bookmarkEnd') if e.get(W + 'id') == start.get(W + 'id')]
        return (start, ends[0]) if ends else (None, None)
    return None, None


def cell_of(node):
    """The table cell holding node, or None: a bookmark from one cell into another, or out of
    its table, cannot be replaced (the engine says so)."""
    return next(node.iterancestors(W + 'tc'), None)


def bookmark_name(body):
    """A bookmark of the main story that has its end, names not starting with _ first."""
    ends = {}
    for end in body.iter(W + 'bookmarkEnd'):
        ends.setdefault(end.get(W + 'id'), end)
    names, seen = [], set()
    for start in body.iter(W + 'bookmarkStart'):
        name = start.get(W + 'name', '')
        if name.lower() in seen:
            continue  # the engine takes the first of a name
        seen.add(name.lower())
        end = ends.get(start.get(W + 'id'))
        if (end is not None and usable_name(name) and not outside_story(start)
                and not outside_story(end) and cell_of(start) is cell_of(end)):
            names.append(name)
    names.sort(key=lambda name: name.startswith('_'))
    return names[0] if names else ''


VALUE_CONTROLS = ('picture', 'date', 'dropDownList', 'comboBox', 'checkbox', 'repeatingSection')


def picked_control(body, name):
    """The content control the engine takes for name: the first tagged name, else titled."""
    for kind in ('tag', 'alias'):
        for sdt in body.iter(W + 'sdt'):
            value = sdt.find(f'{W}sdtPr/{W}{kind}')
            if value is not None and value.get(W + 'val') == name and not outside_story(sdt):
                return sdt
    return None


def takes_a_document(sdt):
    """A control around blocks that holds content, not a value, rows or cells."""
    properties = sdt.find(W + 'sdtPr')
    if properties is None or sdt.getparent().tag in (W + 'tbl', W + 'tr'):
        return False
    if any(child.tag.split('}')[1] in VALUE_CONTROLS for child in properties):
        return False
    return not any(a.tag == W + 'p' for a in sdt.iterancestors())


def control_name(body):
    """The tag (else title) of a content control around blocks that the engine would fill."""
    for sdt in body.iter(W + 'sdt'):
        for kind in ('tag', 'alias'):
            value = sdt.find(f'{W}sdtPr/{W}{kind}')
            name = value.get(W + 'val', '') if value is not None else ''
            if usable_name(name) and picked_control(body, name) is sdt and takes_a_document(sdt):
                return name
    return ''


def write_plain_target(path):
    """A minimal valid target with two paragraphs and nothing for the validator to report."""
    ct = ('<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
          'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
          '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-'
          'officedocument.wordprocessingml.document.main+xml"/></Types>')
    rels = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
            'relationships/officeDocument" Target="word/document.xml"/></Relationships>')
    body = ''.join(f'<w:p><w:r><w:t>Plain target {which} paragraph</w:t></w:r></w:p>'
                   for which in ('first', 'last'))
    document = (f'<w:document xmlns:w="{W[1:-1]}"><w:body>{body}<w:sectPr/></w:body></w:document>')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as package:
        package.writestr('[Content_Types].xml', ct)
        package.writestr('_rels/.rels', rels)
        package.writestr('word/document.xml', document)


def prepare(index, corpus, work):
    os.makedirs(os.path.join(work, 'in'), exist_ok=True)
    targets, bad = [], []
    with open(index, newline='') as f:
        for row in csv.DictReader(f, delimiter='\t'):
            path = os.path.join(corpus, row['source'], row['path'])
            if row['valid'] != '1' or row['strict'] == '1' or row['xml_ok'] != '1':
                bad.append((path, row['problem'] or ('strict' if row['strict'] == '1' else 'xml')))
                continue
            staged = os.path.join(work, 'in', f'{len(targets):04d}.{row["ext"]}')
            shutil.copyfile(path, staged)
            body = main_body(staged)
            targets.append((len(targets), staged, search_text(body), path, bookmark_name(body),
                            control_name(body)))
    with open(os.path.join(work, 'targets.tsv'), 'w', newline='') as f:
        csv.writer(f, delimiter='\t', lineterminator='\n').writerows(targets)
    with open(os.path.join(work, 'bad.tsv'), 'w', newline='') as f:
        csv.writer(f, delimiter='\t', lineterminator='\n').writerows(bad)
    subprocess.run([sys.executable, os.path.join(HERE, 'make_rich_master.py'),
                    os.path.join(work, 'rich-master.docx')], check=True)
    write_plain_target(os.path.join(work, 'plain.docx'))
    print(f'{len(targets)} targets, {len(bad)} files to refuse')


def count(package, part, tag):
    try:
        return etree.fromstring(package.read(part)).xpath(f'count(//{tag})',
                                                         namespaces={'w': W[1:-1]})
    except KeyError:
        return 0


def unicode_path(info):
    """The entry's name, as its Info-ZIP Unicode Path field (0x7075) gives it when the field
    belongs to the stored name; this reader's zipfile ignores that field, zip libraries honour it."""
    extra, stored = info.extra, info.orig_filename
    while len(extra) >= 4:
        kind, size = struct.unpack('<HH', extra[:4])
        body = extra[4:4 + size]
        if kind == 0x7075 and size >= 5 and body[0] == 1:
            raw = stored.encode('utf-8' if info.flag_bits & 0x800 else 'cp437')
            if struct.unpack('<I', body[1:5])[0] == zlib.crc32(raw):
                return body[5:].decode('utf-8')
        extra = extra[4 + size:]
    return info.filename


def unchanged_parts_problems(target, output):
    problems = []
    with zipfile.ZipFile(target) as before, zipfile.ZipFile(output) as after:
        main = main_part(before)
        names = set(after.namelist())
        for info in before.infolist():
            name = unicode_path(info)
            if name.endswith('/'):
                continue  # a folder entry, not a part
            if name not in names:
                problems.append(f'part {name} was lost')
                continue
            if name == main or name.endswith('.rels') or any(k in name for k in REWRITABLE):
                continue
            if after.getinfo(name).CRC != info.CRC:
                problems.append(f'part {name} changed')
    return problems


def texts_between(body, first, last):
    """The texts of the main story from element first to element last, in document order."""
    inside, texts = False, []
    for node in body.iter():
        if node is first:
            inside = True
        elif node is last:
            break
        elif inside and node.tag == W + 't' and not outside_story(node):
            texts.append(node.text or '')
    return ''.join(texts)


def named_place_problems(mode, output, name):
    body = main_body(output)
    if mode == 'bookmark':
        start, end = bookmark_marks(body, name)
        if start is None:
            return [f'the bookmark {name!r} is gone']
        held = texts_between(body, start, end)
    else:
        sdt = picked_control(body, name)
        if sdt is None:
            return [f'the control {name!r} is gone']
        if sdt.find(f'{W}sdtPr/{W}showingPlcHdr') is not None:
            return [f'the control {name!r} still shows its placeholder']
        held = ''.join(t.text or '' for t in sdt.iter(W + 't') if not outside_story(t))
    if not (held.startswith(BEGIN) and held.endswith(END)):
        return [f'{name!r} does not hold the master']
    return []


def placement_problems(mode, target, output, search):
    if mode in ('bookmark', 'control'):
        return named_place_problems(mode, output, search)
    story = read_story(output)
    text = '\n'.join(story)
    problems = []
    for marker in (BEGIN, END):
        if text.count(marker) != 1:
            problems.append(f'{marker!r} found {text.count(marker)} times')
    if problems:
        return problems
    stripped = text.strip()
    if mode == 'start' and not stripped.startswith(BEGIN):
        problems.append('the master is not at the start')
    if mode == 'end' and not stripped.endswith(END):
        problems.append('the master is not at the end')
    if mode == 'after' and search and (search + BEGIN).casefold() not in text.casefold():
        problems.append(f'the master does not follow {search!r}')
    if mode == 'before' and search and (END + search).casefold() not in text.casefold():
        problems.append(f'the master does not precede {search!r}')
    if mode == 'page':
        before = '\n'.join(read_story(target))
        head = text[:text.index(BEGIN)].replace('\n', '')
        if not before.replace('\n', '').startswith(head):
            problems.append('the text before the master is not the start of the target')
    return problems


def feature_problems(target, output, master):
    checks = [('w:footnoteReference', 1), ('w:endnoteReference', 1), ('w:commentReference', 2),
              ('w:bookmarkStart[@w:name]', 1), ('w:numPr', 2), ('w:hyperlink', 1)]
    problems = []
    with zipfile.ZipFile(target) as t, zipfile.ZipFile(output) as o:
        tm, om = main_part(t), main_part(o)
        for tag, extra in checks:
            if count(o, om, tag) < count(t, tm, tag) + extra:
                problems.append(f'missing inserted {tag}')
    return problems


def reader_problems(target, output):
    """python-docx reads the result whenever it reads the target."""
    if not output.endswith('.docx'):
        return []
    import docx
    try:
        docx.Document(target)
    except Exception:  # the target itself is beyond this reader
        return []
    try:
        docx.Document(output)
    except Exception as error:
        return [f'python-docx cannot read it: {error}']
    return []


def check_result(row, master):
    mode, _, target, output, status, message = row[:6]
    if status != 'done':
        return [f'{mode}: {message}']
    if mode == 'master':  # the corpus file was the master, inserted into the plain target
        target = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(output))),
                              'plain.docx')
    # python-docx must read the result whenever it reads what went in: in the master role,
    # the corpus file (the plain target always reads).
    read_in = row[2] if mode == 'master' else target
    problems = unchanged_parts_problems(target, output) + reader_problems(read_in, output)
    if mode != 'master':
        problems += placement_problems(mode, target, output, row[6] if len(row) > 6 else '')
        # What a bookmark or control held goes, with what it counted of the target's features.
        if mode not in ('bookmark', 'control'):
            problems += feature_problems(target, output, master)
    return [f'{mode}: {p}' for p in problems]


def validate(batches, options, jobs=2):
    """Each batch is a list of (input, output) pairs, checked with --baseline and options."""
    tool = os.environ.get('OOXML_VALIDATE', os.path.join(os.environ.get(
        'TESSARY_SHARED_DIR', os.path.join(HERE, '../../../shared')), 'tools/ooxml-validate'))

    def run(batch):
        args = [tool, '--baseline', '--no-path'] + options
        for target, output in batch:
            args += [target, output]
        done = subprocess.run(args, capture_output=True, text=True)
        if done.returncode not in (0, 1):
            return [f'validator failed: {done.stderr.strip()[-300:]}']
        return [line for line in done.stdout.splitlines()
                if line and not line.endswith(' problems') and not line.endswith(' problem')]

    with ThreadPoolExecutor(jobs) as pool:
        return [line for lines in pool.map(run, batches) for line in lines]


def known_problems(work):
    """Staged paths of the corpus files listed in known-problems.tsv, with the reason."""
    with open(os.path.join(work, 'targets.tsv'), newline='') as f:
        staged = {row[3]: row[1] for row in csv.reader(f, delimiter='\t')}
    known = {}
    with open(os.path.join(HERE, 'known-problems.tsv'), newline='') as f:
        for row in csv.reader(f, delimiter='\t'):
            if row and not row[0].startswith('#'):
                corpus = os.path.join(os.environ.get('TESSARY_SHARED_DIR', ''), 'corpus', row[0])
                for path, target in staged.items():
                    if os.path.normpath(path) == os.path.normpath(corpus):
                        known[target] = row[1]
    return known


def check(work):
    master = os.path.join(work, 'rich-master.docx')
    with open(os.path.join(work, 'results.tsv'), newline='') as f:
        rows = list(csv.reader(f, delimiter='\t'))
    problems = []
    for row in rows:
        try:
            found = check_result(row, master)
        except Exception as error:  # an unreadable result is a problem, not a crash
            found = [f'{row[0]}: cannot read the result: {error}']
        problems += [f'{row[2]} -> {row[3]}: {p}' for p in found]
    done = [r for r in rows if r[4] == 'done']
    pairs = [(r[2], r[3]) for r in done if r[0] != 'master']
    batches = [pairs[i:i + 150] for i in range(0, len(pairs), 150)]
    problems += validate(batches, ['--master', master])
    # A corpus file inserted as the master into the plain target: the corpus file itself is
    # the baseline (the plain target has no problem), matched in any part.
    pairs = [(r[2], r[3]) for r in done if r[0] == 'master']
    batches = [pairs[i:i + 150] for i in range(0, len(pairs), 150)]
    problems += validate(batches, ['--any-part'])
    known = known_problems(work)
    names = ['/' + os.path.basename(target) for target in known]
    excused = [p for p in problems if any(name in p for name in names)]
    problems = [p for p in problems if p not in excused]
    for line in excused:
        print('known:', line)
    for line in problems:
        print(line)
    print(f'{len(rows)} results, {len(problems)} problems, {len(excused)} known and listed')
    return 1 if problems else 0


if __name__ == '__main__':
    if sys.argv[1] == 'prepare':
        prepare(*sys.argv[2:5])
    else:
        sys.exit(check(sys.argv[2]))
