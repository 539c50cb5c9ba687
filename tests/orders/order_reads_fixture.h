// A firm database with stored offers, orders, recipes, stock cards, dispatch notes and invoices,
// its shared database (the same one or apart) with account cards and the ledger, a program folder
// with the report templates, and the reports caught as text instead of shown.
#pragma once

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zepo::test {

using namespace Qt::StringLiterals;

inline Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

class OrderReadsTest : public ::testing::TestWithParam<bool>
{
protected:
    OrderReadsTest()
    {
        if (GetParam())
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        installResources();
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        session.firmConnection = firm();
        session.sharedConnection = shared();
        session.masterConnection = shared();
        session.rightReports = 1;
        session.firmName = u"DENEME LTD"_s;
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    void stockCard(const QString &code, const QString &name, const char *onHand) const
    {
        insertRow(firm(), u"stok"_s,
                  {{u"stokkodu"_s, code}, {u"stokismi"_s, name}, {u"kalan mik"_s, money(onHand)}});
    }
    void recipe(const QString &item, const QString &component, const QString &name, const char *perUnit,
                int order) const
    {
        insertRow(firm(), u"uretim"_s,
                  {{u"skod"_s, item},
                   {u"kod"_s, component},
                   {u"ad"_s, name},
                   {u"miktar"_s, money(perUnit)},
                   {u"kno"_s, moneyParam(Money::fromInt(order))}});
    }
    // A stored header; `side` "A" received, "S" given.
    void orderHeader(qint64 key, const QString &side, const QString &kind, const QString &account,
                     const QString &title, const QDate &date = QDate(2025, 3, 10)) const
    {
        insertRow(firm(), u"sipana"_s,
                  {{u"evr"_s, moneyParam(Money::fromInt(key))},
                   {u"belge"_s, side},
                   {u"evrak_tipi"_s, kind},
                   {u"kod"_s, account},
                   {u"ad"_s, title + u" YETKİLİ"_s},
                   {u"firma"_s, title},
                   {u"seri"_s, u"A"_s},
                   {u"no"_s, moneyParam(Money::fromInt(key))},
                   {u"gtop"_s, moneyParam(Money::fromInt(key * 10))},
                   {u"tarih"_s, dayParam(date)}});
    }
    void orderLine(qint64 key, const QString &side, const QString &kind, const QString &code,
                   const char *quantity, const char *amount) const
    {
        insertRow(firm(), u"sipdetay"_s,
                  {{u"evr"_s, moneyParam(Money::fromInt(key))},
                   {u"b1"_s, side == u"A" ? u"ALINAN"_s : u"VERİLEN"_s},
                   {u"evrak_tipi"_s, kind},
                   {u"skod"_s, code},
                   {u"miktar"_s, money(quantity)},
                   {u"tutar"_s, money(amount)}});
    }
    void account(const QString &code, const QString &g1, const QString &g2 = {}, const QString &g3 = {}) const
    {
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, code}, {u"grup1"_s, g1}, {u"grup2"_s, g2}, {u"grup3"_s, g3}});
    }

    QStringList printed;
    ServicesScope services;
    Session session;

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

} // namespace zepo::test
