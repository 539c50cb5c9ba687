// What changed in the data, told after the commit that changed it, so the open statements and
// lists that show it refresh at once instead of on a timer or on their next activation.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zepo {

// A posting committed: its kind (the ledger row code or the writer's own kind text), its number,
// and the cards whose rows or totals it touched.
struct BookedPosting
{
    QString kind;
    qint64 number = 0;
    QStringList accounts; // musteri codes
    QStringList cashBooks; // "TL", "$", "€"
    QStringList banks; // bankatanit codes
    QStringList items; // stok codes
};

class DataEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Emitted by whoever committed; a listener connects for as long as it shows the data.
    void tellPostingBooked(const BookedPosting &posting) { emit postingBooked(posting); }
    void tellCardChanged(const QString &table, const QString &key) { emit cardChanged(table, key); }

signals:
    void postingBooked(const zepo::BookedPosting &posting);
    // A card row saved or deleted outside a posting: its table and key (empty key: many rows).
    void cardChanged(const QString &table, const QString &key);
};

// One for the process: every connection of the process commits through code that tells it.
DataEvents &dataEvents();

} // namespace zepo
