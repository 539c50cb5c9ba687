#include "staff/staff_card.h"

#include "core/typed_amount.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"
#include "postings/posting_numbers.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString cardTable = u"personeltanit"_s;
const QString logPage = u"PERSONEL KART"_s;

// Columns kept as amounts, and the text columns that hold an amount's text.
const QStringList moneyColumns {
    u"maas"_s,        u"sgk_maas"_s,       u"haciz_oran"_s,          u"haftasonu_fark"_s,
    u"bayram_fark"_s, u"sehirdisi_fark"_s, u"diger_gorevler_fark"_s, u"ek_mesai"_s};
const QStringList amountTextColumns {u"kan"_s, u"ref"_s};
// Text boxes, stored as typed: one left empty stays empty.
const QStringList textColumns {u"adres"_s,  u"sskno"_s,  u"gorev"_s,  u"kimno"_s, u"ana"_s,
                               u"baba"_s,   u"dyer"_s,   u"mhal"_s,   u"il"_s,    u"ilce"_s,
                               u"mahkoy"_s, u"ciltno"_s, u"sirano"_s, u"not"_s,   u"ozel"_s};
const QStringList phoneColumns {u"tel"_s, u"ceptel"_s};
const QStringList dateColumns {u"istar"_s, u"dtar"_s, u"sno"_s};

StaffCardOutcome outcome(StaffCardOutcome::Kind kind, const QString &message, StaffCardBox focus,
                         const QString &title = u"UYARI"_s)
{
    StaffCardOutcome o;
    o.kind = kind;
    o.message = message;
    o.focus = focus;
    o.title = title;
    return o;
}

StaffCardOutcome failed(const QString &what, const QString &error)
{
    return outcome(StaffCardOutcome::Kind::Failed, what + u'\n' + error, StaffCardBox::Code, u"Uyarı"_s);
}

// Names and addresses are kept without apostrophes and carriage returns, trimmed.
QString cleaned(QString text)
{
    text.remove(u'\'');
    text.remove(u'\r');
    return text.trimmed();
}

QString textOf(const QVariantMap &card, const QString &column)
{
    return card.value(column).toString();
}

// Each text as wide as its column at most.
void cutToWidths(QVariantMap &row)
{
    const schema::Table &table = schema::table(cardTable);
    for (auto it = row.begin(); it != row.end(); ++it) {
        const schema::Column *c = table.column(it.key());
        if (c && it->typeId() == QMetaType::QString && c->type.length > 0)
            *it = it->toString().left(c->type.length);
    }
}

// The columns a save writes, from the boxes.
QVariantMap writtenColumns(const QVariantMap &card, const QString &dateSeparator)
{
    QVariantMap row;
    for (const QString &c :
         textColumns + phoneColumns + dateColumns + QStringList {u"grup"_s, u"uyruk"_s, u"maastak"_s})
        row.insert(c, textOf(card, c));
    row.insert(u"ad"_s, cleaned(textOf(card, u"ad"_s)));
    row.insert(u"adres"_s, cleaned(textOf(card, u"adres"_s)));
    const auto fill = [&row](const QStringList &columns, const QString &empty) {
        for (const QString &c : columns)
            if (row.value(c).toString().isEmpty())
                row.insert(c, empty);
    };
    // "0" is the branch list's own word for no branch.
    fill({u"grup"_s}, u"0"_s);
    fill(phoneColumns, phonePrompt());
    fill(dateColumns, datePrompt(dateSeparator));
    if (!staffCategories().contains(row.value(u"uyruk"_s).toString()))
        row.insert(u"uyruk"_s, staffCategories().first());
    if (row.value(u"maastak"_s).toString() != staffPayBases().at(1))
        row.insert(u"maastak"_s, staffPayBases().first());
    for (const QString &c : moneyColumns)
        row.insert(c, moneyParam(ToMoney(card.value(c))));
    for (const QString &c : amountTextColumns)
        row.insert(c, ToMoney(card.value(c)).toPlainString());
    cutToWidths(row);
    return row;
}

