"""Crafted .xlsx templates for the sanitized replay that fills templates: merged areas, array and
shared formulas, column entries and rows at and past the sheet's edges, cells whose reference names
another row, AlternateContent and prefixed markup. Each small, so every one is changed too.

python3 new_workbooks.py DIR
"""
import os
import sys
import zipfile

MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'


def book(path, sheets, styles=None, strings=None):
    """A package of the sheets given (name, markup of the worksheet's content)."""
    entries = ''.join(f'<sheet name="{name}" sheetId="{i + 1}" r:id="rId{i + 1}"/>'
                      for i, (name, _) in enumerate(sheets))
    rels = ''.join(f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
                   for i in range(len(sheets)))
    rels += f'<Relationship Id="rIdS" Type="{REL}/styles" Target="styles.xml"/>'
    rels += f'<Relationship Id="rIdT" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
    sheet_type = 'application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml'
    overrides = ''.join(f'<Override PartName="/xl/worksheets/sheet{i + 1}.xml" ContentType="{sheet_type}"/>'
                        for i in range(len(sheets)))
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/styles.xml" '
                   'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
                   '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-'
                   f'officedocument.spreadsheetml.sharedStrings+xml"/>{overrides}</Types>')
        z.writestr('_rels/.rels', f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" '
                   f'Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        z.writestr('xl/workbook.xml', f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><calcPr calcId="191029"/>'
                   f'<sheets>{entries}</sheets></workbook>')
        z.writestr('xl/_rels/workbook.xml.rels', f'<Relationships xmlns="{PKG}">{rels}</Relationships>')
        z.writestr('xl/styles.xml', styles or f'<styleSheet xmlns="{MAIN}"><numFmts count="1"><numFmt '
                   'numFmtId="164" formatCode="dd\\.mm\\.yyyy"/></numFmts><cellXfs count="3"><xf numFmtId="0"/>'
                   '<xf numFmtId="164"/><xf numFmtId="4"/></cellXfs></styleSheet>')
        z.writestr('xl/sharedStrings.xml', strings or f'<sst xmlns="{MAIN}"><si><t>metin</t></si><si><r><t>'
                   'zengin</t></r></si></sst>')
        for i, (_, content) in enumerate(sheets):
            z.writestr(f'xl/worksheets/sheet{i + 1}.xml', f'<worksheet xmlns="{MAIN}">{content}</worksheet>')


def main(out):
    os.makedirs(out, exist_ok=True)
    at = lambda name: os.path.join(out, name)
    book(at('merged-arrays.xlsx'), [('Sayfa1', (
        '<dimension ref="A1:E9"/><sheetData>'
        '<row r="1"><c r="A1" t="s"><v>0</v></c></row>'
        '<row r="2"><c r="C2"><v>2</v></c><c r="D2"><f t="array" ref="D2">SUM(C2:C3*2)</f><v>8</v></c></row>'
        '<row r="3"><c r="A3"><f t="array" ref="A3:B4">C2:C3*2</f><v>4</v></c><c r="B3"><v>4</v></c>'
        '<c r="C3"><v>2</v></c></row><row r="4"><c r="A4"><v>4</v></c></row>'
        '<row r="5"><c r="C5" s="1"><v>45356</v></c><c r="B9"><v>9</v></c><c><v>6</v></c></row>'
        '</sheetData><mergeCells count="2"><mergeCell ref="A1:E1"/><mergeCell ref="C5:D5"/></mergeCells>'))])
    book(at('columns-past-the-sheet.xlsx'), [('Sayfa1', (
        '<cols><col min="16386" max="16390" style="1"/><col min="16380" max="99999" style="2"/>'
        '<col min="-3" max="1" style="1"/><col min="5" max="4" style="2"/></cols>'
        '<sheetData><row r="1048576"><c r="XFD1048576"><v>1</v></c></row></sheetData>'))])
    book(at('rows-past-the-sheet.xlsx'), [
        ('Sayfa1', '<sheetData><row r="1"><c r="A1"><f>1+1</f><v>2</v></c></row></sheetData>'),
        ('Taşan', ('<sheetData><row r="2147483647"><c><f>1</f><v>1</v></c></row>'
                   '<row><c><f>2</f><v>2</v></c></row><row r="1048577"><c r="A1048577"><v>1</v></c></row>'
                   '</sheetData>')),
        ('Sonda', ('<sheetData><row r="1048576"><c r="A1048576"><f>1</f><v>1</v></c></row><row><c><f>2</f>'
                   '<v>2</v></c></row></sheetData>'))])
    rows = ''.join(f'<row r="{r}"><c r="A{r}"><v>{r}</v></c><c r="B{r}">'
                   + ('<f t="shared" ref="B2:C7" si="0">A2*2+$A$1</f>' if r == 2 else '<f t="shared" si="0"/>')
                   + f'<v>1</v></c><c r="C{r}"><f t="shared" si="0"/><v>1</v></c></row>'
                   for r in (4, 3, 2, 5, 6, 7))
    book(at('shared-out-of-order.xlsx'), [('Sayfa1', f'<sheetData>{rows}</sheetData>')])
    book(at('prefixed-alternate.xlsx'), [('Sayfa1', (
        f'<x:sheetData xmlns:x="{MAIN}" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">'
        '<mc:AlternateContent><mc:Choice Requires="x"><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>bir'
        '</x:t></x:is></x:c></x:row></mc:Choice><mc:Fallback><x:row r="1"><x:c r="B1"><x:v>1</x:v></x:c>'
        '</x:row></mc:Fallback></mc:AlternateContent><x:row r="2" spans="1:3" s="2" customFormat="1">'
        '<x:c r="B2" t="str"><x:f>A1&amp;"x"</x:f><x:v>birx</x:v></x:c></x:row></x:sheetData>'))])


if __name__ == '__main__':
    main(sys.argv[1])
