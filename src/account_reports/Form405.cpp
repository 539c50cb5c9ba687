#include "account_reports/Form405.h"

#include "account_reports/account_prints.h"
#include "account_reports/report_parts.h"
#include "accounts/requests.h"
#include "bank/requests.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form405::Form405(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form405"_s, u"TARİHLİ BORÇ-ALACAK RAPORU"_s);
    b5 = stock::printButton(this, u"b5"_s);
    b5->setToolTip(u"YAZDIR"_s);
    CM = stock::reportButton(this, u"CM"_s, u"yazdir.ico"_s,
                             u"MUTABAKAT MEKTUBU YAZDIR (ENTER İLE SEÇİLEN HESAPLAR)"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    Cmd_excelprn->setToolTip(u"Excele Yazdır"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    outer->addLayout(stock::reportBar(this, {b5, CM, Cmd_excelprn, b8}));

    auto *line1 = new QHBoxLayout;
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({u"Tüm Hesaplar"_s, u"Borçlular"_s, u"Alacaklılar"_s});
    Combo1->setCurrentIndex(-1);
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(160);
    label39 = new QComboBox(this);
    label39->setObjectName(u"label39"_s);
    label39->addItems({QString(), u"TL"_s, u"$"_s, u"€"_s});
    Text2 = new QLineEdit(u"1"_s, this);
    Text2->setObjectName(u"Text2"_s);
    Text2->setToolTip(u"Yazılan Rakamın Altındaki Bakiyeler Getirilmez"_s);
    Text2->setMaximumWidth(120);
    // A limit below zero lists the credit balances too.
    holdToAmountRule(Text2, m_session.amountDecimals, true);
    line1->addWidget(new QLabel(u"Rapor Türü"_s, this));
    line1->addWidget(Combo1);
    line1->addWidget(new QLabel(u"Tarih"_s, this));
    line1->addWidget(DTPicker1);
    line1->addWidget(new QLabel(u"Hesap"_s, this));
    line1->addWidget(label39);
    line1->addWidget(new QLabel(u"Alt Limit Tutarı"_s, this));
    line1->addWidget(Text2);
    line1->addStretch();
    outer->addLayout(line1);

    auto *line2 = new QHBoxLayout;
    Combo5 = groupList(this, u"Combo5"_s, session.sharedConnection, 1);
    Combo3 = groupList(this, u"Combo3"_s, session.sharedConnection, 2);
    Combo4 = groupList(this, u"Combo4"_s, session.sharedConnection, 3);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->addItem(QString());
    for (int i = 1; i <= 8; ++i)
        Combo2->addItem(u"MUTABAKAT"_s + QString::number(i));
    Command1 = new QPushButton(u"YENİLE"_s, this);
    Command1->setObjectName(u"Command1"_s);
    line2->addWidget(new QLabel(u"Grup-1"_s, this));
    line2->addWidget(Combo5);
    line2->addWidget(new QLabel(u"Grup-2"_s, this));
    line2->addWidget(Combo3);
    line2->addWidget(new QLabel(u"Grup-3"_s, this));
    line2->addWidget(Combo4);
    line2->addWidget(new QLabel(u"Mutabakat Şablonu"_s, this));
    line2->addWidget(Combo2);
    line2->addWidget(Command1);
    line2->addStretch();
    outer->addLayout(line2);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"Kodu"_s, 1200), GridColumn(u"Firma Ünvanı"_s, 6000),
                             GridColumn(u"İsim"_s, 3000), GridColumn(u"İş Telefonu"_s, 1600),
                             GridColumn(u"Borç Bakiye"_s, 2000).ofKind(GridKind::Money, places),
                             GridColumn(u"Alacak Bakiye"_s, 2000).ofKind(GridKind::Money, places)});
    MSFlexGrid1->setMarkPaint(QColor(255, 0, 0));
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    Text1 = stock::totalBox(this, u"Text1"_s);
    Text5 = stock::totalBox(this, u"Text5"_s);
    foot->addWidget(new QLabel(u" F1 Cari Hareketlerini Göster "_s, this));
    foot->addWidget(new QLabel(u" Enter : Seç "_s, this));
    foot->addStretch();
    foot->addWidget(new QLabel(u"Borçlular Toplamı"_s, this));
    foot->addWidget(Text1);
    foot->addWidget(new QLabel(u"Alacaklılar Toplamı"_s, this));
    foot->addWidget(Text5);
    outer->addLayout(foot);

    connect(Command1, &QPushButton::clicked, this, &Form405::Refresh);
    connect(b5, &QToolButton::clicked, this, &Form405::PrintDatedBalances);
    connect(CM, &QToolButton::clicked, this, &Form405::PrintReconciliationLetters);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form405::ExportDatedBalances);
    // Enter and a double click mark the whole row, so moving the cursor keeps the marks.
    connect(MSFlexGrid1, &Grid::rowActivated, this, [this](int row) { MSFlexGrid1->toggleMark(row); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSFlexGrid1}, {Qt::Key_F9}, [this] { PrintDatedBalances(); });
    keys->add({MSFlexGrid1}, {Qt::Key_F1}, [this] { showStatement(); });

    DTPicker1->setDate(today());
    resize(1200, 700);
}

