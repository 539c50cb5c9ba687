#include "accounts/entry/entry_screen_ui.h"

#include "accounts/entry/entry_boxes.h"
#include "accounts/entry/entry_rules.h"
#include "core/login_state.h"
#include "ui/box_fields.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepo::accounts {

using namespace Qt::StringLiterals;

void EntryScreenUi::setupUi(QWidget *screen, const Session &session)
{
    makeHeader(screen);
    makeGoodsPanel(screen, session);
    makePaymentPanels(screen, session);
    layOut(screen);
}

// Each panel is made where its boxes are, so the focus chain runs as the screen reads.
void EntryScreenUi::makeButtonPanel(const Controls &c, const QString &name, QWidget *parent)
{
    for (const EntryButtonPanel &p : entryButtonPanels()) {
        if (p.name != name)
            continue;
        QGroupBox *panel = c.panel(p.name, p.title, parent);
        QList<std::pair<QString, QString>> named;
        for (const EntryButtonPanel::Button &b : p.buttons)
            named.append({b.name, b.text});
        buttonPanels.insert(p.name, panel);
        panelButtons.insert(p.name,
                            p.light ? c.flowButtons(panel, named, Qt::white) : c.flowButtons(panel, named));
    }
}

void EntryScreenUi::makeHeader(QWidget *screen)
{
    const Controls c(screen);
    Label34 = c.boldCaption({}, u"Label34"_s);
    Label35 = c.boldCaption({}, u"Label35"_s);
    Label39 = c.caption({}, u"Label39"_s);
    Label37 = c.caption(u"-"_s, u"Label37"_s);
    Label37->setStyleSheet(u"color: #C00000; font-weight: bold"_s);
    Label37->setWordWrap(true);
    MASKEDBOX1 = c.date(u"MASKEDBOX1"_s);
    text18 = c.combo(u"text18"_s, true);
    Text2 = c.edit(u"Text2"_s);
    Command15 = c.captionButton(u"Command15"_s, u"Sonraki Fiş No"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text4 = c.readOnly(u"Text4"_s);
    for (const QString &panel : {u"Frame1"_s, u"Frame2"_s, u"Frame20"_s})
        makeButtonPanel(c, panel);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Text20 = c.money(u"Text20"_s, 4);
    Text20->setShowsPlain(true);
    Text20->setValue(Money::fromInt(1));
    Text20->setToolTip(u"F1: Alış Kuru  F2: Satış Kuru"_s);
    Text20->setMaximumWidth(120);
    Text19 = c.edit(u"Text19"_s);
    Text19->setText(u"0"_s);
    Text19->hide();
    b8 = c.closeButton(u"b8"_s);
}

void EntryScreenUi::makeGoodsPanel(QWidget *screen, const Session &session)
{
    const Controls c(screen);
    FrameGoods = c.panel(u"FrameGoods"_s);
    QWidget *g = FrameGoods;
    const int amountDecimals = session.amountDecimals;
    Text5 = c.edit(u"Text5"_s, g);
    B1 = c.captionButton(u"B1"_s, {}, g);
    Text6 = c.edit(u"Text6"_s, g);
    Text7 = c.readOnly(u"Text7"_s, g);
    Text8 = c.money(u"Text8"_s, 4, g);
    Text14 = c.money(u"Text14"_s, session.priceDecimals, g);
    Text9 = formattedTwin(Text14, u"Text9"_s);
    Text13 = c.readOnly(u"Text13"_s, g);
    Text13->setText(u"TL"_s);
    Text13->hide();
    Label29 = c.boldCaption(u"TL"_s, u"Label29"_s, g);
    Text10 = c.money(u"Text10"_s, 2, g);
    Text11 = c.money(u"Text11"_s, 2, g);
    for (MoneyBox *plain : {Text8, Text10, Text11})
        plain->setShowsPlain(true);
    Text15 = c.money(u"Text15"_s, amountDecimals, g);
    Text12 = formattedTwin(Text15, u"Text12"_s);
    Text1 = c.readOnly(u"Text1"_s, g);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s, g);
    makeButtonPanel(c, u"Frame3"_s, g);
    makeButtonPanel(c, u"Frame4"_s, g);

    QGridLayout *rows = formRows(
        g,
        {
            {{u"Stok-GG Kodu"_s, inOne(g, {Text5, B1})}, {u"Stok-GG İsmi"_s, Text6, 2}},
            {{u"Stok Mevcut"_s, Text7},
             {u"Miktar"_s, Text8},
             {u"Fiyat"_s, inOne(g, {Text9, Text14, Label29})}},
            {{u"İskonto %"_s, Text10}, {u"Kdv %"_s, Text11}, {u"Tutar"_s, inOne(g, {Text12, Text15})}},
            {{u"Nakit Mi?"_s, Text1}, {u"Vadesi"_s, MaskEdBox2}},
        });
    rows->addWidget(buttonPanels.value(u"Frame3"_s), 4, 0, 1, 3);
    rows->addWidget(buttonPanels.value(u"Frame4"_s), 4, 3, 1, 3);
    g->setLayout(rows);
}

