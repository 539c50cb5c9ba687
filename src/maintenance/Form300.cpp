#include "maintenance/Form300.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/sms/sms_scenarios.h"
#include "maintenance/parameters.h"
#include "maintenance/scenario_setup.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

constexpr int activeColumn = 0;
constexpr int nameColumn = 1;

FieldKind bindingKind(ParameterKind kind)
{
    switch (kind) {
    case ParameterKind::Text:
        return FieldKind::Text;
    case ParameterKind::Choice:
        return FieldKind::Combo;
    case ParameterKind::Number:
        return FieldKind::Money;
    case ParameterKind::Whole:
        return FieldKind::Integer;
    case ParameterKind::Check:
        return FieldKind::Check;
    case ParameterKind::Date:
        return FieldKind::Date;
    }
    return FieldKind::Text;
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, const QString &mask = {})
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (!mask.isEmpty())
        e->setInputMask(mask);
    return e;
}

QComboBox *list(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// Typing stops at `limit` characters, or at the length of a longer stored text loaded into the
// box: what was stored is shown whole and can be corrected, never cut by the box.
class TypingLimit : public QValidator
{
public:
    TypingLimit(QLineEdit *box, int limit)
        : QValidator(box)
        , m_box(box)
        , m_limit(limit)
        , m_allowed(limit)
    {
        box->setMaxLength(32767);
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_allowed = std::max(m_allowed, int(text.size())); });
    }
    State validate(QString &input, int &) const override
    {
        return input.size() > m_allowed ? Invalid : Acceptable;
    }

    // Runs `load`, which sets the boxes of `form` from stored values, with no limit in the way.
    static void loadWhole(QWidget *form, const std::function<void()> &load)
    {
        QList<TypingLimit *> limits;
        for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
            if (auto *limit = dynamic_cast<TypingLimit *>(const_cast<QValidator *>(box->validator())))
                limits << limit;
        }
        for (TypingLimit *limit : limits)
            limit->m_allowed = std::numeric_limits<int>::max();
        load();
        for (TypingLimit *limit : limits)
            limit->settle();
    }

private:
    void settle() { m_allowed = std::max(m_limit, int(m_box->text().size())); }

    QLineEdit *m_box;
    int m_limit;
    int m_allowed;
};

QString lastRunText(const QDateTime &at)
{
    return at.isValid() ? formatShortDate(at.date()) + u' ' + at.time().toString(u"HH:mm:ss"_s) : QString();
}

} // namespace

Form300::Form300(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form300"_s);
    setWindowTitle(u"PARAMETRELER"_s);
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(m_card.commandBar({{CardCommand::Save, u"command4"_s},
                                        {CardCommand::Close, u"COMMAND5"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s}}));
    auto *parameters = new QWidget(this);
    buildParameters(parameters);
    outer->addWidget(parameters);
    outer->addWidget(buildScenarioFrame(), 1);

    // No modes: the row is always there to save.
    m_card.allowWhen(CardCommand::Save, [] { return true; });
    m_card.onSave([this] { return SaveParameters(); });
    QWidget *text1 = findChild<QWidget *>(u"Text1"_s);
    m_card.bindCommandKeys({text1}, {CardCommand::Save, CardCommand::Close});
}

