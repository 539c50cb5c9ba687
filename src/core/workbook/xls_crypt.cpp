#include "core/workbook/xls_crypt.h"

#include "core/workbook/compound_file.h"
#include "core/workbook/xlsx_reader.h"

#include <QByteArray>
#include <QString>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace zepo::xls {

using namespace Qt::StringLiterals;

namespace {

// Excel's own, published: what it encrypts with when the user gave no password.
constexpr std::string_view defaultPassword = "VelvetSweatshop";

uint32_t u16(std::string_view d, size_t at)
{
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8;
}
uint32_t u32(std::string_view d, size_t at)
{
    return u16(d, at) | u16(d, at + 2) << 16;
}

std::string utf16(std::string_view ascii)
{
    std::string out;
    for (char c : ascii)
        out += {c, '\0'};
    return out;
}

std::string digest(const EVP_MD *md, std::string_view data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(data.data(), data.size(), out, &size, md, nullptr))
        return {};
    return std::string(reinterpret_cast<const char *>(out), size);
}

std::string littleEndian(uint32_t n)
{
    return {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
}

class Rc4
{
public:
    void key(std::string_view key)
    {
        for (int n = 0; n < 256; ++n)
            m_s[n] = uint8_t(n);
        m_i = m_j = 0;
        // No key when the digest failed (MD5 barred, as in FIPS mode): the verifier then fails too.
        if (key.empty())
            return;
        uint8_t j = 0;
        for (int n = 0; n < 256; ++n) {
            j = uint8_t(j + m_s[n] + uint8_t(key[size_t(n) % key.size()]));
            std::swap(m_s[n], m_s[j]);
        }
    }
    uint8_t next()
    {
        m_i = uint8_t(m_i + 1);
        m_j = uint8_t(m_j + m_s[m_i]);
        std::swap(m_s[m_i], m_s[m_j]);
        return m_s[uint8_t(m_s[m_i] + m_s[m_j])];
    }
    void crypt(char *data, size_t size)
    {
        for (size_t n = 0; n < size; ++n)
            data[n] = char(uint8_t(data[n]) ^ next());
    }

private:
    std::array<uint8_t, 256> m_s {};
    uint8_t m_i = 0, m_j = 0;
};

// What Excel leaves in the clear whatever the method: the records a reader needs before it knows
// the password, and where a sheet's substream starts.
size_t clearBytes(uint16_t type, size_t size)
{
    switch (type) {
    case 0x0809: // BOF
    case 0x002F: // FILEPASS
    case 0x0194: // USREXCL
    case 0x0195: // FILELOCK
    case 0x00E1: // INTERFACEHDR
    case 0x0196: // RRDINFO
    case 0x0138: // RRDHEAD
        return size;
    case 0x0085: // BOUNDSHEET
        return std::min<size_t>(4, size);
    }
    return 0;
}

// RC4 over the whole stream, the key made anew for each 1024-byte block; a record header takes its
// bytes of the key stream though it is never encrypted.
class BlockRc4 : public Decryption
{
public:
    void apply(uint16_t type, uint64_t offset, char *data, size_t size) override
    {
        const size_t clear = clearBytes(type, size);
        uint64_t at = offset + clear;
        const uint64_t end = offset + size;
        while (at < end) {
            const uint64_t block = at / blockSize;
            if (!m_keyed || block != m_block || at < m_at) {
                m_rc4.key(key(uint32_t(block)));
                m_keyed = true;
                m_block = block;
                m_at = block * blockSize;
            }
            for (; m_at < at; ++m_at)
                m_rc4.next();
            const uint64_t upTo = std::min(end, (block + 1) * blockSize);
            m_rc4.crypt(data + (at - offset), size_t(upTo - at));
            m_at = at = upTo;
        }
    }

    // Whether the verifier and its hash, encrypted by block 0's key stream one after the other,
    // agree: only the right password makes them.
    bool verifies(std::string_view verifier, std::string_view hash, const EVP_MD *md)
    {
        std::string both = std::string(verifier) + std::string(hash);
        Rc4 rc4;
        rc4.key(key(0));
        rc4.crypt(both.data(), both.size());
        return digest(md, both.substr(0, verifier.size())) == both.substr(verifier.size());
    }

protected:
    virtual std::string key(uint32_t block) const = 0;

private:
    static constexpr uint64_t blockSize = 1024;
    Rc4 m_rc4;
    bool m_keyed = false;
    uint64_t m_block = 0, m_at = 0;
};

class Md5Rc4 : public BlockRc4
{
public:
    explicit Md5Rc4(std::string_view salt)
    {
        const std::string truncated = digest(EVP_md5(), utf16(defaultPassword)).substr(0, 5);
        std::string intermediate;
        for (int n = 0; n < 16; ++n)
            intermediate += truncated + std::string(salt);
        m_hash = digest(EVP_md5(), intermediate).substr(0, 5);
    }

protected:
    std::string key(uint32_t block) const override { return digest(EVP_md5(), m_hash + littleEndian(block)); }

private:
    std::string m_hash;
};

class CryptoApiRc4 : public BlockRc4
{
public:
    CryptoApiRc4(std::string_view salt, uint32_t keyBits)
        : m_hash(digest(EVP_sha1(), std::string(salt) + utf16(defaultPassword)))
        , m_keyBytes(keyBits / 8)
    {
    }

protected:
    std::string key(uint32_t block) const override
    {
        std::string key = digest(EVP_sha1(), m_hash + littleEndian(block)).substr(0, m_keyBytes);
        // A 40-bit key is given to RC4 as 128 bits, the rest zeros.
        if (m_keyBytes == 5)
            key.resize(16, '\0');
        return key;
    }

private:
    std::string m_hash;
    size_t m_keyBytes;
};

// The XOR obfuscation of Excel 95, kept by later versions: a 16-byte array made from the password.
class XorObfuscation : public Decryption
{
public:
    static uint16_t verifier(std::string_view password)
    {
        uint32_t verifier = 0;
        const std::string bytes = char(password.size()) + std::string(password);
        for (auto c = bytes.rbegin(); c != bytes.rend(); ++c) {
            const uint32_t carry = verifier & 0x4000 ? 1 : 0;
            verifier = (carry | ((verifier << 1) & 0x7FFF)) ^ uint8_t(*c);
        }
        return uint16_t(verifier ^ 0xCE4B);
    }

    static uint16_t key(std::string_view password)
    {
        static constexpr uint16_t initialCode[]
            = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
               0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
        static constexpr uint16_t matrix[]
            = {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7,
               0x9DCF, 0x2BBF, 0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4,
               0x1BA8, 0x3750, 0x6EA0, 0xDD40, 0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45,
               0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A, 0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC,
               0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0, 0xB861, 0x60E3, 0xC1C6, 0x93AD,
               0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10, 0xAA51, 0x4483,
               0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
               0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373,
               0x06E6, 0x0DCC, 0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4};
        uint16_t key = initialCode[password.size() - 1];
        size_t element = std::size(matrix) - 1;
        for (auto c = password.rbegin(); c != password.rend(); ++c) {
            uint8_t bits = uint8_t(*c);
            for (int n = 0; n < 7; ++n, bits = uint8_t(bits << 1), --element) {
                if (bits & 0x40)
                    key ^= matrix[element];
            }
        }
        return key;
    }

    explicit XorObfuscation(std::string_view password)
    {
        static constexpr uint8_t padding[]
            = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80, 0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
        const uint16_t k = key(password);
        for (size_t n = 0; n < m_array.size(); ++n) {
            const uint8_t c = n < password.size() ? uint8_t(password[n]) : padding[n - password.size()];
            const uint8_t x = uint8_t(c ^ (n % 2 ? k >> 8 : k));
            m_array[n] = uint8_t(x >> 1 | x << 7);
        }
    }

    // A record's bytes take the array from (where its data starts + its length) on.
    void apply(uint16_t type, uint64_t offset, char *data, size_t size) override
    {
        for (size_t n = clearBytes(type, size); n < size; ++n) {
            const uint8_t x = uint8_t(data[n]) ^ m_array[(offset + size + n) % 16];
            data[n] = char(uint8_t(x >> 5 | x << 3));
        }
    }

private:
    std::array<uint8_t, 16> m_array {};
};

std::unique_ptr<Decryption> xorObfuscation(std::string_view d, size_t at, Decryption::Outcome *outcome)
{
    if (u16(d, at) != XorObfuscation::key(defaultPassword)
        || u16(d, at + 2) != XorObfuscation::verifier(defaultPassword)) {
        *outcome = Decryption::Outcome::OtherPassword;
        return nullptr;
    }
    *outcome = Decryption::Outcome::Opened;
    return std::make_unique<XorObfuscation>(defaultPassword);
}

std::unique_ptr<Decryption> rc4(std::string_view d, Decryption::Outcome *outcome)
{
    // The version, then the salt, the encrypted verifier and its encrypted MD5 hash.
    if (d.size() < 54)
        return nullptr;
    auto rc4 = std::make_unique<Md5Rc4>(d.substr(6, 16));
    *outcome = rc4->verifies(d.substr(22, 16), d.substr(38, 16), EVP_md5())
        ? Decryption::Outcome::Opened
        : Decryption::Outcome::OtherPassword;
    return *outcome == Decryption::Outcome::Opened ? std::move(rc4) : nullptr;
}

constexpr uint32_t cryptoApiFlag = 0x04, externalFlag = 0x10, aesFlag = 0x20, sha1Algorithm = 0x8004;

// The header of CryptoAPI encryption, its size at `at` in front of it.
struct CryptoApiHeader
{
    uint32_t flags, algorithm, hash, keyBits;
    size_t verifier; // where the verifier starts, right after the header
};
std::optional<CryptoApiHeader> cryptoApiHeader(std::string_view d, size_t at)
{
    if (d.size() < at + 4)
        return std::nullopt;
    const uint32_t headerSize = u32(d, at);
    const size_t header = at + 4;
    if (headerSize < 32 || headerSize > d.size() - header)
        return std::nullopt;
    return CryptoApiHeader {u32(d, header), u32(d, header + 8), u32(d, header + 12), u32(d, header + 16),
                            header + headerSize};
}
// The verifier: the salt's size and a salt of 16 bytes, the encrypted verifier, the hash's size and
// the encrypted SHA-1 hash, which takes `hashBytes`.
bool verifierFits(std::string_view d, size_t verifier, size_t hashBytes)
{
    return d.size() - verifier >= 40 + hashBytes && u32(d, verifier) == 16 && u32(d, verifier + 36) == 20;
}

std::unique_ptr<Decryption> cryptoApi(std::string_view d, Decryption::Outcome *outcome)
{
    // The version, flags, the header's size and the header; the verifier after it.
    constexpr uint32_t rc4Algorithm = 0x6801;
    const auto header = cryptoApiHeader(d, 10);
    if (!header)
        return nullptr;
    const auto [flags, algorithm, hash, bits, verifier] = *header;
    const uint32_t keyBits = bits == 0 ? 40 : bits;
    if ((flags & aesFlag) || !(flags & cryptoApiFlag) || (algorithm != rc4Algorithm && algorithm != 0)
        || (hash != sha1Algorithm && hash != 0) || keyBits < 40 || keyBits > 128 || keyBits % 8)
        return nullptr;
    if (!verifierFits(d, verifier, 20))
        return nullptr;
    auto rc4 = std::make_unique<CryptoApiRc4>(d.substr(verifier + 4, 16), keyBits);
    *outcome = rc4->verifies(d.substr(verifier + 20, 16), d.substr(verifier + 40, 20), EVP_sha1())
        ? Decryption::Outcome::Opened
        : Decryption::Outcome::OtherPassword;
    return *outcome == Decryption::Outcome::Opened ? std::move(rc4) : nullptr;
}

// What an encrypted package's streams are decrypted with: standard encryption (AES in ECB mode,
// its key made from the password with SHA-1) or agile encryption (AES in CBC mode, a random key
// kept encrypted by one made from the password, each segment with an IV of its own).
class PackageCipher
{
public:
    virtual ~PackageCipher() = default;
    // Decrypts the package's segment `index`, whole blocks, in place.
    virtual bool segment(uint32_t index, char *data, size_t size) const = 0;
};

// Segments of the package as agile encryption cuts it; standard encryption decrypts alike in any.
constexpr size_t segmentSize = 4096;
constexpr size_t aesBlock = 16;

const unsigned char *bytes(const char *data)
{
    return reinterpret_cast<const unsigned char *>(data);
}

// AES with a key of 128, 192 or 256 bits over whole blocks, in place; no IV in ECB mode.
bool aes(std::string_view key, std::string_view iv, char *data, size_t size)
{
    const bool cbc = !iv.empty();
    const EVP_CIPHER *cipher = nullptr;
    switch (key.size()) {
    case 16:
        cipher = cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        break;
    case 24:
        cipher = cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        break;
    case 32:
        cipher = cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        break;
    default:
        return false;
    }
    if (size % aesBlock || size > segmentSize || (cbc && iv.size() != aesBlock))
        return false;
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    int out = 0;
    const bool done = context
        && EVP_DecryptInit_ex(context, cipher, nullptr, bytes(key.data()), cbc ? bytes(iv.data()) : nullptr)
        && EVP_CIPHER_CTX_set_padding(context, 0)
        && EVP_DecryptUpdate(context, reinterpret_cast<unsigned char *>(data), &out, bytes(data), int(size))
        && size_t(out) == size;
    EVP_CIPHER_CTX_free(context);
    return done;
}

std::string aes(std::string_view key, std::string_view iv, std::string_view data)
{
    std::string out(data);
    return aes(key, iv, out.data(), out.size()) ? out : std::string();
}

// Cut to `size` bytes, or made up to it with 0x36 bytes, as keys and IVs are fitted.
std::string fitted(std::string_view value, size_t size)
{
    std::string out(size, '\x36');
    std::copy_n(value.begin(), std::min(size, value.size()), out.begin());
    return out;
}

// The password's hash spun `count` times, each round hashing its number and the last round's hash.
// One digest context serves every round, set up once and started anew with the digest it holds:
// setting one up costs more than a round's hashing.
std::string spun(const EVP_MD *md, std::string_view salt, uint32_t count)
{
    std::string hash = digest(md, std::string(salt) + utf16(defaultPassword));
    std::string round(4 + hash.size(), '\0');
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || hash.empty() || !EVP_DigestInit_ex(context.get(), md, nullptr))
        return {};
    for (uint32_t n = 0; n < count; ++n) {
        const std::string number = littleEndian(n);
        std::memcpy(round.data(), number.data(), 4);
        std::memcpy(round.data() + 4, hash.data(), hash.size());
        unsigned int size = 0;
        if (!EVP_DigestInit_ex2(context.get(), nullptr, nullptr)
            || !EVP_DigestUpdate(context.get(), round.data(), round.size())
            || !EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char *>(hash.data()), &size))
            return {};
    }
    return hash;
}

