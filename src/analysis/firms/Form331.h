// Dönemsel İşlem Analizi: reports over the databases of several firms at once, every row labelled
// with the firm it came from.
#pragma once

#include "analysis/firms/analysis_firms.h"
#include "analysis/firms/firm_reports.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
} // namespace zepo

namespace zepo::analysis {

class Form331 : public QWidget
{
    Q_OBJECT
public:
    explicit Form331(Session &session, QWidget *parent = nullptr);

    // Enter in the year box: exactly the firms whose code ends with the year.
    void MarkYear();
    // Double-click or Enter on a row.
    void ToggleMark(int row);
    // The marked firms, top to bottom.
    QList<AnalysisFirm> markedFirms() const;
    // A report button: the marked firms opened, the report's tables filled, the report printed.
    void RunReport(const QString &command);
    const FirmSet &openFirms() const { return m_firms; }

    QToolButton *b1;
    DateBox *DTPicker1, *DTPicker2;
    QComboBox *Combo1;
    Grid *MSFlexGrid1;
    QMap<QString, QToolButton *> reportButtons; // by name: "Command3"
    QCheckBox *Check1, *Check2; // Aylık, Grafikli
    QLineEdit *Text3, *Text2, *Text1; // Grup-1, Grup-2, Grup-3
    QRadioButton *Option1, *Option2, *Option3, *Option4;

private:
    Session &m_session;
    QList<AnalysisFirm> m_listed;
    FirmSet m_firms; // the last report's connections, closed with the screen
};

} // namespace zepo::analysis
