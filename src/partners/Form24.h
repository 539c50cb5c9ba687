// Form24: the partner card ("ORTAKLAR"): a partner's own data and the totals of its account.
#pragma once

#include "ui/card_controller.h"
#include "ui/field_binding.h"

#include <QWidget>

class QLineEdit;

namespace zepo {
struct Session;
class MoneyBox;
} // namespace zepo

namespace zepo::partners {

class Form24 : public QWidget
{
    Q_OBJECT
public:
    explicit Form24(Session &session, QWidget *parent = nullptr);

    CardController &card() { return m_card; }
    void LoadPartnerCard(const QString &code);
    // The Delete key: nothing while a card is being typed.
    void ClearPartnerCard();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *Text7, *Text8;
    MoneyBox *Text5, *Text6; // share %, capital
    MoneyBox *Text9, *Text10, *Text11; // BORÇ, ALACAK, BAKİYE

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void bindFields();
    void declareKeys();
    void clearBoxes();
    void enterInCode();
    void NextPartnerCode();
    bool save();
    void deleteCard();
    void openList();

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_fields {QStringLiteral("ortak")};
};

} // namespace zepo::partners