class StandardCipher : public PackageCipher
{
public:
    explicit StandardCipher(std::string key)
        : m_key(std::move(key))
    {
    }
    bool segment(uint32_t, char *data, size_t size) const override { return aes(m_key, {}, data, size); }

private:
    std::string m_key;
};

// Each segment's IV is the hash of the key data's salt and the segment's number: the salt, however
// long, is hashed once, and each segment goes on from a copy of that.
class AgileCipher : public PackageCipher
{
public:
    AgileCipher(std::string key, std::string_view salt, const EVP_MD *md)
        : m_key(std::move(key))
        , m_salted(EVP_MD_CTX_new())
        , m_segment(EVP_MD_CTX_new())
    {
        m_sound = m_salted && m_segment && EVP_DigestInit_ex(m_salted, md, nullptr)
            && EVP_DigestUpdate(m_salted, salt.data(), salt.size());
    }
    ~AgileCipher() override
    {
        EVP_MD_CTX_free(m_salted);
        EVP_MD_CTX_free(m_segment);
    }
    AgileCipher(const AgileCipher &) = delete;
    AgileCipher &operator=(const AgileCipher &) = delete;

    bool segment(uint32_t index, char *data, size_t size) const override
    {
        const std::string number = littleEndian(index);
        unsigned char iv[EVP_MAX_MD_SIZE];
        unsigned int made = 0;
        return m_sound && EVP_MD_CTX_copy_ex(m_segment, m_salted)
            && EVP_DigestUpdate(m_segment, number.data(), 4) && EVP_DigestFinal_ex(m_segment, iv, &made)
            && aes(m_key, fitted(std::string_view(reinterpret_cast<const char *>(iv), made), aesBlock), data,
                   size);
    }

private:
    std::string m_key;
    EVP_MD_CTX *m_salted, *m_segment;
    bool m_sound = false;
};

