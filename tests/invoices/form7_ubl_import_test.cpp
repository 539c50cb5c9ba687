// An incoming UBL invoice taken into a new purchase invoice on the invoice screen, by its button.
#include "form7_fixture.h"
#include "ubl_documents.h"

#include "core/db/params.h"
#include "invoices/einvoice/form7_ubl_import.h"
#include "invoices/screens.h"
#include "ui/date_box.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::test;
using namespace Qt::StringLiterals;
namespace col = zepo::invoices::line_col;

namespace {

class Form7UblImport : public Form7Fixture
{
protected:
    void SetUp() override
    {
        Form7Fixture::SetUp();
        for (const char *t : {"entegrator", "masraflar", "arac"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"muhasebe"_s)));
        registerInvoiceRoutines();
        ASSERT_TRUE(
            firm.db()
                .exec(u"UPDATE parametre SET efatura_kontrol_tarihi = ?"_s, {dayParam(QDate(2025, 6, 15))})
                .ok);
        ASSERT_TRUE(firm.db().insertRow(u"entegrator"_s, {{u"entegrator"_s, u"EDM"_s}}).ok);
        s.firmEpdkNo1 = u"BAY/123-45"_s;
        services->chooseFile = [this](const QString &, const QString &, const QString &) { return chosen; };
    }
    // A new purchase invoice on the screen.
    void openPurchase()
    {
        open(u"A"_s, 860);
        form()->StartNewInvoice();
        settleEvents();
        ASSERT_TRUE(form()->card().isNew());
    }
    QString write(const QByteArray &content, const QString &name = u"fatura.xml"_s)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    void take(const QString &path)
    {
        chosen = path;
        box<QToolButton>(u"XMLAL"_s)->click();
        settleEvents();
    }
    static ubl::Header licensed()
    {
        ubl::Header h;
        h.extra = u"EPDK: BAY/123-45"_s;
        return h;
    }
    QStringList questions()
    {
        QStringList asked;
        for (const ScriptedDialogs::Entry &e : dialogs->entries)
            if (e.kind == u"ask"_s) {
                asked << e.text;
                EXPECT_EQ(e.defaultAnswer, Answer::No) << e.text.toStdString();
            }
        return asked;
    }

    QTemporaryDir folder;
    QString chosen;
};

TEST_F(Form7UblImport, FillsHeaderAndLinesMatchingTheSuppliersTexts)
{
    card(u"C001"_s, {{u"vergi numarasi"_s, u"1234567890"_s}});
    ASSERT_TRUE(
        firm.db()
            .insertRow(u"efatura_eslestirme"_s,
                       {{u"aciklama"_s, u"Motorin Euro Dizel"_s}, {u"kod"_s, u"M1"_s}, {u"kart"_s, u"STK"_s}})
            .ok);
    ASSERT_TRUE(
        firm.db().insertRow(u"stok"_s, {{u"stokkodu"_s, u"M1"_s}, {u"kutu_adet"_s, moneyParam(m("12"))}}).ok);
    const QString path = write(
        ubl::invoice({ubl::line(u"Motorin"_s, u"Euro Dizel"_s, u"10"_s, u"1200"_s,
                                ubl::taxTotal({ubl::subtotal(u"0015"_s, u"1200"_s, u"240"_s, u"20"_s)})
                                    + ubl::withholding(u"50"_s, u"240"_s, u"120"_s)),
                      ubl::vatLine(u"Motorin"_s, u"5"_s, u"250"_s)},
                     licensed()));
    openPurchase();
    dialogs->answers = {Answer::Yes};
    take(path);

    EXPECT_EQ(questions(),
              QStringList {u"Motorin Euro Dizel İsimli Üründe Birim Dönüşümü Tanımlanmış.\n"
                           u"Miktara Katsayı Uygulansın Mı?"_s});
    EXPECT_EQ(dialogs->texts().last(), u"Fatura Ekrana Alınmıştır."_s);
    EXPECT_EQ(box(u"Text71"_s)->text(), u"ABC2026000000042"_s);
    EXPECT_EQ(box(u"Text6"_s)->text(), u"ABC"_s);
    EXPECT_EQ(box(u"Text7"_s)->text(), u"2026000000042"_s);
    EXPECT_EQ(box<DateBox>(u"MaskEdBox1"_s)->date(), QDate(2026, 3, 7));
    EXPECT_EQ(box<DateBox>(u"maskedbox3"_s)->date(), QDate(2026, 3, 7));
    EXPECT_EQ(box(u"Text1"_s)->text(), u"C001"_s);
    EXPECT_EQ(box(u"Text11"_s)->text(), u"1234567890"_s);

    const InvoiceLines &lines = form()->lines();
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(1, col::Code), u"M1"_s);
    EXPECT_EQ(lines.money(1, col::RawQuantity), Money::fromInt(120));
    EXPECT_EQ(lines.money(1, col::RawPrice), Money::fromInt(10));
    EXPECT_EQ(lines.money(1, col::RawAmount), Money::fromInt(1200));
    EXPECT_EQ(lines.money(1, col::WithholdingAmount), Money::fromInt(120));
    // "Motorin" alone is another text: not matched.
    EXPECT_EQ(lines.text(2, col::Code), QString());
    EXPECT_EQ(lines.text(2, col::Kind), u"STK"_s);
    EXPECT_EQ(grid()->text(2, col::Description), u"Motorin"_s);
    EXPECT_EQ(form()->totals().subtotal, Money::fromInt(1450)) << "the totals follow the lines";
    if (qEnvironmentVariableIsSet("ZEPO_GRAB"))
        form()->grab().save(qEnvironmentVariable("ZEPO_GRAB"));

    // The same file chosen again is not taken twice.
    const qsizetype said = dialogs->entries.size();
    take(path);
    EXPECT_EQ(dialogs->entries.size(), said);
}