void Form405::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *preset = requestOf<BankReportPreset>(arguments))
        Combo1->setCurrentIndex(preset->report);
}

void Form405::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first build waits for the opener's preset, which arrives with the same show.
    QTimer::singleShot(0, this, [this] {
        if (!built())
            DatedBalances({});
    });
}

bool Form405::built() const
{
    return !Text1->text().isEmpty() || !Text5->text().isEmpty();
}

void Form405::Refresh()
{
    DatedBalances({Combo5->currentText(), Combo3->currentText(), Combo4->currentText()});
}

void Form405::DatedBalances(const AccountGroupFilter &groups)
{
    DatedBalanceRequest request;
    request.type = BalanceType(Combo1->currentIndex());
    request.date = DTPicker1->date();
    request.today = today();
    request.currency = label39->currentText();
    if (!amountsReadable(this))
        return;
    request.limit = typedAmount(Text2);
    request.groups = groups;
    request.firmBranch = m_session.firmBranch;
    if (!request.date.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    MSFlexGrid1->clear();
    DatedBalanceResult found;
    {
        const WaitWindow wait(u"Rapor Hazırlanıyor..."_s);
        found = account_reports::DatedBalances(m_session.sharedConnection, request);
    }
    const int places = m_session.amountDecimals;
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (DatedBalanceRow &r : found.rows) {
        GridRow row;
        row.reserve(DatedColumnCount);
        row.addText(std::move(r.code)).addText(std::move(r.title)).addText(std::move(r.name));
        row.addText(std::move(r.phone));
        for (const auto &side : {r.debit, r.credit}) {
            if (side)
                row.addMoney(*side, places);
            else
                row.addText(QString());
        }
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(found.debitTotal.format(places));
    Text5->setText(found.creditTotal.format(places));
}

QList<QStringList> Form405::markedTexts() const
{
    const QList<QStringList> all = MSFlexGrid1->exportTexts();
    QList<QStringList> out;
    for (int row : MSFlexGrid1->markedRows())
        out << all.value(row - 1);
    return out;
}

void Form405::PrintReconciliationLetters()
{
    const QString report = letterTemplate(Combo2->currentText());
    const ReportTables tables
        = LetterTables(markedTexts(), DTPicker1->date(), label39->currentText(), m_session.firmTitle);
    QString error;
    QStringList names;
    for (const auto &[table, rows] : tables)
        names << table;
    const bool ok = reports::fillReportTables(tables, &error)
        && reports::renderReport(m_session.firmName, report, names, &error) != nullptr;
    if (!ok) {
        say(u"Rapor Dosyası Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    reports::PrintReport(m_session.firmName, report, names);
}

void Form405::PrintDatedBalances()
{
    printTables(m_session, u"borclulart.rpt"_s,
                DatedListTables(MSFlexGrid1->exportTexts(), DTPicker1->date()));
}

void Form405::ExportDatedBalances()
{
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillDatedSheet(*book,
                   {Combo1->currentText(), Text2->text(), Combo5->currentText(), Combo3->currentText(),
                    Combo4->currentText(), label39->currentText(), DTPicker1->date()},
                   MSFlexGrid1->exportTexts(), m_session.amountDecimals);
    ShowExcelWorkbook(*book);
}

void Form405::showStatement()
{
    if (MSFlexGrid1->row() < 1)
        return;
    const QString code = MSFlexGrid1->text(MSFlexGrid1->row(), CodeCol);
    handoffs().pickedAccountCode = code;
    ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {code});
}

} // namespace zepo::account_reports