// Standard encryption (versions 2.2, 3.2 and 4.2): the flags and the header's size, the header,
// the verifier.
std::unique_ptr<PackageCipher> standard(std::string_view d, PackageOutcome *outcome)
{
    *outcome = PackageOutcome::Unknown;
    const auto header = cryptoApiHeader(d, 8);
    if (!header)
        return nullptr;
    const auto [flags, algorithm, hash, keyBits, verifier] = *header;
    const uint32_t algorithmBits = algorithm == 0x660E || algorithm == 0 ? 128
        : algorithm == 0x660F                                            ? 192
        : algorithm == 0x6610                                            ? 256
                                                                         : 0;
    if (!(flags & cryptoApiFlag) || !(flags & aesFlag) || (flags & externalFlag) || algorithmBits == 0
        || keyBits != algorithmBits || (hash != sha1Algorithm && hash != 0))
        return nullptr;
    if (!verifierFits(d, verifier, 32)) // the hash filled up to whole blocks
        return nullptr;
    const std::string final
        = digest(EVP_sha1(), spun(EVP_sha1(), d.substr(verifier + 4, 16), 50000) + littleEndian(0));
    std::string inner(64, '\x36'), outer(64, '\x5C');
    for (size_t n = 0; n < final.size(); ++n) {
        inner[n] = char(inner[n] ^ final[n]);
        outer[n] = char(outer[n] ^ final[n]);
    }
    std::string key = (digest(EVP_sha1(), inner) + digest(EVP_sha1(), outer)).substr(0, keyBits / 8);
    const std::string verifierPlain = aes(key, {}, d.substr(verifier + 20, 16));
    const std::string hashPlain = aes(key, {}, d.substr(verifier + 40, 32));
    if (verifierPlain.empty() || digest(EVP_sha1(), verifierPlain) != hashPlain.substr(0, 20)) {
        *outcome = PackageOutcome::OtherPassword;
        return nullptr;
    }
    *outcome = PackageOutcome::Opened;
    return std::make_unique<StandardCipher>(std::move(key));
}

