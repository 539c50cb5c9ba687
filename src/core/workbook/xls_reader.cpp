#include "core/workbook/xls_reader.h"

#include "core/workbook/cells.h"
#include "core/workbook/xls_dimensions.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <freexl.h>
#include <new>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zepo::xls {

using workbook::cellKey;
using workbook::inSheet;
using workbook::maxUnpacked;

namespace {

QString qs(const char *s)
{
    return QString::fromUtf8(s);
}

// What the library keeps for each cell it makes room for.
constexpr uint64_t cellBytes = 16;

enum XlsExit {
    XlsDone = 0,
    XlsUnreadable = 2,
    XlsTooLarge = 4,
    XlsWriteFailed = 5,
    XlsFileTooLarge = 6,
    XlsDeclaresTooMany = 7, // the sheet's name, rows and columns written first
    XlsOutOfMemory = 8
};

void append(std::string &out, const void *data, size_t size)
{
    out.append(static_cast<const char *>(data), size);
}
void appendText(std::string &out, char kind, const char *text)
{
    const uint32_t n = uint32_t(std::strlen(text ? text : ""));
    out += kind;
    append(out, &n, sizeof n);
    append(out, text ? text : "", n);
}

void writeAll(int fd, std::string &out)
{
    for (size_t at = 0; at < out.size();) {
        const ssize_t w = ::write(fd, out.data() + at, out.size() - at);
        if (w <= 0)
            _exit(XlsWriteFailed);
        at += size_t(w);
    }
    out.clear();
}

// Reads no file past the unpacked limit.
XlsExit readWhole(const char *path, std::string *out)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return XlsUnreadable;
    struct stat st;
    const XlsExit refusal = ::fstat(fd, &st) != 0 ? XlsUnreadable
        : st.st_size > maxUnpacked                ? XlsFileTooLarge
                                                  : XlsDone;
    if (refusal != XlsDone) {
        ::close(fd);
        return refusal;
    }
    out->resize(size_t(st.st_size));
    size_t at = 0;
    while (at < out->size()) {
        const ssize_t n = ::read(fd, out->data() + at, out->size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        at += size_t(n);
    }
    ::close(fd);
    out->resize(at);
    return XlsDone;
}

// Refuses, before the library opens the file, the sheets it would make room for in vain, and
// every file whose workbook streams cannot all be followed: the library follows more leniently.
// The bytes the library will take for cells.
uint64_t checkDeclaredSize(const char *path, int fd)
{
    SizeCheck check;
    {
        std::string file;
        if (const XlsExit read = readWhole(path, &file); read != XlsDone)
            _exit(read);
        check = checkSize(file);
    }
    switch (check.verdict) {
    case Verdict::Readable:
        return check.cells * cellBytes;
    case Verdict::Damaged:
        _exit(XlsUnreadable);
    case Verdict::BeyondFormat:
        _exit(XlsTooLarge);
    case Verdict::DeclaresTooMany: {
        std::string out;
        appendText(out, 'S', check.sheet.name.c_str());
        append(out, &check.sheet.rows, sizeof check.sheet.rows);
        append(out, &check.sheet.columns, sizeof check.sheet.columns);
        writeAll(fd, out);
        _exit(XlsDeclaresTooMany);
    }
    }
    _exit(XlsUnreadable);
}

// Holds the process to the limits, on top of the address space it has from its parent: past the
// memory an allocation fails at once, past the time the process is stopped.
void limitProcess(const Limits &limits)
{
    std::set_new_handler([] { _exit(XlsOutOfMemory); });
    unsigned long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t held = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
    const rlimit memory {held + limits.memory, held + limits.memory};
    const rlimit time {limits.seconds, limits.seconds + 1};
    const rlimit core {0, 0};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &memory) != 0 || ::setrlimit(RLIMIT_CPU, &time) != 0
        || ::setrlimit(RLIMIT_CORE, &core) != 0)
        _exit(XlsUnreadable);
}

[[noreturn]] void readInChild(const char *path, int fd, const Limits &limits)
{
    limitProcess(limits);
    const uint64_t cells = checkDeclaredSize(path, fd);
    std::string out;
    const auto flush = [&] { writeAll(fd, out); };
    // The library may stop without a reason, leaving no workbook: the file did not read. Its cells
    // alone past the limit, it was the limit that stopped it.
    const void *handle = nullptr;
    if (const int opened = freexl_open(path, &handle); opened != FREEXL_OK || !handle)
        _exit(opened == FREEXL_INSUFFICIENT_MEMORY || cells > limits.memory ? XlsOutOfMemory : XlsUnreadable);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char *name = nullptr;
        freexl_get_worksheet_name(handle, (unsigned short)i, &name);
        appendText(out, 'S', name);
        if (freexl_select_active_worksheet(handle, (unsigned short)i) != FREEXL_OK)
            continue;
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        if (rows > formatRows || columns > formatColumns)
            _exit(XlsTooLarge);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                const uint32_t row = r + 1;
                const uint16_t column = uint16_t(c + 1);
                const auto at = [&](char kind) {
                    out += 'C';
                    append(out, &row, sizeof row);
                    append(out, &column, sizeof column);
                    out += kind;
                };
                switch (v.type) {
                case FREEXL_CELL_INT: {
                    at('N');
                    const double d = double(v.value.int_value);
                    append(out, &d, sizeof d);
                    break;
                }
                case FREEXL_CELL_DOUBLE:
                    at('N');
                    append(out, &v.value.double_value, sizeof v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_TIME:
                    at('T');
                    appendText(out, 'T', v.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    at('D');
                    appendText(out, 'D', v.value.text_value);
                    break;
                default:
                    break;
                }
                if (out.size() > (1 << 20))
                    flush();
            }
        }
    }
    flush();
    _exit(XlsDone);
}

