// Texts in the order a Turkish reader expects (QCollator's for tr_TR), with one byte key per
// text made from a weight table, so a sort of 50,000 names compares bytes, not collator calls.
#pragma once

#include <QCollator>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <memory>
#include <vector>

namespace zepo {

class TurkishSortKeys
{
public:
    // Keys of `texts`, numbered as the texts are.
    explicit TurkishSortKeys(const QStringList &texts);

    // <0, 0 or >0 as text a sorts before, with or after text b.
    int compare(qsizetype a, qsizetype b) const;

private:
    struct Key
    {
        std::uint64_t head; // the first eight bytes, most significant first
        std::uint32_t offset;
        std::uint32_t length;
    };
    void useCollator();

    QStringList m_texts;
    std::unique_ptr<char[]> m_bytes; // the keys at the first level, each ended by 1
    std::vector<Key> m_keys;
    // A character the table does not hold (rare scripts, symbols): the collator's own keys.
    std::optional<QCollator> m_collator;
    std::vector<QCollatorSortKey> m_collatorKeys;
};

} // namespace zepo
