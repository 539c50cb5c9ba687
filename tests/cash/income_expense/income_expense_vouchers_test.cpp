// Income/expense vouchers: the movement with its cash or bank row under one number, the guards
// of the save, the correction and the delete as one unit over both databases.
#include "cash/income_expense/income_expense_vouchers.h"
#include "income_expense_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using cash::Voucher;
using cash::WorkOutcome;

class IncomeExpenseVouchersTest : public ::testing::TestWithParam<bool>
{
protected:
    IncomeExpenseVouchersTest()
        : db(GetParam())
    {
        db.card(u"F1"_s, u"FAİZ GELİRİ"_s, u"GELİR"_s);
        db.card(u"K1"_s, u"KİRA"_s, u"GİDER"_s);
        db.bank(u"B1"_s);
    }

    cash::IncomeExpenseCard card(const QString &code) const
    {
        return *cash::loadIncomeExpenseCard(db.firm(), code);
    }

    Voucher voucher(const QString &code, const char *amount, const QDate &day = QDate(2025, 6, 10)) const
    {
        const cash::IncomeExpenseCard c = card(code);
        Voucher v;
        v.cardCode = c.code;
        v.cardName = c.name;
        v.kind = c.kind;
        v.date = day;
        v.slipNumber = u"F-7"_s;
        v.text = u"HAZİRAN"_s;
        v.amount = m(amount);
        return v;
    }

    Voucher throughBank(Voucher v) const
    {
        v.cash = false;
        v.bank = v.bankConfirmed = true;
        v.bankCode = u"B1"_s;
        v.bankName = u"B1 BANKASI"_s;
        return v;
    }

    cash::VoucherOutcome save(const Voucher &v, const std::optional<cash::StoredVoucher> &correction = {},
                              const cash::IncomeExpenseWork *w = nullptr)
    {
        return cash::SaveIncomeExpenseVoucher(w ? *w : db.work(), v, correction);
    }

    QString onlyCode(const QString &card) const
    {
        const Rows r = db.firm().rows(u"SELECT belge FROM masrafhareketi WHERE masrafkodu = ?"_s, {card});
        EXPECT_EQ(r.size(), 1);
        return r.isEmpty() ? QString() : r.first().value(0).toString();
    }

    // The bank card's totals against the sums of its rows.
    void expectBankSummed() const
    {
        const Rows sums = db.shared().rows(
            u"SELECT COALESCE(SUM(yatan), 0), COALESCE(SUM(cekilen), 0) FROM bankahareket WHERE bankakodu = 'B1'"_s);
        ASSERT_TRUE(sums.ok());
        const QVariantMap c = db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}}).values;
        EXPECT_EQ(ToMoney(c.value(u"yatan"_s)), ToMoney(sums.first().value(0)));
        EXPECT_EQ(ToMoney(c.value(u"cekilen"_s)), ToMoney(sums.first().value(1)));
        EXPECT_EQ(ToMoney(c.value(u"bakiye"_s)),
                  ToMoney(sums.first().value(0)) - ToMoney(sums.first().value(1)));
    }

    IncomeExpenseDatabases db;
    DialogsScope dialogs;
};

TEST_P(IncomeExpenseVouchersTest, AnIncomeInCashWritesTheCashRowAndTheMovementUnderOneNumber)
{
    const cash::VoucherOutcome saved = save(voucher(u"F1"_s, "250"));
    ASSERT_TRUE(saved.outcome.done()) << saved.outcome.message.toStdString();
    EXPECT_EQ(saved.posting, PostingNo(101));
    const QVariantMap cashRow = db.shared().selectRow(u"kasa"_s, {{u"kasakayitno"_s, money("101")}}).values;
    expectRow(cashRow,
              {{u"giren"_s, money("250")},
               {u"cikan"_s, money("0")},
               {u"girenf"_s, u"250.00"_s},
               {u"cikanf"_s, u"0"_s},
               {u"aciklama"_s, u"GELİR - HAZİRAN"_s},
               {u"islem"_s, u"Gelir Tahsilat"_s},
               {u"tarihf"_s, u"GELİR-GİDER"_s},
               {u"masrafkayitno"_s, money("101")},
               {u"hesap_kno"_s, money("101")},
               {u"personelkayno"_s, money("0")},
               {u"b1"_s, u"MERKEZ"_s},
               {u"evrak no"_s, u"F-7"_s},
               {u"hesap_kod"_s, u"F1"_s},
               {u"hesap_isim"_s, u"FAİZ GELİRİ"_s}});
    const QVariantMap move = db.firm().selectRow(u"masrafhareketi"_s, {{u"masrafkodu"_s, u"F1"_s}}).values;
    expectRow(move,
              {{u"belge"_s, u"101-101-101-F1"_s},
               {u"kayitno"_s, money("101")},
               {u"tutari"_s, money("250")},
               {u"grubu"_s, u"GELİR"_s},
               {u"b1"_s, u"-"_s},
               {u"fisno"_s, u"F-7"_s}});
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM bankahareket"_s).toInt(), 0);
    EXPECT_EQ(db.logActions(), QStringList {u"YENİ KAYIT"_s});
}

