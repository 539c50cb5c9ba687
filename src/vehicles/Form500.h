// Form500: the vehicle card ("ARAÇ TANIMLARI"): a vehicle's own data, its expiry dates and its
// totals; the vehicle's papers open from it.
#pragma once

#include "ui/card_controller.h"
#include "ui/field_binding.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class MoneyBox;
class ScreenActivation;
} // namespace zepo

namespace zepo::vehicles {

enum class VehicleKey;

class Form500 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form500(Session &session, QWidget *parent = nullptr);

    // VehicleRequest: the card of that vehicle number; a card being typed keeps what is typed.
    void applyArguments(const ScreenArgs &arguments) override;

    CardController &card() { return m_card; }
    qint64 vehicleNo() const { return m_no; }
    void LoadVehicleCard(VehicleKey key, const QVariant &value);
    // Only while browsing.
    void ClearVehicleCard();
    // Each time the screen becomes the active one: a card shown while browsing is cleared, unless
    // the screen comes back from a list it opened or from a request that has just read a card.
    void activated();
    void ResetVehicleAccount();
    void showDocuments();

    QLineEdit *Text2, *Text3, *Text4, *Text5, *Text6, *Text25, *Text11, *Text9, *MaskEdBox7, *Text15, *Text13,
        *Text14, *Text22, *Text16, *Text12, *Text1, *Text7, *Text18;
    QComboBox *Combo1, *text17;
    MoneyBox *Text26, *Text27, *Text28; // empty weight, load limit, fuel norm
    DateBox *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5, *MaskEdBox6, *MaskEdBox8,
        *MaskEdBox9, *MaskEdBox11, *MaskEdBox10, *MaskEdBox12, *MaskEdBox13, *MaskEdBox14;
    QCheckBox *Check1; // "Öz Mal"
    MoneyBox *Text20, *Text19, *Text21; // income, expense, balance
    QLabel *Label9;
    QToolButton *CB, *Command15, *Command24;

private:
    QWidget *buildBoxes();
    void bindFields();
    void declareKeys();
    void declareCommands();
    void enterInCode();
    void enterInPlate();
    void clearBoxes();
    void startNew();
    bool save();
    void deleteCard();
    void openVehicleList();
    void openStaffList();
    void openAccountList();
    void openExpenseList();
    void openList(const QString &list, std::function<void(const QString &)> take);

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_fields {QStringLiteral("arac")};
    ScreenActivation *m_activation;
    qint64 m_no = 0; // the loaded card's `no`
    bool m_listOpen = false; // a list this screen opened, whose answer may follow
    bool m_readForThisShow = false;
};

} // namespace zepo::vehicles
