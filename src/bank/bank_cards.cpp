#include "bank/bank_cards.h"

#include "core/data_events.h"
#include "core/document_notes.h"
#include "core/user_log.h"
#include "postings/posting_numbers.h"

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString logPage = u"BANKA KART"_s;

CardResult refused(CardBox box, const QString &message)
{
    return {false, message, box, {}};
}

QVariantMap columnsOf(const BankWork &w, const BankCardFields &c)
{
    return {
        {u"bankaadi"_s, c.name.trimmed()},
        {u"sube"_s, c.office},
        {u"sehir"_s, c.city},
        {u"telefon1"_s, c.phone1},
        {u"telefon2"_s, c.phone2},
        {u"hesapno"_s, c.accountNo},
        {u"ilgilikisi"_s, c.contact},
        {u"posno"_s, c.posNo},
        {u"not"_s, c.currency},
        {u"hesapturu"_s, c.kind},
        {u"kredilimiti"_s, QVariant::fromValue(c.creditLimit)},
        {u"ogunu"_s, QVariant::fromValue(c.settlementDays)},
        {u"kom"_s, QVariant::fromValue(c.commission)},
        // A firm working with branches keeps its cards apart by branch.
        {u"b1"_s,
         w.firmBranch != u"-"_s ? w.firmBranch : (c.group.trimmed().isEmpty() ? u"-"_s : c.group.trimmed())},
    };
}

} // namespace

const QStringList &bankAccountKinds()
{
    static const QStringList k {u"TİCARİ"_s, u"ŞAHSİ"_s, u"POS"_s, u"KREDİ KARTI"_s};
    return k;
}

std::optional<BankCardFields> loadBankCard(const BankWork &w, const QString &code, QString *error)
{
    const NamedRow r = w.shared.selectRow(u"bankatanit"_s, {{u"bankakodu"_s, code}});
    if (error)
        *error = r.error;
    if (!r.ok() || !r.found)
        return std::nullopt;
    BankCardFields c;
    c.id = r.value(u"id"_s);
    c.code = code;
    c.name = r.value(u"bankaadi"_s).toString();
    c.office = r.value(u"sube"_s).toString();
    c.city = r.value(u"sehir"_s).toString();
    c.phone1 = r.value(u"telefon1"_s).toString();
    c.phone2 = r.value(u"telefon2"_s).toString();
    c.accountNo = r.value(u"hesapno"_s).toString();
    c.contact = r.value(u"ilgilikisi"_s).toString();
    c.posNo = r.value(u"posno"_s).toString();
    c.currency = r.value(u"not"_s).toString();
    c.kind = r.value(u"hesapturu"_s).toString();
    c.creditLimit = ToMoney(r.value(u"kredilimiti"_s));
    c.settlementDays = ToMoney(r.value(u"ogunu"_s));
    c.commission = ToMoney(r.value(u"kom"_s));
    c.group = r.value(u"b1"_s).toString();
    c.note = DocumentNotes(w.shared, w.userCode, w.now.date())
                 .read(DocumentNoteKey::bankCard(code))
                 .value_or(QString());
    return c;
}

