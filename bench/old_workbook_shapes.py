# The old workbooks the old-workbook benchmark reads, written into the folder given at the scale
# given (1: full size): a dense sheet as xlwt writes it, and the largest file of each costly shape
# that the reader's bounds let through.
import os, struct, sys, xlwt

folder, scale = sys.argv[1], float(sys.argv[2])
END, FREE, FATSECT, DIFSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFC
CELLS, TEXTS = 1 << 22, 1 << 20  # the reader's bounds
scaled = lambda n: max(1, int(n * scale))
pad = lambda b, n: b + b'\0' * (-len(b) % n)

def record(kind, data):
    return struct.pack('<HH', kind, len(data)) + data

def bof(kind, version=0x0600):
    return record(0x0809, struct.pack('<4H', version, kind, 0, 0) + (b'\0' * 8 if version == 0x0600 else b''))

def book(sheets, globals_=b'', version=0x0600, codepage=1200):
    # the globals with a BOUNDSHEET record for each sheet (name, body), then the sheets; Excel 95's
    # (version 0x0500) with names in bytes of the code page
    head = bof(0x0005, version) + (record(0x0042, struct.pack('<H', codepage)) if codepage else b'') + globals_
    flags = b'\0' if version == 0x0600 else b''
    bound = lambda offset, name: record(0x0085, struct.pack('<IBBB', offset, 0, 0, len(name)) + flags + name.encode('latin-1'))
    at = len(head) + sum(len(bound(0, n)) for n, _ in sheets) + 4
    listed, bodies = [], []
    for name, body in sheets:
        listed.append(bound(at, name))
        sheet = bof(0x0010, version) + body + record(0x000A, b'')
        bodies.append(sheet)
        at += len(sheet)
    return head + b''.join(listed) + record(0x000A, b'') + b''.join(bodies)

def shared(strings):
    # an SST record and its CONTINUE records, each string whole in one of them
    parts, current = [], struct.pack('<II', len(strings), len(strings))
    for s in strings:
        item = struct.pack('<HB', len(s), 0) + s
        if len(current) + len(item) > 8224:
            parts.append(current)
            current = b''
        current += item
    parts.append(current)
    return record(0x00FC, parts[0]) + b''.join(record(0x003C, p) for p in parts[1:])

