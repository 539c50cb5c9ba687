// Why the program does not use a database it reached, or why a statement on it failed, told apart
// by its kind, never by its words: its text is for the user, where a database that could not be
// reached gets the screen's own words.
#pragma once

#include <QString>
#include <utility>

namespace zepo {

enum class RefusalKind {
    None, // opened
    Unreached, // no server, pool's server or file answered, or the opening failed otherwise
    LoginRefused, // a server or a pool answered and refused the login, with its reason
    Encoding, // a PostgreSQL database in another encoding than UTF-8
    SessionSettings, // a session setting the program needs could not be made or read
    TablesNotUsable, // tables of the program that another role owns
    HiddenTables, // tables of the program that the search path does not find
    SqliteFile, // a SQLite file, or its journal, not opened as it stands
    NotADatabase, // a file that is no SQLite database, or one SQLite reads as damaged
    // What refused a statement on an open connection:
    TablesHeld, // a table another session held past the wait's bound, its holders named
    LockWaitEnded, // the engine's own wait for another session's lock ran out
    StatementFailed, // any other failure
};

// The outcome of an opening or a look: a kind, and the text for the user that its maker wrote.
struct Refusal
{
    RefusalKind kind = RefusalKind::None;
    QString text;

    Refusal() = default;
    Refusal(RefusalKind k, QString t)
        : kind(k)
        , text(std::move(t))
    {
    }

    bool isEmpty() const { return kind == RefusalKind::None; }
    // The database was reached and is not used as it stands: its settings, its encoding, whose its
    // tables are or where they are, or the file.
    bool ofReachedDatabase() const
    {
        return kind == RefusalKind::Encoding || kind == RefusalKind::SessionSettings
            || kind == RefusalKind::TablesNotUsable || kind == RefusalKind::HiddenTables || ofSqliteFile();
    }
    // The answer of a server (or a pool) that was reached: such a refusal, or a refused login.
    bool byServer() const { return ofReachedDatabase() || kind == RefusalKind::LoginRefused; }
    bool ofSqliteFile() const { return kind == RefusalKind::SqliteFile || kind == RefusalKind::NotADatabase; }
};

// The words of the connection's own failures, and of a table or column the program's layout lacks,
// made here alone.
inline QString notConnectedText()
{
    return QStringLiteral("Veritabanı bağlantısı açık değil.");
}
inline QString notBegunText(const QString &why)
{
    return QStringLiteral("Veritabanı işlemi başlatılamadı: ") + why;
}
inline QString undeclaredTableText(const QString &table)
{
    return QStringLiteral("%1 tablosu tanımlı değil.").arg(table);
}
inline QString missingColumnText(const QString &table, const QString &column)
{
    return QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table, column);
}

// A failure that is no refusal: the driver's or the screen's words, or none.
inline Refusal unreached(const QString &text)
{
    return {RefusalKind::Unreached, text};
}

} // namespace zepo
