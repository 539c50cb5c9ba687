#include "staff/Form78.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/flow_layout.h"
#include "ui/grid.h"
#include "ui/screen_activation.h"
#include "ui/screen_style.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

Form78::Form78(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form78"_s);
    setWindowTitle(u"MAAŞ EKLE"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    Com44 = pictureButton(this, u"Com44"_s, u"sec.ico"_s, u"SEÇ"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"MAAŞLARI İPTAL ET"_s);
    b2 = pictureButton(this, u"b2"_s, u"kaydet.ico"_s, u"MAAŞ EKLE"_s);
    b13 = pictureButton(this, u"b13"_s, u"ekle.ico"_s, u"ASGARİ GEÇİM İNDİRİMİ"_s);
    b8 = pictureButton(this, u"b8"_s, u"cikis.ico"_s, u"ÇIKIŞ"_s);
    const auto picker = [this](const QString &name, const QString &format) {
        auto *p = named(new QDateEdit(today(), this), name);
        p->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        p->setDisplayFormat(format);
        p->setCalendarPopup(true);
        p->setMinimumWidth(140);
        return p;
    };
    DTPicker1 = picker(u"DTPicker1"_s, u"MMMM yyyy"_s);
    DTPicker2 = picker(u"DTPicker2"_s, u"dd/MM/yyyy"_s);
    Label4 = named(new QLabel(u" MAAŞ CETVELİ"_s, this), u"Label4"_s);
    Label1 = named(new QLabel(u"HESAPLARA İŞLENECEK TARİH"_s, this), u"Label1"_s);
    Label2 = named(new QLabel(u"[F2]  MAAŞ / ÖDEME CETVELİ"_s, this), u"Label2"_s);
    Label5 = named(new QLabel(u"TOPLAMLAR"_s, this), u"Label5"_s);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->installEventFilter(this);
    Text3 = c.readOnly(u"Text3"_s);
    Text1 = c.readOnly(u"Text1"_s);
    for (QLineEdit *box : {Text3, Text1})
        box->setAlignment(Qt::AlignRight);

    // The posting date goes under the commands when the screen is narrow.
    auto *top = new FlowLayout;
    for (QAbstractButton *b : {Com44, b4, b2, b13, b8})
        top->addWidget(b);
    top->addSpacing(20);
    auto *month = new QHBoxLayout;
    month->addWidget(DTPicker1);
    month->addWidget(Label4);
    top->addLayout(month);
    top->addStretch();
    auto *posting = new QHBoxLayout;
    posting->addWidget(Label1);
    posting->addWidget(DTPicker2);
    top->addLayout(posting);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label2);
    bottom->addStretch(1);
    bottom->addWidget(Label5);
    bottom->addWidget(Text3);
    bottom->addWidget(Text1);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(MSFlexGrid1, 1);
    outer->addLayout(bottom);

    connect(Com44, &QAbstractButton::clicked, this, [this] {
        if (!FirmWriteLock(m_session))
            toggleMark();
    });
    connect(b4, &QAbstractButton::clicked, this, &Form78::CancelMonthSalaries);
    connect(b2, &QAbstractButton::clicked, this, &Form78::AccrueMonthlySalaries);
    connect(b13, &QAbstractButton::clicked, this, &Form78::AccrueLivingAllowance);
    connect(b8, &QAbstractButton::clicked, this, &QWidget::close);
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form78::toggleMark);
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] {
        if (m_view == View::PostedSalaries)
            FillPostedSalaries();
        else if (m_view == View::PostedAllowances)
            FillPostedAllowances();
    });
    new ScreenActivation(this, [this] { activated(); });
    resize(1000, 620);
    activated();
}

void Form78::activated()
{
    const QDate now = today();
    {
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(QDate(now.year(), now.month(), 1));
    }
    DTPicker2->setDate(now);
    FillSalarySchedule();
}

StaffWork Form78::work() const
{
    return StaffWork::of(m_session, now());
}

