#include "vehicles/Form504.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "vehicles/requests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

const QString confirmText = u"SEÇİLEN KAYIT UYARI EKRANINDAN KALDIRILACAKTIR! ONAYLIYOR MUSUNUZ"_s;

QList<GridColumn> dueColumns()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {GridColumn(u"Araç Kodu"_s, 1500).aligned(left),
            GridColumn(u"Plaka"_s, 2000).aligned(left),
            GridColumn(u"Sorumlu"_s, 1500).aligned(left),
            GridColumn(u"Marka Model"_s, 2000).aligned(left),
            GridColumn(u"Ödeme Evrakı"_s, 3500),
            GridColumn(u"Vadesi"_s, 2000).aligned(left),
            GridColumn(u"Tutar"_s, 2000).ofKind(GridKind::Money, 2),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0),
            GridColumn(QString(), 0)};
}

GridRow dueRow(const DueVehicleItem &item, int decimals)
{
    GridRow row;
    row.addText(QString(item.code)).addText(QString(item.plate)).addText(QString(item.responsible));
    row.addText(QString(item.model)).addText(QString(item.document));
    row << GridCell::date(item.due);
    if (item.amount)
        row << GridCell::money(*item.amount, decimals);
    else
        row.addText({});
    row << GridCell::number(item.sortKey) << GridCell::number(item.id) << GridCell::number(item.vehicleNo);
    if (item.overdue)
        for (int c = 0; c <= 6; ++c)
            row.setColors(c, 0, dueOverdueColour);
    return row;
}

} // namespace

