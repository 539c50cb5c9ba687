// The entry screen's steps without the screen: which panels open, what takes the focus and what
// the kind, direction and payment kind boxes hold, step by step as the keys drive it.
#include "accounts/entry/entry_flow.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;
using Box = EntryFlow::Box;

namespace {

// The open panels by control name, in a fixed order, and the control taking the focus.
QString panelsOf(const EntryFlow &flow)
{
    QStringList open;
    for (const auto &[panel, control] : EntryFlow::panelControls())
        if (flow.shows(panel))
            open << control;
    return open.join(u' ');
}

struct Step
{
    std::function<void(EntryFlow &)> act;
    QString focus; // control taking the focus; empty: it stays
    QString panels;
    QString description;
};

void walk(EntryFlow &flow, const QList<Step> &steps)
{
    for (int i = 0; i < steps.size(); ++i) {
        const Step &s = steps[i];
        s.act(flow);
        EXPECT_EQ(EntryFlow::controlOf(flow.takeFocus()), s.focus) << "step " << i;
        EXPECT_EQ(panelsOf(flow), s.panels) << "step " << i;
        EXPECT_EQ(flow.description(), s.description) << "step " << i;
    }
}

} // namespace

TEST(EntryFlowTest, ACashCollectionFromTheSlipToTheAmount)
{
    EntryFlow flow;
    walk(flow,
         {
             {[](EntryFlow &f) { f.dateEntered(); }, u"text18"_s, u""_s, u"-"_s},
             {[](EntryFlow &f) { f.slipEntered(); }, u"Command2"_s, u"Frame1"_s, u"-"_s},
             {[](EntryFlow &f) { f.chooseKind(u"ÖDEME"_s); }, u"Command3"_s, u"Frame2"_s, u"-"_s},
             {[](EntryFlow &f) { f.chooseDirection(u"GİREN"_s); }, u"Command10"_s, u"Frame5 Frame6"_s,
              u"Cari Tahsilat İşlemi"_s},
             {[](EntryFlow &f) { f.choosePaymentKind(u"NAKİT"_s); }, u"Text25"_s, u"Frame6 Combo6"_s,
              u"Cari'den Nakit Tahsilat İşlemi"_s},
             {[](EntryFlow &f) { f.openCurrency(u"TL"_s); }, u"Commandtl"_s, u"Frame6 Frame20 Combo6"_s,
              u"Cari'den Nakit Tahsilat İşlemi"_s},
             // A stop for the rate keeps the currency panel; one for the amount closes it.
             {[](EntryFlow &f) { f.paymentTried(EntryBox::Rate); }, QString(), u"Frame6 Frame20 Combo6"_s,
              u"Cari'den Nakit Tahsilat İşlemi"_s},
             {[](EntryFlow &f) {
                  f.paymentTried(EntryBox::PaymentAmount);
                  f.stoppedAt(EntryBox::PaymentAmount, u"TL"_s);
              },
              u"Text27"_s, u"Frame6 Combo6"_s, u"Cari'den Nakit Tahsilat İşlemi"_s},
         });
    EXPECT_TRUE(flow.isPayment());
    EXPECT_EQ(flow.paymentKind(), u"NAKİT"_s);
}

TEST(EntryFlowTest, PaymentKindsShowTheirRowsAndPanels)
{
    struct Case
    {
        QString kind;
        QString focus, panels, direction;
    };
    const Case cases[] = {
        {u"NAKİT"_s, u"Text25"_s, u"Frame6 Combo6"_s, u"GİREN"_s},
        {u"ÇEK"_s, u"Text25"_s, u"Frame6 Frame7"_s, u"GİREN"_s},
        {u"SENET"_s, u"Text25"_s, u"Frame6 Frame7"_s, u"GİREN"_s},
        {u"BANKA/POS"_s, u"Text34"_s, u"Frame6 Text34 Text33"_s, u"GİREN"_s},
        {u"KASASIZ"_s, u"Text25"_s, u"Frame6"_s, u"GİREN"_s},
        // A transfer debits this account whatever was chosen.
        {u"Virman"_s, u"Text25"_s, u"Frame6 Frame9"_s, u"ÇIKAN"_s},
    };
    for (const Case &c : cases) {
        EntryFlow flow;
        flow.chooseKind(u"ÖDEME"_s);
        flow.chooseDirection(u"GİREN"_s);
        flow.takeFocus();
        flow.choosePaymentKind(c.kind);
        EXPECT_EQ(EntryFlow::controlOf(flow.takeFocus()), c.focus) << c.kind.toStdString();
        EXPECT_EQ(panelsOf(flow), c.panels) << c.kind.toStdString();
        EXPECT_EQ(flow.direction(), c.direction) << c.kind.toStdString();
        // Another kind takes the first one's rows away.
        flow.choosePaymentKind(u"KASASIZ"_s);
        EXPECT_EQ(panelsOf(flow), u"Frame6"_s) << c.kind.toStdString();
    }
}

