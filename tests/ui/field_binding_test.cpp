#include "core/db/database.h"
#include "core/schema/catalog.h"
#include "stand_in_card.h"
#include "support.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using zepo::test::StandInCard;

namespace {

Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// What a card screen's save does with the named values once the data kernel writes them.
bool insertRow(const Database &db, const QString &table, const QVariantMap &row, QString *error)
{
    QStringList names, marks;
    QVariantList values;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        names << db.dialect().quote(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    const ExecResult r = db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                 values);
    *error = r.error;
    return r.ok;
}

QVariantMap selectRow(const Database &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = db.query(sql, params);
    QVariantMap row;
    if (q.next()) {
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i), q.value(i));
    }
    return row;
}

} // namespace

TEST(FieldBinding, TextBoxesTakeTheirLengthFromTheDeclaredTable)
{
    QWidget screen;
    FieldBinding fields(QStringLiteral("firma"));
    struct Case
    {
        const char *column;
        int reserved;
        int length;
    };
    const Case cases[]
        = {{"yetkili", 0, 150}, {"firisim", 0, 150}, {"epdk1", 0, 30}, {"vkn", 0, 20}, {"b1", 2, 48}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        auto *box = new QLineEdit(&screen);
        box->setMaxLength(10);
        fields.bind(box, QString::fromLatin1(c.column)).reserve(c.reserved);
        EXPECT_EQ(box->maxLength(), c.length);
        EXPECT_EQ(schema::table(QStringLiteral("firma")).column(QString::fromLatin1(c.column))->type.length,
                  c.length + c.reserved);
    }
}

TEST(FieldBinding, EveryKindRoundTripsThroughNamedValues)
{
    StandInCard card;
    const QString longName(150, QChar(u'Ş'));
    const QVariantMap row {
        {QStringLiteral("firkod"), QStringLiteral("F9")},
        {QStringLiteral("firisim"), QStringLiteral("Dokuzuncu")},
        {QStringLiteral("unvan"), QStringLiteral("Dokuz Ltd. Şti.")},
        {QStringLiteral("yetkili"), longName},
        {QStringLiteral("s1"), QVariant::fromValue(money("1234.5678"))},
        {QStringLiteral("kurtarih"), QStringLiteral("2025-02-01")},
        {QStringLiteral("ulke"), QStringLiteral("KKTC")},
        {QStringLiteral("s2"), QStringLiteral("1.0000")},
    };
    card.fields.load(row);
    EXPECT_EQ(card.Text21->text(), longName) << "the whole declared width";
    EXPECT_EQ(card.Text30->value(), money("1234.5678"));
    EXPECT_EQ(card.DTPicker1->date(), QDate(2025, 2, 1));
    EXPECT_TRUE(card.Check1->isChecked());

    QVariantMap expected = row;
    expected[QStringLiteral("kurtarih")] = QStringLiteral("01/02/2025"); // a date in a text column
    expected[QStringLiteral("s2")] = 1;
    EXPECT_EQ(card.fields.save(), expected);

    // A NULL shows the blank; an empty box stores what its field says.
    card.fields.load({{QStringLiteral("unvan"), QVariant()},
                      {QStringLiteral("yetkili"), QString()},
                      {QStringLiteral("s1"), QVariant()},
                      {QStringLiteral("kurtarih"), QVariant()},
                      {QStringLiteral("ulke"), QStringLiteral("Kıbrıs")},
                      {QStringLiteral("s2"), QStringLiteral("0")}});
    EXPECT_EQ(card.Text7->text(), QStringLiteral("Dokuzuncu")) << "a column the row lacks is left alone";
    EXPECT_EQ(card.Combo1->currentText(), QStringLiteral("Türkiye"))
        << "a fixed list falls back to its first entry";
    const QVariantMap empty = card.fields.save();
    EXPECT_EQ(empty[QStringLiteral("unvan")], QVariant(QStringLiteral("0")));
    EXPECT_TRUE(empty[QStringLiteral("yetkili")].isNull());
    EXPECT_EQ(empty[QStringLiteral("s1")].value<Money>(), Money());
    EXPECT_TRUE(empty[QStringLiteral("kurtarih")].isNull());
    EXPECT_EQ(empty[QStringLiteral("s2")], QVariant(0));

    card.fields.clear();
    EXPECT_EQ(card.Text6->text(), QString());
    EXPECT_TRUE(card.Text30->isEmpty());
}

