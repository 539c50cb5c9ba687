# Old binary workbooks for the tests, written into the folder given: compound files laid out by hand
# around workbook streams xlwt writes or built here record by record, each a field or two away from
# a sound one, and workbooks xlwt saves whole. Needs Debian's python3-xlwt.
import datetime, os, sys, struct, xlwt
END, FREE = 0xFFFFFFFE, 0xFFFFFFFF
pad = lambda b, n: b + b'\0' * (-len(b) % n)
def record(kind, data):
    return struct.pack('<HH', kind, len(data)) + data
def save(name, data):
    open(os.path.join(sys.argv[1], name + '.xls'), 'wb').write(data)
def dimensions_at(data):
    at = 0
    while True:
        kind, size = struct.unpack_from('<HH', data, at)
        if kind == 0x0200:
            return at
        at += 4 + size
def workbook(rows=0, columns=0, length=14, cells=b'', before=b''):
    # xlwt's five rows, the sheet's DIMENSIONS record set (dropped for rows < 0), `before` put
    # before it and `cells` after;
    # all in the last substream, so no offset after it moves
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Sayfa1')
    for r in range(5):
        sheet.write(r, 0, 'satır %d' % r)
        sheet.write(r, 1, r * 1.5)
    data = book.get_biff_data()
    at = dimensions_at(data)
    size = struct.unpack_from('<H', data, at + 2)[0]
    dimensions = record(0x0200, struct.pack('<IIHHH', 0, rows, 0, columns, 0)[:length]) if rows > 0 else \
        b'' if rows < 0 else data[at:at + 4 + size]
    return data[:at] + before + dimensions + cells + data[at + 4 + size:]
def blanks(rows, first, last):
    # a MULBLANK record for each row, from the first column to the last
    return b''.join(record(0x00BE, struct.pack('<HH', r, first) + b'\x0f\x00' * (last - first + 1)
                           + struct.pack('<H', last)) for r in rows)