// The child's records read in order; each read false once they are cut short.
struct XlsRecords
{
    const QByteArray &data;
    qsizetype at = 0;

    bool take(void *into, qsizetype n)
    {
        if (at + n > data.size())
            return false;
        std::memcpy(into, data.constData() + at, size_t(n));
        at += n;
        return true;
    }
    bool text(QString *into)
    {
        char kind = 0;
        uint32_t n = 0;
        if (!take(&kind, 1) || !take(&n, sizeof n) || qsizetype(n) > data.size() - at)
            return false;
        *into = QString::fromUtf8(data.constData() + at, qsizetype(n));
        at += qsizetype(n);
        return true;
    }
};

// Takes the child's records apart; false when they are cut short.
bool parseRecords(const QByteArray &data, std::vector<Sheet> *sheets)
{
    XlsRecords in {data};
    while (in.at < data.size()) {
        const char record = data[in.at];
        if (record == 'S') {
            sheets->emplace_back();
            if (!in.text(&sheets->back().name))
                return false;
            continue;
        }
        ++in.at;
        uint32_t row = 0;
        uint16_t column = 0;
        char kind = 0;
        if (record != 'C' || sheets->empty() || !in.take(&row, sizeof row) || !in.take(&column, sizeof column)
            || !in.take(&kind, 1) || !inSheet(int(row), column))
            return false;
        QVariant value;
        if (kind == 'N') {
            double d = 0;
            if (!in.take(&d, sizeof d))
                return false;
            value = d;
        } else {
            QString t;
            if (!in.text(&t))
                return false;
            value = kind == 'D' ? QVariant(QDate::fromString(t.left(10), Qt::ISODate)) : QVariant(t);
        }
        if (value.isValid())
            sheets->back().cells.insert(cellKey(int(row), column), value);
    }
    return true;
}

} // namespace

// The library reading the file can crash or run away on a damaged one, and must not take the
// program with it. The child hands every sheet's cells back through a pipe; the program reads no
// more than the unpacked limit, waits no longer than the limit's time, and refuses the file when
// the child does not finish cleanly.
bool readWorkbook(const QString &path, std::vector<Sheet> *sheets, QString *error, const Limits &limits)
{
    const QString file = QFileInfo(path).fileName();
    const QByteArray name = QFile::encodeName(path);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, qs(std::strerror(errno)));
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        readInChild(name.constData(), fds[1], limits);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, qs(std::strerror(errno)));
        return false;
    }
    QByteArray data;
    bool overrun = false;
    const QDeadlineTimer deadline {std::chrono::seconds(limits.seconds)};
    char chunk[65536];
    for (;;) {
        pollfd p {fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            overrun = true;
            break;
        }
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (data.size() + n > maxUnpacked) {
            overrun = true;
            break;
        }
        data.append(chunk, qsizetype(n));
    }
    ::close(fds[0]);
    if (overrun)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    const auto refuse = [&](const QString &reason) {
        *error = QStringLiteral("%1 okunamadı: %2").arg(file, reason);
        return false;
    };
    // A limit reached, the process's or the program's own, is told as one.
    const bool limited = overrun
        || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        || (WIFEXITED(status) && WEXITSTATUS(status) == XlsOutOfMemory);
    if (limited)
        return refuse(QStringLiteral("dosya çok büyük ya da okunması %1 saniyeyi aştı.").arg(limits.seconds));
    if (!WIFEXITED(status))
        return refuse(QStringLiteral("dosya bozuk (okuyucu yarıda kaldı)."));
    if (WEXITSTATUS(status) == XlsTooLarge)
        return refuse(
            QStringLiteral("bir sayfası eski Excel biçiminin sınırlarını (%1 satır, %2 sütun) aşıyor.")
                .arg(formatRows)
                .arg(formatColumns));
    if (WEXITSTATUS(status) == XlsFileTooLarge)
        return refuse(QStringLiteral("dosya çok büyük (en çok %1 MB).").arg(maxUnpacked >> 20));
    XlsRecords declared {data};
    QString sheet;
    uint32_t rows = 0, columns = 0;
    if (WEXITSTATUS(status) == XlsDeclaresTooMany && declared.text(&sheet)
        && declared.take(&rows, sizeof rows) && declared.take(&columns, sizeof columns))
        return refuse(
            QStringLiteral("%1 sayfası %2 satır, %3 sütun boyutunda kayıtlı. Kullanılmayan satır ve "
                           "sütunları silip dosyayı yeniden kaydedin; o zaman okunabilir.")
                .arg(sheet.isEmpty() ? QStringLiteral("bir") : sheet, QString::number(rows),
                     QString::number(columns)));
    if (WEXITSTATUS(status) != XlsDone)
        return refuse(QStringLiteral("dosya bozuk ya da bir Excel dosyası değil."));
    if (!parseRecords(data, sheets))
        return refuse(QStringLiteral("dosya bozuk (okuyucu yarıda kaldı)."));
    return true;
}

} // namespace zepo::xls
