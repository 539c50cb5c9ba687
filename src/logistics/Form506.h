// Form506: Sefer Özet Raporu: what the container trips of a period carry, by freight kind,
// kalmar kind and charge, with the grand total.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form506 : public QWidget
{
    Q_OBJECT
public:
    explicit Form506(Session &session, QWidget *parent = nullptr);

    void ListTripSummary();

    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Comm;
    QToolButton *command6;
    QLineEdit *Text17, *Text14, *Text18, *Text19, *Text6, *Text21, *Text1, *Text13, *Text15, *Text3, *Text2,
        *Text11, *Text10, *Text4, *Text16, *Text5, *Text7, *Text9, *Text8, *Text12;
    QLabel *Label26, *Label27, *Label28, *Label29, *Label14;

private:
    Session &m_session;
};

} // namespace zepo::logistics
