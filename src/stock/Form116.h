// Form116: barcode labels ("BARKOD-ETİKET BASIMI"): stock items searched by group and by the
// start of a code, barcode or name, marked by double click, and labelled on a template.
#pragma once

#include "ui/key_table.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::stock {

class Form116 : public QWidget
{
    Q_OBJECT
public:
    explicit Form116(Session &session, QWidget *parent = nullptr);

    void SearchLabelItems();
    void PrintLabels();

    QLineEdit *Text1; // the search box
    QComboBox *Combo1, *Combo2, *Combo3; // GRUP1, GRUP2, GRUP3
    QComboBox *Combo4; // template
    QComboBox *Combo5; // print scope
    QPushButton *Command1; // YENİLE
    QToolButton *Command2, *Command3; // YAZDIR, KAPAT
    Grid *MSHFlexGrid1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildKeys();
    void searchFromGrid();
    void gridFromBox(int step);

    Session &m_session;
    KeyTable m_keys {this};
};

} // namespace zepo::stock
