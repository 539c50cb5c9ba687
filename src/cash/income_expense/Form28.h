// MASRAF TANITIMI: one income or expense card.
#pragma once

#include "ui/card_controller.h"
#include "ui/field_binding.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace zepo {
struct Session;
}

namespace zepo::cash {

struct IncomeExpenseCard;

class Form28 : public QWidget
{
    Q_OBJECT
public:
    explicit Form28(Session &session, QWidget *parent = nullptr);

    CardController &card() { return m_card; }
    void LoadIncomeExpenseCard(const QString &code);
    void ClearIncomeExpenseCard();

    QLineEdit *Text1, *Text2, *Text4, *Text8, *Text5;
    QComboBox *TEXT3, *Combo1, *Combo2;

private:
    void declareKeys();
    void enterInCode();
    void startNew();
    bool save();
    void deleteCard();
    void openList();

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_fields {QStringLiteral("masraflar")};
};

} // namespace zepo::cash
