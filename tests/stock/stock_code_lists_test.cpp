// Alternative and reference codes of stock items: the clash checks, their messages, the rights.
#include "stock/stock_code_lists.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StockCodeListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = db.session();
        session.rightCardEdit = true;
        db.card(u"S1"_s, u"ÇİVİ"_s, {{u"barkod1"_s, u"8690001"_s}, {u"barkod2"_s, u"8690002"_s}});
        db.card(u"S2"_s, u"VİDA"_s, {{u"barkod2"_s, u"VD-2"_s}});
    }
    QStringList codes(const QString &table, const QString &stockCode)
    {
        const Rows rows
            = db.firm().rows(u"SELECT kod FROM %1 WHERE stokkodu = ? ORDER BY kod"_s.arg(table), {stockCode});
        QStringList out;
        for (const Row &r : rows)
            out << r.value(0).toString();
        return out;
    }

    StockDatabases db {false};
    StockSession session;
    DialogsScope dialogs;
};

} // namespace

TEST_F(StockCodeListsTest, AnAlternativeCodeThatAnyItemHasAlreadyIsRefusedWithThatItem)
{
    ASSERT_EQ(AddAlternativeCode(session, u"S1"_s, u"ESKİ-1"_s), CodeListOutcome::Done);
    EXPECT_EQ(dialogs->entries.last().text, u"Alt Kod Olarak Eklendi."_s);
    EXPECT_EQ(dialogs->entries.last().title, u"Mesaj"_s);

    struct Case
    {
        QString code;
        QString holder;
    };
    const Case cases[] = {
        {u"VD-2"_s, u"S2"_s}, // another item's second barcode
        {u"8690001"_s, u"S1"_s}, // a main barcode
        {u"S2"_s, u"S2"_s}, // a code
        {u"ESKİ-1"_s, u"S1"_s}, // an alternative code already
    };
    for (const Case &c : cases) {
        dialogs->entries.clear();
        EXPECT_EQ(AddAlternativeCode(session, u"S2"_s, c.code), CodeListOutcome::Refused)
            << c.code.toStdString();
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, u"Bu Kod Önceden Girilmiş!\nBulunan Stok Kodu :"_s + c.holder);
        EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    }
    EXPECT_EQ(codes(u"stok_altkod"_s, u"S2"_s), QStringList());
    EXPECT_EQ(codes(u"stok_altkod"_s, u"S1"_s), QStringList {u"ESKİ-1"_s});
}

TEST_F(StockCodeListsTest, ACodeIsKeptAtTwentyFiveCharactersAndChecksAsKept)
{
    const QString longCode = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ12"_s; // 28
    ASSERT_EQ(AddAlternativeCode(session, u"S1"_s, longCode), CodeListOutcome::Done);
    EXPECT_EQ(codes(u"stok_altkod"_s, u"S1"_s), QStringList {longCode.left(25)});
    // Another text with the same first 25 characters would be stored as the same code.
    EXPECT_EQ(AddAlternativeCode(session, u"S2"_s, longCode.left(25) + u"99"_s), CodeListOutcome::Refused);

    // The item's code is kept whole, so its codes stay with it.
    const QString longStockCode = u"UZUN-STOK-KODU-0123456789-AB"_s; // 28
    db.card(longStockCode, u"UZUN"_s);
    ASSERT_EQ(AddReferenceCode(session, longStockCode, u"TED-1"_s), CodeListOutcome::Done);
    EXPECT_EQ(codes(u"stok_referanslar"_s, longStockCode), QStringList {u"TED-1"_s});
}

