// Any bytes given to the old-workbook reader are read or refused, within its bounds and the
// file's, and every cell it reads can be shown.
#include "core/workbook/xls_book.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

using namespace zepo::xls;

namespace {

// What any reading may cost: a constant times the file's bytes, beside a constant. A file that
// takes more has a shape whose cost grows faster than its size.
constexpr uint64_t workPerByte = 8, workBeside = 65536;

void readAll(const Source &source, const Bounds &bounds)
{
    Book book;
    QString reason;
    uint64_t work = 0;
    const bool read = readBook(source, &book, &reason, bounds, &work);
    if (work > workPerByte * source.size() + workBeside) {
        std::fprintf(stderr, "reading took %llu units of work for %llu bytes\n", (unsigned long long)work,
                     (unsigned long long)source.size());
        __builtin_trap();
    }
    if (!read) {
        if (reason.isEmpty())
            __builtin_trap(); // a refusal always says why
        return;
    }
    for (const Sheet &sheet : book.sheets) {
        for (const Cell &c : sheet.cells) {
            const QVariant v
                = book.value(sheet, int(c.position / formatColumns) + 1, int(c.position % formatColumns) + 1);
            if (!v.isValid())
                __builtin_trap(); // a stored cell reads as something
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MemorySource source(std::string_view(reinterpret_cast<const char *>(data), size));
    readAll(source, Bounds {});
    // Bounds a small file reaches, so that every refusal is walked too.
    readAll(source, Bounds {64, 16, 256, 4, 8});
    return 0;
}
