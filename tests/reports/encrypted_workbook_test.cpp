// Old workbooks and .xlsx packages encrypted with the password Excel uses when the user set none:
// read as if plain, by each of the methods Excel has used; those of a password of the user's own
// stay refused, and damaged ones are refused saying so.
#include "core/workbook/compound_file.h"
#include "core/workbook/workbook.h"
#include "core/workbook/xls_book.h"
#include "core/workbook/xls_crypt.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QString module()
{
    return QFileInfo(QStringLiteral(ZEPO_OLD_WORKBOOKS)).absolutePath() + u"/encrypted_workbooks.py"_s;
}

// What encrypted_workbooks.py writes into `folder` (`mode` in front of it); empty when it could not,
// for a package it needs is not installed.
QString writtenBy(const QStringList &mode, const QTemporaryDir &folder)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, QStringList {module()} + mode + QStringList {folder.path()});
    const bool written = python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit
        && python.exitCode() == 0;
    return written ? folder.path() : QString();
}

// The old workbooks (python3-xlwt) and the .xlsx packages (python3-cryptography), each written once
// for the test program.
QString encryptedWorkbooks()
{
    static const QTemporaryDir folder;
    static const QString written = writtenBy({}, folder);
    return written;
}
QString encryptedPackages()
{
    static const QTemporaryDir folder;
    static const QString written = writtenBy({u"--packages"_s}, folder);
    return written;
}

#define NEED_ENCRYPTED_WORKBOOKS(folder)                                                                     \
    const QString folder = encryptedWorkbooks();                                                             \
    if (folder.isEmpty())                                                                                    \
        GTEST_SKIP() << "python3-xlwt is not installed";
#define NEED_ENCRYPTED_PACKAGES(folder)                                                                      \
    const QString folder = encryptedPackages();                                                              \
    if (folder.isEmpty())                                                                                    \
        GTEST_SKIP() << "python3-cryptography is not installed";

// msoffcrypto, written apart from this program, decrypts the fixtures in `folder` alike: 77 when it
// is not installed.
void checkAgainstMsoffcrypto(const QString &mode, const QString &folder)
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {module(), mode, folder});
    ASSERT_TRUE(python.waitForFinished(60000));
    if (python.exitCode() == 77)
        GTEST_SKIP() << "python3-msoffcrypto-tool is not installed";
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().toStdString()
                                    << python.readAllStandardError().toStdString();
}

