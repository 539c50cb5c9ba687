#include "accounts/Form5.h"
#include "lookups/requests.h"

#include "accounts/requests.h"
#include "shell/requests.h"

#include "accounts/entry/cheque_note.h"
#include "accounts/entry/entry_boxes.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/entry_rules.h"
#include "accounts/entry/goods_service.h"
#include "postings/ledger_journal.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace zepo::accounts {

using namespace Qt::StringLiterals;
using Box = EntryFlow::Box;

namespace {

const QString caption = u"CARİ İŞLEM KAYDI"_s;

} // namespace

Form5::Form5(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form5"_s);
    setWindowTitle(caption);
    applyFormBackColor(this, m_session);
    setupUi(this, m_session);
    resize(sizeHint());
    declarePanelButtons();
    declareButtons();
    declareKeys();
    new ScreenActivation(this, [this] { activated(); });

    m_stockOutBlocked = stockOutBlocked(m_session.firmConnection);
    Combo6->addItems(entryCashBoxes(m_session.sharedConnection, m_session.firmBranch));
    Combo6->setCurrentIndex(0);
    Combo6->setEnabled(m_session.firmBranch == u"-"_s);
    MASKEDBOX1->setDate(today());
    render();
}

// The flow's buttons: pressing one gives the flow its value; Enter presses, the arrows move
// along the row, Esc closes the panel back to the box before it.
void Form5::declarePanelButtons()
{
    for (const EntryButtonPanel &p : entryButtonPanels()) {
        const QList<QPushButton *> row = panelButtons.value(p.name);
        for (qsizetype i = 0; i < row.size(); ++i)
            connect(row[i], &QPushButton::clicked, this,
                    [this, press = p.press, value = p.buttons[i].value] { pressed(press, value); });
        m_keys->add(QList<QWidget *>(row.begin(), row.end()), {Qt::Key_Escape}, [this, close = p.close] {
            (m_flow.*close)();
            render();
        });
        buttonKeys(*m_keys, row);
    }
}

void Form5::pressed(EntryButtonPanel::Press press, const QString &value)
{
    using P = EntryButtonPanel::Press;
    if (press == P::Kind) {
        const bool plain = value == EntryText::stock() || value == EntryText::payment();
        chooseKind(plain ? value : EntryText::incomeExpense(), plain ? QString() : value);
    } else if (press == P::Direction) {
        m_flow.chooseDirection(value);
        render();
    } else if (press == P::PaymentKind) {
        choosePaymentKind(value);
    } else if (press == P::Price) {
        priceButton(value.toInt());
    } else if (press == P::Currency) {
        currencyChosen(value);
    } else if (value == u"EVET"_s) {
        saveGoodsForCash();
    } else {
        Text1->setText(value);
        m_flow.answeredOnAccount();
        render();
    }
}

QSize Form5::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(860, 560));
}

void Form5::declareButtons()
{
    connect(Command15, &QPushButton::clicked, this, [this] {
        if (const auto next = ProposeNextSlipNumber(m_session.sharedConnection))
            Text2->setText(*next);
        Text2->setFocus(Qt::OtherFocusReason);
        Text2->selectAll();
    });
    connect(B1, &QPushButton::clicked, this, [this] { openCardList(false); });
    connect(Command18, &QPushButton::clicked, this, [this] { openAccountList(Text16, true); });
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString &c) { Label30->setText(c); });

    // The boxes of the button panels open them when the focus comes.
    for (const Box step : {Box::Kind, Box::Direction, Box::PaymentKind, Box::PaidAtOnce})
        onFocus(namedBox(this, EntryFlow::controlOf(step)), [this, step] { reach(step); });

    // The line's arithmetic as the user types (the typed text: the box reads its value after).
    connect(Text14, &QLineEdit::textEdited, this,
            [this](const QString &typed) { Text15->setValue(Text8->value() * ToMoney(typed)); });
    connect(Text15, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (const auto price = linePrice(ToMoney(typed), Text8->value(), Text10->value(), Text11->value()))
            Text14->setValue(*price);
    });
    connect(MaskEdBox3, &DateBox::dateChanged, this, [this](const QDate &due) {
        Label36->setText(due.isValid() ? daysUntilDueText(MASKEDBOX1->date(), due) : QString());
    });
    // The project code completes from the account's earlier codes.
    completeAsTyped(text18, completeNoteType);
}

