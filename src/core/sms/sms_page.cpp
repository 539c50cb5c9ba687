#include "core/sms/sms_page.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/services.h"

#include <QCoreApplication>

namespace zepo {

using namespace Qt::StringLiterals;

QList<SmsRecipientRow> smsRecipientRows(const Database &shared, const QString &firmBranch,
                                        const SmsRecipientFilter &filter)
{
    QStringList conditions;
    QVariantList params;
    if (firmBranch != u"-" && firmBranch != u"MERKEZ") {
        conditions << u"b1 = ?"_s;
        params << firmBranch;
    }
    const QString groups[] = {filter.group1, filter.group2, filter.group3};
    for (int i = 0; i < 3; ++i) {
        if (groups[i].isEmpty())
            continue;
        conditions << u"grup%1 = ?"_s.arg(i + 1);
        params << groups[i];
    }
    QString sql = uR"(SELECT firmaismi, adsoyad, "cep telefonu", bakiye FROM musteri)"_s;
    if (!conditions.isEmpty())
        sql += u" WHERE "_s + conditions.join(u" AND "_s);
    sql += u" ORDER BY firmaismi"_s;
    QList<SmsRecipientRow> out;
    for (const Row &r : shared.rows(sql, params))
        out << SmsRecipientRow {r[0].toString(), r[1].toString(), r[2].toString(), ToMoney(r[3])};
    return out;
}

QStringList accountGroupValues(const Database &shared, int group)
{
    if (group < 1 || group > 3)
        return {};
    const QString column = u"grup%1"_s.arg(group);
    QStringList values;
    for (const Row &r :
         shared.rows(u"SELECT %1 FROM musteri WHERE %1 <> ? GROUP BY %1 ORDER BY %1"_s.arg(column), {u""_s}))
        values << r[0].toString();
    return values;
}

QChar plainSmsLetter(QChar typed)
{
    static const QString turkish = u"İŞĞÜÇÖşğüçö"_s;
    static const QString plain = u"ISGUCOsguco"_s;
    const qsizetype at = turkish.indexOf(typed);
    return at < 0 ? typed : plain[at];
}

std::optional<SmsResult> SendFromSmsPage(const SmsAccount &account, int listedRows,
                                         const QStringList &markedGsmNumbers, const QString &text)
{
    if (!hasSmsAccount(account.userName)) {
        say(u"SMS Sistemi Aboneliği Yapılmalı!!! Bilgi Almak İçin Zepo Yazılım ile Görüşebilirsiniz."_s,
            Icon::Information, u"Mesaj"_s);
        return std::nullopt;
    }
    if (listedRows == 0 || text.isEmpty())
        return std::nullopt;
    const QString numbers = smsRecipientList(markedGsmNumbers);
    if (numbers.isEmpty()) {
        say(u"Seçim Yapılmamış veya GSM No Eksik Girilmiş!"_s, Icon::Critical, u"Uyarı"_s);
        return std::nullopt;
    }
    const SmsResult result = sendSms(account, smsSettings(), numbers, text, now());
    showSmsReply(result);
    return result;
}

HttpReply ShowSmsAccount(const SmsAccount &account)
{
    const SmsSettings settings = smsSettings();
    HttpReply reply;
    QString failure;
    if (settings.accountUrl.isEmpty()) {
        failure = smsAddressMissingText();
    } else {
        reply = querySmsAccount(account, settings);
        if (!reply.ok)
            failure = smsFailureText(reply);
    }
    if (failure.isEmpty())
        say(QString::fromUtf8(reply.body), Icon::None, QCoreApplication::applicationName());
    else
        say(u"SMS Hesap Bilgisi Alınamadı!\n"_s + failure, Icon::Critical, u"Uyarı"_s);
    return reply;
}

} // namespace zepo