// The checks of a save, in their order; nothing when the card may be written. *stored gets the
// stored card of a correction.
std::optional<StaffCardOutcome> checkCard(const Database &db, const QString &code, const QString &name,
                                          StaffCardMode mode, NamedRow *stored)
{
    const Rows sameName = db.rows(
        u"SELECT kod FROM personeltanit WHERE kod <> ? AND ad = ? ORDER BY kod LIMIT 1"_s, {code, name});
    if (!sameName.ok())
        return failed(u"Kayıt Yapılamadı!"_s, sameName.error);
    if (!sameName.isEmpty())
        return outcome(StaffCardOutcome::Kind::Refused,
                       u"Bu İsim Başka Kod ile Tanımlanmış :"_s + sameName.first().value(0).toString(),
                       StaffCardBox::Code);
    *stored = db.selectRow(cardTable, {{u"kod"_s, code}}, {u"id"_s, u"sehir"_s});
    if (!stored->ok())
        return failed(u"Kayıt Yapılamadı!"_s, stored->error);
    if (mode == StaffCardMode::New && stored->found)
        return outcome(StaffCardOutcome::Kind::Refused, u"Bu Kod Önceden Tanımlanmış"_s, StaffCardBox::Code);
    if (mode == StaffCardMode::Correction && !stored->found)
        return failed(u"Kayıt Yapılamadı!"_s, u"Personel kartı bulunamadı: "_s + code);
    return std::nullopt;
}

qint64 movementCount(const Database &shared, const QString &code, QString *error)
{
    const Scalar n = shared.scalar(u"SELECT COUNT(*) FROM personelhareket WHERE kod = ?"_s, {code});
    *error = n.error;
    return n.ok() ? n.value.toLongLong() : -1;
}

} // namespace

StaffCardWork StaffCardWork::of(const Session &s)
{
    StaffCardWork w;
    w.shared = s.sharedConnection;
    w.firm = s.firmConnection;
    w.firmLocked = s.firmLocked;
    w.rightNewRecord = s.rightNewRecord;
    w.rightEdit = s.rightEdit;
    w.rightDelete = s.rightDelete;
    w.userCode = s.currentUserCode;
    w.dateSeparator = s.dateSeparator;
    return w;
}

QStringList staffPayBases()
{
    return {u"AYLIK"_s, u"GÜNLÜK"_s};
}

QStringList staffCategories()
{
    return {u"Büro"_s, u"Saha"_s, u"Geçici"_s, u"Part-Time"_s, u"Stajyer"_s};
}

QStringList staffCardBranches(const QString &firmBranch, const QStringList &branchList)
{
    if (firmBranch == u"-")
        return {};
    QStringList out {firmBranch};
    if (firmBranch != u"MERKEZ")
        for (const QString &other : branchList)
            if (!other.isEmpty() && other != firmBranch)
                out << other;
    return out;
}

QString phonePrompt()
{
    return u"_.___.___.__.__"_s;
}

QString datePrompt(const QString &separator)
{
    return u"__"_s + separator + u"__"_s + separator + u"____"_s;
}

HighestCode highestNumericStaffCode(const Database &shared, const QString &branch)
{
    QString where = beginsWithDigit(shared, u"kod"_s);
    QVariantList params;
    if (branch.size() > 1) {
        where += u" AND grup = ?"_s;
        params << branch;
    }
    return highestInByteOrder(shared, cardTable, u"kod"_s, where, params);
}

HighestCode highestStaffCodeBeginningWith(const Database &shared, const QString &typed)
{
    return highestInByteOrder(shared, cardTable, u"kod"_s, beginsWithTyped(shared, u"kod"_s),
                              beginsWithTypedValues(typed));
}

NamedRow readStaffCard(const Database &shared, const QString &code)
{
    return shared.selectRow(cardTable, {{u"kod"_s, code}});
}

