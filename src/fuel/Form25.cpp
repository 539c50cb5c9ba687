#include "fuel/Form25.h"

#include "core/login_state.h"
#include "fuel/station_grid.h"
#include "fuel/station_lookups.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

enum StaffColumn { CodeColumn, NameColumn, PhoneColumn, MobileColumn, BalanceColumn };

} // namespace

Form25::Form25(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_card(this)
{
    setObjectName(u"Form25"_s);
    setWindowTitle(u"VARDİYA TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    Combo1 = c.combo(u"Combo1"_s, true);
    Combo1->lineEdit()->setMaxLength(shiftNameLength);
    mapTypedKeys(Combo1, [](QChar ch) { return ch == u'-' ? QChar(u'_') : ch; });
    Text2 = c.edit(u"Text2"_s);
    Text2->setMaxLength(20);
    Text3 = c.edit(u"Text3"_s);
    Text3->setMaxLength(50);

    auto *outer = new QVBoxLayout(this);
    FlowLayout *bar = m_card.commandBar({{CardCommand::New, u"command1"_s},
                                         {CardCommand::Correct, u"command5"_s},
                                         {CardCommand::Delete, u"command2"_s},
                                         {CardCommand::Save, u"command4"_s},
                                         {CardCommand::Close, u"command6"_s}});
    Label6 = c.boldCaption(QString(), u"Label6"_s);
    bar->addWidget(Label6);
    m_card.setModeLabel(Label6, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(bar);
    outer->addLayout(formRows(this, {{{u"Vardiya No"_s, Combo1}}}));
    auto *supervisor = named(new QGroupBox(u"Vardiya Sorumlusu"_s, this), u"Frame1"_s);
    Text2->setParent(supervisor);
    Text3->setParent(supervisor);
    supervisor->setLayout(formRows(supervisor, {{{u"Personel Kodu"_s, Text2}, {u"Personel İsmi"_s, Text3}}}));
    outer->addWidget(supervisor);

    MSFlexGrid1 = named(new StationGrid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"Kod"_s, 1200).editing(), GridColumn(u"Personel İsmi"_s, 5000),
                             GridColumn(u"Ev Tel"_s, 0), GridColumn(u"Cep Tel"_s, 0),
                             GridColumn(u"Bakiye"_s, 0).ofKind(GridKind::Money, session.amountDecimals)});
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->onEnter = [this] { gridEnter(); };
    outer->addWidget(MSFlexGrid1, 1);

    paintOnFocus({Combo1, Text2, Text3});
    declareKeys();
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        if (!m_loading && !m_card.inMode())
            LoadShiftDefinition(Combo1->itemText(index));
    });
    connect(&m_card, &CardController::modeChanged, this,
            [this](zepo::CardMode mode) { MSFlexGrid1->setEditable(mode != zepo::CardMode::Browse); });
    resize(640, 520);
    LoadShiftDefinition(QString());
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form25::declareKeys()
{
    m_card.bindCommandKeys({Combo1, Text2, Text3, MSFlexGrid1},
                           {CardCommand::New, CardCommand::Correct, CardCommand::Save, CardCommand::Close});
    m_card.bindCommandKeys({Combo1, Text2, Text3}, {CardCommand::Delete});
    KeyTable &keys = m_card.keys();
    keys.add({Combo1}, {Qt::Key_Return}, [this] {
        if (m_card.inMode())
            Text2->setFocus(Qt::OtherFocusReason);
        else
            LoadShiftDefinition(Combo1->currentText());
    });
    keys.add({Text2}, {Qt::Key_Return}, [this] {
        if (!Text2->text().trimmed().isEmpty())
            TakeShiftStaff(Text2->text().trimmed(), StaffTarget::Supervisor);
    });
    keys.add({Text2, Text3}, {Qt::Key_F4}, [this] { openStaffList(StaffTarget::Supervisor); });
    keys.add({MSFlexGrid1}, {Qt::Key_F4}, [this] { openStaffList(StaffTarget::Grid); });
    keys.add({MSFlexGrid1}, {Qt::Key_F7}, [this] {
        if (m_card.inMode())
            MSFlexGrid1->removeRowAsked();
    });

    for (CardCommand command :
         {CardCommand::New, CardCommand::Correct, CardCommand::Delete, CardCommand::Save})
        m_card.require(command, [this] { return !FirmWriteLock(m_session); });
    m_card.require(CardCommand::Save, [this] { return !Combo1->currentText().trimmed().isEmpty(); });
    // A shift is renamed nowhere: its staff cards point to it by its name.
    m_card.lockIn(zepo::CardMode::Correction, {Combo1});
    m_card.on(CardCommand::New, [this] {
        ClearShiftScreen();
        Combo1->setFocus(Qt::OtherFocusReason);
    });
    m_card.on(CardCommand::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deleteShift(); });
    m_card.onSave([this] { return save(); });
}

