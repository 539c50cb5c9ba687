#include "core/workbook/xlsx_package.h"

#include "core/workbook/cells.h"
#include "core/workbook/compound_file.h"
#include "core/workbook/file_kind.h"
#include "core/workbook/xls_crypt.h"
#include "core/workbook/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <set>
#include <zip.h>

namespace zepo::xlsx {

namespace {

QString qs(const char *s)
{
    return QString::fromUtf8(s);
}

const QString damaged = QStringLiteral("dosya bozuk ya da bir Excel dosyası değil.");

// Why libzip could not go on, in the program's own words: the system's reason where it has one.
// A read or seek that fails on a file opened is a file cut short: damaged.
QString zipReason(const zip_error_t &e, bool writing)
{
    const int code = zip_error_code_zip(&e), system = zip_error_code_system(&e);
    const bool hasSystem = zip_error_system_type(&e) == ZIP_ET_SYS && system != 0;
    if (code == ZIP_ER_MEMORY)
        return writing ? QStringLiteral("dosyayı yazmaya bellek yetmedi.")
                       : QStringLiteral("dosyayı okumaya bellek yetmedi.");
    if (writing)
        return hasSystem ? workbook::writeFailure(system) : QStringLiteral("dosya yazılamadı.");
    if (code == ZIP_ER_NOENT)
        return workbook::openFailure(ENOENT);
    if (code == ZIP_ER_OPEN && hasSystem)
        return workbook::openFailure(system);
    return damaged;
}

// The reason for a code zip_open gave back; errno still as it left it.
QString zipOpenReason(int code, bool writing)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString reason = zipReason(e, writing);
    zip_error_fini(&e);
    return reason;
}

// A part of many small elements costs its reader more than its own size: each cell or text it
// keeps takes tens of bytes. A part is read only when an estimate of that, some 64 bytes for each
// element or text and 40 for each attribute, stays within this bound; no workbook comes near it.
constexpr qint64 maxTreeBytes = qint64(512) << 20;

qint64 treeBytes(const QByteArray &part)
{
    return qint64(part.count('<')) * 64 + qint64(part.count('=')) * 40;
}

// A part's name as the package's parts are told apart: blind to the letter case of ASCII.
std::string foldedName(std::string name)
{
    for (char &ch : name)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    return name;
}

// Every entry of the package opened as `z`, which is let go.
bool readEntries(zip_t *z, const QString &file, Parts *entries, QString *error, LeftOut *leftOut)
{
    const auto refuse = [&](const QString &reason) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, reason);
        zip_discard(z);
        return false;
    };
    const zip_int64_t n = zip_get_num_entries(z, 0);
    std::set<std::string> names;
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char *name = zip_get_name(z, zip_uint64_t(i), 0);
            name && !names.insert(foldedName(name)).second)
            return refuse(QStringLiteral("dosya bozuk, %1 bölümü pakette iki kez var.").arg(qs(name)));
    qint64 left = workbook::maxUnpacked;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0)
            continue;
        // The declared size is checked before anything is allocated.
        const bool sized = st.valid & ZIP_STAT_SIZE;
        if (sized && st.size > zip_uint64_t(left) && leftOut) {
            if (leftOut->part.empty())
                *leftOut = {st.name, false};
            continue;
        }
        if (!sized || st.size > zip_uint64_t(left))
            return refuse(QStringLiteral("%1 bölümü açıldığında çok büyük (en çok %2 MB).")
                              .arg(qs(st.name), QString::number(workbook::maxUnpacked >> 20)));
        left -= qint64(st.size);
        QByteArray data;
        try {
            data.resize(qsizetype(st.size));
        } catch (const std::bad_alloc &) {
            return refuse(QStringLiteral("%1 bölümü için bellek yetmedi.").arg(qs(st.name)));
        }
        // libzip compares the check sum once a read reaches the entry's end: one more byte is
        // asked for, and nothing but the end may come back.
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        char past = 0;
        const bool sound
            = f && zip_fread(f, data.data(), st.size) == zip_int64_t(st.size) && zip_fread(f, &past, 1) == 0;
        if (f)
            zip_fclose(f);
        if (!sound && leftOut) {
            if (leftOut->part.empty())
                *leftOut = {st.name, true};
            continue;
        }
        if (!sound)
            return refuse(QStringLiteral("%1 bölümü bozuk.").arg(qs(st.name)));
        entries->add(st.name, data);
    }
    zip_discard(z);
    return true;
}

} // namespace

bool readPackage(const QString &path, Parts *entries, QString *error, LeftOut *leftOut)
{
    const QString file = QFileInfo(path).fileName();
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, zipOpenReason(code, false));
        return false;
    }
    return readEntries(z, file, entries, error, leftOut);
}

