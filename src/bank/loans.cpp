#include "bank/loans.h"

#include "core/db/params.h"
#include "core/user_log.h"
#include "postings/posting_numbers.h"

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString logPage = u"KREDİLER"_s;

LoanResult refused(LoanBox box, const QString &message)
{
    return {false, message, box, {}};
}

// Paid instalments of a loan; -1 when the count failed (with *error).
int paidCount(const Database &shared, const QVariant &loanId, QString *error)
{
    const Scalar n = shared.scalar(u"SELECT COUNT(*) FROM kredi_taksitler WHERE kredi_id = ? AND durum = 1"_s,
                                   {moneyParam(ToMoney(loanId))});
    *error = n.error;
    return n.ok() ? n.toInt() : -1;
}

QString writePlan(const Database &shared, const QVariant &loanId, const Loan &loan)
{
    const QVariant key = moneyParam(ToMoney(loanId));
    if (const ExecResult gone = shared.exec(u"DELETE FROM kredi_taksitler WHERE kredi_id = ?"_s, {key});
        !gone.ok)
        return gone.error;
    for (int i = 0; i < loan.plan.size(); ++i) {
        const LoanInstalment &t = loan.plan[i];
        const ExecResult added = shared.insertRow(u"kredi_taksitler"_s,
                                                  {{u"kredi_id"_s, key},
                                                   {u"taksitno"_s, i + 1},
                                                   {u"vade_tarihi"_s, dayParam(t.due)},
                                                   {u"tutar"_s, moneyParam(t.amount)},
                                                   {u"faiz"_s, moneyParam(t.interest)},
                                                   {u"kkdf"_s, moneyParam(t.kkdf)},
                                                   {u"bsmv"_s, moneyParam(t.bsmv)},
                                                   {u"odenen"_s, moneyParam(Money())},
                                                   {u"durum"_s, 0},
                                                   {u"banka_kodu"_s, loan.bankCode}});
        if (!added.ok)
            return added.error;
    }
    return {};
}

} // namespace

QList<LoanInstalment> monthlyPlan(const QDate &firstDue, int count, Money amount)
{
    QList<LoanInstalment> plan;
    for (int i = 0; i < count; ++i) {
        LoanInstalment t;
        t.number = i + 1;
        // Always from the first due day, so 31 January gives 31 March after 29 February.
        t.due = firstDue.addMonths(i);
        t.amount = amount;
        plan << t;
    }
    return plan;
}

