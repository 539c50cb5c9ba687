// Form300: the parameter screen ("PARAMETRELER") with the SMS scenarios below it.
#pragma once

#include "ui/card_controller.h"
#include "ui/field_binding.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
} // namespace zepo

namespace zepo::maintenance {

struct SmsScenarioEntry;

class Form300 : public QWidget
{
    Q_OBJECT
public:
    explicit Form300(Session &session, QWidget *parent = nullptr);

    // The parameter row and the scenario list from the database (every activation).
    void LoadParameters();
    // Saves the parameters; false when nothing was saved.
    bool SaveParameters();

    void SaveSmsScenario(); // "Ekle"
    void DeleteSmsScenario(); // "Sil"
    // A double click or Enter on a grid row: the "Aktif" column switches the scenario, any
    // other column copies the row into the entry fields.
    void scenarioRowActivated(int row);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildParameters(QWidget *area);
    QWidget *buildScenarioFrame();
    void fillScenarioGrid();
    SmsScenarioEntry scenarioEntry() const;

    Session &m_session;
    CardController m_card {this};
    FieldBinding m_fields {QStringLiteral("parametre")};
    QList<QWidget *> m_parameterChain;
    QVariantMap m_loaded; // the row as last loaded
    bool m_activationHooked = false;

    QComboBox *m_scenarioName, *m_period;
    QLineEdit *m_days, *m_start, *m_end, *m_periodDay;
    QList<QLineEdit *> m_numbers;
    QPushButton *m_add, *m_delete;
    Grid *m_grid;
};

} // namespace zepo::maintenance