bool readFixture(const QString &folder, const char *file, xls::Book *book, QString *reason)
{
    QFile f(u"%1/%2.xls"_s.arg(folder, QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    return xls::readBook(xls::MemorySource(std::string_view(bytes.constData(), size_t(bytes.size()))), book,
                         reason);
}

std::string le16(uint16_t n)
{
    return {char(n), char(n >> 8)};
}
std::string le32(uint32_t n)
{
    return le16(uint16_t(n)) + le16(uint16_t(n >> 16));
}
std::string hex(const char *h)
{
    return QByteArray::fromHex(h).toStdString();
}

// FILEPASS records that encrypted_workbooks.py writes for the default password.
const std::string rc4Pass
    = hex("010001000100101112131415161718191a1b1c1d1e1f93821c3c14361a0ff833aeeaea233ade5f583ca1"
          "8adc9227646c8741fb0b5367");
const std::string cryptoApi40Pass = hex(
    "010002000200040000007600000004000000000000000168000004800000280000000100000000000000000000004d00690063"
    "0072006f0073006f0066007400200042006100730065002000430072007900700074006f00670072006100700068006900"
    "63002000500072006f00760069006400650072002000760031002e003000000010000000101112131415161718191a1b1c"
    "1d1e1fcc0a647c6246bda653a0a2b0f83b4a8e14000000e098ca2152c088783104b803782012875ab2a32b");
// The XOR key and verifier of the default password.
const std::string xorPass = le16(0xB359) + le16(0x9A0A);

// An RC4 CryptoAPI FILEPASS record, its fields to be spoiled one at a time.
struct CryptoApiPass
{
    uint16_t major = 4, minor = 2;
    uint32_t flags = 0x04, headerSize = 32, algorithm = 0x6801, hash = 0x8004, keyBits = 128;
    uint32_t saltSize = 16, hashSize = 20;
    size_t cut = 0; // bytes taken off the end

    std::string bytes() const
    {
        std::string d = le16(1) + le16(major) + le16(minor) + le32(flags) + le32(headerSize) + le32(flags)
            + le32(0) + le32(algorithm) + le32(hash) + le32(keyBits) + le32(1) + le32(0) + le32(0)
            + le32(saltSize) + std::string(32, '\x11') + le32(hashSize) + std::string(20, '\x22');
        d.resize(d.size() - cut);
        return d;
    }
};
template<class Change> std::string cryptoApi(Change change)
{
    CryptoApiPass pass;
    change(pass);
    return pass.bytes();
}

std::string fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

std::string rootStream(const std::string &file, std::u16string_view name)
{
    const xls::MemorySource source(file);
    std::unique_ptr<xls::StreamReader> stream;
    if (xls::openRootStream(source, name, &stream) != xls::StreamFound::Found)
        return {};
    std::string bytes(size_t(stream->size()), '\0');
    return stream->read(bytes.data(), bytes.size()) ? bytes : std::string();
}

// A fixture's two streams, to be spoiled one field at a time.
struct Streams
{
    std::string info, package;

    explicit Streams(const QString &path)
    {
        const std::string file = fileBytes(path);
        info = rootStream(file, u"encryptioninfo");
        package = rootStream(file, u"encryptedpackage");
    }

    xls::PackageOutcome decrypt(std::string *plain) const
    {
        const xls::MemorySource source(package);
        xls::StreamReader reader(source, uint32_t(std::max<size_t>(package.size(), 1)), {0}, package.size());
        return xls::decryptPackage(info, reader, plain);
    }
};

// The value of the first attribute `name` in the agile description, changed.
std::string withAttribute(std::string info, const std::string &name, const std::string &value)
{
    const size_t at = info.find(' ' + name + "=\"");
    if (at == std::string::npos)
        return {};
    const size_t from = at + name.size() + 3;
    return info.replace(from, info.find('"', from) - from, value);
}

std::string replaced(std::string text, const std::string &what, const std::string &with)
{
    const size_t at = text.find(what);
    return at == std::string::npos ? std::string() : text.replace(at, what.size(), with);
}

// `n` attributes a0="" a1="" ... and a blank after them.
std::string attributes(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "a" + std::to_string(i) + "=\"\" ";
    return out;
}

// The agile description in UTF-16 without a byte-order mark or a declaration, after a line feed:
// the parser takes it for UTF-16 by its first two bytes.
std::string utf16AfterLineFeed(const std::string &info)
{
    const size_t root = info.find("<encryption ");
    if (root == std::string::npos)
        return {};
    std::string out = info.substr(0, 8);
    for (const char ch : "\n" + info.substr(root))
        out += std::string {ch, '\0'};
    return out;
}

const QString passwordReason = u"dosya parola ile korunuyor. Dosyayı bir hesap tablosu programında parolasız "
                               "kaydedip yeniden deneyin."_s;

} // namespace

TEST(EncryptedWorkbook, DefaultPasswordOpensEachMethod)
{
    NEED_ENCRYPTED_WORKBOOKS(folder);
    const QString longText = QString(4500, u'ğ') + QString(4500, u'Ş');
    struct Case
    {
        const char *file;
        bool long_; // a shared text in CONTINUE records and rows of numbers over several blocks
    };
    for (const Case &c : {Case {"rc4", false}, Case {"rc4-long", true}, Case {"cryptoapi-128", false},
                          Case {"cryptoapi-40", false}, Case {"cryptoapi-long", true}, Case {"xor", false},
                          Case {"xor-long", true}, Case {"xor-excel95", false}}) {
        SCOPED_TRACE(c.file);
        xls::Book book;
        QString reason;
        ASSERT_TRUE(readFixture(folder, c.file, &book, &reason)) << reason.toStdString();
        ASSERT_EQ(book.sheets.size(), 1u);
        const xls::Sheet &sheet = book.sheets[0];
        EXPECT_EQ(sheet.name, u"Sayfa1"_s);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(book.value(sheet, r + 1, 1), QVariant(u"satır %1"_s.arg(r)));
            EXPECT_EQ(book.value(sheet, r + 1, 2), QVariant(r * 1.5));
        }
        if (!c.long_)
            continue;
        EXPECT_EQ(book.value(sheet, 7, 1), QVariant(longText));
        for (int r = 10; r < 410; ++r)
            EXPECT_EQ(book.value(sheet, r + 1, 1), QVariant(r * 0.25)) << r;
    }
}

