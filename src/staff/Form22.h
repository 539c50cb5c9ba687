// PERSONEL TANITIMI: the staff card, with the staff member's documents laid over it.
#pragma once

#include "ui/card_controller.h"
#include "ui/field_binding.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace zepo {
struct Session;
class AccountDocumentsPanel;
class DateBox;
class MoneyBox;
} // namespace zepo

namespace zepo::staff {

enum class StaffCardBox;

class Form22 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form22(Session &session, QWidget *parent = nullptr);

    // StaffCardRequest: the card of that code, read anew; a code of no card leaves the screen empty.
    void applyArguments(const ScreenArgs &arguments) override;
    CardController &card() { return m_card; }

    // Whether a card with the code was found and shown.
    bool LoadStaffCard(const QString &code);
    void ClearStaffCard();

    QLineEdit *Text1, *Text2, *Text3, *MaskEdBox1, *MaskEdBox2, *Text4, *Text5;
    DateBox *MaskEdBox3, *MaskEdBox4, *MaskEdBox5;
    QComboBox *Combo1, *Combo2, *Combo3;
    MoneyBox *Text6, *Text7, *Text8, *Text9, *Text10;
    QLineEdit *Text11, *Text12, *Text13, *Text14, *Text15; // surcharges, percent
    QLineEdit *Text16, *Text17, *Text18, *Text19, *Text20; // the wage with each surcharge, TL
    QLineEdit *Text21, *Text22, *Text23, *Text24, *Text25, *Text26, *Text27, *Text28, *Text29, *Text30,
        *Text31;
    QPlainTextEdit *Text32;
    QToolButton *Command7, *Command8;
    AccountDocumentsPanel *Frame7;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildCardBoxes();
    QWidget *buildPayBoxes();
    QWidget *buildIdentityBoxes();
    void bindFields();
    void declareCommands();
    void declareKeys();
    void linkSurcharges();

    void codeEntered();
    void NextStaffCode();
    void NextStaffCodeForPrefix();
    bool save();
    void deleteCard();
    void openList();
    void OpenStaffDocuments();
    void closeDocuments();
    void recomputeSurcharges();
    void focusOn(StaffCardBox box);

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_fields {QStringLiteral("personeltanit")};
    QWidget *m_body;
};

} // namespace zepo::staff