const EVP_MD *hashNamed(const char *value)
{
    const QString name = QString::fromUtf8(value ? value : "");
    if (name == u"SHA1" || name == u"SHA-1")
        return EVP_sha1();
    if (name == u"SHA256")
        return EVP_sha256();
    if (name == u"SHA384")
        return EVP_sha384();
    if (name == u"SHA512")
        return EVP_sha512();
    return nullptr;
}

// How a key of agile encryption is made and kept: the package's key, or the password's.
struct AgileKey
{
    bool found = false, sound = false;
    uint32_t keyBits = 0, spinCount = 0;
    const EVP_MD *md = nullptr;
    std::string salt, verifierInput, verifierHash, keyValue;
    bool known = false; // AES in CBC mode, a hash this reader knows

    // `password`: the password's key, its rounds and verifier with it.
    void read(const xlsx::Element &e, bool password)
    {
        found = true;
        bool ok = true;
        // A salt may be long: its value is read where the parser holds it.
        const auto value = [&](const char *name) {
            const char *v = e.attribute(std::string_view(name));
            return v ? QByteArray::fromRawData(v, qsizetype(std::strlen(v))) : QByteArray();
        };
        const auto number = [&](const char *name) {
            bool read = false;
            const uint32_t n = QString::fromUtf8(value(name)).toUInt(&read);
            ok = ok && read;
            return n;
        };
        const auto binary = [&](const char *name) {
            const auto decoded
                = QByteArray::fromBase64Encoding(value(name), QByteArray::AbortOnBase64DecodingErrors);
            ok = ok && bool(decoded);
            return decoded.decoded.toStdString();
        };
        const uint32_t saltSize = number("saltSize"), blockSize = number("blockSize"),
                       hashSize = number("hashSize");
        keyBits = number("keyBits");
        salt = binary("saltValue");
        md = hashNamed(e.attribute(std::string_view("hashAlgorithm")));
        known = value("cipherAlgorithm") == "AES" && value("cipherChaining") == "ChainingModeCBC" && md
            && blockSize == aesBlock && (keyBits == 128 || keyBits == 192 || keyBits == 256);
        if (password) {
            spinCount = number("spinCount");
            verifierInput = binary("encryptedVerifierHashInput");
            verifierHash = binary("encryptedVerifierHashValue");
            keyValue = binary("encryptedKeyValue");
        }
        // As many rounds as the format allows, and no more.
        sound = ok && !salt.empty() && salt.size() == saltSize
            && (!md || int(hashSize) == EVP_MD_get_size(md)) && spinCount <= 10'000'000;
    }

