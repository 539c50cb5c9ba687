#include "lookups/Form522.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "lookups/work_order_list.h"
#include "ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zepo::lookups {

namespace {

const QString dash = QStringLiteral("-");

QList<GridColumn> workOrderColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        GridColumn(QStringLiteral("İş No"), 1000).withKey(QStringLiteral("IsNo")).aligned(left),
        GridColumn(QStringLiteral("Tarih"), 1200).withKey(QStringLiteral("Tarih")).aligned(left),
        GridColumn(QStringLiteral("Firma"), 5000).withKey(QStringLiteral("Firma")),
        GridColumn(QStringLiteral("Kont"), 1000).withKey(QStringLiteral("Kont")).aligned(left),
        GridColumn(QStringLiteral("Güzergah"), 3000).withKey(QStringLiteral("Guzergah")),
        GridColumn(QStringLiteral("Navlun"), 1500).withKey(QStringLiteral("Navlun")).ofKind(GridKind::Number),
        GridColumn(QStringLiteral("Taşınan"), 1100)
            .withKey(QStringLiteral("Tasinan"))
            .ofKind(GridKind::Number),
        GridColumn(QStringLiteral("Taşınacak"), 1400)
            .withKey(QStringLiteral("Tasinacak"))
            .ofKind(GridKind::Number),
        GridColumn(QStringLiteral("Kesinleşmeyen"), 1400)
            .withKey(QStringLiteral("Kesin"))
            .ofKind(GridKind::Number),
        GridColumn(QStringLiteral("Fat.Edilmemiş"), 1400)
            .withKey(QStringLiteral("FatDegil"))
            .ofKind(GridKind::Number),
        GridColumn(QStringLiteral("Fatura"), 1000)
            .withKey(QStringLiteral("Fatura"))
            .ofKind(GridKind::Number)};
}

QString number(Money m)
{
    return m.toPlainString();
}

} // namespace

Form522::Form522(Session &session, QWidget *parent)
    : LookupList(session, QStringLiteral("Form522"), QStringLiteral("İş Emri Listesi"), parent)
{
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new DateBox(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    Combo1 = listComboBox(this, QStringLiteral("Combo1"), false);
    Combo2 = listComboBox(this, QStringLiteral("Combo2"), false);
    Combo2->setMinimumContentsLength(20);
    Check1 = new QCheckBox(QStringLiteral("Detayları Göster"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    QPushButton *refresh = listButton(this, QStringLiteral("Command4"), QStringLiteral("YENİLE"));
    QPushButton *print = listButton(this, QStringLiteral("command7"), QStringLiteral("YAZDIR"));
    QPushButton *close = listButton(this, QStringLiteral("b1"), QStringLiteral("ÇIKIŞ"));
    FlowLayout *bar = buttonBar();
    bar->addWidget(new QLabel(QStringLiteral("İlk Tarih"), this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(QStringLiteral("Son Tarih"), this));
    bar->addWidget(DTPicker2);
    bar->addWidget(new QLabel(QStringLiteral("İş Durumu"), this));
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(QStringLiteral("Firma Seçimi"), this));
    bar->addWidget(Combo2);
    bar->addWidget(Check1);
    for (QPushButton *b : {refresh, print, close})
        bar->addWidget(b);
    bar->addStretch();
    searchFrame()->hide();

    addGrid(QStringLiteral("MSFlexGrid1"), workOrderColumns(), QStringLiteral("Is_Emri_Liste"));
    setTypeAhead({{-1}, {}, false}); // no search box: typing stays on the grid
    setMailbox(&handoffs().pickedRecordNo, 0);

    connect(refresh, &QPushButton::clicked, this, &Form522::FillWorkOrderList);
    connect(print, &QPushButton::clicked, this, &Form522::PrintWorkOrderList);
    connect(close, &QPushButton::clicked, this, &LookupList::closeList);
    connect(Combo1, &QComboBox::activated, this, &Form522::FillWorkOrderList);
    connect(Combo2, &QComboBox::activated, this, &Form522::FillWorkOrderList);

    QString error;
    Combo2->addItems(workOrderCustomers(session.firmConnection, session.sharedConnection, &error));
    if (!error.isEmpty())
        sayFailure(QStringLiteral("Firmalar Okunamadı!"), error);
    const QDate day = today();
    DTPicker1->setDate(day.addDays(-30));
    DTPicker2->setDate(day);
    Combo2->setCurrentIndex(0);
    Combo1->addItems(workOrderStatuses());
    Combo1->setCurrentIndex(2);
    FillWorkOrderList();
}

void Form522::FillWorkOrderList()
{
    if (Combo1->currentIndex() < 0)
        Combo1->setCurrentIndex(0);
    WorkOrderQuery q;
    q.first = DTPicker1->date();
    q.last = DTPicker2->date();
    q.status = Combo1->currentText();
    q.customer = Combo2->currentText();
    q.details = Check1->isChecked();
    const WorkOrders orders = workOrderRows(m_session.firmConnection, m_session.sharedConnection, q);
    if (!orders.ok())
        sayFailure(QStringLiteral("İş Emirleri Okunamadı!"), orders.error);

    static const QRgb lightCyan = qRgb(192, 255, 255), lightRed = qRgb(255, 128, 128),
                      yellow = qRgb(255, 255, 0);
    QList<GridRow> rows;
    rows.reserve(orders.rows.size() + 1);
    for (const WorkOrderRow &w : orders.rows) {
        GridRow row {w.no,    GridCell::date(w.date),       w.customer, number(w.containers),
                     w.route, GridCell::money(w.freight, 0)};
        if (q.details) {
            for (const Money m : {w.carried, w.toCarry, w.notFinal, w.notInvoiced, w.invoiced})
                row << GridCell(number(m), QVariant::fromValue(m));
            if (w.notFinal > Money())
                row.setColors(8, 0, lightCyan);
            if (w.notInvoiced > Money())
                row.setColors(9, 0, lightRed);
            if (w.toCarry > Money())
                row.setColors(7, 0, yellow);
        }
        rows << std::move(row);
    }
    const WorkOrderRow &t = orders.totals;
    rows << GridRow {dash,
                     dash,
                     QStringLiteral("Toplamlar"),
                     number(t.containers),
                     dash,
                     dash,
                     number(t.carried),
                     number(t.toCarry),
                     number(t.notFinal),
                     number(t.notInvoiced),
                     number(t.invoiced)};
    showRows(std::move(rows), false);
    grid()->setCol(0);
}

void Form522::enterOnGrid()
{
    // The totals row closes the list; it is no work order.
    const int row = grid()->row();
    if (grid()->rows() > 2 && grid()->text(row, 0) != dash)
        handBack(row);
}

void Form522::PrintWorkOrderList()
{
    printRows(QStringLiteral("ieliste"), QStringLiteral("hrkrpt"), workOrderPrintRows(listTexts()));
}

} // namespace zepo::lookups
