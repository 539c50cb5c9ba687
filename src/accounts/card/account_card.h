// Saving and deleting an account card (`musteri`) with its opening balance row.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace zepo {

enum class AccountCardMode { New, Correction };

// The card's boxes as the user left them.
struct AccountCard
{
    QString code; // musterino
    QString firmTitle; // firmaismi
    QString personName; // adsoyad
    QString address; // adres
    QString district; // ilce
    QString city; // sehir
    QString postalCode; // pkkodu
    QString country; // ulke
    QString workPhone; // is telefonu, the masked text
    QString mobilePhone; // cep telefonu
    QString phone2; // telefon
    QString fax; // fax
    QString group1, group2, group3;
    QString riskLimit; // risklimiti, the number as typed
    QString currency; // sube: "TL", "$" or "€"
    QString taxOffice; // vergi dairesi
    QString taxNumber; // vergi numarasi
    QString paymentTerm; // banka: payment term in days
    QString generalDiscount; // hesap no: general discount percent
    QString note; // not
    QString ibanBank; // ibanbanka
    QString mail; // iban: the e-invoice mailbox
    QString web;
    bool eInvoice = false; // efatura
    bool blackListed = false; // kara
    QDate cardDate; // tarih
    QDate paymentDue; // s1, as days since 01.01.1950
    QString branch; // b1: the branch box, empty while it is hidden
    QString accountingCode; // b2: the accounting panel's main code
};

// What the save and the delete take of the login: connections, lock, rights, formats, user
// and today's date.
struct AccountCardSession
{
    Database shared; // musteri, evraklar, kno, iskontolar, notes and documents
    Database firm; // user_log
    int firmLocked = 0;
    int rightNewRecord = 0;
    int rightNewAccount = 0;
    int rightCardEdit = 0;
    int rightDelete = 0;
    int amountDecimals = 2;
    QString userCode;
    QDate today = QDate::currentDate();
};

// One press of Save. The first press (panel hidden) checks the card and tells the opening
// amounts to show; the second (panel shown) checks again and writes.
struct AccountCardSave
{
    AccountCardMode mode = AccountCardMode::New;
    AccountCard card;
    bool openingPanelShown = false;
    QString openingDebit; // "Borcu", as typed
    QString openingCredit; // "Alacağı", as typed
};

// The box a result sends the focus to.
enum class AccountCardBox { None, Code, FirmTitle, OpeningDebit, OpeningCredit };

struct AccountCardResult
{
    enum class Outcome {
        Nothing, // refused without a word (lock, rights)
        Refused, // a check failed: say `message`, nothing was written
        ShowOpeningPanel, // first press of Save: show the panel with the amounts below
        Saved, // committed; reload the card
        Confirm, // delete: ask `message` `confirmations` times, then delete again with yes
        Deleted, // committed; clear the screen
        Failed, // the database failed: say `message`, nothing was written
    };
    Outcome outcome = Outcome::Nothing;
    QString message;
    QString title;
    Icon icon = Icon::None;
    AccountCardBox focus = AccountCardBox::None;
    int confirmations = 0;

    AccountCard card; // the card with its boxes cleaned
    QString openingDebit; // ShowOpeningPanel: "0", an amount, or empty
    QString openingCredit;
    bool openingLocked = false; // an existing card's opening balance needs the delete right
    qint64 openingPosting = 0; // Saved: the opening row's posting number, 0 for none
};

AccountCardResult SaveAccountCard(const AccountCardSave &save, const AccountCardSession &session);
// `confirmed` false: checks and asks for confirmation; true: deletes the card, its documents
// and its notes in one transaction, checking again.
AccountCardResult DeleteAccountCard(const QString &code, bool confirmed, const AccountCardSession &session);

// The opening row's date: the card date when it lies in this year, otherwise 31 December of
// last year.
QDate openingBalanceDate(const QDate &cardDate, const QDate &today);

// The card's payment due date is kept as the number of days after 01.01.1950.
Money DaysSince1950(const QDate &date);
QDate DaysSince1950Date(const QVariant &days);

} // namespace zepo