    // Made from the password for one use, told by its block key.
    std::string key(const std::string &hash, const char *blockKey) const
    {
        return fitted(digest(md, hash + std::string(blockKey, 8)), keyBits / 8);
    }
};

// The description of agile encryption, read as every part of a package is: the package's key
// data, and the key the password keeps.
class AgileDescription : public xlsx::PartReader
{
public:
    AgileKey data, password;

private:
    void start(const xlsx::Element &e, int) override
    {
        if (e.is(xlsx::tag::keyData) && !data.found)
            data.read(e, false);
        else if (e.is(xlsx::tag::encryptedKey) && !password.found)
            password.read(e, true);
    }
    void end(const xlsx::Element &, int) override { }
};

// Agile encryption (version 4.4): four reserved bytes, then an XML description of the package's
// key and of the keys that keep it, the password's among them.
std::unique_ptr<PackageCipher> agile(std::string_view d, PackageOutcome *outcome)
{
    AgileDescription description;
    const bool read
        = description.read(QByteArray::fromRawData(d.data(), qsizetype(d.size())), xlsx::tag::encryption)
        == xlsx::XmlRead::Read;
    const AgileKey &data = description.data, &password = description.password;
    // Only a certificate keeps the key, or a way of encrypting this reader does not know or a
    // description that does not read.
    *outcome = PackageOutcome::Unknown;
    if (!read || !data.found || !password.found || !data.known || !password.known || !data.sound
        || !password.sound)
        return nullptr;
    const std::string hash = spun(password.md, password.salt, password.spinCount);
    const std::string iv = fitted(password.salt, aesBlock);
    const std::string input
        = aes(password.key(hash, "\xFE\xA7\xD2\x76\x3B\x4B\x9E\x79"), iv, password.verifierInput);
    const std::string expected
        = aes(password.key(hash, "\xD7\xAA\x0F\x6D\x30\x61\x34\x4E"), iv, password.verifierHash);
    const size_t hashSize = size_t(EVP_MD_get_size(password.md));
    if (input.size() < password.salt.size() || expected.size() < hashSize)
        return nullptr;
    if (digest(password.md, input.substr(0, password.salt.size())) != expected.substr(0, hashSize)) {
        *outcome = PackageOutcome::OtherPassword;
        return nullptr;
    }
    const std::string key
        = aes(password.key(hash, "\x14\x6E\x0B\xE7\xAB\xAC\xD0\xD6"), iv, password.keyValue);
    if (key.size() < data.keyBits / 8) {
        *outcome = PackageOutcome::Damaged;
        return nullptr;
    }
    *outcome = PackageOutcome::Opened;
    return std::make_unique<AgileCipher>(key.substr(0, data.keyBits / 8), data.salt, data.md);
}

} // namespace