QVariantMap staffCardForBoxes(QVariantMap row)
{
    if (row.value(u"maastak"_s).toString() != staffPayBases().at(1))
        row.insert(u"maastak"_s, staffPayBases().first());
    if (!staffCategories().contains(row.value(u"uyruk"_s).toString()))
        row.insert(u"uyruk"_s, staffCategories().first());
    if (row.value(u"sno"_s).toString().size() != 10)
        row.insert(u"sno"_s, QVariant());
    const QString prompt = phonePrompt();
    for (const QString &c : phoneColumns) {
        const QString phone = row.value(c).toString();
        bool fits = phone.size() == prompt.size();
        for (qsizetype i = 0; fits && i < phone.size(); ++i)
            fits = prompt[i] == u'.' ? phone[i] == u'.'
                                     : (phone[i].isDigit() || phone[i] == u'_' || phone[i] == u' ');
        if (!fits)
            row.insert(c, QVariant());
    }
    return row;
}

StaffCardOutcome SaveStaffCard(const StaffCardWork &w, const QVariantMap &card, StaffCardMode mode,
                               bool documentsOpen)
{
    using Kind = StaffCardOutcome::Kind;
    if (documentsOpen || w.firmLocked == 1 || mode == StaffCardMode::View)
        return {};
    if (mode == StaffCardMode::New ? w.rightNewRecord != 1 : w.rightEdit != 1)
        return {};
    QString code = textOf(card, u"kod"_s);
    // A code is a field of the dash-separated movement codes.
    if (mode == StaffCardMode::New)
        code.replace(u'-', u'_');
    if (code.isEmpty())
        return outcome(Kind::Refused, {}, StaffCardBox::Code);
    QVariantMap row = writtenColumns(card, w.dateSeparator);
    const QString name = row.value(u"ad"_s).toString();
    if (name.isEmpty())
        return outcome(Kind::Refused, {}, StaffCardBox::Name);

    std::optional<StaffCardOutcome> refused;
    const QString error = transact(w.shared, [&]() -> QString {
        // Two stations saving one code or one name meet here: the second sees the first's card.
        if (const QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        NamedRow stored;
        refused = checkCard(w.shared, code, name, mode, &stored);
        if (refused)
            return refused->message;
        if (mode == StaffCardMode::New) {
            QVariantMap added = row;
            added.insert(u"kod"_s, code);
            for (const char *total : {"borc", "alacak", "bakiye"})
                added.insert(QString::fromLatin1(total), moneyParam(Money()));
            const ExecResult r = w.shared.insertRow(cardTable, added);
            return r.error;
        }
        QVariantMap changed = row;
        const QVariant shift = stored.value(u"sehir"_s);
        if (!shift.isNull() && shift.toString().isEmpty())
            changed.insert(u"sehir"_s, u"-"_s);
        const ExecResult r = w.shared.updateRow(cardTable, changed, {{u"id"_s, stored.value(u"id"_s)}});
        return r.error;
    });
    if (refused)
        return *refused;
    if (!error.isEmpty())
        return failed(u"Kayıt Yapılamadı!"_s, error);
    writeUserLog(w.firm, w.userCode, logPage, name.left(50),
                 mode == StaffCardMode::New ? u"YENİ KAYIT"_s : u"DÜZELT"_s, 0, code, moneyParam(Money()));
    dataEvents().tellCardChanged(cardTable, code);
    StaffCardOutcome done = outcome(Kind::Done, {}, StaffCardBox::Code);
    done.card = row;
    done.card.insert(u"kod"_s, code);
    return done;
}

StaffCardOutcome DeleteStaffCard(const StaffCardWork &w, const QString &code)
{
    using Kind = StaffCardOutcome::Kind;
    if (w.firmLocked == 1 || w.rightDelete != 1 || code.isEmpty())
        return {};
    const NamedRow card = w.shared.selectRow(cardTable, {{u"kod"_s, code}}, {u"ad"_s});
    if (!card.ok())
        return failed(u"Silme Yapılamadı!"_s, card.error);
    if (!card.found)
        return {};
    const StaffCardOutcome inUse = outcome(Kind::Refused, u"Hesap hareketleri Bulunan Personel Silinemez!"_s,
                                           StaffCardBox::Code, u"Uyarı"_s);
    QString error;
    const qint64 moves = movementCount(w.shared, code, &error);
    if (moves < 0)
        return failed(u"Silme Yapılamadı!"_s, error);
    if (moves > 0)
        return inUse;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SEÇİLEN PERSONEL VE İLGİLİ TÜM BİLGİLERİ SİLİNECEKTİR! ONAYLIYOR MUSUNUZ"_s, Answer::No,
                    Icon::Warning, u"UYARI"_s))
            return {};

    bool usedMeanwhile = false;
    error = postAcross(w.firm, w.shared, [&](const Database &firm, const Database &shared) -> QString {
        // No movement of the code can commit between this check and the delete.
        if (const QString e = lockPostingCounters(shared); !e.isEmpty())
            return e;
        QString e;
        const qint64 now = movementCount(shared, code, &e);
        if (now < 0)
            return e;
        if (now > 0) {
            usedMeanwhile = true;
            return inUse.message;
        }
        // Each table at its home, so a separate shared database keeps no rows of the code.
        const QList<std::pair<const Database *, std::pair<QString, QVariantList>>> deletes {
            {&shared, {u"DELETE FROM personeltanit WHERE kod = ?"_s, {code}}},
            {&shared, {u"DELETE FROM personel_izinler WHERE kod = ?"_s, {code}}},
            {&shared,
             {u"DELETE FROM personel_belgeler WHERE kaynak = ? AND kod = ?"_s, {staffDocumentsSource, code}}},
            {&firm, {u"DELETE FROM arac_personel WHERE kod = ?"_s, {code}}},
        };
        for (const auto &[db, statement] : deletes)
            if (const ExecResult r = db->exec(statement.first, statement.second); !r)
                return r.error;
        return {};
    });
    if (usedMeanwhile)
        return inUse;
    if (!error.isEmpty())
        return failed(u"Silme Yapılamadı!"_s, error);
    writeUserLog(w.firm, w.userCode, logPage, card.value(u"ad"_s).toString().left(50), u"SİL"_s, 0, code,
                 moneyParam(Money()));
    dataEvents().tellCardChanged(cardTable, code);
    return outcome(Kind::Done, {}, StaffCardBox::Code);
}