TEST(EncryptedWorkbook, PasswordOfTheUsersOwnIsRefused)
{
    NEED_ENCRYPTED_WORKBOOKS(folder);
    for (const char *file : {"rc4-gizli", "cryptoapi-gizli", "xor-gizli", "xor-excel95-gizli"}) {
        SCOPED_TRACE(file);
        xls::Book book;
        QString reason;
        EXPECT_FALSE(readFixture(folder, file, &book, &reason));
        EXPECT_EQ(reason,
                  u"dosya parola ile korunuyor. Dosyayı bir hesap tablosu programında parolasız kaydedip "
                  "yeniden deneyin."_s);
    }
}

// msoffcrypto, written apart from this program, decrypts the RC4 workbooks to their plain streams.
TEST(EncryptedWorkbook, AnotherReaderDecryptsThemAlike)
{
    NEED_ENCRYPTED_WORKBOOKS(folder);
    checkAgainstMsoffcrypto(u"--against-msoffcrypto"_s, folder);
}

TEST(EncryptedWorkbook, OutcomeOfEachFilePass)
{
    using Outcome = xls::Decryption::Outcome;
    struct Case
    {
        const char *what;
        std::string filePass;
        bool biff8;
        Outcome outcome;
    };
    const std::string rc4Zeros = le16(1) + le16(1) + le16(1) + std::string(48, '\0');
    const Case cases[] = {
        {"RC4", rc4Pass, true, Outcome::Opened},
        {"RC4 CryptoAPI, 40 bits", cryptoApi40Pass, true, Outcome::Opened},
        {"XOR", le16(0) + xorPass, true, Outcome::Opened},
        {"XOR, Excel 95", xorPass, false, Outcome::Opened},
        {"RC4, another verifier", rc4Zeros, true, Outcome::OtherPassword},
        {"RC4 CryptoAPI, another verifier", CryptoApiPass().bytes(), true, Outcome::OtherPassword},
        {"XOR, another verifier", le16(0) + le16(0xB359) + le16(0x9A0B), true, Outcome::OtherPassword},
        {"XOR, another key", le16(0) + le16(0xB358) + le16(0x9A0A), true, Outcome::OtherPassword},
        {"Excel 95, another verifier", le16(0xB359) + le16(0), false, Outcome::OtherPassword},
        {"nothing", "", true, Outcome::Unknown},
        {"the method cut", "\x01", true, Outcome::Unknown},
        {"the method alone", le16(1), true, Outcome::Unknown},
        {"another method", le16(2) + le16(1) + le16(1), true, Outcome::Unknown},
        {"XOR cut", le16(0) + le16(0xB359), true, Outcome::Unknown},
        {"RC4 cut", rc4Pass.substr(0, 53), true, Outcome::Unknown},
        {"RC4 version 1.2", le16(1) + le16(1) + le16(2) + rc4Pass.substr(6), true, Outcome::Unknown},
        {"Excel 95, BIFF8's form", le16(0) + xorPass, false, Outcome::Unknown},
        {"Excel 95 cut", xorPass.substr(0, 3), false, Outcome::Unknown},
        {"Excel 95, nothing", "", false, Outcome::Unknown},
        {"CryptoAPI version 5.2", cryptoApi([](auto &p) { p.major = 5; }), true, Outcome::Unknown},
        {"CryptoAPI version 4.3", cryptoApi([](auto &p) { p.minor = 3; }), true, Outcome::Unknown},
        {"CryptoAPI version 4.4, AES", cryptoApi([](auto &p) { p.minor = 4; }), true, Outcome::Unknown},
        {"header past the record", cryptoApi([](auto &p) { p.headerSize = 0xFFFFFFFF; }), true,
         Outcome::Unknown},
        {"header into the verifier", cryptoApi([](auto &p) { p.headerSize = 33; }), true, Outcome::Unknown},
        {"header short", cryptoApi([](auto &p) { p.headerSize = 31; }), true, Outcome::Unknown},
        {"header cut", cryptoApi([](auto &p) { p.cut = 60 + 1; }), true, Outcome::Unknown},
        {"before the header's size", cryptoApi([](auto &p) { p.cut = 60 + 32 + 1; }), true, Outcome::Unknown},
        {"verifier cut", cryptoApi([](auto &p) { p.cut = 1; }), true, Outcome::Unknown},
        {"AES flagged", cryptoApi([](auto &p) { p.flags = 0x24; }), true, Outcome::Unknown},
        {"not flagged CryptoAPI", cryptoApi([](auto &p) { p.flags = 0; }), true, Outcome::Unknown},
        {"AES", cryptoApi([](auto &p) { p.algorithm = 0x660E; }), true, Outcome::Unknown},
        {"MD5 hash", cryptoApi([](auto &p) { p.hash = 0x8003; }), true, Outcome::Unknown},
        {"32-bit key", cryptoApi([](auto &p) { p.keyBits = 32; }), true, Outcome::Unknown},
        {"136-bit key", cryptoApi([](auto &p) { p.keyBits = 136; }), true, Outcome::Unknown},
        {"44-bit key", cryptoApi([](auto &p) { p.keyBits = 44; }), true, Outcome::Unknown},
        {"salt of 15 bytes", cryptoApi([](auto &p) { p.saltSize = 15; }), true, Outcome::Unknown},
        {"salt past the record", cryptoApi([](auto &p) { p.saltSize = 0xFFFFFFF0; }), true, Outcome::Unknown},
        {"hash of 16 bytes", cryptoApi([](auto &p) { p.hashSize = 16; }), true, Outcome::Unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = Outcome(-1);
        const auto decryption = xls::Decryption::open(c.filePass, c.biff8, &outcome);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(decryption != nullptr, c.outcome == Outcome::Opened);
    }
}

// What a reader needs before it knows the password stays in the clear: whole records, and where a
// BOUNDSHEET record's sheet starts, its other bytes as any record's at that place.
TEST(EncryptedWorkbook, ClearRecordsStayAsTheyAre)
{
    struct Method
    {
        const char *what;
        std::string filePass;
        bool biff8;
    };
    for (const Method &m : {Method {"RC4", rc4Pass, true}, Method {"RC4 CryptoAPI", cryptoApi40Pass, true},
                            Method {"XOR", le16(0) + xorPass, true}, Method {"Excel 95", xorPass, false}}) {
        SCOPED_TRACE(m.what);
        xls::Decryption::Outcome outcome;
        const auto decryption = xls::Decryption::open(m.filePass, m.biff8, &outcome);
        ASSERT_TRUE(decryption);
        const std::string plain = "0123456789abcdefghij";
        for (uint16_t type : {0x0809, 0x002F, 0x0194, 0x0195, 0x00E1, 0x0196, 0x0138}) {
            std::string data = plain;
            decryption->apply(type, 1000, data.data(), data.size());
            EXPECT_EQ(data, plain) << type;
        }
        std::string cell = plain, sheet = plain;
        decryption->apply(0x0203, 1000, cell.data(), cell.size());
        decryption->apply(0x0085, 1000, sheet.data(), sheet.size());
        EXPECT_NE(cell, plain);
        EXPECT_EQ(sheet.substr(0, 4), plain.substr(0, 4));
        EXPECT_EQ(sheet.substr(4), cell.substr(4));
    }
}

// RC4's key stream follows the stream offset: the same record decrypts alike whatever was read
// before it, whether right before, far before or nothing, and whether or not in another block.
TEST(EncryptedWorkbook, Rc4DecryptsByTheOffsetAlone)
{
    for (const std::string &pass : {rc4Pass, cryptoApi40Pass}) {
        xls::Decryption::Outcome outcome;
        const std::string plain(300, 'x');
        const auto alone = [&](uint64_t offset) {
            std::string data = plain;
            xls::Decryption::open(pass, true, &outcome)->apply(0x0203, offset, data.data(), data.size());
            return data;
        };
        // Across the second block's end, as one record and as a record and its CONTINUE records.
        const std::string whole = alone(1900);
        const auto parts = xls::Decryption::open(pass, true, &outcome);
        std::string first = plain.substr(0, 124), second = plain.substr(124, 100), third = plain.substr(224);
        parts->apply(0x00FC, 1900, first.data(), first.size());
        parts->apply(0x003C, 2024, second.data(), second.size());
        parts->apply(0x003C, 2124, third.data(), third.size());
        EXPECT_EQ(first + second + third, whole);
        // After other records, in this block, in an earlier one and in the same place.
        for (uint64_t before : {uint64_t(1800), uint64_t(10), uint64_t(1900)}) {
            const auto after = xls::Decryption::open(pass, true, &outcome);
            std::string earlier = plain.substr(0, 50), data = plain;
            after->apply(0x0203, before, earlier.data(), earlier.size());
            after->apply(0x0203, 1900, data.data(), data.size());
            EXPECT_EQ(data, whole) << before;
        }
        EXPECT_EQ(alone(1901).substr(0, 299), whole.substr(1));
        EXPECT_NE(whole, plain);
    }
}

TEST(EncryptedPackage, DefaultPasswordOpensStandardAndAgileEncryption)
{
    NEED_ENCRYPTED_PACKAGES(folder);
    struct Case
    {
        const char *file;
        bool long_; // rows of numbers over several segments, in the compound file's own sectors
    };
    for (const Case &c : {Case {"standard", false}, Case {"standard-long", true}, Case {"agile", false},
                          Case {"agile-long", true}, Case {"agile-sha1", false}}) {
        SCOPED_TRACE(c.file);
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(u"%1/%2.xlsx"_s.arg(folder, QLatin1String(c.file)), &error))
            << error.toStdString();
        EXPECT_EQ(book.sheetNames(), QStringList {u"Sayfa1"_s});
        ASSERT_TRUE(book.selectSheet(1)) << book.sheetError().toStdString();
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(book.cell(r + 1, 1), QVariant(u"satır %1"_s.arg(r)));
            EXPECT_EQ(book.cell(r + 1, 2), QVariant(r * 1.5));
        }
        if (!c.long_)
            continue;
        for (int r = 10; r < 410; ++r)
            EXPECT_EQ(book.cell(r + 1, 1), QVariant(r * 0.25)) << r;
    }
}