TEST_F(Form7UblImport, StoredNumberUnknownSupplierAndDocumentsNotTaken)
{
    ASSERT_TRUE(firm.db()
                    .insertRow(u"datalar"_s,
                               {{u"efaturano"_s, u"ABC2026000000042"_s},
                                {u"m_firma"_s, u"ESKİ TEDARİKÇİ"_s},
                                {u"tarih"_s, dayParam(QDate(2026, 3, 7))}})
                    .ok);
    openPurchase();
    take(write(ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}, licensed())));
    EXPECT_EQ(dialogs->texts().last(),
              u"ABC2026000000042 Numaralı E-Fatura Daha Önce Sisteme Girilmiş. !!!\n"
              u"ESKİ TEDARİKÇİ\nTarih : 07.03.2026"_s);
    EXPECT_EQ(box(u"Text71"_s)->text(), QString());
    EXPECT_EQ(box(u"Text6"_s)->text(), QString());
    EXPECT_EQ(box<DateBox>(u"MaskEdBox1"_s)->date(), QDate(2025, 6, 15));

    // A return from a supplier not on file: its name in the title, no account code.
    ubl::Header ret = licensed();
    ret.id = u"ABC2026000000099"_s;
    ret.type = u"IADE"_s;
    ret.scheme = u"TCKN"_s;
    ret.taxId = u"12345678901"_s;
    take(write(ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}, ret), u"iade.xml"_s));
    EXPECT_EQ(dialogs->texts().last(), u"Fatura Ekrana Alınmıştır."_s);
    EXPECT_EQ(box(u"Text2"_s)->text(), u"Tedarikçi A.Ş."_s);
    EXPECT_EQ(box(u"Text1"_s)->text(), QString());
    EXPECT_EQ(box(u"Text11"_s)->text(), u"12345678901"_s);
    EXPECT_EQ(box<QComboBox>(u"Combo3"_s)->currentIndex(), int(InvoiceType::Return));

    // A foreign currency or a document without a number leaves the screen as it was.
    ubl::Header dollars = licensed();
    dollars.id = u"ABC2026000000100"_s;
    dollars.currency = u"USD"_s;
    ubl::Header unnumbered = licensed();
    unnumbered.id = QString();
    for (const auto &[name, header] :
         {std::pair {u"usd.xml"_s, dollars}, std::pair {u"bos.xml"_s, unnumbered}}) {
        take(write(ubl::invoice({ubl::vatLine(u"Başka"_s, u"1"_s, u"10"_s)}, header), name));
        EXPECT_EQ(dialogs->entries.last().icon, Icon::Critical) << name.toStdString();
        EXPECT_EQ(box(u"Text71"_s)->text(), u"ABC2026000000099"_s);
        EXPECT_EQ(form()->lines().text(1, col::Description), u"Mal"_s);
    }
}

TEST_F(Form7UblImport, GuardsAndTheLicenceQuestion)
{
    const QString path = write(ubl::invoice({ubl::vatLine(u"Mal"_s, u"1"_s, u"10"_s)}));
    // Only a purchase invoice being entered takes a file.
    open(u"A"_s, 860);
    take(path);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(box(u"Text71"_s)->text(), QString());
    form()->StartNewInvoice();
    settleEvents();

    // Without integrator settings nothing is offered.
    ASSERT_TRUE(firm.db().exec(u"DELETE FROM entegrator"_s).ok);
    take(path);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Entegratör Yapılandırması Mevcut Değil!"_s});
    ASSERT_TRUE(firm.db().insertRow(u"entegrator"_s, {{u"entegrator"_s, u"EDM"_s}}).ok);

    // Fetching is offered from the last day fetched; No goes straight to the file.
    ASSERT_TRUE(firm.db()
                    .exec(u"UPDATE parametre SET efatura_kontrol_tarihi = ?"_s, {dayParam(QDate(2025, 6, 1))})
                    .ok);
    QPointer<Form7> screen = form();
    dialogs->entries.clear();
    dialogs->answers = {Answer::No, Answer::No};
    take(path);
    EXPECT_EQ(questions(),
              (QStringList {u"Gelen E-Fatura / E-Arşiv Dosyalarınız Güncellensin Mi?"_s,
                            u"Faturada EPDK Numarası Eşleşmedi ! Devam Etmek İstiyor Musunuz?"_s}));
    EXPECT_TRUE(screen.isNull() || !screen->isVisible()) << "No to the licence question closes the screen";
}

} // namespace
