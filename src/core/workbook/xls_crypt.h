// Old workbooks whose records are encrypted, read with the password Excel itself uses when the
// user set none (as for a workbook whose structure alone is protected).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace zepo::xls {

class Decryption
{
public:
    enum class Outcome {
        Opened, // the default password opens it
        OtherPassword, // a password of the user's own
        Unknown, // a way of encrypting this reader does not know
    };

    // From the FILEPASS record's data; null unless the outcome is Opened.
    static std::unique_ptr<Decryption> open(std::string_view filePass, bool biff8, Outcome *outcome);
    virtual ~Decryption() = default;

    // Decrypts a record's data in place: `offset` is where the data starts in the stream, right
    // after the record's four-byte header. Records that are never encrypted are left as they are.
    virtual void apply(uint16_t type, uint64_t offset, char *data, size_t size) = 0;
};

} // namespace zepo::xls
