// Form311: the warehouse cards ("DEPO TANITIMI"): a card made, corrected or deleted with its
// lines, and a warehouse emptied of its lines ("HESABINI SIFIRLA").
#pragma once

#include "ui/card_controller.h"
#include "ui/field_binding.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
}

namespace zepo::stock {

class Form311 : public QWidget
{
    Q_OBJECT
public:
    explicit Form311(Session &session, QWidget *parent = nullptr);

    void LoadDepotCard(const QString &code);
    void ClearDepotCard();

    CardController &card() { return m_card; }

    QLineEdit *Text1, *Text2, *Text7, *Text3, *Text4, *Text5, *Text6, *Text10;
    QLabel *Label11;
    QPushButton *Com; // HESABINI SIFIRLA

private:
    QList<QLineEdit *> boxes() const { return {Text1, Text2, Text7, Text3, Text4, Text5, Text6, Text10}; }
    void declareKeys();
    void codeEntered();
    bool save();
    void deleteCard();
    void resetAccount();

    Session &m_session;
    CardController m_card;
    FieldBinding m_fields;
    QString m_loadedCode;
};

} // namespace zepo::stock
