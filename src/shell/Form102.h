// FİRMA TANITIM: the firm cards of the register, new firms with their database, deletes.
#pragma once

#include "shell/firm_cards.h"
#include "ui/card_controller.h"
#include "ui/field_binding.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace zepo {
class Grid;
class ListPanel;
struct Session;
} // namespace zepo

namespace zepo::shell {

class Form102 : public QWidget
{
    Q_OBJECT
public:
    explicit Form102(Session &session, QWidget *parent = nullptr);

    CardController &card() { return m_card; }
    // Enter in the code box: the typed firm onto the card, or in new mode the code checked.
    void lookUpCode();
    void ClearFirmCard();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addField(const QString &label, const QString &name, int row, int column);
    void bindFields();
    void declareKeys();
    void showFirm(const QString &code);
    void setKind(bool main, bool hidden);
    bool save();
    void deleteFirm();
    void setKindAndSave(bool main, bool hidden);
    void openList();
    void refillGrid();

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_fields {QStringLiteral("firma")};
    QGridLayout *m_layout;
    QWidget *m_cardArea;
    QLineEdit *Text6, *Text7, *Text3, *Text8, *Text19, *Text18, *Text17, *Text4, *Text5, *Text13, *Text15,
        *Text16, *Text10, *Text20, *MASKEDBOX2, *Text21, *Text22, *Text23, *Text24, *Text25, *Text9, *Text11,
        *Text12, *MaskEdBox1, *Text14, *Text1, *Text2;
    QCheckBox *Check1, *Check2, *Check3;
    QFrame *Frame2;
    QPushButton *command7, *Command8, *Command9;
    ListPanel *Frame1;
    Grid *MSFlexGrid1;
    QList<FirmListRow> m_list;
};

} // namespace zepo::shell