LoanResult SaveLoan(const BankWork &w, const Loan &loan)
{
    if (w.firmLocked == 1 || w.rightBank != 1)
        return {};
    if (loan.bankCode.trimmed().isEmpty())
        return refused(LoanBox::Bank, u"Banka Seçiniz!"_s);
    if (loan.loanNo.trimmed().isEmpty())
        return refused(LoanBox::LoanNo, u"Kredi Numarası Boş Olamaz!"_s);
    if (loan.plan.isEmpty())
        return refused(LoanBox::Plan, u"Taksit Planı Oluşturun!"_s);
    Money total;
    for (const LoanInstalment &t : loan.plan) {
        if (t.amount <= Money() || !t.due.isValid())
            return refused(LoanBox::Plan, u"Taksit Tutarı ve Vade Tarihi Girilmelidir!"_s);
        total += t.amount;
    }

    std::optional<LoanResult> refusal;
    QVariant id = loan.id;
    const QString failed = transact(w.shared, [&]() -> QString {
        // A payment saved meanwhile on another workstation is seen by the check below.
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        const NamedRow card
            = w.shared.selectRow(u"bankatanit"_s, {{u"bankakodu"_s, loan.bankCode}}, {u"bankaadi"_s});
        if (!card.ok())
            return card.error;
        if (!card.found) {
            refusal = refused(LoanBox::Bank, u"Banka Kaydı Bulunamadı!"_s);
            return u"-"_s;
        }
        const QVariantMap header {
            {u"bankakodu"_s, loan.bankCode},
            {u"bankaismi"_s, card.value(u"bankaadi"_s)},
            {u"tarih"_s, dayParam(loan.date)},
            {u"kredino"_s, loan.loanNo.trimmed()},
            {u"aciklama"_s, loan.text},
            {u"kredi_turu"_s, loan.kind},
            {u"kredi_tutar"_s, moneyParam(loan.principal)},
            {u"faiz"_s, moneyParam(loan.interestRate)},
            {u"kredi_masraf"_s, moneyParam(loan.costs)},
            {u"taksit_sayisi"_s, int(loan.plan.size())},
            {u"taksit_tutar"_s, moneyParam(loan.plan.first().amount)},
            {u"toplam_geri_odeme"_s, moneyParam(total)},
            {u"ilk_taksit"_s, dayParam(loan.plan.first().due)},
        };
        if (id.isNull()) {
            QStringList names, marks;
            QVariantList values;
            for (auto it = header.cbegin(); it != header.cend(); ++it) {
                names << it.key();
                marks << u"?"_s;
                values << it.value();
            }
            const Rows added = w.shared.rows(u"INSERT INTO kredi_cari (%1) VALUES (%2) RETURNING id"_s.arg(
                                                 names.join(u", "_s), marks.join(u", "_s)),
                                             values);
            if (!added.ok())
                return added.error;
            id = added.value(0).value(0);
        } else {
            QString e;
            const int paid = paidCount(w.shared, id, &e);
            if (paid < 0)
                return e;
            if (paid > 0) {
                refusal = refused(LoanBox::Plan, u"Ödenmiş Taksit Var! Plan Değiştirilemez!"_s);
                return u"-"_s;
            }
            const ExecResult changed = w.shared.updateRow(u"kredi_cari"_s, header, {{u"id"_s, id}});
            if (!changed.ok)
                return changed.error;
        }
        return writePlan(w.shared, id, loan);
    });
    if (refusal)
        return *refusal;
    if (!failed.isEmpty())
        return refused(LoanBox::None, u"Kredi Kaydedilemedi!\n"_s + failed);
    writeUserLog(w.firm, w.userCode, logPage, loan.loanNo + u" "_s + loan.text,
                 loan.id.isNull() ? u"YENİ KAYIT"_s : u"DÜZELTME"_s, id, loan.bankCode,
                 QVariant::fromValue(total));
    return {true, {}, LoanBox::None, id};
}

LoanResult DeleteLoan(const BankWork &w, const QVariant &loanId)
{
    if (w.firmLocked == 1 || w.rightBank != 1 || w.rightDelete != 1)
        return {};
    std::optional<LoanResult> refusal;
    const QString failed = transact(w.shared, [&]() -> QString {
        if (QString e = lockPostingCounters(w.shared); !e.isEmpty())
            return e;
        QString e;
        const int paid = paidCount(w.shared, loanId, &e);
        if (paid < 0)
            return e;
        if (paid > 0) {
            refusal = refused(LoanBox::Plan, u"Ödenmiş Taksit Var! Kredi Silinemez!"_s);
            return u"-"_s;
        }
        if (const ExecResult t = w.shared.exec(u"DELETE FROM kredi_taksitler WHERE kredi_id = ?"_s,
                                               {moneyParam(ToMoney(loanId))});
            !t.ok)
            return t.error;
        const ExecResult h = w.shared.exec(u"DELETE FROM kredi_cari WHERE id = ?"_s, {loanId});
        return h.ok ? QString() : h.error;
    });
    if (refusal)
        return *refusal;
    if (!failed.isEmpty())
        return refused(LoanBox::None, u"Kredi Silinemedi!\n"_s + failed);
    writeUserLog(w.firm, w.userCode, logPage, loanId.toString(), u"SİL"_s, loanId, QString(),
                 QVariant::fromValue(Money()));
    return {true, {}, LoanBox::None, loanId};
}

