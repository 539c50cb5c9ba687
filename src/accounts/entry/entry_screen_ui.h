// The entry screen's controls and their layout, made once as Qt's setupUi makes a form: each
// control with its control name, the flow's panels hidden, the boxes' typed-key filters and
// focus colours in place. The screen (Form5) gives them their behaviour.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zepo {
class Controls;
struct Session;
class DateBox;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

struct EntryScreenUi
{
    void setupUi(QWidget *screen, const Session &session);

    QLabel *Label34, *Label35, *Label39, *Label37, *Label29, *Label30, *Label36;
    DateBox *MASKEDBOX1;
    QComboBox *text18;
    QLineEdit *Text2, *Text3, *Text4;
    QPushButton *Command15;
    // The flow's button panels (Frame1, Frame2, Frame3, Frame4, Frame5, Frame20) and their
    // buttons, by the panel's name.
    QHash<QString, QGroupBox *> buttonPanels;
    QHash<QString, QList<QPushButton *>> panelButtons;
    // The goods line; the price and the amount are typed in MoneyBoxes shown formatted in Text9
    // and Text12.
    QGroupBox *FrameGoods;
    QLineEdit *Text5, *Text6, *Text7, *Text9, *Text12, *Text13, *Text1;
    MoneyBox *Text8, *Text14, *Text10, *Text11, *Text15;
    QPushButton *B1;
    DateBox *MaskEdBox2;
    // Payment; the amount is typed in Text27 and shown formatted in Text26.
    QGroupBox *Frame6;
    QLineEdit *Text24, *Text25, *Text26, *Text34, *Text33;
    MoneyBox *Text27;
    QComboBox *Combo6;
    // Cheque or note.
    QGroupBox *Frame7;
    QLineEdit *Text28, *Text30, *Text31, *Text32;
    QComboBox *text29;
    DateBox *MaskEdBox3;
    // Transfer.
    QGroupBox *Frame9;
    QLineEdit *Text16, *Text17;
    QPushButton *Command18;
    // Currency and rate.
    QComboBox *Combo1;
    MoneyBox *Text20;
    QLineEdit *Text19;
    QPushButton *b8;

private:
    void makeButtonPanel(const Controls &c, const QString &name, QWidget *parent = nullptr);
    void makeHeader(QWidget *screen);
    void makeGoodsPanel(QWidget *screen, const Session &session);
    void makePaymentPanels(QWidget *screen, const Session &session);
    void layOut(QWidget *screen);
};

} // namespace zepo::accounts
