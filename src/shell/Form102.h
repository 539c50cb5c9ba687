// FİRMA TANITIM: the firm cards of the register, new firms with their database, deletes.
#pragma once

#include "shell/firm_cards.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zepo {
struct Session;
}

namespace zepo::shell {

class Form102 : public QWidget
{
    Q_OBJECT
public:
    explicit Form102(Session &session, QWidget *parent = nullptr);

    void search(); // F4
    void newFirm(); // F5
    void correctFirm(); // F6
    void deleteFirm(); // F7
    void saveFirm(); // F2, Page Up
    void lookUpCode(); // Enter in the code box
    void loadSelected(); // Enter or double-click in the list
    void ClearFirmCard();

    bool newMode() const { return m_newMode; }
    bool correctionMode() const { return m_correctionMode; }
    bool firmShown() const { return m_shown; }
    FirmCard card() const;
    void showCard(const FirmCard &card);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addField(const QString &label, const QString &name, int width, int row, int column);
    void refillGrid();
    void setKindAndSave(bool main, bool hidden);
    void endModes();

    Session &m_session;
    QLineEdit *Text6, *Text7, *Text3, *Text8, *Text19, *Text18, *Text17, *Text4, *Text5, *Text13, *Text15,
        *Text16, *Text10, *Text20, *MASKEDBOX2, *Text21, *Text22, *Text23, *Text24, *Text25, *Text9, *Text11,
        *Text12, *MaskEdBox1, *Text14, *Text1, *Text2;
    QCheckBox *Check1, *Check2, *Check3;
    QGridLayout *m_grid = nullptr;
    QLabel *m_modeLabel;
    QFrame *Frame1, *Frame2;
    QTableWidget *MSFlexGrid1;
    QPushButton *command7, *Command8, *Command9;
    QList<FirmListRow> m_list;
    bool m_newMode = false;
    bool m_correctionMode = false;
    bool m_shown = false;
};

} // namespace zepo::shell
