#include "staff/leave_panel.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "lookups/staff_list.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

enum Column { TypeColumn, StartColumn, EndColumn, DaysColumn, ApproverColumn, TextColumn, IdColumn };

void sayOutcome(const StaffOutcome &o)
{
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

int widthOf(const QString &column)
{
    return schema::table(u"personel_izinler"_s).column(column)->type.length;
}

} // namespace

LeavePanel::LeavePanel(Session &session, QWidget *parent)
    : QGroupBox(u"İzinler"_s, parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame3"_s);
    const Controls c(this);
    Text20 = c.readOnly(u"Text20"_s, this);
    Text11 = c.readOnly(u"Text11"_s, this);
    Text12 = c.readOnly(u"Text12"_s, this);
    Text18 = c.readOnly(u"Text18"_s, this);
    Text19 = c.readOnly(u"Text19"_s, this);
    for (QLineEdit *figure : {Text11, Text12, Text18, Text19})
        figure->setAlignment(Qt::AlignRight);
    Command12 = named(new QPushButton(u"YENİ İZİN"_s, this), u"Command12"_s);
    Command13 = named(new QPushButton(u"İZİNİ DÜZELT"_s, this), u"Command13"_s);
    Command14 = named(new QPushButton(u"İZİNİ SİL"_s, this), u"Command14"_s);
    Command18 = named(new QPushButton(u"EXCELE YAZDIR"_s, this), u"Command18"_s);
    Command19 = named(new QPushButton(u"İZİN FORMU YAZDIR"_s, this), u"Command19"_s);
    Command15 = named(new QPushButton(u"KAPAT"_s, this), u"Command15"_s);
    const QList<QPushButton *> commands {Command12, Command13, Command14, Command18, Command19, Command15};
    for (QPushButton *b : commands)
        b->setFocusPolicy(Qt::NoFocus);

    MSFlexGrid2 = named(new Grid(this), u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(session.screenScale);
    MSFlexGrid2->setColumns(
        {GridColumn(u"İzin Türü"_s, 1500), GridColumn(u"Başlangıç"_s, 2000).showingDates(),
         GridColumn(u"Bitiş"_s, 2000).showingDates(), GridColumn(u"Gün.Sy"_s, 800).ofKind(GridKind::Number),
         GridColumn(u"İzin Veren"_s, 2500), GridColumn(u"Açıklama"_s, 5000).scaled(),
         GridColumn(QString(), 0)});
    buildForm();

    auto *rows = new QVBoxLayout(this);
    rows->addLayout(formRows(this,
                             {{{u"İşe Giriş Tarihi"_s, Text20},
                               {u"Toplam Yıllık İzin Hakkı"_s, Text11},
                               {u"Kullanılan Yıllık İzin"_s, Text12}},
                              {{u"Kalan Yıllık İzin"_s, Text18}, {u"Mazeretli İzin Toplamı"_s, Text19}}}));
    rows->addLayout(buttonRow(nullptr, commands));
    auto *list = new QHBoxLayout;
    list->addWidget(MSFlexGrid2, 1);
    list->addWidget(Frame5);
    rows->addLayout(list, 1);
    hide();

    connect(Command12, &QPushButton::clicked, this, &LeavePanel::StartNewLeave);
    connect(Command13, &QPushButton::clicked, this, &LeavePanel::EditLeave);
    connect(Command14, &QPushButton::clicked, this, &LeavePanel::DeleteLeave);
    connect(Command18, &QPushButton::clicked, this, &LeavePanel::ExportLeaveList);
    connect(Command19, &QPushButton::clicked, this, &LeavePanel::PrintLeaveForm);
    connect(Command15, &QPushButton::clicked, this, [this] {
        closeForm();
        hide();
    });
    declareKeys();
}

void LeavePanel::buildForm()
{
    const Controls c(this);
    Frame5 = c.panel(u"Frame5"_s, u"İzin Kayıt Formu"_s, this);
    Combo2 = c.combo(u"Combo2"_s, false, Frame5);
    Combo2->addItems(leaveTypes());
    DTPicker1 = c.date(u"DTPicker1"_s, Frame5);
    DTPicker2 = c.date(u"DTPicker2"_s, Frame5);
    Text21 = c.money(u"Text21"_s, 0, Frame5);
    Text21->setAllowsNegative(false);
    Text21->setShowsPlain(true);
    Text21->setMaxLength(5);
    Text23 = c.edit(u"Text23"_s, Frame5);
    Text23->setMaxLength(widthOf(u"izin_veren"_s));
    Text22 = c.edit(u"Text22"_s, Frame5);
    Text22->setMaxLength(widthOf(u"aciklama"_s));
    Text24 = c.readOnly(u"Text24"_s, Frame5);
    Text24->hide();
    Label29 = c.boldCaption(u"   Düzeltme    "_s, u"Label29"_s, Frame5);
    Label29->hide();
    Command16 = named(new QPushButton(u"Kaydet"_s, Frame5), u"Command16"_s);
    Command17 = named(new QPushButton(u"İptal"_s, Frame5), u"Command17"_s);
    for (QPushButton *b : {Command16, Command17}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    paintOnFocus({Combo2, DTPicker1, DTPicker2, Text21, Text23, Text22});

    auto *boxes = new QVBoxLayout(Frame5);
    boxes->addWidget(Label29);
    boxes->addLayout(formRows(Frame5,
                              {{{u"İzin Tipi"_s, Combo2}},
                               {{u"Başlangıç Tarihi"_s, DTPicker1}},
                               {{u"Bitiş Tarihi"_s, DTPicker2}},
                               {{u"Gün"_s, Text21}},
                               {{u"İzin Veren"_s, Text23}},
                               {{u"Açıklama"_s, Text22}}}));
    boxes->addLayout(buttonRow(nullptr, {Command16, Command17}));
    boxes->addStretch();

    connect(DTPicker1, &DateBox::dateChanged, this, &LeavePanel::CountLeaveDays);
    connect(DTPicker2, &DateBox::dateChanged, this, &LeavePanel::CountLeaveDays);
    connect(Command16, &QPushButton::clicked, this, &LeavePanel::SaveLeave);
    connect(Command17, &QPushButton::clicked, this, &LeavePanel::closeForm);
}

void LeavePanel::declareKeys()
{
    KeyTable &k = *m_keys;
    const auto to = [](QWidget *box) { return [box] { box->setFocus(Qt::TabFocusReason); }; };
    k.add({Combo2}, {Qt::Key_Return}, to(DTPicker1));
    k.add({DTPicker1}, {Qt::Key_Return}, [this] {
        if (DTPicker2->date() < DTPicker1->date())
            DTPicker2->setDate(DTPicker1->date());
        DTPicker2->setFocus(Qt::TabFocusReason);
    });
    k.add({DTPicker2}, {Qt::Key_Return}, [this] {
        CountLeaveDays();
        Text21->setFocus(Qt::TabFocusReason);
    });
    k.add({Text21}, {Qt::Key_Return}, to(Text23));
    k.add({Text23}, {Qt::Key_Return}, to(Text22));
}

void LeavePanel::OpenLeavePanel(const std::optional<StaffHeader> &staff)
{
    if (isVisible() || !staff)
        return;
    show();
    m_staff = staff;
    showStaff();
}

void LeavePanel::follow(const std::optional<StaffHeader> &staff)
{
    if (isHidden())
        return;
    if (!Frame5->isHidden() && (!staff || staff->code != m_formStaff))
        closeForm();
    m_staff = staff;
    showStaff();
}

void LeavePanel::showStaff()
{
    // The entitlement is the shown staff member's own, worked out from the card's hiring date.
    const QDate hired = m_staff ? lookups::staffCardDay(m_staff->hireDate) : QDate();
    Text20->setText(hired.isValid() ? m_staff->hireDate : QString());
    Text11->setText(QString::number(annualLeaveEntitlement(hired, today())));
    RefreshLeaveList();
}

void LeavePanel::RefreshLeaveList()
{
    MSFlexGrid2->clear();
    m_leaves.clear();
    if (m_staff) {
        StaffLeaves read = readStaffLeaves(m_session.sharedConnection, m_staff->code);
        if (!read.error.isEmpty())
            say(u"İzinler Okunamadı!\n"_s + read.error, Icon::Critical, u"Uyarı"_s);
        m_leaves = std::move(read.leaves);
    }
    QList<GridRow> rows;
    rows.reserve(m_leaves.size());
    for (const Leave &l : std::as_const(m_leaves))
        rows << GridRow {l.type,     GridCell::date(l.start), GridCell::date(l.end), GridCell::number(l.days),
                         l.approver, l.description,           QString::number(l.id)};
    MSFlexGrid2->setRows(std::move(rows));
    const LeaveTotals t = leaveTotals(m_leaves, Text11->text().toInt());
    Text12->setText(QString::number(t.annualUsed));
    Text19->setText(QString::number(t.excused));
    Text18->setText(QString::number(t.remaining()));
}

std::optional<Leave> LeavePanel::selectedLeave() const
{
    const int row = MSFlexGrid2->row();
    if (!MSFlexGrid2->hasDataRows() || row < 1 || row > m_leaves.size())
        return std::nullopt;
    return m_leaves[row - 1];
}

void LeavePanel::StartNewLeave()
{
    if (!m_staff || !Frame5->isHidden())
        return;
    m_formStaff = m_staff->code;
    Label29->hide();
    Combo2->setCurrentIndex(0);
    DTPicker1->setDate(today());
    DTPicker2->setDate(today());
    Text21->clearValue();
    Text23->clear();
    Text22->clear();
    Text24->setText(u"0"_s);
    Frame5->show();
    Combo2->setFocus(Qt::OtherFocusReason);
}

void LeavePanel::EditLeave()
{
    const std::optional<Leave> chosen = selectedLeave();
    if (!m_staff || !chosen)
        return;
    QString error;
    const std::optional<Leave> l = readLeave(m_session.sharedConnection, chosen->id, m_staff->code, &error);
    if (!error.isEmpty())
        say(u"İzin Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    if (!l)
        return;
    m_formStaff = m_staff->code;
    Frame5->show();
    Label29->show();
    Combo2->setCurrentIndex(qMax(0, Combo2->findText(l->type)));
    DTPicker1->setDate(l->start);
    DTPicker2->setDate(l->end);
    Text21->setValue(Money::fromInt(l->days));
    Text23->setText(l->approver);
    Text22->setText(l->description);
    Text24->setText(QString::number(l->id));
    Combo2->setFocus(Qt::OtherFocusReason);
}

void LeavePanel::CountLeaveDays()
{
    if (const std::optional<int> days = staff::CountLeaveDays(DTPicker1->date(), DTPicker2->date()))
        Text21->setValue(Money::fromInt(*days));
}

void LeavePanel::SaveLeave()
{
    if (Frame5->isHidden() || m_formStaff.isEmpty())
        return;
    Leave l;
    l.id = Text24->text().toLongLong();
    l.staffCode = m_formStaff;
    l.type = Combo2->currentText();
    l.start = DTPicker1->date();
    l.end = DTPicker2->date();
    l.days = int(Text21->value().wholePart());
    l.approver = Text23->text();
    l.description = Text22->text();
    const SavedLeave saved = staff::SaveLeave(m_session.sharedConnection, m_session.firmCode, l);
    sayOutcome(saved.outcome);
    if (!saved.outcome.done()) {
        if (saved.focus == LeaveBox::Start)
            DTPicker1->setFocus(Qt::OtherFocusReason);
        else if (saved.focus == LeaveBox::End)
            DTPicker2->setFocus(Qt::OtherFocusReason);
        return;
    }
    RefreshLeaveList();
    closeForm();
}

void LeavePanel::closeForm()
{
    Label29->hide();
    Frame5->hide();
    m_formStaff.clear();
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void LeavePanel::DeleteLeave()
{
    const std::optional<Leave> chosen = selectedLeave();
    if (!m_staff || !chosen)
        return;
    const StaffOutcome o = staff::DeleteLeave(m_session.sharedConnection, m_staff->code, chosen->id);
    sayOutcome(o);
    if (o.done())
        RefreshLeaveList();
}

void LeavePanel::ExportLeaveList()
{
    if (!m_staff || m_leaves.isEmpty())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillLeaveListSheet(*book, *m_staff, m_leaves, today());
    ShowExcelWorkbook(*book);
}

void LeavePanel::PrintLeaveForm()
{
    const std::optional<Leave> chosen = selectedLeave();
    if (!m_staff || !chosen)
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"personel_izin.xlsx"_s);
    if (!book)
        return;
    fillLeaveFormSheet(*book, *m_staff, *chosen);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::staff
