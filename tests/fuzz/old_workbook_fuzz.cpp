// Any bytes given to the old-workbook reader are read or refused, within its bounds and the
// file's, and every cell it reads can be shown. Built two ways: for libFuzzer, which explores from
// the seeds it is given; and as a replay of the files named and a fixed set of changes to each,
// which reads the same inputs on every run and so gives the same verdict and the same figures.
#include "core/workbook/xls_book.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

using namespace zepo::xls;

namespace {

// What any reading may cost: a constant times the file's bytes, beside a constant. A file that
// takes more has a shape whose cost grows faster than its size.
constexpr uint64_t workPerByte = 8, workBeside = 65536;

// What the inputs so far came to.
struct Tally
{
    uint64_t inputs = 0, read = 0, refused = 0, work = 0;
} tally;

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
    tally.work += work;
    ++(read ? tally.read : tally.refused);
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
    ++tally.inputs;
    const MemorySource source(std::string_view(reinterpret_cast<const char *>(data), size));
    readAll(source, Bounds {});
    // Bounds a small file reaches, so that every refusal is walked too.
    readAll(source, Bounds {64, 16, 256, 4, 8});
    return 0;
}

#ifdef ZEPO_FUZZ_REPLAY

#include "changes.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sanitizer/common_interface_defs.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The input being read, written where the step keeps what made a report when the process dies.
std::string current;
std::string artifact;

void keepCurrent()
{
    const int fd = ::open(artifact.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    for (size_t done = 0; done < current.size();) {
        const ssize_t n = ::write(fd, current.data() + done, current.size() - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
}

void died(int signal)
{
    keepCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const std::string &input)
{
    current = input;
    ::alarm(10); // a slow input is a report too
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(current.data()), current.size());
    ::alarm(0);
}

} // namespace

// old_workbook_replay ARTIFACT CHANGES FILE...: reads each file, then each file of 64 KB at most
// CHANGES times over, changed one to four times each time. A report stops it, the input that made
// it left at ARTIFACT; else the figures, the same on every run.
int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    artifact = argv[1];
    const unsigned long changes = std::stoul(argv[2]);
    __sanitizer_set_death_callback(keepCurrent);
    for (const int s : {SIGILL, SIGALRM, SIGABRT})
        std::signal(s, died);
    std::vector<std::string> files(argv + 3, argv + argc);
    std::sort(files.begin(), files.end());
    uint64_t changed = 0;
    for (const std::string &file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        run(bytes);
        if (bytes.size() > 65536)
            continue;
        Draw draw(bytes);
        for (unsigned long n = 0; n < changes; ++n, ++changed) {
            std::string input = bytes;
            for (size_t times = 1 + draw.below(4); times > 0; --times)
                change(input, draw);
            run(input);
        }
    }
    std::printf(
        "%zu files and %llu changed copies read under the sanitizers: %llu readings read, %llu refused, "
        "%llu units of work\n",
        files.size(), (unsigned long long)changed, (unsigned long long)tally.read,
        (unsigned long long)tally.refused, (unsigned long long)tally.work);
    return 0;
}

#endif