Form504::Form504(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form504"_s);
    setWindowTitle(u"VADESİ GELEN ARAÇ EVRAKLARI / ÖDEMELERİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    b6 = pictureButton(this, u"b6"_s, QString(), u"İŞLEMİ SONUÇLANDIR"_s);
    command3 = pictureButton(this, u"command3"_s, QString(), u"YAZDIR"_s);
    Command4 = pictureButton(this, u"Command4"_s, u"excel.ico"_s, u"EXCELE AKTAR"_s);
    COmmand1 = pictureButton(this, u"COmmand1"_s, QString(), u"ÇIKIŞ"_s);
    auto *buttons = new QHBoxLayout;
    for (QToolButton *b : {b6, command3, Command4, COmmand1}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    Combo1 = c.combo(u"Combo1"_s, true);
    for (int n = 1; n <= 15; ++n)
        Combo1->addItem(QString::number(n));
    Combo1->setCurrentText(u"15"_s);
    Check1 = new QCheckBox(u"Trafik Cezalarını Görüntüle"_s, this);
    Check1->setObjectName(u"Check1"_s);
    const QString overdue = u"background-color: #FFE0C0;"_s;
    Check1->setStyleSheet(overdue);
    Command2 = new QPushButton(u"Yenile"_s, this);
    Command2->setObjectName(u"Command2"_s);
    Label1 = c.caption(u"Günü Geçen İşlemler"_s, u"Label1"_s);
    Label1->setStyleSheet(overdue);
    auto *window = new QHBoxLayout;
    window->addWidget(c.caption(u"Son"_s, u"Label11"_s));
    window->addWidget(Combo1);
    window->addWidget(c.caption(u"Günü Kalan Evraklar"_s, u"Label12"_s));
    window->addWidget(Command2);
    window->addSpacing(20);
    window->addWidget(Check1);
    window->addWidget(Label1);
    window->addStretch();

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(dueColumns());
    MSFlexGrid1->setSortOnHeadingClick(false);

    Text11 = c.readOnly(u"Text11"_s);
    Text11->setAlignment(Qt::AlignRight);
    Label5 = c.caption(u"Ceza Toplamı     F1:Araç Tanımlarını Görüntüle"_s, u"Label5"_s);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Label5);
    foot->addWidget(Text11);
    foot->addStretch();

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(buttons);
    outer->addLayout(window);
    outer->addWidget(MSFlexGrid1, 1);
    outer->addLayout(foot);

    connect(b6, &QToolButton::clicked, this, &Form504::concludeCurrent);
    connect(command3, &QToolButton::clicked, this, &Form504::printList);
    connect(Command4, &QToolButton::clicked, this, &Form504::exportList);
    connect(COmmand1, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        DueVehicleDocumentsScan();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form504::openVehicle);
    declareKeys();
    resize(1100, 650);
    if (DueVehicleDocumentsScan())
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form504::declareKeys()
{
    KeyTable &k = *m_keys;
    k.add({Combo1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { Command2->click(); });
    k.add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    k.add({MSFlexGrid1}, {Qt::Key_F1}, [this] { openVehicle(MSFlexGrid1->row()); });
}

bool Form504::DueVehicleDocumentsScan()
{
    MSFlexGrid1->clear();
    m_items.clear();
    DueVehicleList due;
    {
        WaitWindow wait;
        due = DueVehicleItems(m_session.firmConnection, Combo1->currentText(), Check1->isChecked(), today());
    }
    if (!due.error.isEmpty()) {
        // Only this screen closes: the login shows it first, and the program goes on without it.
        say(u"Bu Firmada Nakliye Bilgileri Bulunamamıştır."_s, Icon::Critical, u"UYARI"_s);
        closeScreenLater(this);
        return false;
    }
    if (!due.ledgerError.isEmpty())
        say(u"Araç Hareketleri Okunamadı!\n"_s + due.ledgerError, Icon::Critical, u"Uyarı"_s);
    QList<GridRow> rows;
    rows.reserve(due.rows.size());
    for (const DueVehicleItem &item : due.rows)
        rows << dueRow(item, m_session.amountDecimals);
    m_items = std::move(due.rows);
    MSFlexGrid1->setRows(std::move(rows));
    MSFlexGrid1->setCol(0);
    Text11->setText(due.finesTotal.format(m_session.amountDecimals));
    return true;
}

const DueVehicleItem *Form504::currentItem() const
{
    const int r = MSFlexGrid1->row();
    return r >= 1 && r <= m_items.size() ? &m_items.at(r - 1) : nullptr;
}

void Form504::openVehicle(int row)
{
    if (row < 1 || row > m_items.size())
        return;
    ScreenRegistry::instance().show(u"Form500"_s, VehicleRequest {m_items.at(row - 1).vehicleNo});
}

void Form504::concludeCurrent()
{
    const DueVehicleItem *item = currentItem();
    if (!item || !item->concludable())
        return;
    for (int i = 0; i < 3; ++i)
        if (!askYes(confirmText, Answer::No, Icon::Warning))
            return;
    if (const QString error = ConcludeDueItem(m_session.firmConnection, item->id); !error.isEmpty()) {
        say(u"Kayıt Güncellenemedi!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    say(u"İşlem Tamamlandı."_s, Icon::Information, u"Ok"_s);
    DueVehicleDocumentsScan();
}

void Form504::printList()
{
    QList<QVariantMap> rows;
    for (const DueVehicleItem &item : std::as_const(m_items))
        rows << QVariantMap {{u"kod"_s, item.plate},
                             {u"ad"_s, item.model},
                             {u"firma"_s, item.responsible},
                             {u"cep"_s, item.document},
                             {u"bak"_s, item.due.toString(u"dd/MM/yyyy"_s)}};
    QString error;
    if (!reports::fillReportTable(u"muslist"_s, rows, &error)) {
        say(u"Rapor Tablosu Yazılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!rows.isEmpty())
        reports::PrintReport(m_session.firmName, u"aracsgtab"_s, {u"muslist"_s});
}

void Form504::exportList()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    book->setText(1, 2, u"ARAÇ EVRAKLARI"_s);
    book->setText(2, 1, u"Tarih : "_s + today().toString(u"dd/MM/yyyy"_s));
    book->setText(3, 1, u"Son "_s + Combo1->currentText() + u" Günü Kalan Evraklar"_s);
    const QStringList headings = MSFlexGrid1->headings();
    const QList<QStringList> texts = MSFlexGrid1->exportTexts();
    int line = 5;
    const auto write = [&](const QStringList &cells) {
        int column = 0;
        for (int c = 0; c < headings.size(); ++c)
            if (!headings.at(c).isEmpty())
                book->setText(line, ++column, cells.value(c));
        ++line;
    };
    write(headings);
    for (const QStringList &row : texts)
        write(row);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::vehicles
