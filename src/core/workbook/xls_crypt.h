// Old workbooks whose records are encrypted, read with the password Excel itself uses when the
// user set none (as for a workbook whose structure alone is protected).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

class StreamReader;

// An .xlsx encrypted by Excel is kept in a compound file: its "EncryptionInfo" stream says how
// (standard or agile encryption), its "EncryptedPackage" stream holds the package's size and then
// the package encrypted.
enum class PackageOutcome {
    Opened, // the default password opens it: the package is read
    OtherPassword,
    // A way of encrypting this reader does not know, or a description of it that does not read:
    // refused as protected by a password, as before anything was known of it.
    Unknown,
    Damaged, // the default password opens it, but the package is not all there
};
// The package, decrypted into `package` from the EncryptedPackage stream (read from its start)
// when the default password opens it. It is never larger than the stream.
PackageOutcome decryptPackage(std::string_view info, StreamReader &encrypted, std::string *package);

} // namespace zepo::xls
