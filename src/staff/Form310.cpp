#include "staff/Form310.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "staff/requests.h"
#include "staff/timesheet/timesheet_pay.h"
#include "staff/timesheet/timesheet_posting.h"
#include "ui/form_background.h"
#include "core/routines.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/flow_layout.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

QRgb kindColour(DayKind kind)
{
    switch (kind) {
    case DayKind::Normal:
        return qRgb(255, 255, 255);
    case DayKind::Overtime:
        return qRgb(0, 255, 0);
    case DayKind::Weekend:
        return qRgb(255, 192, 192);
    case DayKind::Holiday:
        return qRgb(255, 255, 0);
    case DayKind::OutOfTown:
        return qRgb(255, 255, 192);
    case DayKind::OtherDuty:
        return qRgb(192, 255, 255);
    }
    return qRgb(255, 255, 255);
}

QList<GridColumn> timesheetColumns()
{
    const QStringList headings = timesheetHeadings();
    QList<GridColumn> columns;
    for (int c = 0; c < TimesheetColumns; ++c) {
        int twips = 380;
        if (c == NameColumn)
            twips = 2000;
        else if (c == HoursColumn || c == OvertimeColumn)
            twips = 600;
        else if (c == CodeColumn)
            twips = 0;
        else if (c == BasisColumn || c == PayColumn)
            twips = 800;
        else if (c == SalaryColumn)
            twips = 1100;
        else if (c >= FirstRateColumn && c < HiredColumn)
            twips = 800;
        else if (c >= HiredColumn)
            twips = 1100;
        GridColumn column(headings[c], twips);
        if (c == NameColumn || c == BasisColumn)
            column.align = Qt::AlignLeft | Qt::AlignVCenter;
        else if (c >= FirstDayColumn && c < CodeColumn)
            column.align = Qt::AlignCenter;
        else if (c != HiredColumn && c != LeftColumn)
            column.align = Qt::AlignRight | Qt::AlignVCenter;
        columns << column;
    }
    return columns;
}

QLabel *legend(QWidget *parent, const QString &name, const QString &text, DayKind kind)
{
    auto *label = named(new QLabel(text, parent), name);
    label->setAutoFillBackground(true);
    label->setStyleSheet(
        u"QLabel { background: %1; color: black; padding: 2px 6px; }"_s.arg(QColor(kindColour(kind)).name()));
    return label;
}

} // namespace