Sealed readEncryptedPackage(const QString &path, Parts *entries, QString *error, LeftOut *leftOut)
{
    const QString file = QFileInfo(path).fileName();
    const auto refuse = [&](const QString &reason) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, reason);
        return Sealed::Refused;
    };
    // A file the old workbooks' reader refuses as it is, it refuses saying why.
    const xls::FileSource source(QFile::encodeName(path).toStdString());
    if (!source.isOpen() || source.size() > uint64_t(workbook::maxUnpacked))
        return Sealed::No;
    std::unique_ptr<xls::StreamReader> info, encrypted;
    const xls::StreamFound infoFound = xls::openRootStream(source, u"encryptioninfo", &info);
    const xls::StreamFound packageFound = xls::openRootStream(source, u"encryptedpackage", &encrypted);
    if (infoFound == xls::StreamFound::Damaged || packageFound == xls::StreamFound::Damaged)
        return refuse(damaged);
    if (infoFound != xls::StreamFound::Found || packageFound != xls::StreamFound::Found)
        return Sealed::No;
    std::string infoBytes, package;
    try {
        infoBytes.resize(size_t(info->size()));
        if (!info->read(infoBytes.data(), infoBytes.size()))
            return refuse(damaged);
        switch (xls::decryptPackage(infoBytes, *encrypted, &package)) {
        case xls::PackageOutcome::Opened:
            break;
        case xls::PackageOutcome::Damaged:
            return refuse(damaged);
        case xls::PackageOutcome::OtherPassword:
        case xls::PackageOutcome::Unknown:
            return Sealed::No; // refused as protected by a password, as an old workbook is
        }
    } catch (const std::bad_alloc &) {
        return refuse(QStringLiteral("dosyayı okumaya bellek yetmedi."));
    }
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t *bytes = zip_source_buffer_create(package.data(), package.size(), 0, &e);
    zip_t *z = bytes ? zip_open_from_source(bytes, ZIP_RDONLY, &e) : nullptr;
    if (!z) {
        if (bytes)
            zip_source_free(bytes);
        const QString reason = zipReason(e, false);
        zip_error_fini(&e);
        return refuse(reason);
    }
    zip_error_fini(&e);
    return readEntries(z, file, entries, error, leftOut) ? Sealed::Read : Sealed::Refused;
}

PartRead readPart(const Parts &parts, const std::string &name, Tag root, PartReader &reader, bool estimated)
{
    const QByteArray *data = parts.find(name);
    if (!data)
        return PartRead::Missing;
    if (estimated && treeBytes(*data) > maxTreeBytes)
        return PartRead::TooLarge;
    switch (reader.read(*data, root)) {
    case XmlRead::Read:
        return PartRead::Read;
    case XmlRead::TooDeep:
        return PartRead::TooDeep;
    case XmlRead::TooManyAttributes:
        return PartRead::TooManyAttributes;
    case XmlRead::Stopped:
        return PartRead::Stopped;
    case XmlRead::Damaged:
        break;
    }
    return PartRead::Damaged;
}

QString partError(PartRead read, const QString &file, const std::string &name, const QString &sheet)
{
    // A sheet is named as the user knows it, any other part by its name in the package.
    const QString part
        = sheet.isEmpty() ? qs(name.c_str()) + QStringLiteral(" bölümü") : sheet + QStringLiteral(" sayfası"),
        within = sheet.isEmpty() ? qs(name.c_str()) + QStringLiteral(" bölümünde")
                                 : sheet + QStringLiteral(" sayfasında");
    switch (read) {
    case PartRead::Read:
    case PartRead::Stopped:
        return {};
    case PartRead::Missing:
        return QStringLiteral("%1 okunamadı: %2 yok.").arg(file, part);
    case PartRead::Damaged:
        return QStringLiteral("%1 okunamadı: %2 bozuk.").arg(file, part);
    case PartRead::TooDeep:
        return QStringLiteral("%1 okunamadı: %2 öğeler çok derin iç içe (en çok %3 düzey).")
            .arg(file, within)
            .arg(maxDepth);
    case PartRead::TooManyAttributes:
        return QStringLiteral("%1 okunamadı: %2 bir öğenin niteliği çok fazla (en çok %3).")
            .arg(file, within)
            .arg(maxAttributes);
    case PartRead::TooLarge:
        break;
    }
    return QStringLiteral("%1 okunamadı: %2 açıldığında çok büyük (en çok %3 MB).")
        .arg(file, part)
        .arg(maxTreeBytes >> 20);
}

bool writePackage(const QString &path, const Parts &entries, QString *error)
{
    // libzip says no more of a folder in the way than that it cannot.
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = workbook::writeFailure(EISDIR);
        return false;
    }
    QFile::remove(path);
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        if (error)
            *error = zipOpenReason(code, true);
        return false;
    }
    for (const auto &[name, data] : entries) {
        zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            if (error)
                *error = zipReason(*zip_get_error(z), true);
            zip_discard(z);
            return false;
        }
    }
    if (zip_close(z) != 0) {
        if (error)
            *error = zipReason(*zip_get_error(z), true);
        zip_discard(z);
        return false;
    }
    return true;
}

} // namespace zepo::xlsx
