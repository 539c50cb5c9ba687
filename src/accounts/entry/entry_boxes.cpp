#include "accounts/entry/entry_boxes.h"

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

std::optional<MovementDirection> directionOf(const QString &text)
{
    MovementDirection d;
    if (directionFromText(text, &d))
        return d;
    return std::nullopt;
}

bool isNote(const QString &paymentKind)
{
    return paymentKind == u"SENET"_s;
}

// The date, project code and direction of every save.
template<class T> BoxFields<T> headerBoxes()
{
    return BoxFields<T>()
        .date(u"MASKEDBOX1"_s, &T::date)
        .text(u"text18"_s, &T::projectCode)
        .readAs(u"Text4"_s, &T::direction, directionOf);
}

} // namespace

const BoxFields<CollectionOrPayment> &paymentBoxes()
{
    using E = CollectionOrPayment;
    static const auto boxes = headerBoxes<E>()
                                  .text(u"Text2"_s, &E::slipNumber)
                                  .readAs(u"Text24"_s, &E::kind, paymentKindOf)
                                  .text(u"Text25"_s, &E::description)
                                  .text(u"Text27"_s, &E::amount)
                                  .text(u"Label30"_s, &E::currency)
                                  .text(u"Text20"_s, &E::rate)
                                  .text(u"Combo6"_s, &E::cashBox)
                                  .text(u"Text34"_s, &E::bankCode)
                                  .text(u"Text33"_s, &E::bankName)
                                  .text(u"Text16"_s, &E::otherAccountCode)
                                  .text(u"Text17"_s, &E::otherAccountTitle);
    return boxes;
}

const BoxFields<GoodsServiceLine> &goodsBoxes()
{
    using L = GoodsServiceLine;
    static const auto boxes = headerBoxes<L>()
                                  .text(u"Text2"_s, &L::slipNumber)
                                  .text(u"Text5"_s, &L::cardCode)
                                  .text(u"Text6"_s, &L::cardText)
                                  .text(u"Text7"_s, &L::stockOnHand)
                                  .text(u"Text8"_s, &L::quantity)
                                  .text(u"Text14"_s, &L::price)
                                  .text(u"Text10"_s, &L::discount)
                                  .text(u"Text11"_s, &L::vat)
                                  .text(u"Text15"_s, &L::amount)
                                  .text(u"Label29"_s, &L::priceCurrency)
                                  .text(u"Text13"_s, &L::itemCurrency)
                                  .text(u"Label30"_s, &L::paymentCurrency);
    return boxes;
}

const BoxFields<ChequeNoteEntry> &chequeBoxes()
{
    using E = ChequeNoteEntry;
    static const auto boxes = headerBoxes<E>()
                                  .readAs(u"Text24"_s, &E::note, isNote)
                                  .text(u"Text25"_s, &E::description)
                                  .text(u"Text27"_s, &E::amount)
                                  .text(u"Label30"_s, &E::currency)
                                  .text(u"Text28"_s, &E::number)
                                  .text(u"text29"_s, &E::bank)
                                  .text(u"Text30"_s, &E::branch)
                                  .text(u"Text31"_s, &E::owner)
                                  .text(u"Text32"_s, &E::placeOfPayment)
                                  .date(u"MaskEdBox3"_s, &E::dueDate);
    return boxes;
}

const QList<EntryButtonPanel> &entryButtonPanels()
{
    using P = EntryButtonPanel::Press;
    static const QList<EntryButtonPanel> panels {
        {u"Frame1"_s,
         u"İşlem Türü"_s,
         P::Kind,
         {{u"Command1"_s, u"STOK"_s, EntryText::stock()},
          {u"Command2"_s, u"ÖDEME"_s, EntryText::payment()},
          {u"Command16"_s, u"GELİR"_s, EntryText::out()},
          {u"Command19"_s, u"GİDER"_s, EntryText::in()}},
         &EntryFlow::closeKinds},
        {u"Frame2"_s,
         u"İşlem Yönü"_s,
         P::Direction,
         {{u"Command3"_s, u"GİREN"_s, EntryText::in()}, {u"Command4"_s, u"ÇIKAN"_s, EntryText::out()}},
         &EntryFlow::closeDirections},
        {u"Frame5"_s,
         {},
         P::PaymentKind,
         {{u"Command10"_s, u"NAKIT"_s, u"NAKİT"_s},
          {u"Command11"_s, u"ÇEK"_s, u"ÇEK"_s},
          {u"Command12"_s, u"SENET"_s, u"SENET"_s},
          {u"Command13"_s, u"BANKA / POS"_s, u"BANKA/POS"_s},
          {u"Command14"_s, u"KASASIZ"_s, u"KASASIZ"_s},
          {u"Command17"_s, u"VİRMAN"_s, u"Virman"_s}},
         &EntryFlow::closePaymentPanel},
        {u"Frame3"_s,
         u"Fiyatlar"_s,
         P::Price,
         {{u"Command5"_s, u"FİYAT 1"_s, u"0"_s},
          {u"Command6"_s, u"FİYAT 2"_s, u"1"_s},
          {u"command7"_s, u"FİYAT 3"_s, u"2"_s}},
         &EntryFlow::closePrices},
        {u"Frame4"_s,
         u"Nakit Mi?"_s,
         P::CashQuestion,
         {{u"Command9"_s, u"HAYIR"_s, u"HAYIR"_s}, {u"Command8"_s, u"EVET"_s, u"EVET"_s}},
         &EntryFlow::closeCashQuestion},
        {u"Frame20"_s,
         u"Döviz"_s,
         P::Currency,
         {{u"Commandtl"_s, u"TL"_s, u"TL"_s},
          {u"Commandd"_s, u"$"_s, u"$"_s},
          {u"Commande"_s, u"€"_s, u"€"_s}},
         &EntryFlow::closeCurrency,
         true},
    };
    return panels;
}

