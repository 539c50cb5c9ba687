#include "accounts/statement/ledger_row_correction.h"

#include "accounts/entry/entry_rules.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/routines.h"

namespace zepo {

namespace {

QString text(const NamedRow &r, const char *column)
{
    return r.value(QString::fromUtf8(column)).toString();
}

Money amount(const NamedRow &r, const char *column)
{
    return ToMoney(r.value(QString::fromUtf8(column)));
}

QString orZero(const QVariant &v, int decimals)
{
    return v.isNull() ? QStringLiteral("0") : ToMoney(v).format(decimals);
}

QString after(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

struct Filler
{
    EntryFill &f;
    void set(const char *control, const QVariant &v) { f.values.append({QString::fromLatin1(control), v}); }
    void show(std::initializer_list<const char *> controls)
    {
        for (const char *c : controls)
            f.visible << QString::fromLatin1(c);
    }
};

// The amount's currency, as the row was booked in it.
void putCurrency(Filler &put, const QString &currency)
{
    if (!isCurrency(currency))
        return;
    put.set("Combo1", currency);
    put.set("Label30", currency);
}

// The rows of the stored row's kind.
QString fillByKind(const NamedRow &stored, const LedgerPass &p, const StatementScreen &screen,
                   const DeletionSession &s, EntryFill *fill)
{
    EntryFill &f = *fill;
    Filler put {f};
    const int dec = s.amountDecimals;
    const QString kayit = text(stored, "kayit").trimmed();
    const QString stockCode = text(stored, "stokkodu");
    const QString kind = p.parts.at(2);
    const QString fullText = text(stored, "stokismi");
    const QString description = withoutConversionNote(fullText);
    f.projectCode = text(stored, "nevi2");
    if (kayit == QStringLiteral("2") && stockCode != QStringLiteral("0")) {
        f.kind = EntryFillKind::NotShown;
        f.show = false;
        return {};
    }

    put.set("Label34", screen.firmTitle);
    put.set("Label35", QStringLiteral("BAKİYE : ") + screen.balanceText);
    put.set("MASKEDBOX1", dateOf(stored.value(QStringLiteral("tarih"))));
    put.set("Text2", text(stored, "fisno"));
    if (kayit == QStringLiteral("1")) {
        if (kind == QStringLiteral("ST"))
            put.set("Text3", QStringLiteral("STOK"));
        else if (kind == QStringLiteral("GG"))
            put.set("Text3", QStringLiteral("GELİR-GİDER"));
    } else {
        put.set("Text3", QStringLiteral("ÖDEME"));
    }
    put.set("Text4", text(stored, "islem"));
    const Money rate = amount(stored, "kur");
    put.set("Text20", rate > Money() ? rate.toPlainString() : QStringLiteral("1"));

    // Saved again unchanged, the row books what it booked: the amount as it was typed.
    const QString currency = text(stored, "pbirim");
    const QString tutar = typedAmountOf(fullText, amount(stored, "tutar"), currency).format(dec);
    if (kayit == QStringLiteral("1")) {
        f.kind = EntryFillKind::GoodsOrService;
        f.pickedAccountCode = p.account;
        // The line's own text, as it was booked: a line paid at once carries "GG -" before it.
        put.set("Text5", stockCode);
        put.set("Text6", after(description, QStringLiteral("GG -")));
        put.set("Text7", QStringLiteral("0"));
        put.set("Text8", amount(stored, "miktar").format(dec));
        put.set("Text14", amount(stored, "fiyati").toPlainString());
        put.set("Text10", orZero(stored.value(QStringLiteral("iskonto")), dec));
        put.set("Text11", orZero(stored.value(QStringLiteral("kdv")), dec));
        put.set("Text15", tutar);
        if (isCurrency(currency))
            put.set("Label29", currency);
        const QString nevi1 = text(stored, "nevi1");
        put.set("Text19", nevi1.isEmpty() ? QStringLiteral("0") : nevi1);
        put.set("Text1",
                nevi1 == QStringLiteral("VRD") || amount(stored, "transfer") == Money::fromInt(-1)
                    ? QStringLiteral("HAYIR")
                    : QStringLiteral("EVET"));
        put.set("MaskEdBox2", dateOf(stored.value(QStringLiteral("vadetarihi"))));
        if (kind != QStringLiteral("GG")) {
            const NamedRow card
                = s.firm.selectRow(QStringLiteral("stok"), {{QStringLiteral("stokkodu"), stockCode}},
                                   {QStringLiteral("kalan mik")});
            if (!card.ok())
                return card.error;
            if (card.found)
                put.set("Text7", amount(card, "kalan mik").format(dec));
        } else {
            put.set("Text8", amount(stored, "miktar").toPlainString());
        }
        f.correcting = true;
        return {};
    }
    if (kayit == QStringLiteral("2")) {
        const LedgerCodeParts own = LedgerCodeParts::of(text(stored, "belge"));
        if (own.at(7) == QStringLiteral("007")) {
            f.kind = EntryFillKind::Bank;
            f.pickedAccountCode = p.account;
            put.show({"Frame6", "Text33", "Text34", "Label27", "Label28"});
            f.tops = {{QStringLiteral("Text25"), 1560},
                      {QStringLiteral("Label19"), 1560},
                      {QStringLiteral("Text26"), 2040},
                      {QStringLiteral("Label20"), 2040}};
            put.set("Text27", tutar);
            put.set("Text24", QStringLiteral("BANKA/POS"));
            // "BANKA/POS /" and the bank's name with a dash come before the typed description.
            const QString rest = after(description, QStringLiteral("BANKA/POS /"));
            put.set("Text25", rest.section(QLatin1Char('-'), 1));
            const NamedRow bank
                = s.shared.selectRow(QStringLiteral("bankahareket"),
                                     {{QStringLiteral("kno"), moneyParam(Money::fromInt(own.number(9)))}},
                                     {QStringLiteral("bankakodu"), QStringLiteral("bankaadi")});
            if (!bank.ok())
                return bank.error;
            if (bank.found) {
                const QString name = text(bank, "bankaadi");
                put.set("Text34", text(bank, "bankakodu"));
                put.set("Text33", name);
                if (!name.isEmpty() && rest.startsWith(name + QLatin1Char('-')))
                    put.set("Text25", rest.mid(name.size() + 1));
            }
            putCurrency(put, currency);
            f.correcting = true;
            return {};
        }
        f.kind = EntryFillKind::Money;
        if (p.parts.at(1) == QStringLiteral("G") && p.parts.at(2) == QStringLiteral("NK")
            && p.parts.at(7) == QStringLiteral("006"))
            f.installmentCollection = true;
        const bool cash = p.parts.at(9) != QStringLiteral("0");
        put.set("Text24", cash ? QStringLiteral("NAKİT") : QStringLiteral("KASASIZ"));
        if (cash) {
            if (description.size() >= 7)
                put.set("Text25", description.mid(7));
            const QString box = text(stored, "b2");
            if (box != QStringLiteral("-")) {
                put.show({"Combo6"});
                put.set("Combo6", box);
            }
        } else {
            put.set("Text25",
                    description.startsWith(QStringLiteral("NAKİT /")) ? description.mid(7) : description);
        }
        put.show({"Frame6"});
        put.set("Text27", tutar);
        putCurrency(put, currency);
        if (description.startsWith(transferRowPrefix)) {
            // "Virman /", the other account's title and " Hesabına /" come before the description.
            put.show({"Frame9"});
            put.set("Text25", description.section(QStringLiteral(" Hesabına /"), 1));
            put.set("Text16", p.parts.at(6));
            const Scalar title = s.shared.scalar(
                QStringLiteral("SELECT firmaismi FROM musteri WHERE musterino = ?"), {p.parts.at(6)});
            if (!title.ok())
                return title.error;
            put.set("Text17", title.found ? title.value.toString() : QString());
            put.set("Text24", QStringLiteral("Virman"));
        }
        f.correcting = true;
        return {};
    }
    if (kayit == QStringLiteral("4")) {
        f.kind = EntryFillKind::ChequeOrNote;
        f.pickedAccountCode = QString();
        put.show({"Frame6", "Frame7"});
        put.set("Text27", tutar);
        putCurrency(put, currency);
        // A cheque's text is "ÇEK /description/first debtor-bank-number", a note's
        // "SENET /description-bank-number".
        const bool note = description.startsWith(QStringLiteral("SENET /"));
        put.set("Text24", note ? QStringLiteral("SENET") : QStringLiteral("ÇEK"));
        put.set("Text25",
                after(description, note ? QStringLiteral("SENET /") : QStringLiteral("ÇEK /"))
                    .section(note ? QLatin1Char('-') : QLatin1Char('/'), 0, 0));
        put.set("Text28", text(stored, "cekno"));
        put.set("MaskEdBox3", dateOf(stored.value(QStringLiteral("vadetarihi"))));
        QVariantList params = dayRange(p.row.due).params();
        params << moneyParam(Money::fromInt(p.parts.number(5))) << p.account;
        const Rows found = s.shared.rows(
            QStringLiteral("SELECT \"cek no\", tutar, \"ilk borclu\", banka, odenecekyer, sube, "
                           "vadetarihi FROM cekler WHERE vadetarihi >= ? AND vadetarihi < ? "
                           "AND kayitno = ? AND musterino = ? ORDER BY id"),
            params);
        if (!found.ok())
            return found.error;
        if (!found.isEmpty()) {
            const Row &c = found.first();
            put.set("Text28", c.value(0).toString());
            put.set("Text27", ToMoney(c.value(1)).format(dec));
            put.set("Text31", c.value(2).toString());
            put.set("text29", c.value(3).toString());
            put.set("Text32", c.value(4).toString());
            put.set("Text30", c.value(5).toString());
            put.set("MaskEdBox3", dateOf(c.value(6)));
        }
        f.correcting = true;
        return {};
    }
    f.kind = EntryFillKind::HeaderOnly;
    return {};
}

} // namespace

LedgerRowRemover correctionRemover(const LedgerPass &opened)
{
    return [opened](const Database &firm, const Database &shared, const CorrectedLedgerRow &row) -> QString {
        LedgerPass p = opened;
        p.identity = row;
        p.correction = true;
        if (p.parts.at(2) == QStringLiteral("ÇK")) {
            bool processed = false, found = false;
            if (QString e = chequeProcessed(shared, p, &processed, &found); !e.isEmpty())
                return e;
            if (!found)
                return QStringLiteral("Düzeltilen Kaydın Çeki Bulunamadı! Düzeltme Kaydedilmedi.");
            if (processed)
                return QStringLiteral("İşlem Yapılan Çek Düzeltilemez!");
        }
        PassReport report;
        const QString e = removeLedgerPosting(firm, shared, p, &report);
        if (report.changed)
            return QStringLiteral(
                "Düzeltilen Kayıt Başka Bir Yerde Değiştirilmiş veya Silinmiş! Düzeltme Kaydedilmedi.");
        if (!e.isEmpty())
            return e;
        // Inside the save's unit: the trace stays only with the correction.
        logLedgerDeletion(firm, p);
        return {};
    };
}

CorrectionStart EditLedgerRow(const LedgerRowSelection &row, const StatementScreen &screen,
                              const DeletionSession &s)
{
    CorrectionStart out;
    const QString &code = row.code;
    if (s.firmLocked == 1 || !row.date.isValid()
        || (row.debit == Money() && row.description.startsWith(transferRowPrefix)))
        return out;
    if (!screen.statementView || s.rightAccountScreen != 1 || s.rightEdit != 1 || screen.account.isEmpty()
        || screen.gridRows <= 2)
        return out;
    if (row.date <= s.closedPeriodDate) {
        const QString t = QStringLiteral("Kesinleştirme Yapılmış Hesaplarda Değişiklik Yapılmaz!");
        say(t, Icon::Critical, QStringLiteral("Uyarı"));
        out.result = {LedgerCommandOutcome::Refused, t, false, {}};
        return out;
    }
    if (row.description.startsWith(QStringLiteral("ÇEK CİRO")) || code.startsWith(QStringLiteral("Ç-TK"))
        || code.startsWith(QStringLiteral("G-TK")) || isInvoiceRowCode(code))
        return out;
    const LedgerPass pass = ledgerPassOf(row, screen, s);
    auto refuse = [&](const QString &t, const QString &title) {
        say(t, Icon::Critical, title);
        out.result = {LedgerCommandOutcome::Refused, t, false, {}};
        return out;
    };
    if (code.startsWith(QStringLiteral("Ç-ÇK")) || code.startsWith(QStringLiteral("G-ÇK"))) {
        bool processed = false;
        if (const QString e = chequeProcessed(s.shared, pass, &processed); !e.isEmpty())
            return refuse(e, QStringLiteral("Uyarı"));
        if (processed)
            return refuse(QStringLiteral("İşlem Yapılan Çek Düzeltilemez!"), QStringLiteral("UYARI"));
    }
    const QString origin = pass.parts.at(8);
    if (origin == QStringLiteral("ARAC") || origin == QStringLiteral("NAK"))
        return refuse(QStringLiteral("Bu İşlemi Operasyondan Düzeltin!"), QStringLiteral("Uyarı"));

    const NamedRow stored = s.shared.selectRow(QStringLiteral("evraklar"), {{QStringLiteral("id"), row.id}});
    if (!stored.ok())
        return refuse(stored.error, QStringLiteral("Uyarı"));
    if (!stored.found || row.id == 0 || !pass.identity.matches(stored.values)) {
        out.result = {LedgerCommandOutcome::Changed, {}, true, screen.account};
        return out;
    }
    if (const QString e = fillByKind(stored, pass, screen, s, &out.fill); !e.isEmpty())
        return refuse(e, QStringLiteral("Uyarı"));
    if (out.fill.correcting) {
        const DeletionSession notice = s;
        const QString mark = screen.currencyMark;
        if (!ledgerCorrection().start(CorrectedLedgerRow::fromRow(stored.values), correctionRemover(pass),
                                      [notice, pass, mark] { sendDeletionNotice(notice, pass, mark); }))
            return refuse(QStringLiteral("Açık Bir Düzeltme Var! Önce Hareket Girişi Ekranını Kapatın."),
                          QStringLiteral("Uyarı"));
    }
    out.result = {LedgerCommandOutcome::Opened, {}, false, screen.account};
    return out;
}

} // namespace zepo