TEST(EntryFlowTest, AGoodsLineWithItsPanels)
{
    EntryFlow flow;
    walk(
        flow,
        {
            {[](EntryFlow &f) { f.reach(Box::Kind); }, u"Command2"_s, u"Frame1"_s, u"-"_s},
            {[](EntryFlow &f) { EXPECT_TRUE(f.chooseKind(u"STOK"_s)); }, u"Command4"_s,
             u"Frame2 FrameGoods"_s, u"-"_s},
            {[](EntryFlow &f) { f.chooseDirection(u"ÇIKAN"_s); }, u"Text5"_s, u"FrameGoods"_s,
             u"Mal Satış İşlemi"_s},
            {[](EntryFlow &f) { f.cardFound(true); }, u"Text6"_s, u"FrameGoods Frame3"_s,
             u"Mal Satış İşlemi"_s},
            {[](EntryFlow &f) { f.priceChosen(); }, u"Text14"_s, u"FrameGoods"_s, u"Mal Satış İşlemi"_s},
            // Once put away the price panel stays away for the next card.
            {[](EntryFlow &f) { f.cardFound(true); }, u"Text6"_s, u"FrameGoods"_s, u"Mal Satış İşlemi"_s},
            {[](EntryFlow &f) { f.openCurrency(u"$"_s); }, u"Commandd"_s, u"FrameGoods Frame20"_s,
             u"Mal Satış İşlemi"_s},
            {[](EntryFlow &f) { f.currencyForGoods(); }, u"Text10"_s, u"FrameGoods"_s, u"Mal Satış İşlemi"_s},
            {[](EntryFlow &f) { f.reach(Box::PaidAtOnce); }, u"Command9"_s, u"FrameGoods Frame4"_s,
             u"Mal Satış İşlemi"_s},
            {[](EntryFlow &f) { f.answeredOnAccount(); }, u"MaskEdBox2"_s, u"FrameGoods"_s,
             u"Mal Satış İşlemi"_s},
            // The same kind again keeps the card.
            {[](EntryFlow &f) { EXPECT_FALSE(f.chooseKind(u"STOK"_s)); }, u"Command4"_s,
             u"Frame2 FrameGoods"_s, u"-"_s},
        });
}

TEST(EntryFlowTest, EscClosesAPanelBackToTheBoxBeforeIt)
{
    struct Case
    {
        const char *name;
        std::function<void(EntryFlow &)> open, esc;
        QString focus, panels;
    };
    const Case cases[] = {
        {"kinds", [](EntryFlow &f) { f.reach(Box::Kind); }, [](EntryFlow &f) { f.closeKinds(); }, u"Text2"_s,
         u""_s},
        // The direction's Esc goes back to the kind box, which opens the kinds again.
        {"directions", [](EntryFlow &f) { f.chooseKind(u"ÖDEME"_s); },
         [](EntryFlow &f) { f.closeDirections(); }, u"Command2"_s, u"Frame1"_s},
        {"payment kinds",
         [](EntryFlow &f) {
             f.chooseKind(u"ÖDEME"_s);
             f.chooseDirection(u"ÇIKAN"_s);
         },
         [](EntryFlow &f) { f.closePaymentPanel(); }, u"Command2"_s, u"Frame1"_s},
        {"cash question",
         [](EntryFlow &f) {
             f.chooseKind(u"STOK"_s, u"ÇIKAN"_s);
             f.reach(Box::PaidAtOnce);
         },
         [](EntryFlow &f) { f.closeCashQuestion(); }, u"Text15"_s, u"FrameGoods"_s},
        {"currency of goods",
         [](EntryFlow &f) {
             f.chooseKind(u"STOK"_s, u"ÇIKAN"_s);
             f.openCurrency(u"TL"_s);
         },
         [](EntryFlow &f) { f.closeCurrency(); }, u"Text14"_s, u"FrameGoods"_s},
        {"currency of a payment",
         [](EntryFlow &f) {
             f.chooseKind(u"ÖDEME"_s);
             f.chooseDirection(u"GİREN"_s);
             f.choosePaymentKind(u"KASASIZ"_s);
             f.openCurrency(u"€"_s);
         },
         [](EntryFlow &f) { f.closeCurrency(); }, u"Text27"_s, u"Frame6"_s},
    };
    for (const Case &c : cases) {
        EntryFlow flow;
        c.open(flow);
        flow.takeFocus();
        c.esc(flow);
        EXPECT_EQ(EntryFlow::controlOf(flow.takeFocus()), c.focus) << c.name;
        EXPECT_EQ(panelsOf(flow), c.panels) << c.name;
    }
}

