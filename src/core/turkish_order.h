// Texts in the order a Turkish reader expects (QCollator's for tr_TR), with one byte key per
// text made from a weight table, so a sort of 50,000 names compares bytes, not collator calls.
#pragma once

#include <QCollator>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zepo {

class TurkishSortKeys
{
public:
    // Keys of `texts`, numbered as the texts are.
    explicit TurkishSortKeys(const QStringList &texts);
    // None yet: texts are added one by one, while they are at hand (a list as it is read).
    TurkishSortKeys() = default;
    void append(const QString &text);
    qsizetype size() const { return m_texts.size(); }

    // <0, 0 or >0 as text a sorts before, with or after text b.
    int compare(qsizetype a, qsizetype b) const;
    // The first eight bytes of text i's key, most significant first: two texts whose heads
    // differ compare as the heads do. Only while hasHeads(): the collator's keys have none.
    bool hasHeads() const { return !m_collator; }
    std::uint64_t head(qsizetype i) const { return m_keys[std::size_t(i)].head; }

private:
    struct Key
    {
        std::uint64_t head; // the first eight bytes, most significant first
        std::uint32_t offset;
        std::uint32_t length;
    };
    void useCollator();

    QStringList m_texts;
    std::vector<char> m_bytes; // the keys at the first level, each ended by 1
    std::vector<Key> m_keys;
    // A character the table does not hold (rare scripts, symbols): the collator's own keys.
    std::optional<QCollator> m_collator;
    std::vector<QCollatorSortKey> m_collatorKeys;
};

} // namespace zepo
