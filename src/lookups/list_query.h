// What every list's query is made of: conditions with their bound values, LIKE patterns of
// typed texts, the list options of secenekler.ini and lists of codes taken in chunks.
#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace zepo::lookups {

// Conditions joined by AND, each with the values it binds, in the order added.
class Conditions
{
public:
    Conditions &add(const QString &sql, const QVariantList &params = {});
    bool isEmpty() const { return m_terms.isEmpty(); }
    // " WHERE (a) AND (b)", or nothing without a condition.
    QString where() const;
    const QVariantList &params() const { return m_params; }

private:
    QStringList m_terms;
    QVariantList m_params;
};

enum class Match { StartsWith, Contains, EndsWith };

// In the order a Turkish reader expects, whatever the engine's own.
void sortTurkish(QStringList &texts);
// The positions of `texts` in that order (equal texts keep their order).
QList<int> turkishOrder(const QStringList &texts);

// The typed text as a LIKE pattern in which every character stands for itself ("\" escapes
// "%", "_" and itself). With `underscoreMatchesAny`, "_" keeps its meaning of any one
// character (the stock list enters "-" as "_" to search codes that way).
QString likePattern(const QString &text, Match match, bool underscoreMatchesAny = false);

// The column holds the typed text, compared in Turkish capitals on either engine. An empty
// text matches every value that is not NULL, as LIKE '%' does.
void addTextSearch(Conditions &conditions, const Dialect &dialect, const QString &column, const QString &text,
                   Match match, bool underscoreMatchesAny = false);

// The list options of section [Parametreler] of secenekler.ini: on when the value is above 0.
int listOption(const QString &key);
bool listOptionOn(const QString &key);
void writeListOption(const QString &key, bool on);

// "?, ?, ?" for n values.
QString placeholders(int n);
// The distinct codes, in their first order, handed to `work` in chunks small enough for one
// statement's IN list; stops at the first chunk whose work returns false.
bool forEachChunk(const QStringList &codes, const std::function<bool(const QStringList &chunk)> &work);
// Runs `sql`, whose "%1" stands for an IN list, for the codes chunk by chunk and hands every
// row to `take`. The first error, or empty.
QString readForCodes(const Database &db, const QString &sql, const QStringList &codes,
                     const std::function<void(const Row &row)> &take);

} // namespace zepo::lookups
