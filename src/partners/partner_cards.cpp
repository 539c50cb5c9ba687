#include "partners/partner_cards.h"

#include "core/code_numbers.h"
#include "core/data_events.h"
#include "core/db/params.h"
#include "core/login_state.h"

using namespace Qt::StringLiterals;

namespace zepo::partners {

namespace {

const QString cardTable = u"ortak"_s;
const QString movementsMessage = u"İşlem Kaydedilmiş Ortak Silinemez!!!"_s;
const QString deleteQuestion = u"SEÇİLEN ORTAK SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s;

QString orText(const QString &text, const QString &empty)
{
    return text.trimmed().isEmpty() ? empty : text;
}

// The partner's movements; -1 when the read failed.
qint64 movementCount(const Database &firm, const QString &code, QString *error)
{
    const Scalar n = firm.scalar(u"SELECT COUNT(*) FROM orthar WHERE kod = ?"_s, {code});
    if (!n.ok()) {
        *error = n.error;
        return -1;
    }
    return n.value.toLongLong();
}

} // namespace

PartnerCard PartnerCard::fromColumns(const QVariantMap &row)
{
    PartnerCard c;
    c.code = row.value(u"kod"_s).toString();
    c.name = row.value(u"ad"_s).toString();
    c.address = row.value(u"adres"_s).toString();
    c.city = row.value(u"sehir"_s).toString();
    c.phone1 = row.value(u"evtel"_s).toString();
    c.mobile = row.value(u"ceptel"_s).toString();
    c.phone2 = row.value(u"istel"_s).toString();
    c.share = ToMoney(row.value(u"hisse"_s));
    c.capital = ToMoney(row.value(u"sermaye"_s));
    c.insuranceNo = row.value(u"bagkur"_s).toString();
    c.note = row.value(u"not"_s).toString();
    c.debit = ToMoney(row.value(u"borc"_s));
    c.credit = ToMoney(row.value(u"alacak"_s));
    c.balance = ToMoney(row.value(u"bakiye"_s));
    return c;
}

QVariantMap PartnerCard::columns() const
{
    return {{u"kod"_s, code},
            {u"ad"_s, name},
            {u"adres"_s, address},
            {u"sehir"_s, city},
            {u"evtel"_s, phone1},
            {u"ceptel"_s, mobile},
            {u"istel"_s, phone2},
            {u"hisse"_s, moneyParam(share)},
            {u"sermaye"_s, moneyParam(capital)},
            {u"bagkur"_s, insuranceNo},
            {u"not"_s, note}};
}

ProposedPartnerCode NextPartnerCode(const Database &firm)
{
    const QString column = u"kod"_s;
    const HighestCode highest
        = highestInByteOrder(firm, cardTable, column, beginsWithDigit(firm, column), {});
    if (!highest.ok())
        return {{}, highest.error};
    return {proposeNextCode(highest.code), {}};
}

std::optional<bool> partnerCodeTaken(const Database &firm, const QString &code, QString *error)
{
    const Scalar n = firm.scalar(u"SELECT COUNT(*) FROM ortak WHERE kod = ?"_s, {code});
    if (!n.ok()) {
        if (error)
            *error = n.error;
        return std::nullopt;
    }
    return n.value.toLongLong() > 0;
}

std::optional<PartnerCard> LoadPartnerCard(const Database &firm, const QString &code, QString *error)
{
    const NamedRow r = firm.selectRow(cardTable, {{u"kod"_s, code}});
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    if (!r.found)
        return std::nullopt;
    return PartnerCard::fromColumns(r.values);
}

Outcome SavePartnerCard(const Session &s, PartnerCard card, PartnerCardMode mode)
{
    const bool isNew = mode == PartnerCardMode::New;
    if (FirmWriteLock(s) || card.code.isEmpty() || card.name.isEmpty())
        return {};
    if ((isNew ? s.rightNewRecord : s.rightEdit) != 1)
        return {};
    const QString dash = u"-"_s;
    card.address = orText(card.address, dash);
    card.city = orText(card.city, dash);
    card.note = orText(card.note, dash);
    card.insuranceNo = orText(card.insuranceNo, u"0"_s);
    for (QString *phone : {&card.phone1, &card.mobile, &card.phone2})
        *phone = orText(*phone, emptyPhone);

    std::optional<Outcome> stop;
    const Database &firm = s.firmConnection;
    const QString failed = transact(firm, [&]() -> QString {
        QVariantMap values = card.columns();
        values.remove(u"kod"_s);
        if (isNew) {
            QString error;
            const std::optional<bool> taken = partnerCodeTaken(firm, card.code, &error);
            if (!taken)
                return error;
            if (*taken) {
                stop = Outcome::refused(u"Bu Kod Önceden Tanımlanmış"_s, u"UYARI"_s);
                return u"-"_s;
            }
            values.insert(u"kod"_s, card.code);
            for (const QString &total : {u"borc"_s, u"alacak"_s, u"bakiye"_s})
                values.insert(total, moneyParam(Money()));
            return firm.insertRow(cardTable, values, Fit::CutTexts).error;
        }
        const ExecResult r = firm.updateRow(cardTable, values, {{u"kod"_s, card.code}});
        if (!r.ok)
            return r.error;
        if (r.rowsAffected == 0) {
            stop = Outcome::refused(u"Ortak Kartı Bulunamadı! Kayıt Yapılmadı."_s);
            return u"-"_s;
        }
        return {};
    });
    if (stop)
        return *stop;
    if (!failed.isEmpty())
        return Outcome::failed(u"Ortak Kartı Kaydedilemedi!"_s, failed);
    dataEvents().tellCardChanged(cardTable, card.code);
    return Outcome::finished();
}

Outcome DeletePartnerCard(const Session &s, const QString &code)
{
    if (FirmWriteLock(s) || s.rightDelete != 1 || code.isEmpty())
        return {};
    const Database &firm = s.firmConnection;
    QString error;
    const qint64 moves = movementCount(firm, code, &error);
    if (moves < 0)
        return Outcome::failed(u"Ortak Hareketleri Okunamadı!"_s, error);
    if (moves > 0)
        return Outcome::refused(movementsMessage);
    for (int i = 0; i < 3; ++i)
        if (!askYes(deleteQuestion, Answer::No, Icon::Warning, u"UYARI"_s))
            return {};

    std::optional<Outcome> stop;
    const QString failed = transact(firm, [&]() -> QString {
        // A movement saved while the questions were open keeps the card.
        QString e;
        const qint64 now = movementCount(firm, code, &e);
        if (now < 0)
            return e;
        if (now > 0) {
            stop = Outcome::refused(movementsMessage);
            return u"-"_s;
        }
        return firm.exec(u"DELETE FROM ortak WHERE kod = ?"_s, {code}).error;
    });
    if (stop)
        return *stop;
    if (!failed.isEmpty())
        return Outcome::failed(u"Ortak Kartı Silinemedi!"_s, failed);
    dataEvents().tellCardChanged(cardTable, code);
    return Outcome::finished();
}

} // namespace zepo::partners