TEST(EntryFlowTest, ACorrectionOpensOnItsKindAndGoesStraightToItsFirstBox)
{
    struct Case
    {
        QString kind, paymentKind;
        QString panels, focus;
    };
    const Case cases[] = {
        {u"STOK"_s, {}, u"FrameGoods"_s, u"Text5"_s},
        {u"GELİR-GİDER"_s, {}, u"FrameGoods"_s, u"Text5"_s},
        {u"ÖDEME"_s, u"NAKİT"_s, u"Frame6 Combo6"_s, u"Text25"_s},
        {u"ÖDEME"_s, u"BANKA/POS"_s, u"Frame6 Text34 Text33"_s, u"Text34"_s},
        {u"ÖDEME"_s, u"ÇEK"_s, u"Frame6 Frame7"_s, u"Text25"_s},
        {u"ÖDEME"_s, u"Virman"_s, u"Frame6 Frame9"_s, u"Text25"_s},
    };
    for (const Case &c : cases) {
        EntryFlow flow(true);
        flow.loadCorrection(c.kind, u"GİREN"_s, c.paymentKind);
        EXPECT_EQ(panelsOf(flow), c.panels) << c.kind.toStdString() << c.paymentKind.toStdString();
        flow.slipEntered();
        EXPECT_EQ(EntryFlow::controlOf(flow.takeFocus()), c.focus) << c.kind.toStdString();
    }
    // A new entry goes on to the kind.
    EntryFlow fresh;
    fresh.slipEntered();
    EXPECT_EQ(EntryFlow::controlOf(fresh.takeFocus()), u"Command2"_s);
}

TEST(EntryFlowTest, AStoppedSaveSendsTheFocusWhereItSays)
{
    struct Case
    {
        EntryBox stop;
        QString focus, panels;
    };
    const Case cases[] = {
        {EntryBox::None, QString(), u"Frame6"_s},
        {EntryBox::Date, u"MASKEDBOX1"_s, u"Frame6"_s},
        {EntryBox::Direction, u"Command4"_s, u"Frame2 Frame6"_s},
        {EntryBox::PaymentKind, u"Command10"_s, u"Frame5 Frame6"_s},
        {EntryBox::CurrencyPanel, u"Commandd"_s, u"Frame6 Frame20"_s},
        {EntryBox::ChequeNumber, u"Text28"_s, u"Frame6 Frame7"_s},
        {EntryBox::TransferAccount, u"Text16"_s, u"Frame6"_s},
        {EntryBox::Rate, u"Text20"_s, u"Frame6"_s},
    };
    for (const Case &c : cases) {
        EntryFlow flow;
        flow.chooseKind(u"ÖDEME"_s);
        flow.chooseDirection(u"GİREN"_s);
        flow.choosePaymentKind(u"KASASIZ"_s);
        flow.takeFocus();
        flow.stoppedAt(c.stop, u"$"_s);
        EXPECT_EQ(EntryFlow::controlOf(flow.takeFocus()), c.focus) << int(c.stop);
        EXPECT_EQ(panelsOf(flow), c.panels) << int(c.stop);
    }
}
