// Form316: the quick stock-card correction ("HIZLI STOK DÜZELTME"): one value into one field
// of every marked card.
#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::stock {

class Form316 : public QWidget
{
    Q_OBJECT
public:
    explicit Form316(Session &session, QWidget *parent = nullptr);

    // The grid's hidden column with each card's code.
    static constexpr int codeColumn = 10;

    void FillQuickEditList();

    Grid *MSFlexGrid1;
    QToolButton *Command1; // SEÇİLEN STOKLARI DÜZELT
    QToolButton *Command2; // ÇIKIŞ
    QFrame *Frame1; // Düzeltme Bölümü
    QComboBox *Combo1; // Düzeltilecek Alan
    QLineEdit *Text1; // Veri
    QPushButton *Command3; // KAYDET
    QPushButton *Command4; // İPTAL

protected:
    void showEvent(QShowEvent *event) override;

private:
    void closeScreen();
    void toggleMark(int row);
    void openPanel();
    void closePanel();
    void apply();

    Session &m_session;
    KeyTable *m_keys;
    bool m_sized = false;
};

} // namespace zepo::stock