const QList<FocusMove> &entryFocusMoves()
{
    static const QList<FocusMove> moves {
        {u"text18"_s, u"MASKEDBOX1"_s, u"Text2"_s, u"Text2"_s},
        {u"Text2"_s, u"text18"_s, u"Text3"_s, {}},
        {u"Text5"_s, u"Text4"_s, u"Text6"_s, {}},
        {u"Text6"_s, u"Text5"_s, u"Text8"_s, {}},
        {u"Text8"_s, u"Text6"_s, u"Text14"_s, {}},
        {u"Text14"_s, u"Text8"_s, u"Text10"_s, {}},
        {u"Text10"_s, u"Text14"_s, u"Text11"_s, {}},
        {u"Text11"_s, u"Text10"_s, u"Text15"_s, {}},
        {u"Text15"_s, u"Text11"_s, u"Text1"_s, {}},
        {u"MaskEdBox2"_s, u"Text1"_s, {}, {}},
        {u"Text34"_s, u"Text24"_s, u"Text33"_s, {}},
        {u"Text33"_s, u"Text34"_s, u"Text25"_s, {}},
        {u"Combo6"_s, {}, {}, u"Text27"_s},
        {u"Text25"_s, {}, u"Text27"_s, u"Text27"_s},
        {u"Text27"_s, u"Text25"_s, {}, {}},
        {u"Text28"_s, u"Text27"_s, u"text29"_s, u"text29"_s},
        {u"text29"_s, u"Text28"_s, {}, u"Text30"_s},
        {u"Text30"_s, u"text29"_s, u"Text31"_s, u"Text31"_s},
        {u"Text31"_s, u"Text30"_s, u"Text32"_s, {}},
        {u"Text32"_s, u"Text31"_s, u"MaskEdBox3"_s, u"MaskEdBox3"_s},
        {u"MaskEdBox3"_s, u"Text32"_s, {}, {}},
    };
    return moves;
}

const QStringList &entryEscClosingBoxes()
{
    static const QStringList boxes {
        u"MASKEDBOX1"_s, u"text18"_s, u"Text2"_s,  u"Text3"_s,      u"Text4"_s,  u"Text5"_s,  u"Text6"_s,
        u"Text7"_s,      u"Text8"_s,  u"Text14"_s, u"Text10"_s,     u"Text11"_s, u"Text15"_s, u"Text1"_s,
        u"MaskEdBox2"_s, u"Text34"_s, u"Text33"_s, u"Text25"_s,     u"Text27"_s, u"Text28"_s, u"text29"_s,
        u"Text30"_s,     u"Text31"_s, u"Text32"_s, u"MaskEdBox3"_s, u"Text16"_s, u"Text17"_s, u"Text20"_s,
    };
    return boxes;
}

const QStringList &entryColouredBoxes()
{
    static const QStringList boxes {
        u"MASKEDBOX1"_s, u"text18"_s,     u"Text2"_s,  u"Text3"_s,  u"Text4"_s,      u"Text5"_s,  u"Text7"_s,
        u"Text8"_s,      u"Text10"_s,     u"Text11"_s, u"Text1"_s,  u"MaskEdBox2"_s, u"Text24"_s, u"Text25"_s,
        u"Text34"_s,     u"Text33"_s,     u"Combo6"_s, u"Text28"_s, u"text29"_s,     u"Text30"_s, u"Text31"_s,
        u"Text32"_s,     u"MaskEdBox3"_s, u"Text16"_s, u"Text17"_s, u"Text20"_s,     u"Combo1"_s,
    };
    return boxes;
}

} // namespace zepo
