#!/usr/bin/python3
"""Writes the feature-rich master used by the corpus run: a heading, a list, a table, an
image, a footnote, an endnote, a comment with a reply, a bookmark with a REF to it, a
hyperlink, a chart, a section break with its own header and a text box.

    make_rich_master.py OUTPUT.docx
"""
import base64
import sys
import zipfile

W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
NS = (f'xmlns:w="{W}" xmlns:r="{R}" '
      'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
      'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
      'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" '
      'xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" '
      'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
      'xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" '
      'xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" '
      'xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml" '
      'xmlns:v="urn:schemas-microsoft-com:vml" '
      'xmlns:o="urn:schemas-microsoft-com:office:office" '
      'mc:Ignorable="w14 w15"')
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
CT = 'application/vnd.openxmlformats-officedocument'

# A 1x1 red PNG.
PNG = base64.b64decode(
    'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==')


def p(text, ppr='', extra='', para_id=None):
    attrs = f' w14:paraId="{para_id}" w14:textId="77777777"' if para_id else ''
    run = f'<w:r><w:t xml:space="preserve">{text}</w:t></w:r>' if text else ''
    return f'<w:p{attrs}>{ppr}{run}{extra}</w:p>'


def inline_image(rid, doc_pr_id):
    return (
        '<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">'
        '<wp:extent cx="457200" cy="457200"/>'
        f'<wp:docPr id="{doc_pr_id}" name="Picture {doc_pr_id}"/>'
        '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">'
        f'<pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="red.png"/><pic:cNvPicPr/></pic:nvPicPr>'
        f'<pic:blipFill><a:blip r:embed="{rid}"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>'
        '<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="457200" cy="457200"/></a:xfrm>'
        '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>'
        '</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>')


def inline_chart(rid, doc_pr_id):
    return (
        '<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0">'
        '<wp:extent cx="2743200" cy="1828800"/>'
        f'<wp:docPr id="{doc_pr_id}" name="Chart {doc_pr_id}"/>'
        '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart">'
        f'<c:chart r:id="{rid}"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>')


def text_box(doc_pr_id):
    content = '<w:txbxContent><w:p><w:r><w:t>Text in a box</w:t></w:r></w:p></w:txbxContent>'
    return (
        '<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing>'
        '<wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="1828800" cy="457200"/>'
        f'<wp:docPr id="{doc_pr_id}" name="Text Box {doc_pr_id}"/>'
        '<a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">'
        '<wps:wsp><wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/>'
        '<a:ext cx="1828800" cy="457200"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>'
        f'</wps:spPr><wps:txbx>{content}</wps:txbx><wps:bodyPr/></wps:wsp>'
        '</a:graphicData></a:graphic></wp:inline></w:drawing></mc:Choice>'
        '<mc:Fallback><w:pict><v:shape id="TextBox1" style="width:144pt;height:36pt" '
        f'type="#_x0000_t202"><v:textbox>{content}</v:textbox></v:shape></w:pict></mc:Fallback>'
        '</mc:AlternateContent></w:r>')


def document():
    sect_break = ('<w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rIdHdr"/>'
                  '<w:pgSz w:w="12240" w:h="15840"/>'
                  '<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" '
                  'w:header="720" w:footer="720" w:gutter="0"/></w:sectPr></w:pPr>')
    body = ''.join([
        p('TESSARY MASTER BEGIN', '<w:pPr><w:pStyle w:val="Heading1"/></w:pPr>', para_id='1A000001'),
        p('First item', '<w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/>'
          '<w:numId w:val="1"/></w:numPr></w:pPr>'),
        p('Second item', '<w:pPr><w:pStyle w:val="ListParagraph"/><w:numPr><w:ilvl w:val="0"/>'
          '<w:numId w:val="1"/></w:numPr></w:pPr>'),
        '<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="0" w:type="auto"/></w:tblPr>'
        '<w:tblGrid><w:gridCol w:w="4000"/><w:gridCol w:w="4000"/></w:tblGrid>'
        '<w:tr><w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/></w:tcPr>' + p('Cell one') +
        '</w:tc><w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/></w:tcPr>' + p('Cell two') +
        '</w:tc></w:tr></w:tbl>',
        p('A picture: ', extra=inline_image('rIdImg', 9001)),
        p('A note', extra='<w:r><w:rPr><w:rStyle w:val="FootnoteReference"/></w:rPr>'
          '<w:footnoteReference w:id="1"/></w:r><w:r><w:t xml:space="preserve"> and an endnote</w:t></w:r>'
          '<w:r><w:rPr><w:rStyle w:val="EndnoteReference"/></w:rPr><w:endnoteReference w:id="1"/></w:r>'),
        '<w:p><w:commentRangeStart w:id="0"/><w:r><w:t>Commented text</w:t></w:r>'
        '<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>'
        '<w:commentRangeStart w:id="1"/><w:commentRangeEnd w:id="1"/>'
        '<w:r><w:commentReference w:id="1"/></w:r></w:p>',
        '<w:p><w:bookmarkStart w:id="0" w:name="MasterMark"/><w:r><w:t>Marked words</w:t></w:r>'
        '<w:bookmarkEnd w:id="0"/></w:p>',
        '<w:p><w:r><w:t xml:space="preserve">See </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>'
        '<w:r><w:instrText xml:space="preserve"> REF MasterMark \\h </w:instrText></w:r>'
        '<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>Marked words</w:t></w:r>'
        '<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>',
        '<w:p><w:hyperlink r:id="rIdLink" w:history="1"><w:r><w:rPr><w:rStyle w:val="Hyperlink"/>'
        '</w:rPr><w:t>A link</w:t></w:r></w:hyperlink></w:p>',
        p('', extra=inline_chart('rIdChart', 9002)),
        p('End of the first master section', sect_break),
        p('', extra=text_box(9003)),
        p('TESSARY MASTER END'),
        '<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1440" '
        'w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/></w:sectPr>',
    ])
    return f'{DECL}<w:document {NS}><w:body>{body}</w:body></w:document>'