void EntryScreenUi::makePaymentPanels(QWidget *screen, const Session &session)
{
    const Controls c(screen);
    Frame6 = c.panel(u"Frame6"_s, u"Tahsilat / Ödeme"_s);
    QWidget *p = Frame6;
    Text24 = c.readOnly(u"Text24"_s, p);
    makeButtonPanel(c, u"Frame5"_s, p);
    Text34 = c.edit(u"Text34"_s, p);
    Text33 = c.edit(u"Text33"_s, p);
    Text25 = c.edit(u"Text25"_s, p);
    Text27 = c.money(u"Text27"_s, session.amountDecimals, p);
    Text26 = formattedTwin(Text27, u"Text26"_s);
    Combo6 = c.combo(u"Combo6"_s, false, p);
    Label30 = c.boldCaption(u"TL"_s, u"Label30"_s, p);
    // The bank rows sit above the description and the amount.
    p->setLayout(formRows(p,
                          {
                              {{u"İşlem"_s, Text24, 1}, {QString(), new QWidget(p)}},
                              {{QString(), buttonPanels.value(u"Frame5"_s)}},
                              {{u"Banka Kodu"_s, Text34}, {u"Banka İsmi"_s, Text33}},
                              {{u"Açıklama"_s, Text25}},
                              {{u"Tutar"_s, inOne(p, {Text26, Text27, Label30})}, {u"Kasa"_s, Combo6}},
                          }));

    Frame7 = c.panel(u"Frame7"_s, u"Çek / Senet"_s);
    QWidget *q = Frame7;
    Text28 = c.edit(u"Text28"_s, q);
    text29 = c.combo(u"text29"_s, true, q);
    Text30 = c.edit(u"Text30"_s, q);
    Text31 = c.edit(u"Text31"_s, q);
    Text32 = c.edit(u"Text32"_s, q);
    MaskEdBox3 = c.date(u"MaskEdBox3"_s, q);
    Label36 = c.caption({}, u"Label36"_s, q);
    q->setLayout(formRows(q,
                          {
                              {{u"Çek No"_s, Text28}, {u"Banka"_s, text29}},
                              {{u"Şubesi"_s, Text30}, {u"Çek Sahibi"_s, Text31}},
                              {{u"Ödenecek Yer"_s, Text32}, {u"Vadesi"_s, inOne(q, {MaskEdBox3, Label36})}},
                          }));

    Frame9 = c.panel(u"Frame9"_s, u"Virman Yapılacak Hesap"_s);
    Text16 = c.edit(u"Text16"_s, Frame9);
    Text17 = c.edit(u"Text17"_s, Frame9);
    Command18 = c.captionButton(u"Command18"_s, {}, Frame9);
    Frame9->setLayout(formRows(
        Frame9, {FormRow {{u"Kod"_s, inOne(Frame9, {Text16, Command18})}, {u"Firma Ünvanı"_s, Text17, 2}}}));
}

// The account at the top, the header, the kind panels, then the line's panels.
void EntryScreenUi::layOut(QWidget *screen)
{
    auto *top = new QVBoxLayout(screen);
    auto *head = new QHBoxLayout;
    head->addWidget(Label34, 1);
    head->addWidget(Label35);
    top->addLayout(head);
    top->addWidget(Label39);
    top->addLayout(formRows(screen,
                            {
                                {{u"Tarih"_s, MASKEDBOX1},
                                 {u"P.Kodu"_s, text18},
                                 {u"Fiş No"_s, inOne(screen, {Text2, Command15})}},
                                {{u"İşlem Türü"_s, Text3}, {u"İşlem Yönü"_s, Text4}, {QString(), Label37}},
                            }));
    auto *panels = new QHBoxLayout;
    panels->addWidget(buttonPanels.value(u"Frame1"_s));
    panels->addWidget(buttonPanels.value(u"Frame2"_s));
    panels->addStretch();
    top->addLayout(panels);
    for (QWidget *panel : {FrameGoods, Frame6, Frame7, Frame9})
        top->addWidget(panel);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buttonPanels.value(u"Frame20"_s));
    bottom->addStretch();
    const Controls c(screen);
    for (QWidget *w :
         QList<QWidget *> {c.caption(u"Döviz"_s), Combo1, c.caption(u"İşlem Kuru"_s), Text20, b8})
        bottom->addWidget(w);
    top->addLayout(bottom);
    top->addStretch();

    for (QWidget *box : namedBoxes(screen, keyFilteredBoxes())) {
        const EntryKeyFilter filter = keyFilterOf(box->objectName());
        mapTypedKeys(box, [filter](QChar typed) { return filteredKey(filter, typed); });
    }
    for (QWidget *box : namedBoxes(screen, entryColouredBoxes()))
        colourTextOnFocus(box);
    colourTextOnFocus(Text6, nullptr, true);
}

} // namespace zepo::accounts
