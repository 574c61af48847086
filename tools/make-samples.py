#!/usr/bin/python3
"""Writes the sample documents shipped with Tessary.

    /usr/bin/python3 tools/make-samples.py [samples folder]

samples/Samples holds the target documents "Load Sample/Example Files" adds to the list;
samples/Samples2/insert_this.doc is the sample master (Word 2007+ content under the name
the program looks for). Needs python3-docx and python3-lxml.
"""

import os
import struct
import sys
import zlib
from io import BytesIO

from docx import Document
from docx.enum.text import WD_BREAK, WD_ALIGN_PARAGRAPH
from docx.opc.constants import RELATIONSHIP_TYPE as RT
from docx.opc.packuri import PackURI
from docx.opc.part import Part
from docx.oxml import parse_xml
from docx.oxml.ns import nsdecls, qn
from docx.shared import Cm, Pt

FOOTNOTES_CONTENT_TYPE = (
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml")


def set_core(document, title, author="Brackwater Sample Office"):
    core = document.core_properties
    core.title = title
    core.author = author
    core.last_modified_by = author
    # python-docx's template leaves out the zoom percentage, which the schema requires.
    for zoom in document.settings.element.iter(qn("w:zoom")):
        zoom.set(qn("w:percent"), "100")


def add_field(paragraph, instruction, placeholder):
    """A complex field (begin, instruction, separate, cached result, end)."""
    def fld_char(kind):
        run = paragraph.add_run()
        run._r.append(parse_xml('<w:fldChar %s w:fldCharType="%s"/>' % (nsdecls("w"), kind)))

    fld_char("begin")
    run = paragraph.add_run()
    instr = parse_xml('<w:instrText %s xml:space="preserve"> %s </w:instrText>'
                      % (nsdecls("w"), instruction))
    run._r.append(instr)
    fld_char("separate")
    paragraph.add_run(placeholder)
    fld_char("end")


def page_break(document):
    document.add_paragraph().add_run().add_break(WD_BREAK.PAGE)


def letter(path):
    document = Document()
    set_core(document, "Letter to a customer")
    for line in ("Brackwater Sample Office", "12 Harbour Lane", "Port Ellis PE4 7QT"):
        document.add_paragraph(line).alignment = WD_ALIGN_PARAGRAPH.RIGHT
    document.add_paragraph("3 March 2024")
    for line in ("Ms Joan Fairweather", "Fairweather Garden Supplies", "8 Mill Road",
                 "Lower Stanton LS2 9DW"):
        document.add_paragraph(line)
    document.add_paragraph("Dear Ms Fairweather,")
    document.add_paragraph(
        "Thank you for your order of 28 February. We are pleased to confirm that the twelve "
        "cedar planters and the four potting benches will be delivered on Friday, 15 March, "
        "between 8 am and noon.")
    document.add_paragraph(
        "Our driver will call you about half an hour before arrival. Should the date not suit "
        "you, please let us know by 11 March and we will gladly arrange another day.")
    document.add_paragraph(
        "We have enclosed our spring catalogue, which includes the new range of raised beds "
        "you asked about.")
    document.add_paragraph("Yours sincerely,")
    document.add_paragraph()
    document.add_paragraph("Peter Lindqvist")
    document.add_paragraph("Customer Service")
    document.save(path)


def report(path):
    document = Document()
    set_core(document, "Annual report 2023")
    document.add_heading("Annual Report 2023", 0)
    document.add_paragraph("Brackwater Sample Office, prepared for the board, April 2024")
    document.add_heading("Contents", 1)
    add_field(document.add_paragraph(), 'TOC \\o "1-3" \\h \\z \\u',
              "Right-click to update the table of contents.")
    sections = [
        ("Summary", [
            "Revenue grew by 8 percent to 4.2 million, driven by the garden range and the "
            "opening of the second warehouse.",
            "Operating costs rose by 5 percent, mostly through higher freight rates in the "
            "first half of the year."]),
        ("Sales", [
            "Sales to trade customers made up 61 percent of the total. Online orders doubled "
            "after the new ordering pages went live in June.",
            "The table below shows revenue by quarter, in thousands."]),
        ("Operations", [
            "The second warehouse in Lower Stanton opened in September and now handles all "
            "orders for the northern region.",
            "Average delivery time fell from 4.1 to 2.7 working days."]),
        ("Outlook", [
            "For 2024 we expect revenue of 4.6 million. The board has approved the purchase "
            "of two electric delivery vans."]),
    ]
    for number, (title, paragraphs) in enumerate(sections):
        page_break(document)
        document.add_heading("%d. %s" % (number + 1, title), 1)
        for text in paragraphs:
            document.add_paragraph(text)
        if title == "Sales":
            table = document.add_table(rows=1, cols=3)
            table.style = "Light Grid Accent 1"
            for cell, text in zip(table.rows[0].cells, ("Quarter", "2022", "2023")):
                cell.text = text
            for row in (("Q1", "880", "930"), ("Q2", "1,010", "1,120"),
                        ("Q3", "990", "1,060"), ("Q4", "1,010", "1,090")):
                cells = table.add_row().cells
                for cell, text in zip(cells, row):
                    cell.text = text
            document.add_heading("2.1 Trade customers", 2)
            document.add_paragraph("The ten largest trade customers all renewed their "
                                   "framework agreements for another two years.")
    footer = document.sections[0].footer.paragraphs[0]
    footer.text = "Annual Report 2023 - page "
    add_field(footer, "PAGE", "1")
    document.save(path)


def contract(path):
    document = Document()
    set_core(document, "Service contract")
    document.add_heading("Service Contract", 0)
    document.add_paragraph(
        "This contract is made on 1 February 2024 between Brackwater Sample Office "
        "(\"the Provider\") and Fairweather Garden Supplies (\"the Customer\").")
    clauses = [
        ("Services", ["The Provider shall maintain the Customer's order system.",
                      "Maintenance includes updates, backups and a monthly check."]),
        ("Term", ["This contract runs for twelve months from the date above.",
                  "It renews for twelve months unless terminated under clause 5."]),
        ("Fees", ["The Customer shall pay 450 per month, invoiced monthly in advance.",
                  "Invoices are due within 30 days."]),
        ("Liability", ["Neither party is liable for losses it could not reasonably "
                       "foresee."]),
        ("Termination", ["Either party may terminate this contract with three months' "
                         "written notice.",
                         "The Provider shall hand over all data within 14 days of the "
                         "end of the contract."]),
    ]
    for title, subclauses in clauses:
        document.add_paragraph(title, style="List Number").runs[0].bold = True
        for text in subclauses:
            document.add_paragraph(text, style="List Number 2")
    document.add_paragraph()
    table = document.add_table(rows=2, cols=2)
    table.rows[0].cells[0].text = "For the Provider"
    table.rows[0].cells[1].text = "For the Customer"
    table.rows[1].cells[0].text = "\n\nPeter Lindqvist"
    table.rows[1].cells[1].text = "\n\nJoan Fairweather"
    document.save(path)


def chart_png(width=360, height=180):
    """A small bar chart as PNG bytes (no imaging library needed)."""
    bars = [(40, 0x3c6e9f), (110, 0xe8a33d), (75, 0x5a9f3c), (140, 0x9f3c5a)]
    rows = []
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            colour = 0xffffff
            index, offset = divmod(x - 30, 80)
            if 0 <= index < len(bars) and offset < 50:
                bar_height, bar_colour = bars[index]
                if height - 10 - bar_height <= y < height - 10:
                    colour = bar_colour
            if y == height - 10 or x == 20:
                colour = 0x333333
            row += bytes(((colour >> 16) & 255, (colour >> 8) & 255, colour & 255))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


FOOTNOTES_XML = (
    '<w:footnotes %s>'
    '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p>'
    '</w:footnote>'
    '<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r>'
    '<w:continuationSeparator/></w:r></w:p></w:footnote>'
    '</w:footnotes>' % nsdecls("w"))


class Footnotes:
    """Adds a footnotes part to a document and footnote references to its runs."""

    def __init__(self, document):
        self.element = parse_xml(FOOTNOTES_XML)
        self.part = Part(PackURI("/word/footnotes.xml"), FOOTNOTES_CONTENT_TYPE, b"",
                         document.part.package)
        document.part.relate_to(self.part, RT.FOOTNOTES)
        self.next_id = 1

    def add(self, paragraph, text):
        number = self.next_id
        self.next_id += 1
        reference = paragraph.add_run()
        reference._r.append(parse_xml(
            '<w:rPr %s><w:vertAlign w:val="superscript"/></w:rPr>' % nsdecls("w")))
        reference._r.append(parse_xml(
            '<w:footnoteReference %s w:id="%d"/>' % (nsdecls("w"), number)))
        self.element.append(parse_xml(
            '<w:footnote %s w:id="%d"><w:p><w:pPr><w:spacing w:after="0"/></w:pPr>'
            '<w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr><w:footnoteRef/></w:r>'
            '<w:r><w:rPr><w:sz w:val="18"/></w:rPr><w:t xml:space="preserve"> %s</w:t></w:r>'
            '</w:p></w:footnote>' % (nsdecls("w"), number, text)))

    def finish(self):
        from lxml import etree
        self.part._blob = etree.tostring(self.element, xml_declaration=True,
                                         encoding="UTF-8", standalone=True)


def study(path):
    document = Document()
    set_core(document, "Field study: soil moisture")
    footnotes = Footnotes(document)
    document.add_heading("Field Study: Soil Moisture in Raised Beds", 0)
    paragraph = document.add_paragraph(
        "Between May and August we measured soil moisture in four kinds of raised bed")
    footnotes.add(paragraph, "Cedar, larch, galvanised steel and recycled plastic.")
    paragraph.add_run(", each filled with the same compost mix.")
    paragraph = document.add_paragraph(
        "Readings were taken every morning at 7 am with a calibrated probe")
    footnotes.add(paragraph, "Probe calibrated against oven-dried samples in April.")
    paragraph.add_run(". The chart shows the average number of days each bed stayed "
                      "above 30 percent moisture after watering.")
    document.add_picture(BytesIO(chart_png()), width=Cm(12))
    caption = document.add_paragraph("Figure 1: days above 30 percent moisture, by bed type")
    caption.runs[0].italic = True
    paragraph = document.add_paragraph(
        "Beds made of steel dried out fastest, while larch beds held moisture longest")
    footnotes.add(paragraph, "The difference was largest in the hot weeks of July.")
    paragraph.add_run(". We recommend larch or cedar for customers without automatic "
                      "watering.")
    footnotes.finish()
    document.save(path)


def master(path):
    document = Document()
    set_core(document, "Notice to insert")
    paragraph = document.add_paragraph()
    run = paragraph.add_run("IMPORTANT NOTICE")
    run.bold = True
    run.font.size = Pt(14)
    paragraph.alignment = WD_ALIGN_PARAGRAPH.CENTER
    document.add_paragraph(
        "From 1 April 2024 Brackwater Sample Office has moved to new premises at "
        "12 Harbour Lane, Port Ellis PE4 7QT. Our telephone numbers stay the same.")
    table = document.add_table(rows=2, cols=2)
    table.style = "Table Grid"
    table.rows[0].cells[0].text = "Opening hours"
    table.rows[0].cells[1].text = "Monday to Friday, 8 am to 5 pm"
    table.rows[1].cells[0].text = "Enquiries"
    table.rows[1].cells[1].text = "enquiries@brackwater.example"
    document.add_paragraph("This notice was inserted into the document by Tessary.")
    document.save(path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "samples")
    targets = os.path.join(root, "Samples")
    masters = os.path.join(root, "Samples2")
    os.makedirs(targets, exist_ok=True)
    os.makedirs(masters, exist_ok=True)
    letter(os.path.join(targets, "customer_letter.docx"))
    report(os.path.join(targets, "annual_report.docx"))
    contract(os.path.join(targets, "service_contract.docx"))
    study(os.path.join(targets, "field_study.docx"))
    master(os.path.join(masters, "insert_this.doc"))


if __name__ == "__main__":
    main()
