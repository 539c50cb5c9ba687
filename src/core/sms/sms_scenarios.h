// Automatic SMS notices (`sms_senaryolar`, firm database): the rows, their sending window and a run.
#pragma once

#include "core/sms/sms.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <optional>

namespace zepo {

class Database;

// The fixed scenario names; senders find their row by them.
namespace smsScenario {
inline const QString accountDelete = QStringLiteral("Cari Hareketler Kayıt Silme Uyarısı");
inline const QString cashDelete = QStringLiteral("Kasa Kayıt Silme Uyarısı");
inline const QString invoiceDelete = QStringLiteral("Fatura Silindi Uyarısı");
inline const QString bankDelete = QStringLiteral("Banka Hareketler Kayıt Silme Uyarısı");
inline const QString incomeExpenseDelete = QStringLiteral("Gelir-Gider Hareketleri Kayıt Silme Uyarısı");
inline const QString staffDelete = QStringLiteral("Personel Hareketleri Kayıt Silme Uyarısı");
inline const QString meterChange = QStringLiteral("Sayaç Değiştirmede Uyarı");
inline const QString shiftLimit = QStringLiteral("Vardiya Limit Aşımında Uyarı");
inline const QString shiftCancel = QStringLiteral("Vardiya İptali-Geri Dön Uyarısı");
inline const QString salesInvoice = QStringLiteral("Satış Faturası Müşteri Bilgilendirmesi");
inline const QString logisticsReminder = QStringLiteral("Lojistik Operasyon Kesinleştirme Uyarısı");
} // namespace smsScenario

struct SmsScenarioRow
{
    QVariant id;
    QString name;
    int days = 0; // `vade`
    QString start; // `baslama`, "hh:mm"
    QString end; // `bitis`
    QStringList numbers; // `no1` .. `no6`
    QDateTime lastRun; // `son_calisma`
    int active = 0; // `aktif`
    QString period; // `periyot`, shown and kept
    QString periodDay; // `periyot_gun`
};

// The active rows of scenario `name`, oldest first; with `notRunOn`, only the rows whose last
// run lies before that day. Nothing when the query fails (with the reason in *error).
QList<SmsScenarioRow> activeSmsScenarios(const Database &firm, const QString &name,
                                         const std::optional<QDate> &notRunOn = std::nullopt,
                                         QString *error = nullptr);

// Every row, active or not, in the order they were added.
QList<SmsScenarioRow> allSmsScenarios(const Database &firm, QString *error = nullptr);

// A time of the sending window, "hh:mm"; nullopt when the text does not read as one.
std::optional<QTime> scenarioTime(const QString &text);

// "00:00" to "00:00" is all day; otherwise `now` must lie from start to end, both included. A
// start after its end, or a time that does not read as hh:mm, never sends.
bool withinSendingWindow(const QString &start, const QString &end, const QTime &now);

// The recipient list of `no1` .. `no6`, under the ten-digit rule.
QString scenarioRecipients(const SmsScenarioRow &row);

// Sets `son_calisma` of the row to `now`.
bool stampSmsScenario(const Database &firm, const QVariant &id, const QDateTime &now);

enum class ScenarioOutcome {
    NoRow, // no active row of the name
    OutsideWindow, // not sent and not stamped: tried again next time
    NothingSent, // no valid recipient, or nothing to tell: stamped, not sent
    Sent,
    Failed, // stamped; the log line says why
};

struct ScenarioRun
{
    ScenarioOutcome outcome = ScenarioOutcome::NoRow;
    SmsResult sms; // when something was posted
};

// A scenario notice: the first active row of `name`, its window at `now`, its recipients, the
// send of `text`, and the row stamped with `now` (also when nobody was sent to).
ScenarioRun runSmsScenario(const Database &firm, const QString &name, const QString &text,
                           const SmsAccount &account, const SmsSettings &settings, const QDateTime &now);

// A notice of scenario `name`: its first active row, when `now` lies in its window, gives its
// recipients to `send` (when it has any) and is stamped with `now`.
void noticeByScenario(const Database &firm, const QString &name, const QDateTime &now,
                      const std::function<void(const QString &numbers)> &send);

// The scenario names that have exactly one active row.
QSet<QString> scenariosWithOneActiveRow(const Database &firm);

} // namespace zepo