std::unique_ptr<Decryption> Decryption::open(std::string_view filePass, bool biff8, Outcome *outcome)
{
    *outcome = Outcome::Unknown;
    const std::string_view d = filePass;
    // Excel 95 knows the XOR obfuscation alone: its key and verifier are all the record holds.
    if (!biff8)
        return d.size() == 4 ? xorObfuscation(d, 0, outcome) : nullptr;
    if (d.size() < 6)
        return nullptr;
    if (u16(d, 0) == 0)
        return xorObfuscation(d, 2, outcome);
    if (u16(d, 0) != 1)
        return nullptr;
    const uint32_t major = u16(d, 2), minor = u16(d, 4);
    if (major == 1 && minor == 1)
        return rc4(d, outcome);
    if (major >= 2 && major <= 4 && minor == 2)
        return cryptoApi(d, outcome);
    return nullptr;
}

PackageOutcome decryptPackage(std::string_view info, StreamReader &encrypted, std::string *package)
{
    if (info.size() < 8)
        return PackageOutcome::Unknown;
    auto outcome = PackageOutcome::Unknown;
    std::unique_ptr<PackageCipher> cipher;
    const uint32_t major = u16(info, 0), minor = u16(info, 2);
    if (major >= 2 && major <= 4 && minor == 2)
        cipher = standard(info, &outcome);
    else if (major == 4 && minor == 4)
        cipher = agile(info.substr(8), &outcome);
    if (!cipher)
        return outcome;
    // The package's size, then its blocks, the last one filled up; whatever follows is padding.
    char head[8];
    if (!encrypted.read(head, sizeof head))
        return PackageOutcome::Damaged;
    const std::string_view h(head, sizeof head);
    const uint64_t size = u32(h, 0) | uint64_t(u32(h, 4)) << 32;
    const uint64_t whole = (size + aesBlock - 1) / aesBlock * aesBlock;
    if (whole < size || whole > encrypted.left())
        return PackageOutcome::Damaged;
    package->resize(size_t(whole));
    for (uint64_t at = 0; at < whole; at += segmentSize) {
        const size_t n = size_t(std::min<uint64_t>(segmentSize, whole - at));
        if (!encrypted.read(package->data() + at, n)
            || !cipher->segment(uint32_t(at / segmentSize), package->data() + at, n))
            return PackageOutcome::Damaged;
    }
    package->resize(size_t(size));
    return PackageOutcome::Opened;
}

} // namespace zepo::xls