TEST_F(StockCodeListsTest, AReferenceMayNameSeveralItemsButOneItemOnce)
{
    ASSERT_EQ(AddReferenceCode(session, u"S1"_s, u"TED-77"_s), CodeListOutcome::Done);
    EXPECT_EQ(dialogs->entries.last().text, u"Referans Kodu Olarak Eklendi."_s);
    ASSERT_EQ(AddReferenceCode(session, u"S2"_s, u"TED-77"_s), CodeListOutcome::Done);

    struct Case
    {
        QString stockCode;
        QString code;
        QString message;
    };
    const Case cases[] = {
        {u"S1"_s, u"TED-77"_s, u"Stok Referanslarda Bu Kod Mevcut!"_s},
        {u"YOK"_s, u"TED-78"_s, u"Stok Kartı Bulunamadı!"_s},
        {u"S1"_s, u"S1"_s, u"Stok Kartında Bu Referans Kayıtlı!"_s},
    };
    for (const Case &c : cases) {
        dialogs->entries.clear();
        EXPECT_EQ(AddReferenceCode(session, c.stockCode, c.code), CodeListOutcome::Refused);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, c.message);
        EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    }
    EXPECT_EQ(codes(u"stok_referanslar"_s, u"S1"_s), QStringList {u"TED-77"_s});
    EXPECT_EQ(codes(u"stok_referanslar"_s, u"S2"_s), QStringList {u"TED-77"_s});
    EXPECT_EQ(codes(u"stok_referanslar"_s, u"YOK"_s), QStringList());
}

TEST_F(StockCodeListsTest, RemovalsFromOneItemAndFromAllItems)
{
    for (const char16_t *item : {u"S1", u"S2"}) {
        ASSERT_EQ(AddReferenceCode(session, QString::fromUtf16(item), u"TED-5"_s), CodeListOutcome::Done);
    }
    ASSERT_EQ(AddAlternativeCode(session, u"S1"_s, u"A-1"_s), CodeListOutcome::Done);

    EXPECT_EQ(RemoveReferenceCode(session, u"S1"_s, u"TED-5"_s), CodeListOutcome::Done);
    EXPECT_EQ(dialogs->entries.last().text, u"Referanslardan Kaldırıldı"_s);
    EXPECT_EQ(codes(u"stok_referanslar"_s, u"S2"_s), QStringList {u"TED-5"_s});

    // From all items: asked first, No preselected; No keeps the rows.
    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(RemoveReferenceCodeFromAll(session, u"TED-5"_s), CodeListOutcome::Nothing);
    EXPECT_EQ(codes(u"stok_referanslar"_s, u"S2"_s), QStringList {u"TED-5"_s});
    EXPECT_EQ(RemoveReferenceCodeFromAll(session, u"TED-5"_s), CodeListOutcome::Done);
    EXPECT_EQ(codes(u"stok_referanslar"_s, u"S2"_s), QStringList());
    const auto &question = dialogs->entries[dialogs->entries.size() - 2];
    EXPECT_EQ(question.text, u"BÜTÜN STOKLARIN REFERANSLARINDAN KALDIRILACAKTIR. ONAYLIYOR MUSUNUZ"_s);
    EXPECT_EQ(question.defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries.last().text, u"Bütün Referanslardan Kaldırıldı"_s);

    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(RemoveAlternativeCodeFromAll(session, u"A-1"_s), CodeListOutcome::Done);
    EXPECT_EQ(codes(u"stok_altkod"_s, u"S1"_s), QStringList());
}

TEST_F(StockCodeListsTest, WithoutTheCardEditRightOrOnALockedFirmNothingChanges)
{
    StockSession noRight = session;
    noRight.rightCardEdit = false;
    StockSession locked = session;
    locked.firmLocked = true;
    for (const StockSession &s : {noRight, locked}) {
        EXPECT_EQ(AddAlternativeCode(s, u"S1"_s, u"A-9"_s), CodeListOutcome::Nothing);
        EXPECT_EQ(AddReferenceCode(s, u"S1"_s, u"R-9"_s), CodeListOutcome::Nothing);
        EXPECT_EQ(RemoveAlternativeCodeFromAll(s, u"A-9"_s), CodeListOutcome::Nothing);
    }
    EXPECT_EQ(AddAlternativeCode(session, QString(), u"A-9"_s), CodeListOutcome::Nothing)
        << "no code in the box";
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok_altkod"_s), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok_referanslar"_s), 0);
}
