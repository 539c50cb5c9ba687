# Old workbook streams encrypted as Excel encrypts them: a FILEPASS record put right after the
# globals' first BOF (the sheets' offsets moved by its length), then every record's data encrypted
# by its place in the stream. Run with a folder, it writes workbooks for the tests (needs Debian's
# python3-xlwt); run with --against-msoffcrypto and that folder, it checks the RC4 ones against an
# independent reader (python3-msoffcrypto-tool). With --packages and a folder it writes .xlsx
# packages encrypted as Excel encrypts them, in a compound file (needs python3-cryptography), and
# with --packages-against-msoffcrypto it checks those.
import base64, hashlib, hmac, io, os, struct, sys, zipfile

DEFAULT_PASSWORD = 'VelvetSweatshop'  # Excel's own, used when the user set none
# BOF, FILEPASS, USREXCL, FILELOCK, INTERFACEHDR, RRDINFO, RRDHEAD: always in the clear.
CLEAR = {0x0809, 0x002F, 0x0194, 0x0195, 0x00E1, 0x0196, 0x0138}
BOUNDSHEET = 0x0085  # its first four bytes, the sheet's offset, in the clear


def records(stream):
    at = 0
    while at + 4 <= len(stream):
        kind, size = struct.unpack_from('<HH', stream, at)
        yield at, kind, size
        at += 4 + size


def with_filepass(stream, filepass):
    # the stream with the FILEPASS record after its first BOF, the sheets' offsets moved, and for
    # each record the bytes of its data left in the clear
    bof = 4 + struct.unpack_from('<H', stream, 2)[0]
    added = struct.pack('<HH', 0x002F, len(filepass)) + filepass
    out = bytearray(stream[:bof] + added + stream[bof:])
    for at, kind, size in records(out):
        if kind == 0x000A:
            break
        if kind == BOUNDSHEET:
            struct.pack_into('<I', out, at + 4, struct.unpack_from('<I', out, at + 4)[0] + len(added))
    return out


def encrypt(stream, filepass, crypt):
    # crypt(offset, size, n, byte): the byte n of the data of a record of `size` bytes at `offset`
    out = with_filepass(stream, filepass)
    for at, kind, size in records(out):
        clear = size if kind in CLEAR else min(4, size) if kind == BOUNDSHEET else 0
        for n in range(clear, size):
            out[at + 4 + n] = crypt(at + 4, size, n, out[at + 4 + n])
    return bytes(out)


def rc4(key, n):
    s, j = list(range(256)), 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(n), 0, 0
    for k in range(n):
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out[k] = s[(s[i] + s[j]) & 0xFF]
    return out


def blocks(key):
    # the key stream by stream offset, RC4 keyed anew for each 1024-byte block
    streams = {}
    def crypt(offset, size, n, byte):
        block, at = divmod(offset + n, 1024)
        if block not in streams:
            streams[block] = rc4(key(block), 1024)
        return byte ^ streams[block][at]
    return crypt


def sealed(key, verifier, digest):
    # the verifier and its hash, encrypted one after the other by block 0's key
    both = verifier + digest(verifier).digest()
    return bytes(a ^ b for a, b in zip(both, rc4(key(0), len(both))))


def encrypt_rc4(stream, password, salt):
    assert len(salt) == 16
    truncated = hashlib.md5(password.encode('utf-16-le')).digest()[:5]
    truncated = hashlib.md5((truncated + salt) * 16).digest()[:5]
    key = lambda block: hashlib.md5(truncated + struct.pack('<I', block)).digest()
    verifier = hashlib.md5(b'verifier' + salt).digest()
    filepass = struct.pack('<3H', 1, 1, 1) + salt + sealed(key, verifier, hashlib.md5)
    return encrypt(stream, filepass, blocks(key))