void Form5::declareKeys()
{
    KeyTable &k = *m_keys;
    const auto Up = KeyTable::Keys {Qt::Key_Up};
    const auto Enter = KeyTable::Keys {Qt::Key_Return};
    const auto Esc = KeyTable::Keys {Qt::Key_Escape};
    const auto F4 = KeyTable::Keys {Qt::Key_F4};
    k.addFocusMoves(this, entryFocusMoves());
    k.add(namedBoxes(this, entryEscClosingBoxes()), Esc, [this] { close(); });
    // Enter where the flow checks or looks something up.
    k.add({MASKEDBOX1}, Enter, [this] { dateEntered(); });
    k.add({Text2}, Enter, [this] {
        if (text18->currentText().isEmpty())
            text18->setEditText(u"-"_s);
        if (Text2->text().isEmpty())
            Text2->setText(u"0"_s);
        m_flow.slipEntered();
        render();
    });
    k.add({Text5}, Enter, [this] { cardCodeEntered(); });
    k.add({Text6}, Enter, [this] {
        if (!Text5->text().isEmpty() && !Text6->text().isEmpty())
            Text8->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text5}, F4, [this] { openCardList(false); });
    k.add({Text6}, F4, [this] { openCardList(true); });
    k.add({Text8}, Enter, [this] { quantityEntered(); });
    k.add({Text14}, Enter, [this] {
        if (Text14->isEmpty())
            Text14->setValue(Money());
        m_flow.openCurrency(m_account.currency);
        render();
    });
    k.add({Text10}, Enter, [this] {
        if (Text10->isEmpty())
            Text10->setValue(Money());
        Text11->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text11}, Enter, [this] { vatEntered(); });
    k.add({Text15}, Enter, [this] { amountEntered(); });
    k.add({MaskEdBox2}, Enter, [this] { saveGoodsOnAccount(); });
    k.add({Text34}, Enter, [this] {
        if (Text34->text().isEmpty())
            Text33->setFocus(Qt::OtherFocusReason);
        else
            bankFound(findBankByCode(m_session.sharedConnection, Text34->text()));
    });
    k.add({Text33}, Enter, [this] {
        if (!Text33->text().isEmpty())
            bankFound(findBankByName(m_session.sharedConnection, Text33->text()));
    });
    k.add({Text34, Text33}, F4, [this] { openBankList(); });
    k.add({Text25}, Up, [this] { (Text24->text() == u"BANKA/POS"_s ? Text33 : Text24)->setFocus(); });
    k.add({Text27}, Enter, [this] { savePayment(); });
    k.add({Text31}, Enter, [this] { ownerEntered(); });
    k.add({Text31}, F4, [this] { openAccountList(Text31, false); });
    k.add({MaskEdBox3}, Enter, [this] {
        if (MaskEdBox3->date().isValid())
            saveCheque();
    });
    k.add({Text16}, Enter, [this] { transferCodeEntered(); });
    k.add({Text16}, F4, [this] { openAccountList(Text16, false); });
    k.add({Text17}, Enter, [this] {
        m_flow.openCurrency(Label30->text());
        render();
        savePayment();
    });
    // The rate: F1 the buying, F2 the selling rate of the day.
    k.add({Text20}, {Qt::Key_F1}, [this] { rateKey(false); });
    k.add({Text20}, {Qt::Key_F2}, [this] { rateKey(true); });
}

// ---- The flow -------------------------------------------------------------------------------------

void Form5::render()
{
    Text3->setText(m_flow.kind());
    Text4->setText(m_flow.direction());
    Text24->setText(m_flow.paymentKind());
    Label37->setText(m_flow.description());
    for (const auto &[panel, control] : EntryFlow::panelControls())
        showField(namedBox(this, control), m_flow.shows(panel));
    if (const QString focus = EntryFlow::controlOf(m_flow.takeFocus()); !focus.isEmpty())
        namedBox(this, focus)->setFocus(Qt::OtherFocusReason);
}