Form310::Form310(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form310"_s);
    setWindowTitle(u"PUANTAJ DEFTERİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    DTPicker1 = named(new QDateEdit(today(), this), u"DTPicker1"_s);
    DTPicker1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    DTPicker1->setDisplayFormat(u"MMMM yyyy"_s);
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setMinimumWidth(140);
    auto *frame1 = named(new QGroupBox(this), u"Frame1"_s);
    Option1 = named(new QRadioButton(u"Puantaj Tablosu"_s, frame1), u"Option1"_s);
    Option2 = named(new QRadioButton(u"Mesai Tablosu"_s, frame1), u"Option2"_s);
    Option3 = named(new QRadioButton(u"Toplam Çalışma Süreli Puantaj Tablosu"_s, frame1), u"Option3"_s);
    Option3->setChecked(true);
    auto *options = new QHBoxLayout(frame1);
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addWidget(o);
    Check1 = named(new QCheckBox(u"Renkli Görüntüle"_s, this), u"Check1"_s);

    b6 = pictureButton(this, u"b6"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b1 = pictureButton(this, u"b1"_s, u"cikis.ico"_s, u"ÇIKIŞ"_s);
    command7 = named(new QPushButton(u"HESAPLARI YENİLE"_s, this), u"command7"_s);
    Command8 = named(new QPushButton(u"Tümünü Doldur"_s, this), u"Command8"_s);
    Command8->setToolTip(u"Bütün Personellerin Tam Gün Doldur"_s);
    Command9 = named(new QPushButton(u"MAAŞ RAKAMLARINI GÜNCELLE"_s, this), u"Command9"_s);
    Cmd_excelprn = named(new QPushButton(u"Excele Yazdır"_s, this), u"Cmd_excelprn"_s);
    Command1 = named(new QPushButton(u"GÖREV / BAYRAM TANIMLAMA"_s, this), u"Command1"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(c.caption(u"Dönem"_s));
    top->addWidget(DTPicker1);
    top->addWidget(frame1);
    top->addWidget(Check1);
    top->addStretch(1);
    for (QAbstractButton *b : {b6, b4, b5, b1})
        top->addWidget(b);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(timesheetColumns());
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid1->installEventFilter(this);
    Text6 = named(new QLineEdit(MSFlexGrid1->viewport()), u"Text6"_s);
    Text6->hide();
    Text6->installEventFilter(this);
    mapTypedKeys(Text6, [](QChar ch) { return ch == u',' ? QChar(u'.') : ch; });

    auto *frame3 = new QWidget(this);
    frame3->setObjectName(u"Frame3"_s);
    Text1 = c.readOnly(u"Text1"_s, frame3);
    Text1->setAlignment(Qt::AlignRight);
    Label1 = named(
        new QLabel(
            u"F1 :Personel Hareketlerini Görüntüle    F2 : Personel Tanıtım   i:Yıllık İzin  T:İzin  "_s,
            frame3),
        u"Label1"_s);
    Label7 = legend(frame3, u"Label7"_s, u"Normal Mesai "_s, DayKind::Normal);
    Label8 = legend(frame3, u"Label8"_s, u"Ek Mesai "_s, DayKind::Overtime);
    Label10 = legend(frame3, u"Label10"_s, u"Haftasonu "_s, DayKind::Weekend);
    Label9 = legend(frame3, u"Label9"_s, u"Bayram "_s, DayKind::Holiday);
    Label13 = legend(frame3, u"Label13"_s, u"Şehirdışı Görevi "_s, DayKind::OutOfTown);
    Label14 = legend(frame3, u"Label14"_s, u"Diğer Görevler "_s, DayKind::OtherDuty);
    auto *bottom = new QVBoxLayout(frame3);
    auto *first = new QHBoxLayout;
    first->addWidget(c.caption(u"Toplam Tahakkuk"_s, {}, frame3));
    first->addWidget(Text1);
    for (QLabel *l : {Label7, Label8, Label10, Label9, Label13, Label14})
        first->addWidget(l);
    first->addStretch(1);
    // The keys' hint goes on its own line when the buttons leave it no room.
    auto *second = new FlowLayout;
    second->addWidget(Label1);
    second->addStretch();
    for (QAbstractButton *b : {command7, Command8, Command9, Cmd_excelprn, Command1})
        second->addWidget(b);
    bottom->addLayout(first);
    bottom->addLayout(second);

    buildDutyPanel();
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    auto *middle = new QHBoxLayout;
    middle->addWidget(MSFlexGrid1, 1);
    middle->addWidget(Frame2);
    outer->addLayout(middle, 1);
    outer->addWidget(frame3);

    connect(b1, &QAbstractButton::clicked, this, &QWidget::close);
    connect(b5, &QAbstractButton::clicked, this, &Form310::PrintTimesheet);
    connect(b6, &QAbstractButton::clicked, this, &Form310::PostTimesheetPay);
    connect(b4, &QAbstractButton::clicked, this, &Form310::DeleteTimesheetMonth);
    connect(Command1, &QAbstractButton::clicked, this, &Form310::OpenDutyPanel);
    connect(Cmd_excelprn, &QAbstractButton::clicked, this, &Form310::ExportTimesheet);
    connect(command7, &QAbstractButton::clicked, this, &Form310::BuildTimesheet);
    connect(Command8, &QAbstractButton::clicked, this, &Form310::FillAllDays);
    connect(Command9, &QAbstractButton::clicked, this, &Form310::RefreshTimesheetSalaries);
    connect(DTPicker1, &QDateEdit::dateChanged, this, &Form310::requestBuild);
    for (QRadioButton *o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                requestBuild();
        });
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_pending)
            return;
        m_buffer.clear();
        openEditor();
    });
    connect(MSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        gridKey(&enter);
    });
    connect(Text6, &QLineEdit::textEdited, this, &Form310::editorEdited);
    resize(1200, 700);
    m_pending = true; // the first build comes once the screen is drawn
}

TimesheetView Form310::view() const
{
    if (Option1->isChecked())
        return TimesheetView::Hours;
    if (Option2->isChecked())
        return TimesheetView::Overtime;
    return TimesheetView::TotalHours;
}

void Form310::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        requestBuild();
    }
}