def encrypt_cryptoapi(stream, password, salt, key_bits=128, version=4):
    assert len(salt) == 16 and key_bits % 8 == 0
    start = hashlib.sha1(salt + password.encode('utf-16-le')).digest()
    def key(block):
        k = hashlib.sha1(start + struct.pack('<I', block)).digest()[:key_bits // 8]
        return k + b'\0' * 11 if key_bits == 40 else k
    provider = ('Microsoft Base Cryptographic Provider v1.0' if key_bits == 40 else
                'Microsoft Enhanced Cryptographic Provider v1.0')
    # flags (CryptoAPI), no extra size, RC4, SHA-1, the key's bits, an RSA provider, and its name
    header = struct.pack('<8I', 0x04, 0, 0x6801, 0x8004, key_bits, 1, 0, 0) + (provider + '\0').encode('utf-16-le')
    verifier = hashlib.md5(b'verifier' + salt).digest()
    seal = sealed(key, verifier, hashlib.sha1)
    filepass = (struct.pack('<3H', 1, version, 2) + struct.pack('<II', 0x04, len(header)) + header
                + struct.pack('<I', 16) + salt + seal[:16] + struct.pack('<I', 20) + seal[16:])
    return encrypt(stream, filepass, blocks(key))


def xor_verifier(password):
    verifier = 0
    for c in reversed(bytes([len(password)]) + password.encode('latin-1')):
        verifier = ((verifier >> 14 & 1) | (verifier << 1 & 0x7FFF)) ^ c
    return verifier ^ 0xCE4B


INITIAL_CODE = [0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E, 0x1872, 0xE139, 0xD40F, 0x84F9,
                0x280C, 0xA96A, 0x4EC3]
XOR_MATRIX = [
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF,
    0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40,
    0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A,
    0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0,
    0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10,
    0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC,
    0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4]
PADDING = bytes([0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80, 0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00])


def xor_key(password):
    key, element = INITIAL_CODE[len(password) - 1], len(XOR_MATRIX) - 1
    for c in reversed(password.encode('latin-1')):
        for _ in range(7):
            if c & 0x40:
                key ^= XOR_MATRIX[element]
            c, element = c << 1 & 0xFF, element - 1
    return key


def encrypt_xor(stream, password):
    # BIFF8 (its FILEPASS naming the method) or BIFF5 (the key and verifier alone), by the BOF
    key, source = xor_key(password), password.encode('latin-1') + PADDING
    array = [(x >> 1 | x << 7) & 0xFF for x in (source[n] ^ (key >> 8 if n % 2 else key & 0xFF) for n in range(16))]
    biff8 = struct.unpack_from('<H', stream, 4)[0] == 0x0600
    filepass = (struct.pack('<H', 0) if biff8 else b'') + struct.pack('<HH', key, xor_verifier(password))
    def crypt(offset, size, n, byte):
        return ((byte << 5 | byte >> 3) & 0xFF) ^ array[(offset + size + n) % 16]
    return encrypt(stream, filepass, crypt)


# The workbooks the tests read: sheet Sayfa1 with 'satır r' and r * 1.5 in rows 1-5; the long ones
# also with a shared text of 9,000 two-byte characters (going on in CONTINUE records) in row 7
# and 400 rows of numbers after it, several blocks of the stream.
LONG_TEXT = 'ğ' * 4500 + 'Ş' * 4500


def biff8(long=False):
    import xlwt
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Sayfa1')
    for r in range(5):
        sheet.write(r, 0, 'satır %d' % r)
        sheet.write(r, 1, r * 1.5)
    if long:
        sheet.write(6, 0, LONG_TEXT)
        for r in range(10, 410):
            sheet.write(r, 0, r * 0.25)
    return book.get_biff_data()


def biff5():
    record = lambda kind, data: struct.pack('<HH', kind, len(data)) + data
    bof = lambda kind: record(0x0809, struct.pack('<4H', 0x0500, kind, 0, 0))
    text = lambda s: struct.pack('<H', len(s.encode('cp1254'))) + s.encode('cp1254')
    cells = b''.join(record(0x0204, struct.pack('<3H', r, 0, 0) + text('satır %d' % r))
                     + record(0x0203, struct.pack('<3Hd', r, 1, 0, r * 1.5)) for r in range(5))
    head = bof(0x0005) + record(0x0042, struct.pack('<H', 1254))
    sheet_at = len(head) + len(record(0x0085, b'\0' * 13)) + 4
    return (head + record(0x0085, struct.pack('<IBBB', sheet_at, 0, 0, 6) + b'Sayfa1') + record(0x000A, b'')
            + bof(0x0010) + cells + record(0x000A, b''))


SALT = bytes(range(0x10, 0x20))


def fixtures():
    # name: (plain stream, encrypted stream)
    plain, long, old = biff8(), biff8(True), biff5()
    def aligned(encrypt, stream, *args):
        # msoffcrypto reads the zeros after the last record as records of four bytes: the
        # records end on a multiple of four, a record of filler before the last EOF where needed
        encrypted = encrypt(stream, *args)
        if len(encrypted) % 4:
            stream = stream[:-4] + struct.pack('<HH', 0x00EF, -len(encrypted) % 4) + b'\0' * (-len(encrypted) % 4) + stream[-4:]
            encrypted = encrypt(stream, *args)
        return stream, encrypted
    return {
        'rc4': aligned(encrypt_rc4, plain, DEFAULT_PASSWORD, SALT),
        'rc4-long': aligned(encrypt_rc4, long, DEFAULT_PASSWORD, bytes(16)),
        'cryptoapi-128': aligned(encrypt_cryptoapi, plain, DEFAULT_PASSWORD, SALT),
        'cryptoapi-40': aligned(encrypt_cryptoapi, plain, DEFAULT_PASSWORD, SALT, 40, 2),
        'cryptoapi-long': aligned(encrypt_cryptoapi, long, DEFAULT_PASSWORD, SALT[::-1], 128, 3),
        'xor': (plain, encrypt_xor(plain, DEFAULT_PASSWORD)),
        'xor-long': (long, encrypt_xor(long, DEFAULT_PASSWORD)),
        'xor-excel95': (old, encrypt_xor(old, DEFAULT_PASSWORD)),
        'rc4-gizli': aligned(encrypt_rc4, plain, 'gizli', SALT),
        'cryptoapi-gizli': aligned(encrypt_cryptoapi, plain, 'gizli', SALT),
        'xor-gizli': (plain, encrypt_xor(plain, 'gizli')),
        'xor-excel95-gizli': (old, encrypt_xor(old, 'gizli')),
    }


def against_msoffcrypto(folder):
    # Each RC4 workbook decrypted by msoffcrypto: its stream, byte for byte, the plain one with the
    # FILEPASS record put in, that record's place blanked as msoffcrypto leaves it.
    import io, msoffcrypto, olefile
    compared = refused = 0
    for name, (plain, encrypted) in fixtures().items():
        if name.startswith('xor'):
            continue
        office, out = msoffcrypto.OfficeFile(open(os.path.join(folder, name + '.xls'), 'rb')), io.BytesIO()
        try:
            office.load_key(password=DEFAULT_PASSWORD)
        except Exception:
            if not name.endswith('gizli'):
                print('%s: refused the default password' % name)
                return 1
            refused += 1
            continue
        if name.endswith('gizli'):
            print('%s: opened with the default password' % name)
            return 1
        office.decrypt(out)
        at = 4 + struct.unpack_from('<H', plain, 2)[0]
        size = struct.unpack_from('<H', encrypted, at + 2)[0]
        expected = with_filepass(plain, b'\0' * size)
        expected[at:at + 2] = b'\0\0'
        decrypted = olefile.OleFileIO(io.BytesIO(out.getvalue())).openstream('Workbook').read()
        if decrypted[:len(expected)] != expected or decrypted[len(expected):].strip(b'\0'):
            print('%s: not the plain workbook' % name)
            return 1
        compared += 1
    print('%d decrypted to the plain workbooks, %d refused the default password' % (compared, refused))
    return 0


# .xlsx packages: sheet Sayfa1 with 'satır r' and r * 1.5 in rows 1-5; the long ones stored
# without compression with 400 more rows, a package of several segments.
def plain_package(long=False):
    main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
    relationships = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
    package_rels = 'http://schemas.openxmlformats.org/package/2006/relationships'
    rows = ''.join('<row r="%d"><c r="A%d" t="inlineStr"><is><t>satır %d</t></is></c><c r="B%d"><v>%s</v></c></row>'
                   % (r + 1, r + 1, r, r + 1, r * 1.5) for r in range(5))
    if long:
        rows += ''.join('<row r="%d"><c r="A%d"><v>%s</v></c></row>' % (r + 1, r + 1, r * 0.25) for r in range(10, 410))
    parts = {
        '[Content_Types].xml': '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>',
        '_rels/.rels': '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
        'Target="xl/workbook.xml"/></Relationships>' % (package_rels, relationships),
        'xl/workbook.xml': '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/>'
        '</sheets></workbook>' % (main, relationships),
        'xl/_rels/workbook.xml.rels': '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/worksheet" '
        'Target="worksheets/sheet1.xml"/></Relationships>' % (package_rels, relationships),
        'xl/worksheets/sheet1.xml': '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (main, rows),
    }
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_STORED if long else zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), text.encode('utf-8'))
    return out.getvalue()