void Form25::ClearShiftScreen()
{
    Text2->clear();
    Text3->clear();
    MSFlexGrid1->clear();
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    Combo1->setEditText(QString());
    m_card.setShown(false);
}

void Form25::LoadShiftDefinition(const QString &name)
{
    m_loading = true;
    ClearShiftScreen();
    const QStringList names = shiftNames(m_session.firmConnection);
    Combo1->addItems(names);
    Combo1->setCurrentIndex(-1);
    if (!name.isEmpty() && names.contains(name)) {
        const ShiftCard shift = loadShift(m_session.firmConnection, m_session.sharedConnection, name);
        Combo1->setCurrentIndex(int(names.indexOf(name)));
        Text2->setText(shift.shift.supervisorCode);
        Text3->setText(shift.shift.supervisorName);
        QList<GridRow> rows;
        for (const ShiftMember &m : shift.members)
            rows << GridRow {m.code, m.name, m.phone, m.mobile,
                             GridCell::money(m.balance, m_session.amountDecimals)};
        MSFlexGrid1->setRows(rows);
        m_card.setShown(true);
    }
    m_loading = false;
}

void Form25::TakeShiftStaff(const QString &code, StaffTarget target)
{
    const std::optional<ShiftMember> member = staffMember(m_session.sharedConnection, code);
    if (!member)
        return;
    if (target == StaffTarget::Supervisor) {
        Text2->setText(member->code);
        Text3->setText(member->name);
        // On to the staff: an empty row at the end waits for the first code.
        const int last = MSFlexGrid1->rows() - 1;
        if (last < 1 || !MSFlexGrid1->text(last, CodeColumn).isEmpty())
            MSFlexGrid1->addRow();
        MSFlexGrid1->setRow(MSFlexGrid1->rows() - 1);
    } else {
        const int r = std::max(1, MSFlexGrid1->row());
        if (!MSFlexGrid1->hasDataRows())
            MSFlexGrid1->addRow();
        MSFlexGrid1->setText(r, CodeColumn, member->code);
        MSFlexGrid1->setText(r, NameColumn, member->name);
        MSFlexGrid1->setText(r, PhoneColumn, member->phone);
        MSFlexGrid1->setText(r, MobileColumn, member->mobile);
        MSFlexGrid1->setCell(r, BalanceColumn, GridCell::money(member->balance, m_session.amountDecimals));
        if (r == MSFlexGrid1->rows() - 1)
            MSFlexGrid1->addRow();
        MSFlexGrid1->setRow(r + 1);
    }
    MSFlexGrid1->setCol(CodeColumn);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form25::gridEnter()
{
    const int r = MSFlexGrid1->row();
    if (r < 1 || MSFlexGrid1->col() != CodeColumn)
        return;
    TakeShiftStaff(MSFlexGrid1->text(r, CodeColumn).trimmed(), StaffTarget::Grid);
}

void Form25::openStaffList(StaffTarget target)
{
    if (!m_card.inMode())
        return;
    ScreenRegistry::instance().show(u"Form199"_s, {},
                                    replyTo<QString>(this, [this, target](const QString &code) {
                                        if (m_card.inMode())
                                            TakeShiftStaff(code, target);
                                    }));
}

ShiftDefinition Form25::typed() const
{
    ShiftDefinition shift {Combo1->currentText(), Text2->text(), Text3->text(), {}};
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        shift.staff << ShiftStaff {MSFlexGrid1->text(r, CodeColumn), MSFlexGrid1->text(r, NameColumn)};
    return shift;
}

bool Form25::save()
{
    const ShiftDefinition shift = typed();
    const CardResult saved
        = SaveShiftDefinition(m_session, shift, m_card.isNew() ? CardMode::New : CardMode::Edit);
    if (saved.outcome != CardOutcome::Saved) {
        if (saved.outcome == CardOutcome::Exists)
            Combo1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_card.endModes();
    LoadShiftDefinition(enteredShiftName(shift.name));
    Combo1->setFocus(Qt::OtherFocusReason);
    return true;
}

void Form25::deleteShift()
{
    if (DeleteShiftDefinition(m_session, Combo1->currentText()).outcome != CardOutcome::Saved)
        return;
    LoadShiftDefinition(QString());
    Combo1->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::fuel
