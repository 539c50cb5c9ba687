// The compound file old binary workbooks are kept in: a small file system of fixed-size sectors,
// chained by an allocation table, with a directory of named streams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zepo::xls {

// The bytes of a file, read where asked.
class Source
{
public:
    virtual ~Source() = default;
    virtual uint64_t size() const = 0;
    // False where the file does not hold all `n` bytes from `at`.
    virtual bool read(uint64_t at, char *into, size_t n) const = 0;
};

// Bytes already in memory, held by the caller.
class MemorySource final : public Source
{
public:
    explicit MemorySource(std::string_view bytes)
        : m_bytes(bytes)
    {
    }
    uint64_t size() const override { return m_bytes.size(); }
    bool read(uint64_t at, char *into, size_t n) const override;

private:
    std::string_view m_bytes;
};

// A file read in place, a piece at a time: a large workbook costs no memory for its own bytes.
class FileSource final : public Source
{
public:
    // `errorNumber` is errno when the file cannot be opened.
    explicit FileSource(const std::string &path);
    ~FileSource() override;
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int errorNumber() const { return m_error; }
    uint64_t size() const override { return m_size; }
    bool read(uint64_t at, char *into, size_t n) const override;

private:
    int m_fd = -1;
    int m_error = 0;
    uint64_t m_size = 0;
};

// One stream of the file, read from its start in order.
class StreamReader
{
public:
    // `units` are the file offsets of the stream's sectors of `unit` bytes each, in order; they
    // hold `size` bytes within the file.
    StreamReader(const Source &file, uint32_t unit, std::vector<uint64_t> units, uint64_t size);

    uint64_t size() const { return m_size; }
    uint64_t position() const { return m_position; }
    uint64_t left() const { return m_size - m_position; }
    // The next `n` bytes; false, reading nothing, when fewer are left.
    bool read(char *into, size_t n);
    bool skip(uint64_t n);

private:
    bool fill();

    const Source &m_file;
    uint32_t m_unit;
    std::vector<uint64_t> m_units;
    uint64_t m_size;
    uint64_t m_position = 0;
    std::vector<char> m_buffer;
    uint64_t m_bufferStart = 0; // the stream offset of the buffer's first byte
    size_t m_buffered = 0;
};

enum class StreamFound {
    Found,
    Damaged,
    Missing,
    Encrypted, // no workbook stream, but the EncryptedPackage a password-protected .xlsx is kept in
};

// The workbook's stream: the root storage's stream named "Workbook", else "Book", in any case of
// letters. Every sector is taken by one chain at most, and every chain lies within the file; a
// container that cannot be followed so is Damaged. `work`, when given, is raised by what finding
// the stream took: bytes read, sectors and directory entries visited.
StreamFound openWorkbookStream(const Source &file, std::unique_ptr<StreamReader> *stream,
                               uint64_t *work = nullptr);
// Another stream of the root storage, by its name in lower case (the names are compared blind to
// the case of their letters): Found or Missing, else Damaged as above.
StreamFound openRootStream(const Source &file, std::u16string_view name,
                           std::unique_ptr<StreamReader> *stream, uint64_t *work = nullptr);

} // namespace zepo::xls