void Form300::buildParameters(QWidget *area)
{
    auto *columns = new QHBoxLayout(area);
    QFormLayout *forms[3];
    for (QFormLayout *&form : forms) {
        form = new QFormLayout;
        // The scenarios below keep their room on a screen 768 pixels high.
        form->setVerticalSpacing(1);
        columns->addLayout(form);
    }
    for (const ParameterField &f : parameterFields()) {
        QWidget *box = nullptr;
        QFormLayout *form = forms[f.screenColumn];
        switch (f.kind) {
        case ParameterKind::Check: {
            auto *check = new QCheckBox(f.label, area);
            box = check;
            form->addRow(check);
            break;
        }
        case ParameterKind::Choice:
            box = list(area, f.control, vatIncludedChoices());
            break;
        case ParameterKind::Date: {
            // Until a stored date loads, the picker shows the date a new firm starts with.
            auto *picker = new QDateEdit(QDate(2000, 1, 1), area);
            picker->setDisplayFormat(u"dd/MM/yyyy"_s);
            picker->setCalendarPopup(true);
            box = picker;
            break;
        }
        default:
            box = lineEdit(area, f.control);
            break;
        }
        box->setObjectName(f.control);
        box->setToolTip(f.toolTip);
        if (f.kind != ParameterKind::Check)
            form->addRow(f.label, box);
        m_fields.bind(box, f.column, bindingKind(f.kind));
        if (auto *edit = qobject_cast<QLineEdit *>(box);
            edit && (f.kind == ParameterKind::Number || f.kind == ParameterKind::Whole))
            holdToAmountRule(edit, f.kind == ParameterKind::Whole ? 0 : 4);
        if (auto *edit = qobject_cast<QLineEdit *>(box); edit && f.boxLength > 0) {
            edit->setValidator(new TypingLimit(edit, f.boxLength));
            edit->setMaximumWidth(f.boxLength <= 6 ? 80 : 240);
        }
        m_parameterChain << box;
    }
    paintOnFocus(m_parameterChain);
}

QWidget *Form300::buildScenarioFrame()
{
    auto *frame = new QGroupBox(u"SMS Parametreleri"_s, this);
    frame->setObjectName(u"Frame1"_s);
    m_scenarioName = list(frame, u"Combo3"_s, smsScenarioNames());
    m_scenarioName->setCurrentIndex(-1);
    m_days = lineEdit(frame, u"Text9"_s);
    m_days->setAccessibleName(u"Vade"_s);
    holdToAmountRule(m_days, 0);
    m_start = lineEdit(frame, u"MaskEdBox1"_s, u"00:00;_"_s);
    m_end = lineEdit(frame, u"MaskEdBox2"_s, u"00:00;_"_s);
    for (int i = 3; i <= 8; ++i)
        m_numbers << lineEdit(frame, u"MaskEdBox%1"_s.arg(i), u"0 000 000 00 00;_"_s);
    m_period = list(frame, u"Combo2"_s, smsScenarioPeriods());
    m_period->setCurrentIndex(-1);
    m_periodDay = lineEdit(frame, u"Text10"_s);
    m_periodDay->setMaxLength(10);
    m_periodDay->setToolTip(u"Günlükte 1, Aylık İse 1,2,3.. Haftalık ise Gün İsmi Yazılır"_s);
    m_days->setMaximumWidth(80);
    for (QLineEdit *time : {m_start, m_end})
        time->setMaximumWidth(80);
    for (QLineEdit *number : m_numbers)
        number->setMaximumWidth(160);
    m_add = new QPushButton(u"Ekle"_s, frame);
    m_add->setObjectName(u"Command27"_s);
    m_delete = new QPushButton(u"Sil"_s, frame);
    m_delete->setObjectName(u"Command28"_s);

    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(u"Gönderim Senaryosu İsmi"_s, frame), 0, 0);
    entry->addWidget(m_scenarioName, 0, 1, 1, 3);
    entry->addWidget(new QLabel(u"Vade"_s, frame), 0, 4);
    entry->addWidget(m_days, 0, 5);
    entry->addWidget(new QLabel(u"Gönderim Saatleri"_s, frame), 1, 0);
    entry->addWidget(m_start, 1, 1);
    entry->addWidget(m_end, 1, 2);
    entry->addWidget(new QLabel(u"Gönderilecek GSM Noları"_s, frame), 2, 0);
    for (int i = 0; i < m_numbers.size(); ++i)
        entry->addWidget(m_numbers[i], 2 + i / 3, 1 + i % 3);
    entry->addWidget(new QLabel(u"Çalışma Periyodu"_s, frame), 4, 0);
    entry->addWidget(m_period, 4, 1);
    entry->addWidget(new QLabel(u"Periyot Günü"_s, frame), 4, 2);
    entry->addWidget(m_periodDay, 4, 3);
    entry->addWidget(m_add, 4, 4);
    entry->addWidget(m_delete, 4, 5);

    m_grid = new Grid(frame);
    m_grid->setObjectName(u"MSFlexGrid1"_s);
    m_grid->setSortOnHeadingClick(false);
    QList<GridColumn> columns {{u"Aktif"_s, 600},
                               {u"Gönderim Senaryosu İsmi"_s, 3000},
                               {u"Vade"_s, 800},
                               {u"Baş.Saati"_s, 800},
                               {u"Bit.Saati"_s, 800}};
    for (int i = 1; i <= 6; ++i)
        columns << GridColumn(u"No-%1"_s.arg(i), 1300);
    columns << GridColumn(u"Periyot"_s, 1300) << GridColumn(u"Periyot Günü"_s, 1300)
            << GridColumn(u"Son Çalışma"_s, 2000) << GridColumn(QString(), 0);
    m_grid->setColumns(columns);

    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(entry);
    layout->addWidget(m_grid, 1);

    QList<QWidget *> chain {m_scenarioName, m_days, m_start, m_end};
    for (QLineEdit *number : m_numbers)
        chain << number;
    chain << m_period << m_periodDay;
    paintOnFocus(chain);
    m_card.keys().setEnterChain(m_parameterChain + chain);

    connect(m_add, &QPushButton::clicked, this, &Form300::SaveSmsScenario);
    connect(m_delete, &QPushButton::clicked, this, &Form300::DeleteSmsScenario);
    connect(m_grid, &Grid::rowActivated, this, &Form300::scenarioRowActivated);
    return frame;
}