def style(kind, sid, name, extra=''):
    return f'<w:style w:type="{kind}" w:styleId="{sid}"><w:name w:val="{name}"/>{extra}</w:style>'


def styles():
    items = ''.join([
        style('paragraph', 'Normal', 'Normal', '<w:qFormat/>'),
        style('paragraph', 'Heading1', 'heading 1',
              '<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/>'
              '<w:pPr><w:keepNext/><w:outlineLvl w:val="0"/></w:pPr><w:rPr><w:b/><w:sz w:val="32"/></w:rPr>'),
        style('paragraph', 'ListParagraph', 'List Paragraph',
              '<w:basedOn w:val="Normal"/><w:pPr><w:ind w:left="720"/></w:pPr>'),
        style('table', 'TableGrid', 'Table Grid',
              '<w:tblPr><w:tblBorders><w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>'
              '</w:tblBorders></w:tblPr>'),
        style('character', 'FootnoteReference', 'footnote reference', '<w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'),
        style('character', 'EndnoteReference', 'endnote reference', '<w:rPr><w:vertAlign w:val="superscript"/></w:rPr>'),
        style('character', 'Hyperlink', 'Hyperlink', '<w:rPr><w:color w:val="0563C1"/><w:u w:val="single"/></w:rPr>'),
    ])
    return f'{DECL}<w:styles {NS}>{items}</w:styles>'


def numbering():
    return (f'{DECL}<w:numbering {NS}><w:abstractNum w:abstractNumId="0">'
            '<w:multiLevelType w:val="hybridMultilevel"/><w:lvl w:ilvl="0"><w:start w:val="1"/>'
            '<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/><w:lvlJc w:val="left"/>'
            '<w:pPr><w:ind w:left="720" w:hanging="360"/></w:pPr></w:lvl></w:abstractNum>'
            '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>')


def notes(kind):
    tag = 'footnote' if kind == 'footnotes' else 'endnote'
    sep = (f'<w:{tag} w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:{tag}>'
           f'<w:{tag} w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/>'
           f'</w:r></w:p></w:{tag}>')
    body = (f'<w:{tag} w:id="1"><w:p><w:r><w:{tag}Ref/></w:r>'
            f'<w:r><w:t xml:space="preserve"> The {tag} text.</w:t></w:r></w:p></w:{tag}>')
    return f'{DECL}<w:{kind} {NS}>{sep}{body}</w:{kind}>'


def comments():
    one = ('<w:comment w:id="0" w:author="Ann" w:date="2026-01-01T00:00:00Z" w:initials="A">'
           '<w:p w14:paraId="1A000010" w14:textId="77777777"><w:r><w:annotationRef/></w:r>'
           '<w:r><w:t>A comment</w:t></w:r></w:p></w:comment>')
    two = ('<w:comment w:id="1" w:author="Bo" w:date="2026-01-02T00:00:00Z" w:initials="B">'
           '<w:p w14:paraId="1A000011" w14:textId="77777777"><w:r><w:annotationRef/></w:r>'
           '<w:r><w:t>A reply</w:t></w:r></w:p></w:comment>')
    return f'{DECL}<w:comments {NS}>{one}{two}</w:comments>'


def comments_extended():
    return (f'{DECL}<w15:commentsEx {NS}><w15:commentEx w15:paraId="1A000010" w15:done="0"/>'
            '<w15:commentEx w15:paraId="1A000011" w15:paraIdParent="1A000010" w15:done="0"/>'
            '</w15:commentsEx>')


def header():
    return f'{DECL}<w:hdr {NS}><w:p><w:r><w:t>Master section header</w:t></w:r></w:p></w:hdr>'