def container(streams, shift=9, fats=1, copies=0):
    # the streams (name, bytes, in the mini stream), the mini table and stream, the directory, the
    # allocation table's list sectors past the header's 109 and the table; the file and its parts
    size, per = 1 << shift, (1 << shift) // 4
    sectors, fat, mini, minifat, entries = [], [], b'', [], []
    def chain(data):
        n = len(pad(data, size)) // size
        fat.extend(list(range(len(fat) + 1, len(fat) + n)) + [END] * (n > 0))
        sectors.append(pad(data, size))
        return len(fat) - n if n else END
    for name, data, small in streams:
        if small:
            n = len(pad(data, 64)) // 64
            minifat += list(range(len(mini) // 64 + 1, len(mini) // 64 + n)) + [END]
            mini += pad(data, 64)
        entries.append((name, len(mini) // 64 - n if small else chain(data), len(data)))
    entries += entries[-1:] * copies
    table = struct.pack('<%dI' % len(minifat), *minifat)
    minifat_start, mini_start = chain(table), chain(mini)
    def entry(name, kind, start, length, child, right):
        n = name.encode('utf-16-le') + b'\0\0'
        return (pad(n, 64) + struct.pack('<HBBIII', len(n), kind, 1, FREE, right, child) + b'\0' * 36
                + struct.pack('<IQ', start, length))
    directory = entry('Root Entry', 5, mini_start, len(mini), 1, FREE) + b''.join(
        entry(name, 2, start, length, FREE, i + 2 if i + 1 < len(entries) else FREE)
        for i, (name, start, length) in enumerate(entries))
    dir_start = chain(directory)
    lists = lambda n: max(0, -(-(n - 109) // (per - 1)))
    while fats * per < len(fat) + fats + lists(fats):
        fats += 1
    list_start, fat_start = len(fat), len(fat) + lists(fats)
    fat += [0xFFFFFFFC] * lists(fats) + [0xFFFFFFFD] * fats
    listed = list(range(fat_start, fat_start + fats))
    for i in range(lists(fats)):
        part = listed[109 + i * (per - 1):109 + (i + 1) * (per - 1)]
        sectors.append(struct.pack('<%dI' % per, *part, *[FREE] * (per - 1 - len(part)),
                                   list_start + i + 1 if i + 1 < lists(fats) else END))
    sectors.append(struct.pack('<%dI' % (fats * per), *fat, *[FREE] * (fats * per - len(fat))))
    head = bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 + struct.pack(
        '<5H6x9I', 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6, 0, fats, dir_start, 0, 0x1000, minifat_start,
        len(pad(table, size)) // size, list_start if lists(fats) else END, lists(fats))
    head += struct.pack('<109I', *listed[:109], *[FREE] * (109 - len(listed[:109])))
    at = lambda sector: (sector + 1) * size
    return bytearray(pad(head, size) + b''.join(sectors)), dict(
        directory=at(dir_start), table=at(fat_start), lists=at(list_start), list=list_start)
def build(name, streams, change=lambda data, at: None, **options):
    data, at = container(streams, **options)
    change(data, at)
    save(name, data)
def header(at, value):
    return lambda data, _: struct.pack_into('<I', data, at, value)
def cut(data, at):
    del data[-100:]
whole, five = workbook(65535, 255), workbook()
big = lambda data: pad(data, 4096)  # never in the mini stream, as xlwt saves it
build('plain', [('Workbook', big(five), 0)])
build('both-names', [('Workbook', big(five), 0), ('Book', big(five), 0)])
build('cutoff', [('Workbook', big(whole), 0)], header(0x38, 0xFFFFFFFF))
build('table-count', [('Workbook', big(whole), 0)], header(0x2C, 50))
build('stream-size', [('Workbook', big(whole), 0)],
      lambda data, at: struct.pack_into('<Q', data, at['directory'] + 128 + 0x78, 4096 + 5000))
build('book-first', [('Book', big(whole), 0), ('Workbook', big(five), 0)])
build('book-after', [('Workbook', big(five), 0), ('Book', big(whole), 0)])
build('cycle', [('Workbook', big(five), 0)], lambda data, at: struct.pack_into('<I', data, at['table'] + 12, 0))
build('cut', [('Workbook', big(five), 0)], cut)
build('cutoff-below', [('Ek', whole, 0), ('Workbook', five, 1)], header(0x38, 1000))
build('storage', [('Workbook', big(whole), 0), ('Workbook', big(five), 0)],
      lambda data, at: data.__setitem__(at['directory'] + 128 + 0x42, 1))
build('list', [('Workbook', big(whole), 0)], fats=110)
build('list-loop', [('Workbook', big(five), 0)],
      lambda data, at: struct.pack_into('<I', data, at['lists'] + 508, at['list']), fats=240)
build('sectors-4096', [('Workbook', big(whole), 0)], shift=12)
build('short-dimensions', [('Workbook', big(workbook(65535, 255, 12)), 0)])
build('none', [('Sayfa', big(five), 0)])
high = lambda data, at: struct.pack_into('<I', data, at['directory'] + 128 + 0x7C, 0x12345678)
build('size-high', [('Workbook', big(five), 0)], high)
build('size-high-whole', [('Workbook', big(whole), 0)], high)

def strays(name, sheets):
    book = xlwt.Workbook(encoding='utf-8')
    for title, rows, columns in sheets:
        sheet = book.add_sheet(title)
        for r in range(200):
            for c in range(6):
                sheet.write(r, c, 'satır %d' % r if c == 0 else r * c * 1.25)
        if rows:
            sheet.write(rows - 1, columns - 1, 'x')
    book.save(os.path.join(sys.argv[1], name + '.xls'))
strays('stray', [('Sayfa1', 50000, 26)])
strays('stray-8bit', [('Özet', 50000, 26)])
strays('stray-utf16', [('Özet', 0, 0), ('Şubat', 50000, 26)])
strays('strays', [('Ocak', 30000, 20), ('Şubat', 30000, 26)])
def excel95(codepage):
    name = 'Şubat'.encode('cp1254')
    head = record(0x0809, struct.pack('<4H', 0x0500, 0x0005, 0, 0)) + codepage
    sheet = len(head) + 4 + 7 + len(name) + 4
    head += record(0x0085, struct.pack('<I3B', sheet, 0, 0, len(name)) + name) + record(0x000A, b'')
    return big(head + record(0x0809, struct.pack('<4H', 0x0500, 0x0010, 0, 0))
               + record(0x0200, struct.pack('<5H', 0, 50000, 0, 26, 0)) + record(0x000A, b''))
build('excel95', [('Book', excel95(record(0x0042, struct.pack('<H', 1254))), 0)])
build('excel95-no-codepage', [('Book', excel95(b''), 0)])

size = lambda n: lambda data, at: struct.pack_into('<I', data, at['directory'] + 128 + 0x78, n)
build('padded-stream', [('Workbook', big(whole), 0), ('Ek', os.urandom(2200000), 0)])
build('padded-after-eof', [('Workbook', big(whole) + b'\0' * 2200000, 0)])
build('dense', [('Workbook', big(workbook(8192, 256, cells=blanks(range(512), 0, 255))), 0)])
build('dense-one-short',
      [('Workbook', big(workbook(8192, 256, cells=blanks(range(511), 0, 255) + blanks([511], 0, 254))), 0)])
build('repeated', [('Workbook', big(workbook(8192, 256, cells=blanks([0] * 512, 0, 255))), 0)])
build('outside', [('Workbook', big(workbook(16384, 128, cells=blanks(range(512), 0, 255))), 0)])
build('undeclared', [('Workbook', big(workbook(-1, cells=record(0x0203, struct.pack('<3Hd', 65535, 255, 15, 1)))), 0)])
build('largest', [('Workbook', big(workbook(65536, 256, cells=blanks(range(65536), 0, 15))), 0)], shift=12)
def dimensions_cut(at, inside, last=b''):
    # a whole sheet whose DIMENSIONS record starts at `at`, past the mini stream's cutoff, behind
    # records the reader passes over, `last` right before it; the stream's size ends `inside`
    # bytes into the DIMENSIONS record, its chain going on
    data = workbook(65535, 255, before=record(0x00E5, b'') + last)
    data = workbook(65535, 255, before=record(0x00E5, b'\0' * (at - dimensions_at(data))) + last)
    return [('Workbook', big(data), 0)], size(at + inside)
build('dimensions-cut', *dimensions_cut(5000, 10))
build('dimensions-straddling', *dimensions_cut(5116, 4))
build('record-cut', *dimensions_cut(5000, -24, record(0x00E5, b'\0' * 40)))
name_length = lambda entry, n: lambda data, at: struct.pack_into('<H', data, at['directory'] + 128 * entry + 0x40, n)
beside = [('Workbook', big(five), 0), ('Ek', big(b'x'), 0)]  # a damaged entry beside the workbook's
build('name-length', beside, name_length(2, 53526))
build('name-length-root', beside, name_length(0, 66))
build('name-odd', beside, name_length(2, 17))
build('mini-odd', [('Workbook', five, 1)],
      lambda data, at: struct.pack_into('<I', data, at['directory'] + 0x78, len(five)))
half = workbook(2734, 256)
build('dual', [('Book', big(half), 0), ('Workbook', big(half), 0)])
def ending_with(stream):
    # the header, the allocation table, the directory and the stream, the file ending with its last byte
    n = len(pad(stream, 512)) // 512
    fat = [0xFFFFFFFD, END] + list(range(3, n + 2)) + [END]
    def entry(name, kind, start, length, child):
        e = name.encode('utf-16-le') + b'\0\0'
        return (pad(e, 64) + struct.pack('<HBBIII', len(e), kind, 1, FREE, FREE, child) + b'\0' * 36
                + struct.pack('<IQ', start, length))
    head = bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 + struct.pack(
        '<5H6x9I', 0x3E, 3, 0xFFFE, 9, 6, 0, 1, 1, 0, 0x1000, END, 0, END, 0)
    head += struct.pack('<109I', 0, *[FREE] * 108)
    return (pad(head, 512) + struct.pack('<128I', *fat, *[FREE] * (128 - len(fat)))
            + pad(entry('Root Entry', 5, END, 0, 1) + entry('Workbook', 2, 2, len(stream), FREE), 512) + stream)
save('ending-with-stream', ending_with(five))
def after_eof(data, extra):
    at = 0
    while struct.unpack_from('<H', data, at)[0] != 0x000A:
        at += 4 + struct.unpack_from('<H', data, at + 2)[0]
    return data[:at + 4] + extra + data[at + 4:]
build('stops', [('Workbook', big(after_eof(five, record(0x00E5, b''))), 0)])

# Streams built record by record, as Excel writes them.
def bof(kind, version=0x0600):
    return record(0x0809, struct.pack('<4H', version, kind, 0, 0) + (b'\0' * 8 if version == 0x0600 else b''))
def text8(s, size=2):
    # a BIFF8 text: its length, a byte of flags, the characters in one byte each where they fit
    wide = any(ord(c) > 0xFF for c in s)
    return (struct.pack('<H' if size == 2 else '<B', len(s)) + bytes([wide])
            + s.encode('utf-16-le' if wide else 'latin-1'))
def xf(format_id):
    return record(0x00E0, struct.pack('<HH', 0, format_id) + b'\0' * 16)
def label(row, column, s, style=0):
    return record(0x0204, struct.pack('<3H', row, column, style) + text8(s))
def number(row, column, value, style=0):
    return record(0x0203, struct.pack('<3Hd', row, column, style, value))
def formula(row, column, result, style=0):
    # the result's eight bytes, then the formula ='[other book]'!J1 (a ptgRef3d token naming no sheet
    # of the workbook), which may give any result and is not worked out
    return record(0x0006, struct.pack('<3H', row, column, style) + result + struct.pack('<HIH', 0, 0, 7) + b'\x5a\x00\x00\x00\x00\x09\xc0')
def flagged(kind, value=0):
    return struct.pack('<BBBBHH', kind, 0, value, 0, 0, 0xFFFF)
def book8(sheets, globals_=b'', version=0x0600, codepage=1200, name=text8):
    # the globals (with the sheets' BOUNDSHEET records, their offsets worked out), then each sheet
    head = bof(0x0005, version) + (record(0x0042, struct.pack('<H', codepage)) if codepage else b'') + globals_
    bound = lambda offset, title: record(0x0085, struct.pack('<IBB', offset, 0, 0) + name(title, 1))
    at = len(head) + sum(len(bound(0, t)) for t, _ in sheets) + 4
    listed, bodies = b'', b''
    for title, body in sheets:
        listed += bound(at, title)
        sheet = bof(0x0010, version) + body + record(0x000A, b'')
        bodies += sheet
        at += len(sheet)
    return head + listed + record(0x000A, b'') + bodies
def exactly(size, sheets, **options):
    # the workbook, its last sheet filled before its EOF so that the stream is `size` bytes
    data = book8(sheets, **options)
    filler = record(0x00EF, b'\0' * (size - len(data) - 4))
    data = data[:-4] + filler + data[-4:]
    assert len(data) == size
    return data
lines = b''.join(label(r, 0, 'satır %d' % r) + number(r, 1, r * 1.5) for r in range(5))
dates = record(0x041E, struct.pack('<H', 164) + text8('dd.mm.yyyy')) + xf(0) + xf(164)
build('sparse-declared', [('Workbook', big(whole), 0)])
build('sparse-declared-small', [('Workbook', book8([('Sayfa1', record(0x0200, struct.pack('<IIHHH', 0, 4096, 0, 256, 0)) + lines)]), 1)])
build('past-rows-declared', [('Workbook', book8([('Sayfa1', record(0x0200, struct.pack('<IIHHH', 0, 0x7FFFFFFF, 0, 255, 0)) + lines)]), 1)])
for size in (4096, 5120, 8192):
    build('exact-%d' % size, [('Workbook', exactly(size, [('Sayfa1', lines)]), 0)])
for size in (2048, 3072):
    build('exact-%d-small' % size, [('Workbook', exactly(size, [('Sayfa1', lines)]), 1)])

# Formula results of every kind, as Excel writes them: a text in the STRING record after its formula
# (past a shared formula's record), one long enough to go on in a CONTINUE record in two-byte
# characters.
long = 'a' * 8000 + 'ğ' * 1000
string = lambda s: record(0x0207, text8(s))
results = (formula(7, 0, struct.pack('<d', 12.5)) + formula(7, 1, struct.pack('<d', 45356), 1)
           + formula(7, 2, flagged(0)) + string('Çay ğ')
           + formula(7, 3, flagged(0)) + record(0x04BC, b'\0' * 10) + string('ortak')
           + formula(7, 4, flagged(1, 1)) + formula(7, 5, flagged(2, 0x07)) + formula(7, 6, flagged(3))
           + formula(7, 7, flagged(0)) + record(0x0207, struct.pack('<HB', len(long), 0) + long[:8000].encode('latin-1'))
           + record(0x003C, b'\x01' + long[8000:].encode('utf-16-le')))
build('formulas', [('Workbook', big(book8([('Sayfa1', lines + results)], dates)), 0)])
build('formula-without-text', [('Workbook', big(book8([('Sayfa1', lines + formula(7, 2, flagged(0)) + number(7, 3, 1))])), 0)])
build('formula-at-end', [('Workbook', big(book8([('Sayfa1', lines + formula(7, 2, flagged(0)))])), 0)])

# Shared strings going on across CONTINUE records: a string split in one-byte characters, one
# going on in two-byte characters, one with formatting runs and phonetic data that cross the
# boundary, and a string starting right at it.
def sst_parts():
    first = struct.pack('<II', 5, 4) + struct.pack('<HB', 10, 0) + b'abcde'
    second = b'\x00' + b'fghij' + struct.pack('<HB', 4, 0) + b'Ma'
    third = b'\x01' + 'ğı'.encode('utf-16-le') + struct.pack('<HBHI', 3, 0x0C, 2, 6) + b'Ran' + b'\0' * 6
    fourth = b'\0' * 2 + b'\xAA' * 6
    fifth = struct.pack('<HB', 2, 1) + 'İş'.encode('utf-16-le')
    return (record(0x00FC, first) + record(0x003C, second) + record(0x003C, third) + record(0x003C, fourth)
            + record(0x003C, fifth) + record(0x00FF, b'\x08\x00'))
def sst_cell(row, column, index):
    return record(0x00FD, struct.pack('<3HI', row, column, 0, index))
build('shared-continued', [('Workbook', big(book8([('Sayfa1', sst_cell(0, 0, 0) + sst_cell(1, 0, 1) + sst_cell(2, 0, 2) + sst_cell(3, 0, 3))], sst_parts())), 0)])
build('shared-missing', [('Workbook', big(book8([('Sayfa1', sst_cell(0, 0, 0) + sst_cell(3, 1, 4))], sst_parts())), 0)])

# What the program's reading costs, each shape well within its bounds: one long shared string in
# many cells, many "Book" entries on one mini stream, many sheets that hold nothing.
build('one-text-many-cells', [('Workbook', book8([('Sayfa1', b''.join(
    record(0x00FD, struct.pack('<3HI', r, c, 0, 0)) for r in range(1600) for c in range(16)))],
    record(0x00FC, struct.pack('<II', 25600, 1) + struct.pack('<HB', 8000, 0) + b'x' * 7000)
    + record(0x003C, b'\0' + b'x' * 1000)), 0)])
# 80 texts of 8,000 characters, each in a CONTINUE record of its own.
much = [struct.pack('<HB', 8000, 0) + b'%c' % (65 + i % 26) * 8000 for i in range(80)]
build('much-text', [('Workbook', big(book8([('Sayfa1', sst_cell(0, 0, 79))], record(0x00FC, struct.pack('<II', 80, 80) + much[0])
                                            + b''.join(record(0x003C, m) for m in much[1:]))), 0)])
build('many-books', [('Ek', b'x' * 100, 1), ('Book', book8([('Sayfa1', lines)]), 1)], copies=2000)
empty = record(0x0200, struct.pack('<IIHHH', 0, 65536, 0, 256, 0))
build('empty-sheets', [('Workbook', big(book8([('S%d' % i, empty) for i in range(400)] + [('Sayfa1', lines)])), 0)])
build('too-many-sheets', [('Workbook', big(book8([('S%d' % i, b'') for i in range(4096)] + [('Sayfa1', lines)])), 0)])
def unfilled():
    data = book8([('Sayfa1', lines)])
    more = b''.join(record(0x0085, struct.pack('<IBB', 7 + i, 0, 0) + text8('Boş%d' % i, 1)) for i in range(400))
    # listed after the filled sheet, their offsets naming no substream; the filled sheet's moves
    at = data.index(b'\x85\x00')
    size = struct.unpack_from('<H', data, at + 2)[0]
    offset = struct.unpack_from('<I', data, at + 4)[0] + len(more)
    return data[:at] + record(0x0085, struct.pack('<I', offset) + data[at + 8:at + 4 + size]) + more + data[at + 4 + size:]
build('listed-unfilled', [('Workbook', big(unfilled()), 0)])

# A newer workbook Excel encrypted: a compound file of the encryption's description and the package.
build('encrypted-package', [('EncryptionInfo', struct.pack('<HHI', 4, 4, 0x40) + b'\0' * 200, 1),
                            ('EncryptedPackage', struct.pack('<Q', 6000) + os.urandom(6000), 0)])
build('encrypted', [('Workbook', big(book8([('Sayfa1', lines)], record(0x002F, struct.pack('<HHH', 1, 1, 1) + b'\0' * 48))), 0)])
build('date-1904', [('Workbook', big(book8([('Sayfa1', number(0, 0, 0, 1) + number(1, 0, 45356 - 1462, 1))], record(0x0022, b'\x01\x00') + dates)), 0)])
build('out-of-order', [('Workbook', big(book8([('Sayfa1', number(0, 1, 1) + number(0, 0, 2) + number(0, 1, 3) + number(1, 0, 4))])), 0)])
build('column-outside', [('Workbook', big(book8([('Sayfa1', lines + number(0, 256, 1))])), 0)])
build('bof-biff4', [('Workbook', record(0x0409, struct.pack('<3H', 0, 0x10, 0)) + record(0x000A, b''), 0)])

# Excel 95: texts and names in the workbook's code page.
def text5(s, size=2, codepage='cp1254'):
    b = s if isinstance(s, bytes) else s.encode(codepage)
    return struct.pack('<H' if size == 2 else '<B', len(b)) + b
def book5(codepage, encoding, title, texts):
    cells = b''.join(record(0x0204, struct.pack('<3H', r, 0, 0) + text5(t, codepage=encoding)) for r, t in enumerate(texts))
    return book8([(title, cells)], version=0x0500, codepage=codepage,
                 name=lambda t, size: text5(t, size, encoding))
build('excel95-1254', [('Book', big(book5(1254, 'cp1254', 'Şubat', ['İŞLEM ığüşöç', 'Çay'])), 0)])
build('excel95-1252', [('Book', big(book5(1252, 'cp1252', 'Café', ['Ñandú €5'])), 0)])
build('excel95-unknown', [('Book', big(book5(12345, 'cp1254', 'Şubat', ['x'])), 0)])
build('excel95-none', [('Book', big(book5(0, 'cp1254', 'Şubat', ['İŞLEM'])), 0)])
# Code pages whose converter holds a letter back in case a mark follows it: texts and names ending
# in one, and a byte the code page does not define after one.
build('excel95-1255', [('Book', big(book5(1255, 'cp1255', 'שלום', ['שלום', 'ספר', 'של'.encode('cp1255') + b'\xff' + 'ם'.encode('cp1255')])), 0)])
build('excel95-1258', [('Book', big(book5(1258, 'cp1258', 'Thơ', ['Viçt', 'Thơ'])), 0)])
# Code pages of characters of more than one byte: Japanese text, and 42 KB of labels of bytes the
# code page does not define after a character of two bytes, which read as fast as any text.
build('excel95-932', [('Book', big(book5(932, 'cp932', '売上', ['請求書と領収書', 'データ'])), 0)])
undefined932 = b''.join(record(0x0204, struct.pack('<3HH', r, 0, 0, 254) + 'デ'.encode('cp932') + b'\xff' * 252)
                        for r in range(160))
build('excel95-932-undefined', [('Book', big(book8([('Sayfa1', undefined932)], version=0x0500, codepage=932,
                                                   name=lambda t, size: text5(t, size))), 0)])

# An embedded object's storage holding a workbook of its own, listed before the workbook.
def embedded(data, at):
    entry = lambda i: at['directory'] + 128 * i
    data[entry(1) + 0x42] = 1
    struct.pack_into('<III', data, entry(1) + 0x44, FREE, 3, 2)
    struct.pack_into('<I', data, entry(2) + 0x48, FREE)
inner = book8([('İç', label(0, 0, 'gömülü'))])
build('embedded', [('MBD0001', b'', 0), ('Workbook', big(inner), 0), ('Workbook', big(five), 0)], embedded)

# Formulas written by a program that calculates none (xlwt): every result kept as the empty text,
# though arithmetic gives a number; and formulas whose result may well be the empty text.
def xlwt_formulas(name, formulas):
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Sayfa1')
    for r in range(5):
        sheet.write(r, 0, 'satır %d' % r)
        sheet.write(r, 1, r * 1.5)
    for c, f in enumerate(formulas):
        sheet.write(5, c, xlwt.Formula(f))
    book.save(os.path.join(sys.argv[1], name + '.xls'))
xlwt_formulas('uncalculated', ['B2*2', '10+2', '3*2.5'])
for i, f in enumerate(['-B2', 'B2%', '5', 'B2>0', 'SUM(B1:B5)', 'ROUND(B2;1)', 'COUNT(B1:B5)', '(1+2)']):
    xlwt_formulas('uncalculated-%d' % i, [f])
xlwt_formulas('calculated-text', ['IF(B1>0;"";B1)', 'A1', '"00"&B2'])
xlwt_formulas('uncalculated-if', ['IF(B2>0;10;5)'])
xlwt_formulas('uncalculated-first', ['IF(B2>0;B2;0)', 'B2*2'])
# The same formulas kept with the empty text, built as Excel writes them, the saver's name a counted
# text: their results are the empty text. With the name's bare bytes, as xlwt writes it, they are
# not, unless a formula of the file kept a result of another kind.
saver = lambda data: record(0x005C, data + b' ' * (112 - len(data)))
blanks8 = lines + formula(7, 0, flagged(3)) + formula(7, 1, flagged(3))
build('blank-results', [('Workbook', big(book8([('Sayfa1', blanks8)], saver(text8('Kullanıcı')))), 0)])
build('blank-results-bare-name', [('Workbook', big(book8([('Sayfa1', blanks8)], saver(b'None'))), 0)])
build('blank-results-bare-name-worked', [('Workbook', big(book8([('Sayfa1', blanks8 + formula(7, 2, struct.pack('<d', 2.5)))],
                                                                  saver(b'None'))), 0)])
# Formulas kept with the empty text beside a number worked out, the saver's name a counted text: B8
# ="x" and B8 =A1 (a text) cannot give it; B8 ="" and B8 =UPPER(J1) (an empty cell) can.
def kept_empty(expression):
    return record(0x0006, struct.pack('<3H', 7, 1, 0) + flagged(3) + struct.pack('<HIH', 0, 0, len(expression)) + expression)
for name, expression in (('constant', b'\x17\x01\x00x'), ('reference', b'\x44\x00\x00\x00\xc0'),
                         ('empty-constant', b'\x17\x00\x00'), ('empty-upper', b'\x44\x00\x00\x09\xc0\x41\x71\x00')):
    build('kept-empty-' + name, [('Workbook', big(book8([('Sayfa1', lines + formula(7, 0, struct.pack('<d', 2.5)) + kept_empty(expression))],
                                                        saver(text8('Kullanıcı')))), 0)])
# A formula of one reference keeps xlwt's empty text though the cell it names holds a number, a
# date or a boolean: on its own sheet, by the sheet's name, on a sheet after it.
def references(name, formula):
    book = xlwt.Workbook(encoding='utf-8')
    for title in ('Sayfa1', 'Ek'):
        sheet = book.add_sheet(title)
        sheet.write(0, 0, 'metin')
        sheet.write(1, 0, 7)
        sheet.write(1, 1, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str='DD.MM.YYYY'))
        sheet.write(1, 2, True)
    book.get_sheet(0).write(5, 0, xlwt.Formula(formula))
    book.save(os.path.join(sys.argv[1], name + '.xls'))
for i, f in enumerate(['A2', '$A$2', 'Sayfa1!B2', 'C2', '(A2)', 'Ek!A2']):
    references('reference-%d' % i, f)
references('reference-text', 'A1')
references('reference-other-text', 'Ek!A1')
# A formula record of the older types, as some converters write them inside a newer sheet.
older = lambda kind, row, column, result: record(kind, formula(row, column, result)[4:])
build('formula-older-types', [('Workbook', big(book8([('Sayfa1', lines + older(0x0206, 7, 0, struct.pack('<d', 2.5))
                                                                 + older(0x0406, 7, 1, flagged(0)) + string('eski'))])), 0)])
# A format whose code is one character shorter than it says, one too short to hold any code, and
# cells in the first.
build('format-cut', [('Workbook', big(book8([('Sayfa1', lines + number(7, 0, 45356, 1) + number(7, 1, 45356, 2))],
                                            record(0x041E, struct.pack('<HHB', 164, 11, 0) + b'dd.mm.yyyy')
                                            + record(0x041E, struct.pack('<H', 165)) + xf(0) + xf(164) + xf(165))), 0)])
# Errors of a code no program names, in a cell and as a formula's result.
build('error-unknown', [('Workbook', big(book8([('Sayfa1', lines + record(0x0205, struct.pack('<3HBB', 7, 0, 0, 0x99, 1))
                                                          + formula(7, 1, flagged(2, 0x63)))])), 0)])
# Mac code pages the system knows by other names.
build('excel95-10029', [('Book', big(book5(10029, 'mac_latin2', 'Łódź', ['Čeština'])), 0)])
build('excel95-10079', [('Book', big(book5(10079, 'mac_iceland', 'Þór', ['Íslandsbanki'])), 0)])
# Shared strings declared and none held, no cell showing one.
build('shared-empty', [('Workbook', big(book8([('Sayfa1', lines)], record(0x00FC, struct.pack('<II', 5, 5)))), 0)])

# Shapes whose reading once cost far more than their size: a DIMENSIONS record before each cell,
# each declaring one cell more; one long format named by many cell styles.
dimension = lambda rows: record(0x0200, struct.pack('<IIHHH', 0, rows, 0, 1, 0))
rk = lambda row, column, style=0: record(0x027E, struct.pack('<3HI', row, column, style, 2))
build('dimensions-each', [('Workbook', big(book8([('Sayfa1', lines + b''.join(dimension(i + 11) + rk(8 + i // 64, i % 64) for i in range(1900)))])), 0)])
code = ('#,##0.00' + '\\ ' * 15000)[:30000]
long_format = record(0x041E, struct.pack('<HHB', 200, len(code), 0) + code[:8219].encode()) + b''.join(
    record(0x003C, b'\0' + code[at:at + 8223].encode()) for at in range(8219, len(code), 8223))
build('long-format', [('Workbook', big(book8([('Sayfa1', lines + rk(8, 0, 5))], long_format + xf(200) * 1300)), 0)])

# What a record or a formula only declares costs nothing: the stream's last record declaring far
# more bytes than are left, formulas of the empty text declaring expressions far longer than their
# records.
build('record-cut-declared', [('Workbook', book8([('Sayfa1', lines)]) + struct.pack('<HH', 0x00E5, 0xFFFF) + b'\0' * 20, 0)])
declared = lambda row, column: record(0x0006, struct.pack('<3H', row, column, 0) + flagged(3) + struct.pack('<HIH', 0, 0, 0xFFFF) + b'\x44\x00\x00\x00\xc0')
build('formula-declared-expression', [('Workbook', big(book8([('Sayfa1', lines + b''.join(declared(7, c) for c in range(10)))])), 0)])

# Excel 95 workbooks naming code page 0, and switching code pages around its formats, as no
# program writes them.
build('excel95-codepage-0', [('Book', big(book8([('Şubat', record(0x0204, struct.pack('<3H', 0, 0, 0) + text5('İŞLEM ığüşöç')))],
                                                record(0x0042, struct.pack('<H', 0)), version=0x0500, codepage=None,
                                                name=lambda t, size: text5(t, size))), 0)])
format5 = lambda number, code: record(0x041E, struct.pack('<HB', number, len(code)) + code)
switches = b''.join(record(0x0042, struct.pack("<H", 1254 if i % 2 else 1252)) + format5(164 + i % 2, b'#,##0.00 \xfc')
                    for i in range(400))
build('excel95-codepage-switches', [('Book', big(book8([('Şubat', record(0x0204, struct.pack('<3H', 0, 0, 0) + text5('İŞLEM ığüşöç')))],
                                                       switches, version=0x0500, codepage=None,
                                                       name=lambda t, size: text5(t, size))), 0)])

# Chart sheets as Gnumeric writes them: the sheet's BOF, the chart's own BOF right after it, and one
# EOF for both; before a worksheet and last in the stream. As others write them, a chart sheet that
# ends with an EOF of its own, and the damaged: a chart sheet that never ends, and a chart that
# does not.
def sheets8(sheets):
    # the globals, then each sheet's substream as given whole, after its BOUNDSHEET (title, kind)
    head = bof(0x0005) + record(0x0042, struct.pack('<H', 1200))
    bound = lambda offset, title, kind: record(0x0085, struct.pack('<IBB', offset, 0, kind) + text8(title, 1))
    at = len(head) + sum(len(bound(0, t, k)) for t, k, _ in sheets) + 4
    listed = b''
    for title, kind, substream in sheets:
        listed += bound(at, title, kind)
        at += len(substream)
    return head + listed + record(0x000A, b'') + b''.join(s for _, _, s in sheets)
chart = bof(0x0020) + record(0x1002, b'\0' * 16) + record(0x1033, b'') + record(0x1034, b'')
worksheet = lambda body: bof(0x0010) + body + record(0x000A, b'')
eof = record(0x000A, b'')
for name, substream, after in (('chart-sheet-doubled', bof(0x0020) + chart + eof, True),
                               ('chart-sheet-doubled-last', bof(0x0020) + chart + eof, False),
                               ('chart-sheet-doubled-own-eof', bof(0x0020) + chart + eof + eof, True),
                               ('chart-sheet', chart + eof, True),
                               ('chart-sheet-unended', chart, True),
                               ('chart-sheet-doubled-unended', bof(0x0020) + chart, False)):
    sheets = [('Grafik', 2, substream)] + ([('Sayfa1', 0, worksheet(lines))] if after else [])
    if not after:
        sheets.insert(0, ('Sayfa1', 0, worksheet(lines)))
    build(name, [('Workbook', big(sheets8(sheets)), 0)])
