// The agenda of one current account ("CARİ HESAP AJANDASI"): follow-ups of meetings with a due
// date and a state, in `ajanda`; the home screen lists the open ones of every account.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {

// `durum`: open until done or superseded by the account's next new item.
enum class AgendaState { Open = 0, Done = 1, CarriedOver = 2 };
// "-", "TAMAM", "DEVİR"; empty for any other value.
QString agendaStateText(int durum);

struct AccountAgendaItem
{
    Money number; // kno
    QDate meeting; // tarih
    QString text; // ack
    QDate followUp; // vade
    int state = 0; // durum
};

inline QString agendaUnreadableMessage()
{
    return QStringLiteral("Ajanda Veritabanı Bulunamadı!");
}
// The account's items by meeting date and number; nothing when the read failed (with *error).
QList<AccountAgendaItem> FillAgenda(const Database &shared, const QString &account, QString *error = nullptr);
// One item of the account; nothing when it is not there.
std::optional<AccountAgendaItem> agendaItem(const Database &shared, const QString &account, Money number,
                                            QString *error = nullptr);

// What the entry frame holds: the item to correct (number 0: a new one) and the account.
struct AgendaEntry
{
    QString account; // kod
    QString title; // b2: the account's title as shown
    Money number; // 0: new
    QDate meeting;
    QString text;
    QDate followUp;
    AgendaState state = AgendaState::Open;
};
// A follow-up before the meeting is not saved.
bool agendaEntryAcceptable(const AgendaEntry &entry);
inline QString agendaSaveQuestion()
{
    return QStringLiteral("Görüşme Kaydı Ajandaya Eklenecektir. Devam Etmek İstiyor Musunuz?");
}
// A correction rewrites the text, the follow-up and the state, never the meeting date. A new item
// takes the highest number plus one, its branch from the account card, and marks the account's
// first open item carried over; all in one transaction. The error, empty once saved.
QString SaveAgendaItem(const Database &shared, const AgendaEntry &entry);

inline QString agendaDeleteQuestion()
{
    return QStringLiteral("Seçilen Kayıt Silinecektir! Onaylıyor Musunuz?");
}
QString DeleteAgendaItem(const Database &shared, const QString &account, Money number);

} // namespace zepo