TEST_P(IncomeExpenseVouchersTest, AnExpenseThroughABankKeepsTheCardSummedThroughItsDelete)
{
    db.bank(u"B2"_s);
    Voucher v = throughBank(voucher(u"K1"_s, "80"));
    v.text = u"KİRA ÖDEMESİ"_s;
    ASSERT_TRUE(save(v).outcome.done());
    ASSERT_TRUE(save(throughBank(voucher(u"F1"_s, "30"))).outcome.done());
    const QVariantMap b = db.shared().selectRow(u"bankahareket"_s, {{u"kno"_s, money("101")}}).values;
    expectRow(b,
              {{u"cekilen"_s, money("80")},
               {u"yatan"_s, money("0")},
               {u"belge"_s, u"Ç-101-101-101-K1"_s},
               {u"islem"_s, u"Gider Ödeme"_s},
               {u"bankakodu"_s, u"B1"_s},
               {u"hesap_kod"_s, u"K1"_s},
               {u"sube"_s, u"-"_s},
               {u"aciklama"_s, u"KİRA ÖDEMESİ"_s}});
    EXPECT_EQ(onlyCode(u"K1"_s), u"101-101-101-BANKA"_s);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM kasa"_s).toInt(), 0);
    expectBankSummed();

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(cash::DeleteIncomeExpenseVoucher(db.work(), card(u"K1"_s), u"101-101-101-BANKA"_s).done());
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM bankahareket"_s).toInt(), 1);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM masrafhareketi WHERE masrafkodu = 'K1'"_s).toInt(), 0);
    expectBankSummed();

    // A voucher opened for correction shows its bank.
    const cash::VoucherCorrection open
        = cash::EditIncomeExpenseVoucher(db.work(), card(u"F1"_s), u"102-102-102-BANKA"_s);
    ASSERT_TRUE(open.outcome.done());
    EXPECT_TRUE(open.voucher.bank);
    EXPECT_FALSE(open.voucher.cash);
    EXPECT_EQ(open.voucher.bankCode, u"B1"_s);
    EXPECT_EQ(open.voucher.amount, m("30"));
}

TEST_P(IncomeExpenseVouchersTest, ADeleteRefusedAtItsCommitChangesNeitherDatabase)
{
    ASSERT_TRUE(save(throughBank(voucher(u"K1"_s, "80"))).outcome.done());
    ASSERT_TRUE(save(voucher(u"K1"_s, "20")).outcome.done());
    const QStringList before = db.snapshot();
    ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"masrafhareketi"_s));
    ExpectedSqlFailures expected;
    for (const QString &code : {u"101-101-101-BANKA"_s, u"102-102-102-K1"_s}) {
        SCOPED_TRACE(code.toStdString());
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        EXPECT_EQ(cash::DeleteIncomeExpenseVoucher(db.work(), card(u"K1"_s), code).kind,
                  WorkOutcome::Kind::Failed);
        EXPECT_EQ(db.snapshot(), before);
    }
}

