// The two price panels of the stock list opened for price entry: one item's three sale prices
// (with their push into the firms of a working year), and a rise or discount over some groups.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zepo {
struct Session;
class KeyTable;
} // namespace zepo

namespace zepo::lookups {

class ItemPricePanel : public QGroupBox
{
    Q_OBJECT
public:
    ItemPricePanel(Session &session, QWidget *parent);

    // Shows the item's stored prices, the focus on price 1. An item that is not found leaves
    // the boxes as they were.
    void openFor(const QString &code, const QString &name);
    void SaveItemPrices();
    void UpdatePricesInYearFirms();

    QLineEdit *priceBox(int n) const { return m_entry[n - 1]; } // 1..3
    QComboBox *yearBox() const { return Combo4; }

signals:
    // The prices were saved: the list is filled again.
    void saved();
    // The panel hid itself: the keys go back to the list.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closePanel();
    void showFormatted(int i);

    Session &m_session;
    QLineEdit *Text6, *Text2;
    QLineEdit *m_shown[3]; // Text3..Text5: the entry in four decimals
    QLineEdit *m_entry[3]; // Text7..Text9
    QComboBox *Combo4;
    KeyTable *m_keys;
};

class GroupPricePanel : public QGroupBox
{
    Q_OBJECT
public:
    GroupPricePanel(Session &session, QWidget *parent);

    // Shows the panel empty, with the list's group filters (unless empty or "-"), the focus on
    // the percentage.
    void openWith(const QString &group1, const QString &group2, const QString &group3);
    void ApplyGroupPriceChange();

signals:
    void applied();
    void closed();

private:
    void closePanel();

    Session &m_session;
    QLineEdit *Text15, *Text16, *Text17, *text18, *Text19;
    QCheckBox *Check2, *Check3, *Check4;
    KeyTable *m_keys;
};

} // namespace zepo::lookups
