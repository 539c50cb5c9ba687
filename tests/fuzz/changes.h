// The fixed changes both replays make to a seed: drawn from a generator seeded by the seed's own
// bytes, so the same input is changed alike on every run and machine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// Whatever else is read and in whatever order.
class Draw
{
public:
    explicit Draw(const std::string &bytes)
    {
        for (const char c : bytes)
            m_state = (m_state ^ uint8_t(c)) * 0x100000001B3ull;
    }
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }

private:
    uint64_t m_state = 0xCBF29CE484222325ull;
};

// One change of the kinds that reach a reader's edges: a bit, a byte, a length or an offset set to
// a value at a bound, bytes cut out, repeated or copied over others, the file cut short.
void change(std::string &b, Draw &draw)
{
    static constexpr uint8_t bytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    static constexpr uint16_t words[]
        = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x1000, 0x2020, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
    static constexpr uint32_t longs[]
        = {0, 1, 109, 0x1000, 0x7FFFFFFF, 0xFFFFFFFC, 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};
    if (b.empty())
        return;
    const size_t at = draw.below(b.size());
    switch (draw.below(8)) {
    case 0:
        b[at] = char(uint8_t(b[at]) ^ (1u << draw.below(8)));
        break;
    case 1:
        b[at] = char(bytes[draw.below(std::size(bytes))]);
        break;
    case 2: {
        const uint16_t w = words[draw.below(std::size(words))];
        for (size_t i = 0; i < 2 && at + i < b.size(); ++i)
            b[at + i] = char(w >> (8 * i));
        break;
    }
    case 3: {
        const uint32_t l = longs[draw.below(std::size(longs))];
        for (size_t i = 0; i < 4 && at + i < b.size(); ++i)
            b[at + i] = char(l >> (8 * i));
        break;
    }
    case 4:
        b.erase(at, 1 + draw.below(64));
        break;
    case 5: {
        const size_t from = draw.below(b.size());
        b.insert(at, b.substr(from, 1 + draw.below(512)));
        break;
    }
    case 6: {
        const std::string piece = b.substr(draw.below(b.size()), 1 + draw.below(64));
        b.replace(at, std::min(piece.size(), b.size() - at), piece.substr(0, b.size() - at));
        break;
    }
    default:
        b.resize(at);
    }
}

} // namespace