TEST_P(IncomeExpenseVouchersTest, TheSaveGuardsTakeTheirTurn)
{
    const struct
    {
        const char *name;
        const char *amount;
        const char *vat;
        bool cash;
        int rightDelete;
        QDate day;
        bool saved;
        QString message;
    } cases[] = {
        {"VAT alone", "0", "10", true, 1, QDate(2025, 6, 10), true, {}},
        {"nothing", "0", "0", true, 1, QDate(2025, 6, 10), false, {}},
        {"no tick with delete right", "5", "0", false, 1, QDate(2025, 6, 10), true, {}},
        {"no tick without it", "5", "0", false, 0, QDate(2025, 6, 10), false, {}},
        {"closed day", "5", "0", true, 1, QDate(2024, 12, 31), false,
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"day after", "5", "0", true, 1, QDate(2025, 1, 1), true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = db.snapshot();
        Voucher v = voucher(u"K1"_s, c.amount, c.day);
        v.vat = m(c.vat);
        v.cash = c.cash;
        cash::IncomeExpenseWork w = db.work();
        w.rightDelete = c.rightDelete;
        const cash::VoucherOutcome out = save(v, {}, &w);
        EXPECT_EQ(out.outcome.done(), c.saved);
        EXPECT_EQ(out.outcome.message, c.message);
        if (!c.saved) {
            EXPECT_EQ(db.snapshot(), before);
            continue;
        }
        EXPECT_EQ(db.shared()
                      .scalar(u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {out.posting.bound()})
                      .toInt(),
                  c.cash ? 1 : 0);
    }
    // A voucher saved without a money row opens for correction without a tick.
    const cash::VoucherCorrection bare
        = cash::EditIncomeExpenseVoucher(db.work(), card(u"K1"_s), u"102-102-102-K1"_s);
    ASSERT_TRUE(bare.outcome.done());
    EXPECT_FALSE(bare.voucher.cash);
    EXPECT_FALSE(bare.voucher.bank);

    // A bank not yet confirmed sends the focus to the bank code.
    Voucher unconfirmed = throughBank(voucher(u"K1"_s, "5"));
    unconfirmed.bankConfirmed = false;
    EXPECT_TRUE(save(unconfirmed).focusBank);

    Voucher quoted = voucher(u"K1"_s, "5");
    quoted.text = u" O'NUN\r\nKİRASI' "_s;
    const cash::VoucherOutcome out = save(quoted);
    ASSERT_TRUE(out.outcome.done());
    EXPECT_EQ(out.text, u"ONUNKİRASI"_s);
    EXPECT_EQ(db.firm()
                  .scalar(u"SELECT aciklama FROM masrafhareketi WHERE kayitno = ?"_s, {out.posting.bound()})
                  .toString(),
              u"ONUNKİRASI"_s);
}

TEST_P(IncomeExpenseVouchersTest, ACorrectionIsOneUnitUnderANewNumber)
{
    ASSERT_TRUE(save(voucher(u"K1"_s, "40")).outcome.done());
    const cash::VoucherCorrection open
        = cash::EditIncomeExpenseVoucher(db.work(), card(u"K1"_s), u"101-101-101-K1"_s);
    ASSERT_TRUE(open.outcome.done());
    EXPECT_TRUE(open.voucher.cash);
    EXPECT_FALSE(open.voucher.bank);
    Voucher v = open.voucher;
    v.amount = m("45");

    // A failure in the firm half, after the shared rows, leaves both databases as they were.
    const QStringList before = db.snapshot();
    cash::IncomeExpenseWork broken = db.work();
    broken.beforeOwner = [](const QString &owner) { return owner == u"other"_s ? u"kırık"_s : QString(); };
    {
        ExpectedSqlFailures expected;
        EXPECT_EQ(save(v, open.stored, &broken).outcome.kind, WorkOutcome::Kind::Failed);
    }
    EXPECT_EQ(db.snapshot(), before);

    // The numbers drawn by the failed save went back with it.
    const cash::VoucherOutcome out = save(v, open.stored);
    ASSERT_TRUE(out.outcome.done());
    EXPECT_EQ(out.posting, PostingNo(102));
    EXPECT_EQ(onlyCode(u"K1"_s), u"102-102-102-K1"_s);
    const Rows cashRows = db.shared().rows(u"SELECT kasakayitno, cikan FROM kasa"_s);
    ASSERT_EQ(cashRows.size(), 1);
    EXPECT_EQ(ToMoney(cashRows.first().value(0)), m("102"));
    EXPECT_EQ(ToMoney(cashRows.first().value(1)), m("45"));
    EXPECT_EQ(db.logActions(), (QStringList {u"YENİ KAYIT"_s, u"SİL"_s, u"YENİ KAYIT"_s}));
}

TEST_P(IncomeExpenseVouchersTest, RowsOfOtherAreasAndUsersWithoutRightsAreRefused)
{
    db.movement(u"K1"_s, u"S-9-9-9-F"_s, 9, "12");
    db.movement(u"F1"_s, u"7-7-7-ARAC"_s, 7, "15");
    ASSERT_TRUE(save(voucher(u"K1"_s, "40")).outcome.done());
    const QStringList before = db.snapshot();

    // An invoice's row: nothing, not even a question.
    EXPECT_EQ(cash::DeleteIncomeExpenseVoucher(db.work(), card(u"K1"_s), u"S-9-9-9-F"_s).kind,
              WorkOutcome::Kind::Ignored);
    EXPECT_EQ(cash::EditIncomeExpenseVoucher(db.work(), card(u"K1"_s), u"S-9-9-9-F"_s).outcome.kind,
              WorkOutcome::Kind::Ignored);
    // A vehicle income answers before any question.
    const WorkOutcome vehicle = cash::DeleteIncomeExpenseVoucher(db.work(), card(u"F1"_s), u"7-7-7-ARAC"_s);
    EXPECT_EQ(vehicle.message, u"Araç Gelirini Cari Hareketlerden Siliniz!"_s);
    EXPECT_EQ(cash::EditIncomeExpenseVoucher(db.work(), card(u"F1"_s), u"7-7-7-ARAC"_s).outcome.message,
              u"Araç Gelirini Operasyondan Düzeltin!"_s);
    // A user named MERKEZ in a MERKEZ firm needs the rights like anyone.
    cash::IncomeExpenseWork merkez = db.work();
    merkez.userCode = u"MERKEZ"_s;
    merkez.rightIncomeExpense = 0;
    EXPECT_EQ(cash::DeleteIncomeExpenseVoucher(merkez, card(u"K1"_s), u"101-101-101-K1"_s).kind,
              WorkOutcome::Kind::Ignored);
    EXPECT_EQ(cash::EditIncomeExpenseVoucher(merkez, card(u"K1"_s), u"101-101-101-K1"_s).outcome.kind,
              WorkOutcome::Kind::Ignored);
    // May correct but not delete: the correction is refused too, before anything is written.
    cash::IncomeExpenseWork noDelete = db.work();
    noDelete.rightDelete = 0;
    Voucher v = voucher(u"K1"_s, "41");
    EXPECT_FALSE(
        save(v, cash::StoredVoucher {u"K1"_s, cash::ExpenseRowCode::of(u"101-101-101-K1"_s)}, &noDelete)
            .outcome.done());
    EXPECT_TRUE(dialogs->entries.isEmpty() || dialogs->entries.first().kind == u"say"_s);
    for (const auto &e : dialogs->entries)
        EXPECT_NE(e.kind, u"ask"_s);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(IncomeExpenseVouchersTest, TheDeleteNoticeGoesOutAfterTheCommit)
{
    insertRow(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Gelir-Gider Hareketleri Kayıt Silme Uyarısı"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"5321112233"_s}});
    for (const int flag : {0, -1}) {
        SCOPED_TRACE(flag);
        const cash::VoucherOutcome saved = save(voucher(u"K1"_s, "40"));
        ASSERT_TRUE(saved.outcome.done());
        cash::IncomeExpenseWork w = db.work();
        w.smsOnIncomeExpenseDelete = flag;
        QList<std::pair<QString, QString>> sent;
        int rowsWhenSent = -1;
        w.sendSms = [&](const QString &numbers, const QString &text) {
            rowsWhenSent = db.firm().scalar(u"SELECT COUNT(*) FROM masrafhareketi"_s).toInt();
            sent.append({numbers, text});
        };
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        const QString n = saved.posting.text();
        ASSERT_TRUE(cash::DeleteIncomeExpenseVoucher(w, card(u"K1"_s), n + u"-"_s + n + u"-"_s + n + u"-K1"_s)
                        .done());
        if (flag == 0) {
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(rowsWhenSent, 0);
        EXPECT_EQ(sent.first().first, u"905321112233;"_s);
        EXPECT_EQ(sent.first().second,
                  u"F01 GG GİDER KİRA 10/06/2025 F-7 HAZİRAN Tutar:40.00TL Kdv:0.00TL "
                  "Kayıt Silindi! Kd:ali"_s);
    }
}

TEST_P(IncomeExpenseVouchersTest, TheAccountListsItsMovementsAndTheSearchEscapesWildcards)
{
    Voucher a = voucher(u"K1"_s, "10");
    a.project = u"P1"_s;
    a.text = u"%50 İNDİRİM"_s;
    a.vat = m("2");
    ASSERT_TRUE(save(a).outcome.done());
    Voucher b = voucher(u"K1"_s, "20", QDate(2025, 6, 1));
    b.text = u"500 TL"_s;
    ASSERT_TRUE(save(b).outcome.done());

    const cash::IncomeExpenseAccount all = cash::loadIncomeExpenseAccount(db.firm(), u"K1"_s);
    ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    EXPECT_EQ(all.projects, (QStringList {u"-"_s, u"P1"_s}));
    ASSERT_EQ(all.lines.size(), 2);
    EXPECT_EQ(all.lines.first().text, u"500 TL"_s); // oldest first
    EXPECT_EQ(all.total, m("30"));
    EXPECT_EQ(all.vatTotal, m("2"));
    const cash::IncomeExpenseAccount p1 = cash::loadIncomeExpenseAccount(db.firm(), u"K1"_s, u"P1"_s);
    ASSERT_EQ(p1.lines.size(), 1);
    EXPECT_EQ(p1.total, m("10"));

    db.movement(u"X9"_s, u"1-1-1-X9"_s, 1, "5");
    EXPECT_FALSE(cash::loadIncomeExpenseAccount(db.firm(), u"X9"_s).card);

    EXPECT_EQ(cash::findVouchersInAllAccounts(db.firm(), u"%50"_s, false),
              QStringList {u"K1--10/06/2025--KİRA"_s});
    EXPECT_TRUE(cash::findVouchersInAllAccounts(db.firm(), u"F_7"_s, true).isEmpty());
    EXPECT_EQ(cash::findVouchersInAllAccounts(db.firm(), u"F-7"_s, true).size(), 2);
}

TEST(ExpenseRowCodeTest, TheFirstThreeFieldsEndAtADashAndTheTagTakesTheRest)
{
    const struct
    {
        QString text;
        qint64 cash, movement, bank;
        QString tag;
    } cases[] = {
        {u"101-101-101-K1"_s, 101, 101, 101, u"K1"_s},
        {u"0-7-0-ARAC"_s, 0, 7, 0, u"ARAC"_s},
        {u"5-6-7-A_1-X"_s, 5, 6, 7, u"A_1-X"_s},
        {u"5-6"_s, 5, 6, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const cash::ExpenseRowCode code = cash::ExpenseRowCode::of(c.text);
        EXPECT_EQ(code.cash, PostingNo(c.cash));
        EXPECT_EQ(code.movement, PostingNo(c.movement));
        EXPECT_EQ(code.bank, PostingNo(c.bank));
        EXPECT_EQ(code.tag, c.tag);
    }
    EXPECT_EQ(cash::ExpenseRowCode::make(PostingNo(42), u"BANKA"_s), u"42-42-42-BANKA"_s);
    EXPECT_TRUE(cash::ExpenseRowCode::of(u"A-1-1-1-X"_s).isInvoiceRow());
    EXPECT_FALSE(cash::ExpenseRowCode::of(u"1-1-1-S"_s).isInvoiceRow());
}

INSTANTIATE_TEST_SUITE_P(Homes, IncomeExpenseVouchersTest, ::testing::Bool(), incomeExpenseHome);

} // namespace
} // namespace zepo::test