TEST(FieldBinding, BlankShowsAndEmptyAsFollowTheDeclaration)
{
    QWidget screen;
    FieldBinding fields(QStringLiteral("firma"));
    auto *phone = new QLineEdit(&screen);
    auto *pool = new QLineEdit(&screen);
    auto *founded = new QDateEdit(&screen);
    fields.bind(phone, QStringLiteral("tel")).blankShows(QStringLiteral("_ ___ ___ __ __"));
    fields.bind(pool, QStringLiteral("b1")).emptyAs(QStringLiteral("-"));
    fields.bind(founded, QStringLiteral("kurtarih"), FieldKind::Date);
    fields.clear();
    EXPECT_EQ(phone->text(), QStringLiteral("_ ___ ___ __ __"));
    founded->setDate(QDate(2024, 2, 29));
    const QVariantMap saved = fields.save();
    EXPECT_EQ(saved[QStringLiteral("tel")], QVariant(QStringLiteral("_ ___ ___ __ __")));
    EXPECT_EQ(saved[QStringLiteral("b1")], QVariant(QStringLiteral("-")));
    EXPECT_EQ(saved[QStringLiteral("kurtarih")], QVariant(QStringLiteral("29/02/2024")));
}

TEST(FieldBinding, WholeNumbersReadLeniently)
{
    QWidget screen;
    FieldBinding fields(QStringLiteral("parametre"));
    auto *days = new QLineEdit(&screen);
    auto *steps = new QSpinBox(&screen);
    fields.bind(days, QStringLiteral("standart_vade_gun"), FieldKind::Integer);
    fields.bind(steps, QStringLiteral("fatura_vade_ekleme"), FieldKind::Integer);
    fields.load({{QStringLiteral("standart_vade_gun"), QStringLiteral("30.0000")},
                 {QStringLiteral("fatura_vade_ekleme"), 2}});
    EXPECT_EQ(days->text(), QStringLiteral("30"));
    EXPECT_EQ(steps->value(), 2);
    days->clear();
    const QVariantMap saved = fields.save();
    EXPECT_EQ(saved[QStringLiteral("standart_vade_gun")], QVariant(qint64(0))) << "an empty box stores 0";
    EXPECT_EQ(saved[QStringLiteral("fatura_vade_ekleme")], QVariant(2));
}

TEST(FieldBinding, AWrongDateOrAnOverlongTextStopsTheSaveWithAMessage)
{
    test::DialogsScope dialogs;
    StandInCard card;
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    card.card.run(CardCommand::New);
    card.DTPicker1->setFocus();
    QTest::keyClicks(card.DTPicker1, QStringLiteral("31022025"));
    card.Text7->setFocus();
    EXPECT_FALSE(card.card.run(CardCommand::Save));
    EXPECT_TRUE(card.card.isNew()) << "nothing saved, the mode stays";
    EXPECT_TRUE(card.saved.isEmpty());
    EXPECT_TRUE(dialogs->said(QStringLiteral("Geçersiz Tarih: 31/02/2025")))
        << dialogs->texts().join(u'|').toStdString();
    EXPECT_TRUE(card.DTPicker1->hasFocus());

    card.DTPicker1->setDate(QDate(2025, 2, 28));
    auto *notes = new QPlainTextEdit(&card);
    FieldBinding more(QStringLiteral("firma"));
    more.bind(notes, QStringLiteral("epdk1"));
    notes->setPlainText(QString(31, u'x'));
    ASSERT_TRUE(more.problem());
    EXPECT_EQ(more.problem()->message, QStringLiteral("Bu alana en fazla 30 karakter yazılabilir."));
    EXPECT_TRUE(card.card.run(CardCommand::Save));
}

TEST(FieldBinding, ACardSurvivesTheDatabase)
{
    test::ProgramDir dir;
    test::FreshDatabase fresh;
    const Database &db = fresh.db();
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(schema::createTable(db, schema::table(QStringLiteral("firma")), true, false));

    StandInCard typed;
    typed.fields.load({{QStringLiteral("firkod"), QStringLiteral("F9")},
                       {QStringLiteral("firisim"), QStringLiteral("İğdır Şube")},
                       {QStringLiteral("yetkili"), QString(150, QChar(u'ı'))},
                       {QStringLiteral("s1"), QVariant::fromValue(money("98765432.1234"))},
                       {QStringLiteral("kurtarih"), QDate(2024, 2, 29)},
                       {QStringLiteral("ulke"), QStringLiteral("KKTC")},
                       {QStringLiteral("s2"), 1}});
    const QVariantMap saved = typed.fields.save();
    QString error;
    ASSERT_TRUE(insertRow(db, QStringLiteral("firma"), saved, &error)) << error.toStdString();

    StandInCard shown;
    shown.fields.load(
        selectRow(db, QStringLiteral("SELECT * FROM firma WHERE firkod = ?"), {QStringLiteral("F9")}));
    EXPECT_EQ(shown.fields.save(), saved);
    EXPECT_EQ(shown.Text21->text().size(), 150);
    EXPECT_EQ(shown.Text30->value(), money("98765432.1234"));
    EXPECT_EQ(shown.DTPicker1->date(), QDate(2024, 2, 29));
}