void Form300::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activationHooked)
        return;
    m_activationHooked = true;
    // In the document area a screen is activated with its frame; a dialog of its own closing
    // leaves the frame active and reloads nothing.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(frame, &QMdiSubWindow::aboutToActivate, this, &Form300::LoadParameters);
    LoadParameters();
}

bool Form300::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isWindow())
        LoadParameters();
    return QWidget::event(event);
}

void Form300::LoadParameters()
{
    const ParameterRow row = maintenance::LoadParameters(m_session.firmConnection);
    if (row.ok()) {
        m_loaded = row.values;
        QVariantMap shown = row.values;
        shown.insert(u"dahilmi"_s, vatIncludedShown(row.values.value(u"dahilmi"_s)));
        TypingLimit::loadWhole(this, [&] { m_fields.load(shown); });
    } else
        say(u"Parametreler Okunamadı!\n"_s + row.error, Icon::Critical, u"HATA"_s);
    fillScenarioGrid();
}

bool Form300::SaveParameters()
{
    const ParameterSave saved = maintenance::SaveParameters(m_session, m_fields.save(), m_loaded);
    switch (saved.outcome) {
    case SaveOutcome::Locked:
        return false;
    case SaveOutcome::Refused:
        say(saved.error, Icon::Warning, u"Uyarı"_s);
        for (const Field &f : m_fields.fields()) {
            if (f.column == saved.column)
                f.box->setFocus(Qt::OtherFocusReason);
        }
        return false;
    case SaveOutcome::Failed:
        say(u"Parametreler Kaydedilemedi!\n"_s + saved.error, Icon::Critical, u"HATA"_s);
        return false;
    case SaveOutcome::Saved:
        break;
    }
    LoadParameters();
    m_card.saySaved(u"KAYDEDİLDİ"_s, Icon::Information, u"MESAJ"_s);
    return true;
}