CardResult SaveBankCard(const BankWork &w, const BankCardFields &c)
{
    const bool isNew = c.id.isNull();
    if (w.firmLocked == 1 || (isNew ? w.rightNewRecord : w.rightEdit) != 1)
        return {};
    const QString code = c.code.trimmed();
    if (code.isEmpty())
        return refused(CardBox::Code, u"Banka Kodu Boş Olamaz!"_s);
    if (c.name.trimmed().isEmpty())
        return refused(CardBox::Name, u"Banka Adı Boş Olamaz!"_s);
    if (!bankCurrencies().contains(c.currency))
        return refused(CardBox::Currency, u"Döviz Cinsi Seçiniz!"_s);
    if (!bankAccountKinds().contains(c.kind))
        return refused(CardBox::Kind, u"Hesap Türü Seçiniz!"_s);

    std::optional<CardResult> refusal;
    QVariant id = c.id;
    const QString failed = transact(w.shared, [&]() -> QString {
        // Two workstations saving one new code wait on each other here.
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        const Rows same = w.shared.rows(u"SELECT id FROM bankatanit WHERE bankakodu = ?"_s, {code});
        if (!same.ok())
            return same.error;
        if (isNew && !same.isEmpty()) {
            refusal = refused(CardBox::Code, u"Bu Kodla Banka Mevcut!"_s);
            return u"-"_s;
        }
        if (!isNew) {
            const Scalar stored = w.shared.scalar(u"SELECT bankakodu FROM bankatanit WHERE id = ?"_s, {c.id});
            if (!stored.ok())
                return stored.error;
            if (!stored.found) {
                refusal = refused(CardBox::Code, u"Banka Kaydı Bulunamadı!"_s);
                return u"-"_s;
            }
            if (stored.toString() != code) {
                refusal = refused(CardBox::Code, u"Banka Kodu Değiştirilemez!"_s);
                return u"-"_s;
            }
        }
        QVariantMap row = columnsOf(w, c);
        if (isNew) {
            row.insert(u"bankakodu"_s, code);
            for (const char *total : {"yatan", "cekilen", "kesinti", "bakiye"})
                row.insert(QString::fromLatin1(total), QVariant::fromValue(Money()));
            const ExecResult added = w.shared.insertRow(u"bankatanit"_s, row, Fit::CutTexts);
            if (!added.ok)
                return added.error;
            const Scalar newId = w.shared.scalar(u"SELECT id FROM bankatanit WHERE bankakodu = ?"_s, {code});
            if (!newId.ok())
                return newId.error;
            id = newId.value;
        } else if (const ExecResult changed = w.shared.updateRow(u"bankatanit"_s, row, {{u"id"_s, c.id}});
                   !changed.ok) {
            return changed.error;
        }
        const DocumentNotes notes(w.shared, w.userCode, w.now.date());
        return c.note.trimmed().isEmpty() ? notes.remove(DocumentNoteKey::bankCard(code))
                                          : notes.replace(DocumentNoteKey::bankCard(code), c.note);
    });
    if (refusal)
        return *refusal;
    if (!failed.isEmpty())
        return refused(CardBox::None, u"Banka Kaydedilemedi!\n"_s + failed);
    writeUserLog(w.firm, w.userCode, logPage, code + u" "_s + c.name.trimmed(),
                 isNew ? u"YENİ KAYIT"_s : u"DÜZELTME"_s, id, code, QVariant::fromValue(Money()));
    dataEvents().tellCardChanged(u"bankatanit"_s, code);
    return {true, {}, CardBox::None, id};
}

BankCardRows bankCardRows(const Database &shared, const QString &firmBranch)
{
    const QString branch = listedBranch(firmBranch);
    const Rows found
        = shared.rows(u"SELECT bankakodu, bankaadi, \"not\", hesapturu, bakiye FROM bankatanit %1"
                      "ORDER BY bankakodu"_s.arg(branch.isEmpty() ? QString() : u"WHERE b1 = ? "_s),
                      branch.isEmpty() ? QVariantList() : QVariantList {branch});
    BankCardRows out;
    out.error = found.error;
    for (const Row &r : found)
        out.rows << BankCardRow {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                 r.value(3).toString(), ToMoney(r.value(4))};
    return out;
}

CardResult DeleteBankCard(const BankWork &w, const QString &code)
{
    if (w.firmLocked == 1 || w.rightDelete != 1 || code.isEmpty())
        return {};
    std::optional<CardResult> refusal;
    const QString failed = transact(w.shared, [&]() -> QString {
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        const Scalar used
            = w.shared.scalar(u"SELECT (SELECT COUNT(*) FROM bankahareket WHERE bankakodu = ?) + "
                              "(SELECT COUNT(*) FROM kredi_cari WHERE bankakodu = ?)"_s,
                              {code, code});
        if (!used.ok())
            return used.error;
        if (used.toInt() > 0) {
            refusal = refused(CardBox::Code, u"Bankaya Ait Hareket veya Kredi Var! Silinemez!"_s);
            return u"-"_s;
        }
        if (const ExecResult gone = w.shared.exec(u"DELETE FROM bankatanit WHERE bankakodu = ?"_s, {code});
            !gone.ok)
            return gone.error;
        return DocumentNotes(w.shared, w.userCode, w.now.date()).remove(DocumentNoteKey::bankCard(code));
    });
    if (refusal)
        return *refusal;
    if (!failed.isEmpty())
        return refused(CardBox::None, u"Banka Silinemedi!\n"_s + failed);
    writeUserLog(w.firm, w.userCode, logPage, code, u"SİL"_s, QVariant(), code, QVariant::fromValue(Money()));
    dataEvents().tellCardChanged(u"bankatanit"_s, code);
    return {true, {}, CardBox::None, {}};
}

} // namespace zepo::bank