void Form310::requestBuild()
{
    m_pending = true;
    Text6->hide();
    if (!m_shown || m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            BuildTimesheet();
        },
        Qt::QueuedConnection);
}

void Form310::BuildTimesheet()
{
    m_pending = true;
    Text6->hide();
    {
        const WaitWindow wait;
        m_month = staff::BuildTimesheet({m_session.sharedConnection, m_session.firmConnection},
                                        DTPicker1->date(), view(), today());
    }
    showMonth();
    m_pending = false;
    if (!m_month.error.isEmpty()) {
        // A month not read has no total.
        Text1->clear();
        say(m_month.error, Icon::Critical, u"Uyarı"_s);
    }
}

void Form310::showMonth()
{
    const int days = m_month.days();
    for (int d = 29; d <= 31; ++d)
        MSFlexGrid1->setColWidth(FirstDayColumn + d - 1, d <= days ? 380 : 0);
    const bool paint = Check1->isChecked();
    QList<GridRow> rows;
    rows.reserve(m_month.rows.size());
    for (const TimesheetRow &r : m_month.rows) {
        GridRow row;
        row.reserve(TimesheetColumns);
        row.addText(QString(r.name)).addText(QString(r.normalHours));
        for (const QString &cell : r.cells)
            row.addText(QString(cell));
        row.addText(QString(r.code)).addText(QString(r.salary)).addText(QString(r.basis));
        row.addText(QString(r.pay)).addText(QString(r.overtime));
        for (const QString &rate : r.rates)
            row.addText(QString(rate));
        row.addText(QString(r.hired)).addText(QString(r.left));
        if (paint)
            for (int d = 1; d <= days; ++d)
                if (r.kinds[d - 1] != DayKind::Normal)
                    row.setColors(FirstDayColumn + d - 1, 0, kindColour(r.kinds[d - 1]));
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(m_month.total.format(m_session.amountDecimals));
}

void Form310::showRow(int row)
{
    const TimesheetRow &r = m_month.rows[row - 1];
    MSFlexGrid1->setText(row, PayColumn, r.pay);
    MSFlexGrid1->setText(row, OvertimeColumn, r.overtime);
    for (int d = 1; d <= m_month.days(); ++d)
        if (MSFlexGrid1->text(row, FirstDayColumn + d - 1) != r.cells[d - 1])
            MSFlexGrid1->setText(row, FirstDayColumn + d - 1, r.cells[d - 1]);
}

void Form310::showPays()
{
    for (int row = 1; row <= m_month.rows.size(); ++row)
        showRow(row);
    Text1->setText(m_month.total.format(m_session.amountDecimals));
}

void Form310::ComputeTimesheetPay()
{
    staff::ComputeTimesheetPay(m_month, today());
    showPays();
}

void Form310::FillAllDays()
{
    staff::FillAllDays(m_month, today());
    showPays();
}

void Form310::RefreshTimesheetSalaries()
{
    if (!staff::RefreshTimesheetSalaries(m_month, m_session.sharedConnection, today()))
        return;
    for (int row = 1; row <= m_month.rows.size(); ++row) {
        const TimesheetRow &r = m_month.rows[row - 1];
        MSFlexGrid1->setText(row, HoursColumn, r.normalHours);
        MSFlexGrid1->setText(row, SalaryColumn, r.salary);
        MSFlexGrid1->setText(row, BasisColumn, r.basis);
        for (int i = 0; i < RateCount; ++i)
            MSFlexGrid1->setText(row, FirstRateColumn + i, r.rates[i]);
    }
    showPays();
}

void Form310::setCellText(int row, int col, const QString &text)
{
    if (row < 1 || row > m_month.rows.size())
        return;
    TimesheetRow &r = m_month.rows[row - 1];
    QString *field = nullptr;
    if (col == HoursColumn)
        field = &r.normalHours;
    else if (col >= FirstDayColumn && col < CodeColumn)
        field = &r.cells[col - FirstDayColumn];
    else if (col == SalaryColumn)
        field = &r.salary;
    else if (col == BasisColumn)
        field = &r.basis;
    else if (col == PayColumn)
        field = &r.pay;
    else if (col == OvertimeColumn)
        field = &r.overtime;
    else if (col >= FirstRateColumn && col < HiredColumn)
        field = &r.rates[col - FirstRateColumn];
    else if (col == HiredColumn)
        field = &r.hired;
    else if (col == LeftColumn)
        field = &r.left;
    if (!field)
        return;
    *field = text;
    MSFlexGrid1->setText(row, col, text);
}

bool Form310::isDayColumn(int col) const
{
    return col >= FirstDayColumn && col < CodeColumn && MSFlexGrid1->colWidth(col) > 0;
}

void Form310::openEditor()
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (row < 1 || row > m_month.rows.size() || !isDayColumn(col)) {
        Text6->hide();
        return;
    }
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row - 1, col));
    Text6->setGeometry(cell);
    Text6->setText(MSFlexGrid1->text(row, col));
    Text6->selectAll();
    Text6->show();
    Text6->setFocus(Qt::OtherFocusReason);
}