def compound(stream, entries=1, shift=9, order=None):
    # the stream, the directory (the root, then `entries` entries naming the stream, the last
    # "Workbook" and the others "Book", each the right sibling of the one before it in `order`),
    # the allocation table and its list sectors; sectors of 512 bytes (version 3) or 4096 (4)
    size = 1 << shift
    per = size // 4
    stream = pad(stream, size)
    n = len(stream) // size
    def entry(name, kind, start, length, right):
        e = name.encode('utf-16-le') + b'\0\0'
        return (pad(e, 64) + struct.pack('<HBBIII', len(e), kind, 1, FREE, right, FREE) + b'\0' * 36
                + struct.pack('<IQ', start, length))
    def root(child):
        e = 'Root Entry'.encode('utf-16-le') + b'\0\0'
        return pad(e, 64) + struct.pack('<HBBIII', len(e), 5, 1, FREE, FREE, child) + b'\0' * 36 + struct.pack('<IQ', END, 0)
    order = order or list(range(1, entries + 1))
    right = {order[i]: order[i + 1] for i in range(entries - 1)}
    directory = [root(order[0])] + [entry('Workbook' if i == entries else 'Book', 2, 0, len(stream), right.get(i, FREE))
                                    for i in range(1, entries + 1)]
    directory = pad(b''.join(directory), size)
    d = len(directory) // size
    fat = list(range(1, n)) + [END] + list(range(n + 1, n + d)) + [END]
    fats = 1
    lists = lambda f: max(0, -(-(f - 109) // (per - 1)))
    while fats * per < len(fat) + fats + lists(fats):
        fats += 1
    list_start = len(fat)
    fat += [DIFSECT] * lists(fats) + [FATSECT] * fats
    listed = list(range(list_start + lists(fats), list_start + lists(fats) + fats))
    sectors = [stream, directory]
    for i in range(lists(fats)):
        part = listed[109 + i * (per - 1):109 + (i + 1) * (per - 1)]
        sectors.append(struct.pack('<%dI' % per, *part, *[FREE] * (per - 1 - len(part)),
                                   list_start + i + 1 if i + 1 < lists(fats) else END))
    sectors.append(struct.pack('<%dI' % (fats * per), *fat, *[FREE] * (fats * per - len(fat))))
    head = bytes.fromhex('D0CF11E0A1B11AE1') + b'\0' * 16 + struct.pack(
        '<5H6x9I', 0x3E, 3 if shift == 9 else 4, 0xFFFE, shift, 6, 0, fats, n, 0, 0x1000, END, 0,
        list_start if lists(fats) else END, lists(fats))
    head += struct.pack('<109I', *listed[:109], *[FREE] * (109 - len(listed[:109])))
    return pad(head, size) + b''.join(sectors)

def save(name, data):
    with open(os.path.join(folder, name + '.xls'), 'wb') as f:
        f.write(data)

# A dense real sheet: 65,536 rows of ten texts and ten numbers, as xlwt writes it.
dense = xlwt.Workbook(encoding='utf-8')
sheet = dense.add_sheet('Sayfa1')
for r in range(scaled(65536)):
    row = sheet.row(r)
    for c in range(20):
        row.write(c, 'Ürün %d-%d' % (r, c) if c % 2 == 0 else r * 1.25 + c)
    if r % 1000 == 999:
        sheet.flush_row_data()
dense.save(os.path.join(folder, 'dense.xls'))

# As many number cells as a workbook may hold: 65,536 rows of 64.
rows = scaled(65536)
save('numbers', compound(book([('Sayfa1', b''.join(record(0x0203, struct.pack('<3Hd', r, c, 0, r + c / 8))
                                                   for r in range(rows) for c in range(64)))])))

# As many shared strings and as much of their text as a workbook may hold, each in four cells.
count = scaled(TEXTS)
texts = [b'%031d' % i + b'x' for i in range(count)]
cells = b''.join(record(0x00FD, struct.pack('<3HI', r, c, 0, (r * 64 + c) // 4)) for r in range(rows) for c in range(64))
save('strings', compound(book([('Sayfa1', cells)], shared(texts))))

# One text of 8,000 characters in as many cells as a workbook may hold.
one = record(0x00FC, struct.pack('<II', rows * 64, 1) + struct.pack('<HB', 8000, 0) + b'x' * 7000) + record(0x003C, b'\0' + b'x' * 1000)
save('one-text', compound(book([('Sayfa1', b''.join(record(0x00FD, struct.pack('<3HI', r, c, 0, 0))
                                                    for r in range(rows) for c in range(64)))], one)))

# A directory of "Book" entries filling the largest file, all naming one small workbook.
small = book([('Sayfa1', b''.join(record(0x0203, struct.pack('<3Hd', r, 0, 0, r)) for r in range(100)))])
save('books', compound(small, entries=scaled(1_500_000)))

# As many sheets as a workbook may hold, each declaring the whole sheet and holding nothing.
empty = record(0x0200, struct.pack('<IIHHH', 0, 65536, 0, 256, 0))
save('sheets', compound(book([('S%d' % i, empty) for i in range(max(2, scaled(4096)))])))

# Shapes whose cost once grew faster than their size.
def rk(r, c, style=0):
    return record(0x027E, struct.pack('<3HI', r, c, style, (r + c) << 2 | 2))
def dimensions(rows, columns):
    return record(0x0200, struct.pack('<IIHHH', 0, rows, 0, columns, 0))

# A DIMENSIONS record before each cell, each declaring one cell more than the last.
count = scaled(CELLS)
save('dimensions-each', compound(book([('Sayfa1', b''.join(dimensions(i + 1, 1) + rk(i // 64, i % 64) for i in range(count)))])))

def format_record(number, code):
    # a FORMAT record in one-byte characters, going on into CONTINUE records as Excel splits it
    first = 8224 - 5
    data = [record(0x041E, struct.pack('<HHB', number, len(code), 0) + code[:first])]
    for at in range(first, len(code), 8223):
        data.append(record(0x003C, b'\0' + code[at:at + 8223]))
    return b''.join(data)
def xf(number):
    return record(0x00E0, struct.pack('<HH', 0, number) + b'\0' * 16)
STYLES = 1 << 16  # as many cell styles as a cell can name

# One format of the longest code, named by as many cell styles as a workbook may hold.
styles = scaled(STYLES)
code = (b'#,##0.00' + b'\\ ' * 40000)[:65535]
save('long-format', compound(book([('Sayfa1', b''.join(rk(i // 64, i % 64, i % styles) for i in range(styles)))],
                                  format_record(200, code) + b''.join(xf(200) for _ in range(styles)))))

# As many formats as there are ids and as many cell styles, each naming one at random.
rng = __import__('random').Random(1)
formats = b''.join(format_record(i, b'dd.mm.yyyy' if i % 3 == 0 else b'#,##0.00_-') for i in range(scaled(STYLES)))
save('styles', compound(book([('Sayfa1', b''.join(rk(i // 64, i % 64, i % styles) for i in range(styles)))],
                              formats + b''.join(xf(rng.randrange(1 << 16)) for _ in range(styles)))))

# Formats filling the largest file, their codes as long as a record holds.
each = format_record(0, b'0' * 8219)
save('formats', compound(book([('Sayfa1', rk(0, 0))],
                              b''.join(format_record(i % 65536, b'0' * 8219) for i in range(scaled((197 << 20) // len(each)))))))

# Shapes that cost more than they counted, each at 1, 4, 16 and 32 MB (at full scale).
sizes = lambda: ((mb, scaled(mb << 20)) for mb in (1, 4, 16, 32))
def filled(size, each, head=b'', tail=b''):
    return head + each * max(1, (size - len(head) - len(tail)) // len(each)) + tail
sheet = [('Sayfa1', rk(0, 0))]

# Excel 95 globals switching between two code pages around each of their formats.
switch = (record(0x0042, struct.pack('<H', 1252)) + record(0x041E, struct.pack('<HB', 164, 6) + b'0.00 \xfc')
          + record(0x0042, struct.pack('<H', 1254)) + record(0x041E, struct.pack('<HB', 165, 6) + b'0.00 \xfc'))
for mb, size in sizes():
    save('codepage-switches-%d' % mb, compound(book(sheet, filled(size, switch), version=0x0500, codepage=0)))

# A workbook encrypted with Excel's own password whose FILEPASS record is repeated through its globals.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'reports'))
import encrypted_workbooks as encrypted
plain = book(sheet)
filepass = encrypted.encrypt_rc4(plain, encrypted.DEFAULT_PASSWORD, encrypted.SALT)[len(bof(0x0005)):][:4 + 54]
for mb, size in sizes():
    save('filepass-repeated-%d' % mb, compound(encrypted.encrypt_rc4(book(sheet, filled(size, filepass)),
                                                                     encrypted.DEFAULT_PASSWORD, encrypted.SALT)))

# Excel 95 labels of 255 bytes code page 1254 defines no character for.
undefined = bytes([0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E]) * 37
for mb, size in sizes():
    count = max(1, size // (4 + 8 + 255))
    labels = b''.join(record(0x0204, struct.pack('<3HH', i // 64, i % 64, 0, 255) + undefined[:255]) for i in range(count))
    save('labels-undefined-%d' % mb, compound(book([('Sayfa1', labels)], version=0x0500, codepage=1254)))

# FORMAT records that declare 65,535 characters and hold none.
empty_format = record(0x041E, struct.pack('<HHB', 164, 0xFFFF, 0))
for mb, size in sizes():
    save('formats-declared-%d' % mb, compound(book(sheet, filled(size, empty_format))))

# A directory of sectors of 4,096 bytes whose siblings jump from one half of it to the other.
for mb, size in sizes():
    entries = max(2, size // 128 // 2 * 2)
    half = entries // 2
    order = [n for i in range(1, half + 1) for n in (i, half + i)]
    save('directory-jumps-%d' % mb, compound(small, entries=entries, shift=12, order=order))

# Excel 95 labels of 254 bytes in code pages of characters of more than one byte: Japanese text,
# and bytes the code page does not define after a character of two, at 1, 4 and 16 MB (at full
# scale).
def labels(size, text, codepage):
    count = max(1, size // (4 + 8 + len(text)))
    cells = b''.join(record(0x0204, struct.pack('<3HH', i // 64, i % 64, 0, len(text)) + text) for i in range(count))
    return compound(book([('Sayfa1', cells)], version=0x0500, codepage=codepage))
japanese = ('売上データ処理、請求書と領収書。' * 8).encode('cp932')[:254]
for mb, size in list(sizes())[:3]:
    save('labels-japanese-%d' % mb, labels(size, japanese, 932))
    for codepage in (932, 936, 949, 950):
        if codepage == 932 or mb == 1:
            undefined = '中'.encode('cp%d' % codepage) + b'\xff' * 252
            save('labels-undefined-%d-%d' % (codepage, mb), labels(size, undefined, codepage))
