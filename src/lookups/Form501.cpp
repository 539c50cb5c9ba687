#include "lookups/Form501.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "lookups/period_panel.h"
#include "lookups/vehicle_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zepo::lookups {

namespace {

QList<GridColumn> vehicleColumns()
{
    return {GridColumn(QStringLiteral("Kod"), 700).withKey(QStringLiteral("Kod")),
            GridColumn(QStringLiteral("Plaka"), 1300).withKey(QStringLiteral("Plaka")),
            GridColumn(QStringLiteral("Sorumlu"), 2000).withKey(QStringLiteral("Sorumlu")),
            GridColumn(QStringLiteral("Marka Model"), 3000).scaled().withKey(QStringLiteral("Marka")),
            GridColumn(QStringLiteral("Yılı"), 800)
                .withKey(QStringLiteral("Yil"))
                .aligned(Qt::AlignLeft | Qt::AlignVCenter),
            GridColumn(QStringLiteral("Araç Tipi"), 2700).withKey(QStringLiteral("Tip")),
            GridColumn(QString(), 0),
            GridColumn(QStringLiteral("Şoförler"), 3400).scaled().withKey(QStringLiteral("Sofor"))};
}

} // namespace

Form501::Form501(Session &session, QWidget *parent)
    : LookupList(session, QStringLiteral("Form501"), QStringLiteral("ARAÇ LİSTESİ"), parent)
{
    QPushButton *print = listButton(this, QStringLiteral("CN1"), QStringLiteral("YAZDIR"));
    QPushButton *account
        = listButton(this, QStringLiteral("Command2"), QStringLiteral("LİSTEYİ MİZAN OLARAK YAZDIR"));
    QPushButton *close = listButton(this, QStringLiteral("b1"), QStringLiteral("ÇIKIŞ"));
    for (QPushButton *b : {print, account, close})
        buttonBar()->addWidget(b);
    buttonBar()->addStretch();

    Frame3 = new PeriodPanel(QStringLiteral("Mizan Tarih Aralığı"),
                             {QStringLiteral("Frame3"), QStringLiteral("maskedbox3"),
                              QStringLiteral("MASKEDBOX2"), QStringLiteral("Command3"),
                              QStringLiteral("Command10"), QStringLiteral("İPTAL")},
                             this);
    Combo5 = listComboBox(Frame3, QStringLiteral("Combo5"), false);
    Combo5->addItems(vehicleOperationChoices());
    auto *panelRow = static_cast<QHBoxLayout *>(Frame3->layout());
    panelRow->insertWidget(4, new QLabel(QStringLiteral("İşlemler"), Frame3));
    panelRow->insertWidget(5, Combo5);
    body()->insertWidget(1, Frame3);

    addGrid(QStringLiteral("MSFlexGrid1"), vehicleColumns(), QStringLiteral("Arac_Liste"));
    // Typing on the grid stays on the grid: no column takes it to the search.
    setTypeAhead({{-1}, {}, false});
    setMailbox(&handoffs().pickedVehicleNo, 6);

    searchFrame()->setObjectName(QStringLiteral("Frame1"));
    QLineEdit *text1 = addSearchBox(QStringLiteral("Text1"));
    setSearchArrowsEditText();
    Check1 = new QCheckBox(QStringLiteral("Dorseleri Görüntüle"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    searchBar()->addWidget(new QLabel(QStringLiteral("Plaka Arama"), this), 0, 0);
    searchBar()->addWidget(text1, 0, 1);
    searchBar()->addWidget(Check1, 0, 2);
    searchBar()->addWidget(addCountLabel(QStringLiteral("Label5")), 0, 3);
    searchBar()->setColumnStretch(4, 1);

    connect(print, &QPushButton::clicked, this, &Form501::PrintVehicleList);
    connect(account, &QPushButton::clicked, this, &Form501::openAccountPanel);
    connect(close, &QPushButton::clicked, this, &LookupList::closeList);
    connect(Frame3, &PeriodPanel::print, this, &Form501::PrintVehicleAccountReport);
    connect(Check1, &QCheckBox::clicked, this, [this] {
        FillVehicleList();
        grid()->setFocus(Qt::OtherFocusReason);
    });

    grid()->setCol(1);
    FillVehicleList();
}

void Form501::applyArguments(const ScreenArgs &)
{
    searchBox()->setFocus(Qt::OtherFocusReason);
}

void Form501::FillVehicleList()
{
    const VehicleRows cards
        = vehicleListRows(m_session.firmConnection, searchBox()->text(), Check1->isChecked());
    if (!cards.ok())
        sayFailure(QStringLiteral("Araç Listesi Okunamadı!"), cards.error);
    QList<GridRow> rows;
    rows.reserve(cards.rows.size());
    for (const VehicleListRow &c : cards.rows)
        rows << GridRow(
            QStringList {c.code, c.plate, c.responsible, c.makeModel, c.year, c.type, c.no, c.drivers});
    // In plate order, as read.
    showRows(std::move(rows), false);
}

void Form501::PrintVehicleList()
{
    printRows(QStringLiteral("aracliste"), QStringLiteral("hrkrpt"), vehicleListPrintRows(listTexts()));
}

void Form501::openAccountPanel()
{
    if (!grid()->hasDataRows())
        return;
    Combo5->setCurrentIndex(0);
    Frame3->open();
}

void Form501::PrintVehicleAccountReport(const QDate &first, const QDate &last)
{
    QString error;
    const QList<QVariantMap> rows = vehicleAccountRows(m_session.firmConnection, listTexts(),
                                                       Combo5->currentText(), first, last, &error);
    if (!error.isEmpty()) {
        sayFailure(QStringLiteral("Mizan Hazırlanamadı!"), error);
        return;
    }
    printRows(QStringLiteral("mizan"), QStringLiteral("hrkrpt"), rows);
    Frame3->hide();
}

} // namespace zepo::lookups