void Form300::fillScenarioGrid()
{
    QList<GridRow> rows;
    for (const SmsScenarioRow &s : allSmsScenarios(m_session.firmConnection)) {
        GridRow row {s.active == 1 ? u"1"_s : QString(), s.name, QString::number(s.days), s.start, s.end};
        for (const QString &number : s.numbers)
            row << number;
        row << s.period << s.periodDay << lastRunText(s.lastRun) << QString();
        rows << row;
    }
    m_grid->setRows(rows);
}

SmsScenarioEntry Form300::scenarioEntry() const
{
    SmsScenarioEntry entry;
    entry.name = m_scenarioName->currentIndex() >= 0 ? m_scenarioName->currentText() : QString();
    entry.days = typedAmountText(m_days);
    entry.start = m_start->displayText();
    entry.end = m_end->displayText();
    for (const QLineEdit *number : m_numbers)
        entry.numbers << number->displayText();
    entry.period = m_period->currentIndex() >= 0 ? m_period->currentText() : QString();
    entry.periodDay = m_periodDay->text();
    return entry;
}

void Form300::SaveSmsScenario()
{
    if (!amountsReadable(this))
        return;
    const SmsScenarioEntry entry = scenarioEntry();
    const ScenarioSave saved = maintenance::SaveSmsScenario(m_session.firmConnection, entry, now());
    if (!saved.error.isEmpty()) {
        say(u"Senaryo Kaydedilemedi!\n"_s + saved.error, Icon::Critical, u"HATA"_s);
        return;
    }
    if (!saved.saved)
        return;
    m_start->setText(sendingTimeOrMidnight(entry.start));
    m_end->setText(sendingTimeOrMidnight(entry.end));
    fillScenarioGrid();
    for (int r = 1; r < m_grid->rows(); ++r) {
        if (m_grid->text(r, nameColumn) == entry.name) {
            m_grid->setRow(r);
            break;
        }
    }
    say(u"Kayıt Yapıldı."_s, Icon::Information, u"MESAJ"_s);
}

void Form300::DeleteSmsScenario()
{
    if (!m_grid->hasDataRows() || m_grid->row() < 1)
        return;
    QString error;
    if (maintenance::DeleteSmsScenario(m_session.firmConnection, m_grid->text(m_grid->row(), nameColumn),
                                       &error))
        fillScenarioGrid();
    else if (!error.isEmpty())
        say(u"Senaryo Silinemedi!\n"_s + error, Icon::Critical, u"HATA"_s);
}

void Form300::scenarioRowActivated(int row)
{
    if (row < 1 || row >= m_grid->rows())
        return;
    const QString name = m_grid->text(row, nameColumn);
    if (m_grid->col() == activeColumn) {
        const bool on = m_grid->text(row, activeColumn) != u"1";
        const QString error = setSmsScenarioActive(m_session.firmConnection, name, on);
        if (!error.isEmpty()) {
            say(u"Senaryo Durumu Değiştirilemedi!\n"_s + error, Icon::Critical, u"HATA"_s);
            return;
        }
        // The statement switched every row of the name.
        for (int r = 1; r < m_grid->rows(); ++r) {
            if (m_grid->text(r, nameColumn) == name)
                m_grid->setText(r, activeColumn, on ? u"1"_s : u"0"_s);
        }
        return;
    }
    QString error;
    if (!smsScenarioExists(m_session.firmConnection, name, &error)) {
        say(error.isEmpty() ? u"Kayıt Hatalı"_s : u"Kayıt Hatalı\n"_s + error, Icon::Warning, u"UYARI"_s);
        return;
    }
    m_scenarioName->setCurrentIndex(m_scenarioName->findText(name));
    m_days->setText(QString::number(m_grid->text(row, 2).toInt()));
    m_start->setText(m_grid->text(row, 3));
    m_end->setText(m_grid->text(row, 4));
    for (int i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setText(m_grid->text(row, 5 + i));
    m_period->setCurrentIndex(m_period->findText(m_grid->text(row, 11)));
    m_periodDay->setText(m_grid->text(row, 12));
}

} // namespace zepo::maintenance