def chart():
    c = 'http://schemas.openxmlformats.org/drawingml/2006/chart'
    a = 'http://schemas.openxmlformats.org/drawingml/2006/main'
    series = ('<c:ser><c:idx val="0"/><c:order val="0"/>'
              '<c:cat><c:strLit><c:ptCount val="2"/><c:pt idx="0"><c:v>A</c:v></c:pt>'
              '<c:pt idx="1"><c:v>B</c:v></c:pt></c:strLit></c:cat>'
              '<c:val><c:numLit><c:formatCode>General</c:formatCode><c:ptCount val="2"/>'
              '<c:pt idx="0"><c:v>1</c:v></c:pt><c:pt idx="1"><c:v>2</c:v></c:pt></c:numLit></c:val></c:ser>')
    return (f'{DECL}<c:chartSpace xmlns:c="{c}" xmlns:a="{a}" xmlns:r="{R}"><c:chart>'
            '<c:plotArea><c:layout/><c:barChart><c:barDir val="col"/><c:grouping val="clustered"/>'
            f'{series}<c:axId val="1"/><c:axId val="2"/></c:barChart>'
            '<c:catAx><c:axId val="1"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
            '<c:delete val="0"/><c:axPos val="b"/><c:crossAx val="2"/></c:catAx>'
            '<c:valAx><c:axId val="2"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
            '<c:delete val="0"/><c:axPos val="l"/><c:crossAx val="1"/></c:valAx>'
            '</c:plotArea></c:chart></c:chartSpace>')


def settings():
    return (f'{DECL}<w:settings {NS}><w:footnotePr><w:footnote w:id="-1"/><w:footnote w:id="0"/>'
            '</w:footnotePr><w:endnotePr><w:endnote w:id="-1"/><w:endnote w:id="0"/></w:endnotePr>'
            '</w:settings>')


def rels(items):
    body = ''.join(
        f'<Relationship Id="{rid}" Type="{REL}/{kind}" Target="{target}"'
        + (' TargetMode="External"' if kind == 'hyperlink' else '') + '/>'
        for rid, kind, target in items)
    return (f'{DECL}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'{body}</Relationships>')


def content_types():
    overrides = {
        '/word/document.xml': 'wordprocessingml.document.main+xml',
        '/word/styles.xml': 'wordprocessingml.styles+xml',
        '/word/numbering.xml': 'wordprocessingml.numbering+xml',
        '/word/footnotes.xml': 'wordprocessingml.footnotes+xml',
        '/word/endnotes.xml': 'wordprocessingml.endnotes+xml',
        '/word/comments.xml': 'wordprocessingml.comments+xml',
        '/word/commentsExtended.xml': 'wordprocessingml.commentsExtended+xml',
        '/word/header1.xml': 'wordprocessingml.header+xml',
        '/word/settings.xml': 'wordprocessingml.settings+xml',
        '/word/charts/chart1.xml': 'drawingml.chart+xml',
    }
    body = ''.join(f'<Override PartName="{name}" ContentType="{CT}.{kind}"/>'
                   for name, kind in overrides.items())
    return (f'{DECL}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            f'<Default Extension="png" ContentType="image/png"/>{body}</Types>')


def main(path):
    doc_rels = [
        ('rIdStyles', 'styles', 'styles.xml'), ('rIdNum', 'numbering', 'numbering.xml'),
        ('rIdFoot', 'footnotes', 'footnotes.xml'), ('rIdEnd', 'endnotes', 'endnotes.xml'),
        ('rIdCom', 'comments', 'comments.xml'), ('rIdSet', 'settings', 'settings.xml'),
        ('rIdHdr', 'header', 'header1.xml'), ('rIdImg', 'image', 'media/red.png'),
        ('rIdChart', 'chart', 'charts/chart1.xml'), ('rIdLink', 'hyperlink', 'https://example.com/'),
    ]
    parts = {
        '[Content_Types].xml': content_types(),
        '_rels/.rels': rels([('rId1', 'officeDocument', 'word/document.xml')]),
        'word/document.xml': document(),
        'word/_rels/document.xml.rels': rels(doc_rels),
        'word/styles.xml': styles(),
        'word/numbering.xml': numbering(),
        'word/footnotes.xml': notes('footnotes'),
        'word/endnotes.xml': notes('endnotes'),
        'word/comments.xml': comments(),
        'word/commentsExtended.xml': comments_extended(),
        'word/header1.xml': header(),
        'word/settings.xml': settings(),
        'word/charts/chart1.xml': chart(),
    }
    ext_rel = ('<Relationship Id="rIdComEx" Type="http://schemas.microsoft.com/office/2011/relationships/'
               'commentsExtended" Target="commentsExtended.xml"/></Relationships>')
    parts['word/_rels/document.xml.rels'] = parts['word/_rels/document.xml.rels'].replace(
        '</Relationships>', ext_rel)
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as package:
        for name, text in parts.items():
            package.writestr(name, text)
        package.writestr('word/media/red.png', PNG)


if __name__ == '__main__':
    main(sys.argv[1])