TEST(EncryptedPackage, PasswordOfTheUsersOwnOrDamageIsRefusedSayingWhy)
{
    NEED_ENCRYPTED_PACKAGES(folder);
    const QString damaged = u"dosya bozuk ya da bir Excel dosyası değil."_s;
    const struct
    {
        const char *file;
        QString reason;
    } cases[] = {
        {"standard-gizli", passwordReason},
        {"agile-gizli", passwordReason},
        // Nothing is known of a file whose description does not read: refused as before.
        {"damaged-info", passwordReason},
        {"damaged-size", damaged},
        {"damaged-package", damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(u"%1/%2.xlsx"_s.arg(folder, QLatin1String(c.file)), &error));
        EXPECT_EQ(error, u"%1.xlsx okunamadı: %2"_s.arg(QLatin1String(c.file), c.reason));
        EXPECT_FALSE(book.isOpen());
    }
}

// msoffcrypto decrypts the packages to the plain ones.
TEST(EncryptedPackage, AnotherReaderDecryptsThemAlike)
{
    NEED_ENCRYPTED_PACKAGES(folder);
    checkAgainstMsoffcrypto(u"--packages-against-msoffcrypto"_s, folder);
}

TEST(EncryptedPackage, OutcomeOfEachEncryptionInfoAndPackage)
{
    NEED_ENCRYPTED_PACKAGES(folder);
    using Outcome = xls::PackageOutcome;
    const Streams standard(folder + u"/standard.xlsx"_s), agile(folder + u"/agile.xlsx"_s);
    ASSERT_FALSE(standard.info.empty() || standard.package.empty() || agile.info.empty()
                 || agile.package.empty());
    // The standard header: version, flags, its size; then flags, extra size, algorithm, hash, key
    // bits; the verifier after it.
    const size_t verifier = 12 + (uint8_t(standard.info[8]) | uint8_t(standard.info[9]) << 8);
    const auto spoiled
        = [](std::string bytes, size_t at, uint32_t n) { return bytes.replace(at, 4, le32(n)); };
    const std::string zeros64 = std::string(86, 'A') + "=="; // 64 zero bytes in base64
    struct Case
    {
        const char *what;
        const Streams &base;
        std::string info, package; // empty: the base's
        Outcome outcome;
    };
    const std::string &si = standard.info, &ai = agile.info;
    const Case cases[] = {
        {"standard", standard, {}, {}, Outcome::Opened},
        {"agile", agile, {}, {}, Outcome::Opened},
        {"nothing", standard, std::string(7, '\0'), {}, Outcome::Unknown},
        {"version 5.2", standard, spoiled(si, 0, 0x00020005), {}, Outcome::Unknown},
        {"version 4.3", agile, spoiled(ai, 0, 0x00030004), {}, Outcome::Unknown},
        {"standard cut before the header", standard, si.substr(0, 11), {}, Outcome::Unknown},
        {"header past the stream", standard, spoiled(si, 8, 0xFFFFFFFF), {}, Outcome::Unknown},
        {"header short", standard, spoiled(si, 8, 31), {}, Outcome::Unknown},
        {"not flagged AES", standard, spoiled(si, 12, 0x04), {}, Outcome::Unknown},
        {"flagged external", standard, spoiled(si, 12, 0x34), {}, Outcome::Unknown},
        {"RC4", standard, spoiled(si, 20, 0x6801), {}, Outcome::Unknown},
        {"key bits not the algorithm's", standard, spoiled(si, 28, 256), {}, Outcome::Unknown},
        {"MD5 hash", standard, spoiled(si, 24, 0x8003), {}, Outcome::Unknown},
        {"salt of 15 bytes", standard, spoiled(si, verifier, 15), {}, Outcome::Unknown},
        {"verifier hash of 16 bytes", standard, spoiled(si, verifier + 36, 16), {}, Outcome::Unknown},
        {"verifier cut", standard, si.substr(0, si.size() - 1), {}, Outcome::Unknown},
        {"another verifier", standard, spoiled(si, verifier + 20, 0), {}, Outcome::OtherPassword},
        {"description cut", agile, ai.substr(0, ai.size() - 40), {}, Outcome::Unknown},
        {"no key data", agile, replaced(ai, "<keyData ", "<keyDatum "), {}, Outcome::Unknown},
        // The description is held to the bounds every part of a package is.
        {"key data of as many attributes as an element may have",
         agile,
         replaced(ai, "<keyData ", "<keyData " + attributes(65536 - 8)),
         {},
         Outcome::Opened},
        {"key data of more",
         agile,
         replaced(ai, "<keyData ", "<keyData " + attributes(65536 - 7)),
         {},
         Outcome::Unknown},
        {"in UTF-16 after a line feed", agile, utf16AfterLineFeed(ai), {}, Outcome::Opened},
        {"key data of more attributes in UTF-16 after a line feed",
         agile,
         utf16AfterLineFeed(replaced(ai, "<keyData ", "<keyData " + attributes(65536 - 7))),
         {},
         Outcome::Unknown},
        {"a document type",
         agile,
         replaced(ai, "<encryption ", "<!DOCTYPE encryption><encryption "),
         {},
         Outcome::Unknown},
        {"no password key", agile, replaced(ai, "p:encryptedKey", "p:otherKey"), {}, Outcome::Unknown},
        {"MD5", agile, withAttribute(ai, "hashAlgorithm", "MD5"), {}, Outcome::Unknown},
        {"CFB", agile, withAttribute(ai, "cipherChaining", "ChainingModeCFB"), {}, Outcome::Unknown},
        {"DES", agile, withAttribute(ai, "cipherAlgorithm", "DES"), {}, Outcome::Unknown},
        {"blocks of 8 bytes", agile, withAttribute(ai, "blockSize", "8"), {}, Outcome::Unknown},
        {"salt not base64", agile, withAttribute(ai, "saltValue", "*"), {}, Outcome::Unknown},
        {"salt of another size", agile, withAttribute(ai, "saltSize", "17"), {}, Outcome::Unknown},
        {"hash of another size", agile, withAttribute(ai, "hashSize", "32"), {}, Outcome::Unknown},
        {"more rounds than allowed", agile, withAttribute(ai, "spinCount", "10000001"), {}, Outcome::Unknown},
        {"rounds not a number", agile, withAttribute(ai, "spinCount", "-1"), {}, Outcome::Unknown},
        {"key value short",
         agile,
         withAttribute(ai, "encryptedKeyValue", "AAAAAAAAAAAAAAAAAAAAAA=="),
         {},
         Outcome::Damaged},
        {"key value not whole blocks",
         agile,
         withAttribute(ai, "encryptedKeyValue", "AAAA"),
         {},
         Outcome::Damaged},
        {"another verifier hash",
         agile,
         withAttribute(ai, "encryptedVerifierHashValue", zeros64),
         {},
         Outcome::OtherPassword},
        {"package without its size", standard, {}, standard.package.substr(0, 7), Outcome::Damaged},
        {"package past its stream",
         agile,
         {},
         spoiled(agile.package, 0, uint32_t(agile.package.size())),
         Outcome::Damaged},
        {"package of 2^64 - 1 bytes",
         standard,
         {},
         spoiled(spoiled(standard.package, 0, 0xFFFFFFFF), 4, 0xFFFFFFFF),
         Outcome::Damaged},
        {"package cut", agile, {}, agile.package.substr(0, agile.package.size() - 16), Outcome::Damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Streams streams = c.base;
        if (!c.info.empty())
            streams.info = c.info;
        if (!c.package.empty())
            streams.package = c.package;
        std::string plain;
        EXPECT_EQ(streams.decrypt(&plain), c.outcome);
        if (c.outcome == Outcome::Opened) {
            EXPECT_EQ(
                plain,
                fileBytes(u"%1/%2.plain.xlsx"_s.arg(folder, &c.base == &agile ? u"agile" : u"standard")));
        }
    }
}