void Form310::editorEdited(const QString &text)
{
    setCellText(MSFlexGrid1->row(), MSFlexGrid1->col(), dayCellFromEditor(text));
}

bool Form310::editorKey(QKeyEvent *event)
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    const auto moveTo = [this](int r, int c) {
        Text6->hide();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        MSFlexGrid1->setCol(c);
        MSFlexGrid1->setRow(r);
        openEditor();
    };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        if (isDayColumn(col + 1))
            moveTo(row, col + 1);
        else
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Left:
        if (isDayColumn(col - 1))
            moveTo(row, col - 1);
        return true;
    case Qt::Key_Up:
        if (row > 1)
            moveTo(row - 1, col);
        return true;
    case Qt::Key_Down:
        if (row < m_month.rows.size())
            moveTo(row + 1, col);
        return true;
    default:
        return false;
    }
}

void Form310::recomputeRow(int row, int col)
{
    staff::RecomputeRowPay(m_month, row - 1);
    MSFlexGrid1->setText(row, PayColumn, m_month.rows[row - 1].pay);
    MSFlexGrid1->setCol(col);
    m_buffer = MSFlexGrid1->text(row, col);
}

bool Form310::gridKey(QKeyEvent *event)
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    switch (event->key()) {
    case Qt::Key_F1:
        openStaff(u"Form16"_s);
        return true;
    case Qt::Key_F2:
        openStaff(u"Form22"_s);
        return true;
    case Qt::Key_Escape:
        if (askYes(u"Puantaj Defterinden Çıkmak İstiyor Musunuz?"_s, Answer::No, Icon::Warning, u"Uyarı"_s))
            close();
        return true;
    default:
        break;
    }
    if (row < 1 || row > m_month.rows.size())
        return false;
    const QString normal = ToMoney(m_month.rows[row - 1].normalHours).toPlainString();
    switch (event->key()) {
    case Qt::Key_Delete:
        if (!m_buffer.isEmpty()) {
            m_buffer.chop(1);
            setCellText(row, col, m_buffer);
        } else if (col > HoursColumn) {
            setCellText(row, col, QString());
        }
        recomputeRow(row, col);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col < FirstDayColumn || col > CodeColumn)
            return false;
        if (ToMoney(MSFlexGrid1->text(row, col)).isZero())
            setCellText(row, col, normal);
        recomputeRow(row, col);
        return true;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !(typed[0].isDigit() || typed[0] == u',' || typed[0] == u'.'))
        return false;
    if (col < FirstDayColumn || col > CodeColumn || MSFlexGrid1->colWidth(col) == 0)
        return true;
    if (m_buffer.size() >= 4)
        return true;
    m_buffer = dayCellBufferKey(m_buffer, typed[0], normal);
    if (typed[0].isDigit()) {
        setCellText(row, col, m_buffer);
        recomputeRow(row, col);
    }
    return true;
}