LoanResult PayInstalment(const BankWork &w, const QVariant &instalmentId, const QDate &day, bool paid)
{
    if (w.firmLocked == 1 || w.rightBank != 1)
        return {};
    if (paid && !day.isValid())
        return refused(LoanBox::Plan, u"Ödeme Tarihi Hatalı!"_s);
    // Only an instalment still in the other state changes: a second click changes nothing.
    const ExecResult r = paid
        ? w.shared.exec(u"UPDATE kredi_taksitler SET odenen = tutar, odeme_tarihi = ?, durum = 1 "
                        "WHERE id = ? AND COALESCE(durum, 0) = 0"_s,
                        {dayParam(day), instalmentId})
        : w.shared.exec(u"UPDATE kredi_taksitler SET odenen = ?, odeme_tarihi = NULL, durum = 0 "
                        "WHERE id = ? AND durum = 1"_s,
                        {moneyParam(Money()), instalmentId});
    if (!r.ok)
        return refused(LoanBox::None, u"Taksit Kaydedilemedi!\n"_s + r.error);
    return {true, {}, LoanBox::None, instalmentId};
}

std::optional<Loan> loadLoan(const Database &shared, const QVariant &loanId, QString *error)
{
    const NamedRow h = shared.selectRow(u"kredi_cari"_s, {{u"id"_s, loanId}});
    if (error)
        *error = h.error;
    if (!h.ok() || !h.found)
        return std::nullopt;
    Loan loan;
    loan.id = loanId;
    loan.bankCode = h.value(u"bankakodu"_s).toString();
    loan.date = h.value(u"tarih"_s).toDate();
    loan.loanNo = h.value(u"kredino"_s).toString();
    loan.text = h.value(u"aciklama"_s).toString();
    loan.kind = h.value(u"kredi_turu"_s).toString();
    loan.principal = ToMoney(h.value(u"kredi_tutar"_s));
    loan.interestRate = ToMoney(h.value(u"faiz"_s));
    loan.costs = ToMoney(h.value(u"kredi_masraf"_s));
    loan.firstDue = h.value(u"ilk_taksit"_s).toDate();
    const Rows plan = shared.rows(
        u"SELECT id, taksitno, vade_tarihi, tutar, faiz, kkdf, bsmv, odenen, odeme_tarihi, durum "
        "FROM kredi_taksitler WHERE kredi_id = ? ORDER BY taksitno, id"_s,
        {moneyParam(ToMoney(loanId))});
    if (!plan.ok()) {
        if (error)
            *error = plan.error;
        return std::nullopt;
    }
    for (const Row &r : plan)
        loan.plan << LoanInstalment {
            r.value(0),          r.value(1).toInt(),     r.value(2).toDate(), ToMoney(r.value(3)),
            ToMoney(r.value(4)), ToMoney(r.value(5)),    ToMoney(r.value(6)), ToMoney(r.value(7)),
            r.value(8).toDate(), r.value(9).toInt() == 1};
    return loan;
}

LoanList loanList(const Database &shared)
{
    const Rows found = shared.rows(
        u"SELECT k.id, k.bankakodu, k.bankaismi, k.kredino, k.aciklama, k.tarih, k.toplam_geri_odeme, "
        "%1, COUNT(t.id) FROM kredi_cari k LEFT JOIN kredi_taksitler t ON t.kredi_id = k.id "
        "GROUP BY k.id, k.bankakodu, k.bankaismi, k.kredino, k.aciklama, k.tarih, k.toplam_geri_odeme "
        "ORDER BY k.tarih DESC, k.id DESC"_s.arg(shared.dialect().sumMoney(u"t.odenen"_s, 2)));
    LoanList out;
    out.error = found.error;
    for (const Row &r : found)
        out.rows << LoanListRow {r.value(0),
                                 r.value(1).toString(),
                                 r.value(2).toString(),
                                 r.value(3).toString(),
                                 r.value(4).toString(),
                                 r.value(5).toDate(),
                                 ToMoney(r.value(6)),
                                 ToMoney(r.value(7)),
                                 r.value(8).toInt()};
    return out;
}

} // namespace zepo::bank