void Form5::reach(Box box)
{
    m_flow.reach(box);
    render();
}

void Form5::dateEntered()
{
    const QDate date = MASKEDBOX1->date();
    if (!date.isValid())
        return;
    if (date > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    m_flow.dateEntered();
    render();
}

void Form5::chooseKind(const QString &kind, const QString &fixedDirection)
{
    if (m_flow.chooseKind(kind, fixedDirection)) {
        Text5->clear();
        Text6->clear();
        m_card.reset();
    }
    render();
}

void Form5::choosePaymentKind(const QString &kind)
{
    if (kind == u"KASASIZ"_s && !mayPostWithoutCash(m_session))
        return;
    m_flow.choosePaymentKind(kind);
    const bool transfer = kind == u"Virman"_s;
    if (transfer) {
        Text16->clear();
        Text17->clear();
    }
    render();
    if (transfer)
        say(u"İşlem Yapılan Hesaba Borç Kaydedilecektir!"_s, Icon::Information, u"UYARI"_s);
}

void Form5::cardCodeEntered()
{
    const QString code = Text5->text();
    if (code.isEmpty()) {
        Text6->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool stock = m_flow.kindIs(EntryText::stock());
    const EntryCardLookup found = findEntryCard(m_session.firmConnection, stock, code);
    if (!found.anyRow)
        return;
    if (!found.card) {
        if (askYes(u"BU STOK TANITILMAMIŞ TANITMAK İSTER MİSİNİZ ?"_s, Answer::No, Icon::Warning, u"MESAJ"_s))
            ScreenRegistry::instance().show(u"Form3"_s, CallerPreset {u"190"_s});
        return;
    }
    if (!refusedOutOfStock(*found.card, u"Stokta Olmayan Ürünü Satamazsınız!"_s))
        useCard(*found.card);
}

// A stock card sold with nothing left, when the firm refuses that: the code box is emptied.
bool Form5::refusedOutOfStock(const EntryCard &card, const QString &message)
{
    if (!m_flow.kindIs(EntryText::stock()) || Text4->text() != EntryText::out() || !m_stockOutBlocked
        || card.onHand > Money())
        return false;
    Text5->clear();
    Text5->setFocus(Qt::OtherFocusReason);
    say(message, Icon::Critical, u"Uyarı"_s);
    return true;
}

void Form5::useCard(const EntryCard &card)
{
    const int decimals = m_session.amountDecimals;
    const bool stock = m_flow.kindIs(EntryText::stock());
    m_card = card;
    Text5->setText(card.code);
    Text6->setText(card.name + u" /"_s);
    Text6->setToolTip(card.name);
    Text13->setText(stock ? card.currency : u"TL"_s);
    Label29->setText(Text13->text());
    Text7->setText(stock ? card.onHand.format(decimals) : u"0"_s);
    if (stock)
        Text14->setValue(card.prices[0]);
    else
        Text14->clearValue();
    for (int i = 0; i < 3; ++i) {
        m_cardPrices[i] = stock ? card.prices[i] : Money();
        panelButtons.value(u"Frame3"_s)[i]->setText(stock ? card.prices[i].format(decimals) : u"0"_s);
    }
    m_flow.cardFound(stock);
    render();
}

void Form5::priceButton(int which)
{
    Text14->setValue(m_cardPrices[which]);
    Text15->setValue(Text8->value() * m_cardPrices[which]);
    m_flow.priceChosen();
    render();
}

void Form5::quantityEntered()
{
    if (Text8->value().isZero())
        Text8->setValue(Money::fromInt(1));
    Text14->setFocus(Qt::OtherFocusReason);
}

void Form5::vatEntered()
{
    if (Text11->isEmpty())
        Text11->setValue(Money());
    Text15->setValue(lineAmount(Text8->value(), Text14->value(), Text10->value(), Text11->value()));
    Text15->setFocus(Qt::OtherFocusReason);
}

void Form5::amountEntered()
{
    if (Text15->isEmpty() || Text14->value().isZero())
        Text15->setValue(Money());
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form5::bankFound(const std::optional<EntryBank> &bank)
{
    if (!bank)
        return;
    Text34->setText(bank->code);
    Text33->setText(bank->name);
    Text25->setFocus(Qt::OtherFocusReason);
}

void Form5::ownerEntered()
{
    const auto owner = chequeOwnerText(m_session.sharedConnection, m_session.firmBranch, Text31->text());
    if (!owner) {
        say(u"Hesap Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Text31->setText(*owner);
    Text32->setFocus(Qt::OtherFocusReason);
}

void Form5::transferCodeEntered()
{
    if (Text16->text().isEmpty())
        return;
    if (const auto title = findAccountTitle(m_session.sharedConnection, Text16->text())) {
        Text17->setText(*title);
        Text17->setFocus(Qt::OtherFocusReason);
    }
}

// The day's rates of the master database; without them the rates screen opens at the date and
// the currency stays unconfirmed.
bool Form5::lookUpDayRate(const RatesNeeded &need)
{
    const QDate date = MASKEDBOX1->date().isValid() ? MASKEDBOX1->date() : today();
    const auto rates = ratesForEntry(m_session.masterConnection, date, need);
    if (!rates) {
        handoffs().callerTag = formatShortDate(date);
        ScreenRegistry::instance().show(u"Form304"_s, RatesDayPreset {date});
        return false;
    }
    if (rates->usd > Money())
        m_session.usdRate = rates->usd;
    if (rates->eur > Money())
        m_session.eurRate = rates->eur;
    if (need.forAccount && (m_account.currency == u"$"_s || m_account.currency == u"€"_s))
        Text20->setValue(m_account.currency == u"$"_s ? rates->usd : rates->eur);
    return true;
}

void Form5::currencyChosen(const QString &currency)
{
    const bool payment = m_flow.isPayment();
    const RatesNeeded need = ratesNeededFor(currency, m_account.currency, Text13->text(), payment);
    if (need.any() && !lookUpDayRate(need))
        return;
    if (currency == u"TL"_s && m_flow.shows(EntryFlow::Transfer)) {
        m_flow.currencyForTransfer();
    } else if (payment) {
        Label30->setText(currency);
        savePayment();
        return;
    } else {
        Label29->setText(currency);
        m_flow.currencyForGoods();
    }
    render();
}

void Form5::rateKey(bool selling)
{
    QString currency = Combo1->currentText();
    const QDate date = MASKEDBOX1->date().isValid() ? MASKEDBOX1->date() : today();
    Text20->setValue(selling ? GetExchangeRateSelling(date, currency)
                             : GetExchangeRate(m_session.masterConnection, date, currency));
}

// ---- The saves ----------------------------------------------------------------------------------

EntrySession Form5::entrySession() const
{
    return EntrySession::of(m_session, now());
}

std::optional<CorrectionToken> Form5::correctionToken() const
{
    return m_correcting ? ledgerCorrection().token() : std::nullopt;
}

void Form5::savePayment()
{
    if (!amountsReadable(this))
        return;
    CollectionOrPayment e;
    paymentBoxes().read(this, e);
    if (!m_flow.shows(EntryFlow::CashBoxRow))
        e.cashBox.clear();
    e.account = m_account;
    e.currencyConfirmed = m_flow.shows(EntryFlow::Currency);
    e.installmentCollection = handoffs().passedRecordKey == u"1"_s;
    e.correction = correctionToken();
    const EntrySession s = entrySession();
    const EntryResult result = withRiskQuestion([&](bool confirmed) {
        e.riskConfirmed = confirmed;
        return SaveCollectionOrPayment(e, s);
    });
    m_flow.paymentTried(result.focus);
    if (result.saved() && e.kind == PaymentKind::Cash)
        handoffs().passedRecordKey.clear();
    handle(result, Text27);
}

GoodsServiceLine Form5::goodsLine() const
{
    GoodsServiceLine l;
    goodsBoxes().read(this, l);
    l.account = m_account;
    l.kind = m_flow.kindIs(EntryText::stock()) ? GoodsKind::Stock : GoodsKind::IncomeExpense;
    l.cardName = Text6->toolTip();
    l.correction = correctionToken();
    return l;
}

void Form5::saveGoodsOnAccount()
{
    if (!amountsReadable(this))
        return;
    GoodsServiceLine l = goodsLine();
    l.correctedNevi1 = Text19->text();
    l.dueDate = MaskEdBox2->date();
    const EntrySession s = entrySession();
    const EntryResult result = withRiskQuestion([&](bool confirmed) {
        l.riskConfirmed = confirmed;
        return SaveGoodsServiceOnAccount(l, s);
    });
    handle(result, Text15);
}

void Form5::saveGoodsForCash()
{
    if (!amountsReadable(this))
        return;
    GoodsServiceLine l = goodsLine();
    l.dueDate = MASKEDBOX1->date();
    const EntryResult result = SaveGoodsServiceForCash(l, entrySession());
    // Past the direction the question is answered, whatever stops the save later.
    if (result.outcome != EntryResult::Outcome::Stopped || result.focus != EntryBox::Direction) {
        Text1->setText(u"EVET"_s);
        m_flow.answeredCash();
    }
    handle(result);
}

void Form5::saveCheque()
{
    if (!amountsReadable(this))
        return;
    ChequeNoteEntry e;
    chequeBoxes().read(this, e);
    e.account = m_account;
    e.correction = correctionToken();
    handle(SaveChequeNoteEntry(e, entrySession()), Text27);
}

void Form5::handle(const EntryResult &result, QLineEdit *amountBox)
{
    if (amountBox && !result.amountText.isEmpty())
        amountBox->setText(result.amountText);
    if (result.dateSetToToday)
        MASKEDBOX1->setDate(today());
    if (result.outcome == EntryResult::Outcome::Saved) {
        m_saved = true;
        if (m_correcting)
            ledgerCorrection().markSaved();
        handoffs().pickedAccountCode = result.accountCode;
        ScreenRegistry::instance().answer(this, result.accountCode);
        close();
        return;
    }
    // A risk question was asked already by withRiskQuestion.
    if (!result.message.isEmpty())
        say(result.message, result.icon, result.title);
    m_flow.stoppedAt(result.focus, m_flow.isPayment() ? Label30->text() : m_account.currency);
    render();
}

// ---- Requests in, results out -------------------------------------------------------------------
// What the statement asks for, the lists opened for a pick and what comes back from them, and
// what closing hands back.

void Form5::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *request = requestOf<EntryRequest>(arguments))
        openFor(*request);
}

void Form5::openFor(const EntryRequest &request)
{
    const Database &shared = m_session.sharedConnection;
    m_account = readEntryAccount(shared, request.accountCode, request.accountTitle, request.currency);
    Label34->setText(m_account.title);
    Label35->setText(u"BAKİYE : "_s + request.balanceText);
    Label39->setText(u"Cari Hesap Türü : "_s + m_account.currency);
    Combo1->setCurrentText(m_account.currency);
    Label30->setText(m_account.currency);
    text18->clear();
    text18->addItems(request.projectCodes);
    text18->setCurrentIndex(-1);
    text18->setEditText(QString());
    MASKEDBOX1->setDate(today());

    const LedgerCorrection &correction = ledgerCorrection();
    m_correcting = request.correction && correction.state() == LedgerCorrection::State::Open
        && correction.row() && correction.row()->account == m_account.code;
    m_flow = EntryFlow(m_correcting);
    if (m_correcting)
        fillCorrection(*request.correction);
    render();
    MASKEDBOX1->setFocus(Qt::OtherFocusReason);
}

// The statement's reading of the corrected row, box by box.
void Form5::fillCorrection(const EntryFill &f)
{
    m_flow.loadCorrection(f.value(u"Text3"_s).toString(), f.value(u"Text4"_s).toString(),
                          f.value(u"Text24"_s).toString());
    setBoxText(text18, f.projectCode);
    for (const auto &[control, value] : f.values) {
        QWidget *box = namedBox(this, control);
        if (value.typeId() == QMetaType::QDate)
            setBoxDate(box, value.toDate());
        else
            setBoxText(box, value.toString());
    }
    if (f.kind != EntryFillKind::GoodsOrService)
        return;
    const QString name = Text6->text();
    Text6->setToolTip(name.endsWith(u" /"_s) ? name.chopped(2) : name);
    if (m_flow.kindIs(EntryText::stock())) {
        if (const EntryCardLookup found = findStockCard(m_session.firmConnection, Text5->text());
            found.card) {
            m_card = found.card;
            Text13->setText(found.card->currency);
        }
    }
}

// Each time the screen becomes the active one: a date still empty becomes today.
void Form5::activated()
{
    if (!MASKEDBOX1->date().isValid())
        MASKEDBOX1->setDate(today());
}

void Form5::takeAccount(QLineEdit *box, const QString &code)
{
    if (m_flow.shows(EntryFlow::Transfer) && Text24->text() == u"Virman"_s) {
        if (box != Text16)
            return;
        Text16->setText(code);
        transferCodeEntered();
        return;
    }
    if (box == Text31) {
        Text31->setText(code);
        Text31->setFocus(Qt::OtherFocusReason);
    }
}

void Form5::takeCard(const QString &code, bool stock)
{
    if (!m_flow.kindIs(stock ? EntryText::stock() : EntryText::incomeExpense()))
        return;
    const EntryCardLookup found = findEntryCard(m_session.firmConnection, stock, code);
    if (found.card && !refusedOutOfStock(*found.card, u"Stokta Kalmayan Ürünü Satamazsınız!"_s))
        useCard(*found.card);
}

void Form5::openCardList(bool byName)
{
    Handoffs &h = handoffs();
    h.callerTag = byName ? u"SHARAD"_s : u"SHARKD"_s;
    const bool stock = m_flow.kindIs(EntryText::stock());
    if (stock)
        h.pickedStockCode = (byName ? Text6 : Text5)->text();
    else
        h.pickedIncomeExpenseCode.clear();
    // An account debited books an income, one credited an expense; the list keeps to that kind.
    const ScreenArgs request = stock
        ? ScreenArgs()
        : ScreenArgs(
            IncomeExpenseKindPreset {m_flow.direction() == EntryText::out() ? u"GELİR"_s : u"GİDER"_s, true});
    ScreenRegistry::instance().show(
        stock ? u"Form187"_s : u"Form198"_s, request,
        replyTo<QString>(this, [this, stock](const QString &code) { takeCard(code, stock); }));
}

void Form5::openAccountList(QLineEdit *box, bool clearFirst)
{
    Handoffs &h = handoffs();
    if (clearFirst || box == Text31)
        h.pickedAccountCode.clear();
    else
        h.pickedAccountCode = box->text();
    if (box != Text31)
        h.callerTag = u"KD"_s;
    ScreenRegistry::instance().show(
        u"Form185"_s, {},
        replyTo<QString>(this, [this, box](const QString &code) { takeAccount(box, code); }));
}

void Form5::openBankList()
{
    handoffs().pickedBankCode.clear();
    ScreenRegistry::instance().show(u"Form81"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        Text34->setText(code);
                                        bankFound(findBankByCode(m_session.sharedConnection, code));
                                    }));
}

void Form5::closeEvent(QCloseEvent *event)
{
    Handoffs &h = handoffs();
    h.callerTag.clear();
    h.passedRecordKey.clear();
    h.documentMode = u"K"_s;
    // Closed without a save, the correction is given up and its row stays.
    if (m_correcting && !m_saved)
        ledgerCorrection().close();
    if (!m_account.code.isEmpty())
        ResyncAccountTotals(m_session.sharedConnection, m_account.code, m_session.amountDecimals);
    QWidget::closeEvent(event);
}

} // namespace zepo::accounts