namespace {

// A surcharge box as typed, by the one rule of every amount box; what does not read counts 0.
Money typedSurcharge(const QString &text)
{
    const TypedAmount read = readTypedAmount(text, 4);
    return read.state == TypedAmount::State::Number ? read.value : Money();
}

} // namespace

QString surchargeAmountText(Money wage, const QString &percent)
{
    // No rate typed (or none that reads), no surcharged wage worked out: the wage alone is not one.
    const TypedAmount read = readTypedAmount(percent, 4);
    if (read.state != TypedAmount::State::Number)
        return {};
    const Money hundred = Money::fromInt(100);
    return (wage * (hundred + read.value) / hundred).format(0);
}

QString surchargePercentText(Money wage, const QString &amount)
{
    const Money typed = typedSurcharge(amount);
    if (wage.isZero() || typed < wage)
        return {};
    return ((typed - wage) * Money::fromInt(100) / wage).format(4).remove(u',');
}

QStringList staffDocumentNames()
{
    return {u"Kimlik"_s,
            u"İkamet Belgesi"_s,
            u"Sağlık Raporu"_s,
            u"SGK Giriş Belgesi"_s,
            u"Askerlik Durum Belgesi"_s,
            u"Adli Sicil Kaydı"_s,
            u"Kan Grubu Kartı"_s,
            u"Aşı Kartı"_s,
            u"Ehliyet"_s,
            u"SRC Belgesi"_s,
            u"Psikoteknik"_s,
            u"Periyodik Muayene Belgesi"_s,
            u"Kişisel Koruyucu Zimmet Tutanağı"_s,
            u"Mesleki Eğitime Katılım Belgesi"_s,
            u"Operatörlük Belgesi"_s,
            u"Hizmet Listesi"_s,
            u"İş/Hizmet Sözleşmesi"_s,
            u"Diploma Belgesi"_s};
}

} // namespace zepo::staff