def compound(streams):
    # A version 3 compound file holding the streams (name, bytes) in its root storage, those under
    # 4096 bytes in the mini stream, as a compound file keeps them.
    sector, end, free, fat_sector, no_entry = 512, 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
    fat, sectors = [], []
    def chain(data):
        start = len(fat)
        count = max(1, -(-len(data) // sector))
        for n in range(count):
            fat.append(start + n + 1 if n + 1 < count else end)
            sectors.append(data[n * sector:(n + 1) * sector].ljust(sector, b'\0'))
        return start
    mini, mini_fat, placed = bytearray(), [], []
    for name, data in streams:
        if len(data) < 4096:
            start, count = len(mini) // 64, -(-len(data) // 64)
            mini_fat += [start + n + 1 if n + 1 < count else end for n in range(count)]
            mini += data.ljust(count * 64, b'\0')
            placed.append((name, start, len(data)))
        else:
            placed.append((name, chain(data), len(data)))
    root_start = chain(bytes(mini)) if mini else end
    mini_fat_start = chain(b''.join(struct.pack('<I', e) for e in mini_fat).ljust(sector, b'\xFF')) if mini_fat else end
    def entry(name, kind, child, right, start, size):
        encoded = (name + '\0').encode('utf-16-le')
        return (encoded.ljust(64, b'\0') + struct.pack('<HBB3I', len(encoded), kind, 1, no_entry, right, child)
                + bytes(16 + 4 + 16) + struct.pack('<IQ', start, size))
    # the root's children in a chain of right siblings, in the order of their names
    placed.sort(key=lambda p: (len(p[0]), p[0].upper()))
    directory = entry('Root Entry', 5, 1, no_entry, root_start, len(mini))
    for n, (name, start, size) in enumerate(placed):
        directory += entry(name, 2, no_entry, n + 2 if n + 1 < len(placed) else no_entry, start, size)
    directory_start = chain(directory.ljust(-(-len(directory) // sector) * sector, b'\0'))
    fat_count = 1
    while len(fat) + fat_count > fat_count * sector // 4:
        fat_count += 1
    fat_sectors = list(range(len(fat), len(fat) + fat_count))
    fat += [fat_sector] * fat_count
    fat += [free] * (fat_count * sector // 4 - len(fat))
    table = b''.join(struct.pack('<I', e) for e in fat)
    header = (b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + bytes(16) + struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
              + struct.pack('<9I', 0, fat_count, directory_start, 0, 4096, mini_fat_start, 1 if mini_fat else 0, end, 0)
              + b''.join(struct.pack('<I', s) for s in fat_sectors) + b'\xFF' * 4 * (109 - fat_count))
    return header + b''.join(sectors) + table


def aes(key, mode, data):
    from cryptography.hazmat.primitives.ciphers import Cipher, algorithms
    encryptor = Cipher(algorithms.AES(key), mode).encryptor()
    return encryptor.update(data) + encryptor.finalize()


def blocks16(data):
    return data + b'\0' * (-len(data) % 16)


def encrypt_standard(package, password, salt, version=(4, 2)):
    # AES-128 in ECB mode, its key made from the password by 50,000 rounds of SHA-1
    from cryptography.hazmat.primitives.ciphers import modes
    sha1 = lambda data: hashlib.sha1(data).digest()
    h = sha1(salt + password.encode('utf-16-le'))
    for n in range(50000):
        h = sha1(struct.pack('<I', n) + h)
    h = sha1(h + struct.pack('<I', 0))
    key = (sha1(bytes(b ^ 0x36 for b in h.ljust(64, b'\0'))) + sha1(bytes(b ^ 0x5C for b in h.ljust(64, b'\0'))))[:16]
    ecb = lambda data: aes(key, modes.ECB(), data)
    verifier = hashlib.md5(b'verifier' + salt).digest()
    provider = 'Microsoft Enhanced RSA and AES Cryptographic Provider\0'.encode('utf-16-le')
    # flags (CryptoAPI, AES), no extra size, AES-128, SHA-1, the key's bits, an AES provider, its name
    header = struct.pack('<8I', 0x24, 0, 0x660E, 0x8004, 128, 0x18, 0, 0) + provider
    info = (struct.pack('<HHII', version[0], version[1], 0x24, len(header)) + header + struct.pack('<I', 16) + salt
            + ecb(verifier) + struct.pack('<I', 20) + ecb(blocks16(sha1(verifier))))
    return info, struct.pack('<Q', len(package)) + ecb(blocks16(package))


def encrypt_agile(package, password, salt, hash_name='SHA512', key_bits=256, spins=100000):
    # A random key (here a fixed one) encrypts the package in segments of 4096 bytes, each with an
    # IV of its own; a key made from the password keeps it, with a verifier.
    from cryptography.hazmat.primitives.ciphers import modes
    digest = lambda data: hashlib.new(hash_name.replace('SHA', 'sha'), data).digest()
    fit = lambda value, size: value[:size].ljust(size, b'\x36')
    cbc = lambda key, iv, data: aes(key, modes.CBC(fit(iv, 16)), blocks16(data))
    secret, key_salt, hmac_key = bytes(range(key_bits // 8)), salt[::-1], bytes(range(0x40, 0x40 + len(digest(b''))))
    h = digest(salt + password.encode('utf-16-le'))
    for n in range(spins):
        h = digest(struct.pack('<I', n) + h)
    password_key = lambda block: fit(digest(h + bytes.fromhex(block)), key_bits // 8)
    verifier = hashlib.md5(b'verifier' + salt).digest()
    segments = [package[at:at + 4096] for at in range(0, len(package), 4096)]
    encrypted = struct.pack('<Q', len(package)) + b''.join(
        cbc(secret, digest(key_salt + struct.pack('<I', n)), segment) for n, segment in enumerate(segments))
    integrity = lambda block, data: base64.b64encode(cbc(secret, digest(key_salt + bytes.fromhex(block)), data)).decode()
    b64 = lambda data: base64.b64encode(data).decode()
    params = ('saltSize="16" blockSize="16" keyBits="%d" hashSize="%d" cipherAlgorithm="AES" '
              'cipherChaining="ChainingModeCBC" hashAlgorithm="%s"' % (key_bits, len(h), hash_name))
    xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
           '<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" '
           'xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           '<keyData %s saltValue="%s"/>' % (params, b64(key_salt))
           + '<dataIntegrity encryptedHmacKey="%s" encryptedHmacValue="%s"/>' % (
               integrity('5fb2ad010cb9e1f6', hmac_key),
               integrity('a0677f02b22c8433', hmac.new(hmac_key, encrypted, hash_name.replace('SHA', 'sha')).digest()))
           + '<keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           '<p:encryptedKey spinCount="%d" %s saltValue="%s" encryptedVerifierHashInput="%s" '
           'encryptedVerifierHashValue="%s" encryptedKeyValue="%s"/></keyEncryptor></keyEncryptors></encryption>' % (
               spins, params, b64(salt), b64(cbc(password_key('fea7d2763b4b9e79'), salt, verifier)),
               b64(cbc(password_key('d7aa0f6d3061344e'), salt, digest(verifier))),
               b64(cbc(password_key('146e0be7abacd0d6'), salt, secret))))
    return struct.pack('<HHI', 4, 4, 0x40) + xml.encode('utf-8'), encrypted


def packages():
    # name: (plain package, EncryptionInfo, EncryptedPackage); the short packages lie in the mini stream
    short, long = plain_package(), plain_package(True)
    made = {
        'standard': (short, encrypt_standard(short, DEFAULT_PASSWORD, SALT)),
        'standard-long': (long, encrypt_standard(long, DEFAULT_PASSWORD, SALT[::-1], (3, 2))),
        'agile': (short, encrypt_agile(short, DEFAULT_PASSWORD, SALT)),
        'agile-long': (long, encrypt_agile(long, DEFAULT_PASSWORD, SALT[::-1], 'SHA256', 128)),
        # keys longer than the hash, made up with 0x36 bytes, and a verifier hash not of whole blocks
        'agile-sha1': (short, encrypt_agile(short, DEFAULT_PASSWORD, SALT, 'SHA1', 256)),
        'standard-gizli': (short, encrypt_standard(short, 'gizli', SALT)),
        'agile-gizli': (short, encrypt_agile(short, 'gizli', SALT)),
    }
    return {name: (plain, info, encrypted) for name, (plain, (info, encrypted)) in made.items()}


def write_packages(folder):
    made = packages()
    _, info, encrypted = made['agile']
    spoiled = bytearray(encrypted)
    spoiled[-100] ^= 0xFF
    # damaged: the EncryptionInfo cut short, the package's size past its stream, its bytes spoiled
    made['damaged-info'] = (None, info[:-40], encrypted)
    made['damaged-size'] = (None, info, struct.pack('<Q', len(encrypted)) + encrypted[8:])
    made['damaged-package'] = (None, info, bytes(spoiled))
    for name, (plain, info, encrypted) in made.items():
        with open(os.path.join(folder, name + '.xlsx'), 'wb') as f:
            f.write(compound([('EncryptionInfo', info), ('EncryptedPackage', encrypted)]))
        if plain:
            with open(os.path.join(folder, name + '.plain.xlsx'), 'wb') as f:
                f.write(plain)


def packages_against_msoffcrypto(folder):
    # Each package decrypted by msoffcrypto from the compound file: the plain package, byte for byte.
    import msoffcrypto
    checked = 0
    for name, (plain, info, encrypted) in packages().items():
        # msoffcrypto neither makes up short keys nor cuts the verifier hash to its size
        if name == 'agile-sha1':
            continue
        office, out = msoffcrypto.OfficeFile(open(os.path.join(folder, name + '.xlsx'), 'rb')), io.BytesIO()
        try:
            office.load_key(password=DEFAULT_PASSWORD, verify_password=True)
            office.decrypt(out)
        except Exception:
            if name.endswith('gizli'):
                checked += 1
                continue
            print('%s: refused the default password' % name)
            return 1
        if name.endswith('gizli') or out.getvalue() != plain:
            print('%s: %s' % (name, 'opened with the default password' if name.endswith('gizli') else 'not the plain package'))
            return 1
        checked += 1
    print('%d packages decrypted or refused alike' % checked)
    return 0


if __name__ == '__main__':
    if sys.argv[1] == '--against-msoffcrypto':
        try:
            import msoffcrypto, olefile, xlwt
        except ImportError:
            sys.exit(77)
        sys.exit(against_msoffcrypto(sys.argv[2]))
    if sys.argv[1] == '--packages':
        try:
            import cryptography
        except ImportError:
            sys.exit(77)
        write_packages(sys.argv[2])
        sys.exit(0)
    if sys.argv[1] == '--packages-against-msoffcrypto':
        try:
            import msoffcrypto
        except ImportError:
            sys.exit(77)
        sys.exit(packages_against_msoffcrypto(sys.argv[2]))
    from xlwt.CompoundDoc import XlsDoc
    for name, (plain, encrypted) in fixtures().items():
        XlsDoc().save(os.path.join(sys.argv[1], name + '.xls'), encrypted)
