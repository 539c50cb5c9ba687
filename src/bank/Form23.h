// Form23: the bank card ("BANKA TANITIMI"): the cards' list and one card's boxes.
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::bank {

class Form23 : public QWidget
{
    Q_OBJECT
public:
    explicit Form23(Session &session, QWidget *parent = nullptr);

    void FillBankCards();
    void loadCard(const QString &code);
    void newCard();
    void saveCard();
    void deleteCard();

    Grid *MSFlexGrid1;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
    QComboBox *Combo1, *Combo2; // currency, account kind
    MoneyBox *Text11, *Text12, *Text13; // credit limit, POS blocking days, commission %
    QPlainTextEdit *Text14; // note
    QPushButton *Command1, *Command2, *Command3, *Command4; // YENİ, KAYDET, SİL, KAPAT

private:
    Session &m_session;
    KeyTable *m_keys;
    QVariant m_id; // the loaded card's; null for a new one
};

} // namespace zepo::bank