bool Form310::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text6) {
        if (event->type() == QEvent::KeyPress && editorKey(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease)
            ComputeTimesheetPay();
        if (event->type() == QEvent::FocusOut)
            Text6->hide();
    } else if (watched == MSFlexGrid1) {
        if (event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat() && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_F2)) {
                PostTimesheetPay();
                return true;
            }
        }
        if (event->type() == QEvent::FocusIn && !Text6->isVisible() && isDayColumn(MSFlexGrid1->col()))
            QMetaObject::invokeMethod(this, &Form310::openEditor, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void Form310::openStaff(const QString &screen)
{
    const int row = MSFlexGrid1->row();
    if (row < 1 || row > m_month.rows.size())
        return;
    ScreenRegistry &screens = ScreenRegistry::instance();
    if (screens.find(screen))
        screens.unload(screen);
    screens.show(screen, StaffCardRequest {m_month.rows[row - 1].code});
}

void Form310::PostTimesheetPay()
{
    const StaffOutcome o = staff::PostTimesheetPay(StaffWork::of(m_session, now()), m_month, today());
    showPays();
    if (!o.message.isEmpty() && !o.done())
        say(o.message, o.icon, o.title);
    if (o.done())
        requestBuild();
}

void Form310::DeleteTimesheetMonth()
{
    const StaffOutcome o = staff::DeleteTimesheetMonth(StaffWork::of(m_session, now()), DTPicker1->date());
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
    if (o.done()) {
        Text1->clear();
        requestBuild();
    }
}

void Form310::buildDutyPanel()
{
    const Controls c(this);
    Frame2 = named(new QGroupBox(u"GÖREV / BAYRAM TANIMLAMA"_s, this), u"Frame2"_s);
    Frame2->hide();
    Combo1 = c.combo(u"Combo1"_s, false, Frame2);
    Combo1->addItems(dutyKinds());
    maskedbox1 = c.date(u"maskedbox1"_s, Frame2);
    MASKEDBOX2 = c.date(u"MASKEDBOX2"_s, Frame2);
    Text3 = c.edit(u"Text3"_s, Frame2);
    Text4 = c.edit(u"Text4"_s, Frame2);
    Text5 = c.edit(u"Text5"_s, Frame2);
    MSFlexGrid3 = named(new Grid(Frame2), u"MSFlexGrid3"_s);
    MSFlexGrid3->setScreenScale(m_session.screenScale);
    MSFlexGrid3->setColumns({GridColumn(u"Seç"_s, 600).aligned(Qt::AlignCenter),
                             GridColumn(u"Personel İsmi"_s, 4000), GridColumn(QString(), 0),
                             GridColumn(QString(), 0)});
    MSFlexGrid3->setSortOnHeadingClick(false);
    MSFlexGrid2 = named(new Grid(Frame2), u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(m_session.screenScale);
    MSFlexGrid2->setColumns({GridColumn(u"Görev / Bayram"_s, 2000), GridColumn(u"Başlama"_s, 1200),
                             GridColumn(u"Bitiş"_s, 1200), GridColumn(u"Harcırah"_s, 1100),
                             GridColumn(u"Harçlık"_s, 1100), GridColumn(u"Açıklama"_s, 2500),
                             GridColumn(u"Personeller"_s, 2300), GridColumn(QString(), 0)});
    MSFlexGrid2->setSortOnHeadingClick(false);
    Command5 = named(new QPushButton(u"*"_s, Frame2), u"Command5"_s);
    Command5->setToolTip(u"TÜMÜNÜ SEÇ"_s);
    Command6 = named(new QPushButton(u"-"_s, Frame2), u"Command6"_s);
    Command6->setToolTip(u"TÜMÜNÜ KALDIR"_s);
    Command2 = named(new QPushButton(u"GÖREV / BAYRAM EKLE"_s, Frame2), u"Command2"_s);
    Command4 = named(new QPushButton(u"SATIR SİL"_s, Frame2), u"Command4"_s);
    Command3 = named(new QPushButton(u"ÇIKIŞ"_s, Frame2), u"Command3"_s);

    auto *boxes = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> rows {
        {u"Görev / Bayram"_s, Combo1}, {u"Başlangıç"_s, maskedbox1}, {u"Bitiş"_s, MASKEDBOX2},
        {u"Harcırah"_s, Text3},        {u"Harçlık"_s, Text4},        {u"Açıklama"_s, Text5}};
    for (int i = 0; i < rows.size(); ++i) {
        boxes->addWidget(c.caption(rows[i].first, {}, Frame2), i, 0);
        boxes->addWidget(rows[i].second, i, 1);
    }
    auto *marks = new QHBoxLayout;
    marks->addWidget(Command5);
    marks->addWidget(Command6);
    marks->addStretch(1);
    marks->addWidget(Command2);
    auto *left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addLayout(marks);
    left->addWidget(MSFlexGrid3, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(MSFlexGrid2, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(Command4);
    listButtons->addWidget(Command3);
    right->addLayout(listButtons);
    auto *panel = new QHBoxLayout(Frame2);
    panel->addLayout(left, 2);
    panel->addLayout(right, 3);

    connect(Command5, &QAbstractButton::clicked, this, [this] { markAllChoices(true); });
    connect(Command6, &QAbstractButton::clicked, this, [this] { markAllChoices(false); });
    connect(Command2, &QAbstractButton::clicked, this, &Form310::SaveDutyAllowance);
    connect(Command4, &QAbstractButton::clicked, this, &Form310::DeleteDutyAllowance);
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        Frame2->hide();
        MSFlexGrid1->show();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(MSFlexGrid3, &Grid::rowActivated, this, &Form310::toggleChoice);
    connect(MSFlexGrid2, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == 6)
            say(MSFlexGrid2->text(index.row() + 1, 6), Icon::None, QString());
    });
}

void Form310::OpenDutyPanel()
{
    // The panel takes the month grid's place until it is closed.
    Text6->hide();
    MSFlexGrid1->hide();
    Frame2->show();
    maskedbox1->setDate(today());
    MASKEDBOX2->setDate(today());
    for (QLineEdit *box : {Text3, Text4, Text5})
        box->clear();
    Combo1->setCurrentIndex(1);
    Combo1->setFocus(Qt::OtherFocusReason);
    QString error;
    m_choices = dutyStaffChoices(m_session.sharedConnection, &error);
    QList<GridRow> choices;
    for (const DutyStaff &s : m_choices)
        choices << GridRow {GridCell(QString()), GridCell(s.name), GridCell(s.code), GridCell(s.branch)};
    MSFlexGrid3->setRows(std::move(choices));
    if (error.isEmpty())
        m_periods = dutyPeriods(m_session.firmConnection, m_session.sharedConnection, &error);
    QList<GridRow> periods;
    for (const DutyPeriod &p : m_periods)
        periods << GridRow {GridCell(p.kind),
                            GridCell(formatShortDate(p.from)),
                            GridCell(formatShortDate(p.to)),
                            GridCell(p.travel.toPlainString()),
                            GridCell(p.pocket.toPlainString()),
                            GridCell(p.text),
                            GridCell(p.names),
                            GridCell(QString::number(p.id))};
    MSFlexGrid2->setRows(std::move(periods));
    if (!error.isEmpty())
        say(error, Icon::Critical, u"Uyarı"_s);
}

void Form310::toggleChoice(int row)
{
    if (row < 1 || row > m_choices.size())
        return;
    DutyStaff &s = m_choices[row - 1];
    s.marked = !s.marked;
    MSFlexGrid3->setText(row, 0, s.marked ? u"*"_s : QString());
}

void Form310::markAllChoices(bool marked)
{
    for (int row = 1; row <= m_choices.size(); ++row) {
        m_choices[row - 1].marked = marked;
        MSFlexGrid3->setText(row, 0, marked ? u"*"_s : QString());
    }
}

void Form310::SaveDutyAllowance()
{
    DutyAllowance a;
    a.kind = Combo1->currentText();
    a.from = maskedbox1->date();
    a.to = MASKEDBOX2->date();
    a.travel = Text3->text();
    a.pocket = Text4->text();
    a.text = Text5->text();
    a.staff = m_choices;
    Text3->setText(ToMoney(a.travel).toPlainString());
    Text4->setText(ToMoney(a.pocket).toPlainString());
    const StaffOutcome o = staff::SaveDutyAllowance(StaffWork::of(m_session, now()), a);
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
    if (o.done())
        OpenDutyPanel();
}

void Form310::DeleteDutyAllowance()
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row > m_periods.size())
        return;
    const StaffOutcome o = staff::DeleteDutyAllowance(StaffWork::of(m_session, now()), m_periods[row - 1]);
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
    if (o.done()) {
        m_periods.removeAt(row - 1);
        MSFlexGrid2->removeRow(row);
    }
}

void Form310::PrintTimesheet()
{
    reports::PrintReportRows(m_session.firmName, u"puantaj.rpt"_s, u"satisrap"_s,
                             timesheetPrintRows(m_month));
}

void Form310::ExportTimesheet()
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"puantaj.xlsx"_s);
    if (!book)
        return;
    fillTimesheetSheet(*book, m_month);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::staff
