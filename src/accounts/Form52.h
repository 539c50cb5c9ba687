// ZAM EKLE: a surcharge ("ZAM") or term charge ("VADE") of a percentage added to what the
// marked accounts owe, previewed before it is booked.
#pragma once

#include "accounts/surcharge/balance_surcharge.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::accounts {

class Form52 : public QWidget
{
    Q_OBJECT
public:
    explicit Form52(Session &session, QWidget *parent = nullptr);

    void FillSurchargeList(const SurchargeGroups &groups = {});
    void PreviewSurcharge();
    void ApplyBalanceSurcharge();
    void CancelSurcharge();
    void ToggleMark(int row);
    void MarkAll();
    // ZAM or VADE: the rate panel opens when the firm is open and a row is marked.
    bool ChooseKind(const QString &kind);

private:
    void showRows();
    void paintRow(int row);
    void closeRatePanel();
    int markedCount() const;

    Session &m_session;
    QList<SurchargeRow> m_rows;
    QString m_kind; // surchargeKind
    Grid *MSFlexGrid1;
    QLineEdit *Text1, *Text5;
    QGroupBox *Frame1, *Frame2;
    DateBox *MaskEdBox1;
    MoneyBox *Text8;
    QLabel *Label7;
    QLineEdit *Text17, *Text18, *Text19;
    KeyTable *m_keys;
};

} // namespace zepo::accounts