void Form78::show(const StaffOutcome &o)
{
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

void Form78::FillSalarySchedule()
{
    m_view = View::Schedule;
    m_marked.clear();
    Label4->setText(u" MAAŞ CETVELİ"_s);
    const int decimals = m_session.amountDecimals;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    MSFlexGrid1->setColumns({GridColumn(u"Kod"_s, 1200).aligned(left), GridColumn(u"Personel İsmi"_s, 5000),
                             GridColumn(u"Maaş Şekli"_s, 2000),
                             GridColumn(u"Maaş Tutarı"_s, 2000).aligned(right),
                             GridColumn(u"AGİ.Tutarı"_s, 2000).aligned(right)});
    QString error;
    m_schedule = staff::FillSalarySchedule(m_session.sharedConnection, m_session.firmBranch, &error);
    QList<GridRow> rows;
    Money salaries, allowances;
    for (const SalaryScheduleRow &r : m_schedule) {
        rows << GridRow {GridCell(r.code), GridCell(r.name), GridCell(r.basis),
                         GridCell(r.salary.format(decimals)), GridCell(r.allowance.format(decimals))};
        salaries += r.salary;
        allowances += r.allowance;
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text3->setText(salaries.format(decimals));
    Text1->setText(allowances.format(decimals));
    if (!error.isEmpty())
        say(error, Icon::Critical, u"UYARI"_s);
}

void Form78::FillPostedSalaries()
{
    m_view = View::PostedSalaries;
    const int decimals = m_session.amountDecimals;
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 0), GridColumn(u"Personel İsmi"_s, 7900), GridColumn(u"Açıklama"_s, 0),
         GridColumn(u"Tutar"_s, 2550).aligned(Qt::AlignRight | Qt::AlignVCenter), GridColumn(QString(), 0)});
    QString error;
    QList<GridRow> rows;
    Money total;
    for (const PostedSalary &p : staff::FillPostedSalaries(m_session.sharedConnection, m_session.firmBranch,
                                                           DTPicker1->date(), &error)) {
        rows << GridRow {GridCell(QString()), GridCell(p.name), GridCell(QString()),
                         GridCell(p.total.format(decimals)), GridCell(QString())};
        total += p.total;
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text3->clear();
    Text1->setText(total.format(decimals));
    if (!error.isEmpty())
        say(error, Icon::Critical, u"UYARI"_s);
}

void Form78::FillPostedAllowances()
{
    m_view = View::PostedAllowances;
    const int decimals = m_session.amountDecimals;
    MSFlexGrid1->setColumns(
        {GridColumn(u"TARİH"_s, 1300), GridColumn(u"PERSONEL İSMİ"_s, 4600), GridColumn(u"AÇIKLAMA"_s, 3300),
         GridColumn(u"TUTAR"_s, 1550).aligned(Qt::AlignRight | Qt::AlignVCenter), GridColumn(QString(), 0)});
    QString error;
    QList<GridRow> rows;
    Money total;
    for (const PostedAllowance &p : staff::FillPostedAllowances(
             m_session.sharedConnection, m_session.firmBranch, DTPicker1->date(), &error)) {
        rows << GridRow {GridCell(formatShortDate(p.date)), GridCell(p.name), GridCell(p.text),
                         GridCell(p.amount.format(decimals)), GridCell(p.code)};
        total += p.amount;
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text3->clear();
    Text1->setText(total.format(decimals));
    if (!error.isEmpty())
        say(error, Icon::Critical, u"UYARI"_s);
}

void Form78::toggleMark()
{
    const int row = MSFlexGrid1->row();
    if (m_view != View::Schedule || row < 1 || row > m_schedule.size())
        return;
    const QString code = m_schedule[row - 1].code;
    const bool mark = !m_marked.contains(code);
    if (mark)
        m_marked << code;
    else
        m_marked.removeOne(code);
    for (int col = 0; col < 5; ++col)
        MSFlexGrid1->setCellForeColor(row, col, mark ? QColor(255, 0, 0) : QColor(0, 0, 0));
    MSFlexGrid1->setCol(0);
}

void Form78::AccrueMonthlySalaries()
{
    if (m_view != View::Schedule)
        return;
    const StaffOutcome o
        = staff::AccrueMonthlySalaries(work(), m_schedule, m_marked, DTPicker1->date(), DTPicker2->date());
    show(o);
    if (o.done()) {
        m_marked.clear();
        Label4->setText(u"İŞLENMİŞ MAAŞLAR"_s);
        FillPostedSalaries();
    }
}

void Form78::AccrueLivingAllowance()
{
    if (m_view != View::Schedule)
        return;
    const StaffOutcome o
        = staff::AccrueLivingAllowance(work(), m_schedule, m_marked, DTPicker1->date(), DTPicker2->date());
    show(o);
    if (o.done()) {
        m_marked.clear();
        FillPostedAllowances();
    }
}

void Form78::CancelMonthSalaries()
{
    if (m_view == View::Schedule || !MSFlexGrid1->hasDataRows())
        return;
    const StaffOutcome o = staff::CancelMonthSalaries(work(), DTPicker1->date());
    show(o);
    if (o.done())
        FillPostedSalaries();
}

bool Form78::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_F2:
            if (m_view == View::Schedule) {
                Label4->setText(u"İŞLENMİŞ MAAŞLAR"_s);
                FillPostedSalaries();
            } else {
                Label4->setText(u"MAAŞ CETVELİ"_s);
                FillSalarySchedule();
            }
            return true;
        case Qt::Key_F7:
            CancelMonthSalaries();
            return true;
        case Qt::Key_F10:
            return true; // no second form of the accrual
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zepo::staff
