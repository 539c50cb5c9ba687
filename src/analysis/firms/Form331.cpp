#include "analysis/firms/Form331.h"

#include "analysis/screen_parts.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QString Mark = u"*"_s;

// The buttons in five rows of four, with their tool tips.
const QList<std::pair<QString, QString>> &buttonTable()
{
    static const QList<std::pair<QString, QString>> buttons {
        {u"Command1"_s, u"Cari Liste Yazdır"_s},      {u"Command2"_s, u"Banka Raporu"_s},
        {u"Command3"_s, u"Sermaye Özeti Yazdır"_s},   {u"Command4"_s, u"Gelir Gider Grup Özeti Raporu"_s},
        {u"Command5"_s, u"Stok Raporu Yazdır"_s},     {u"Command6"_s, u"Vardiya Durumu Göster"_s},
        {u"Command8"_s, u"Stok Fiyatları"_s},         {u"Command7"_s, u"Gelir Gider Detayları"_s},
        {u"Command9"_s, u"İki Tarih Satış Detayı"_s}, {u"Command10"_s, u"Banka Ekstreleri"_s},
        {u"Command11"_s, u"PERSONEL MAAŞLARI"_s},     {u"Command12"_s, u"PERSONEL ÖDEMELERİ"_s},
        {u"Command13"_s, u"PETROL HESAP ANALİZİ"_s},  {u"Command14"_s, u"VERİLEN ÇEK-SENETLER"_s},
        {u"Command15"_s, u"ALINAN ÇEK-SENETLER"_s},   {u"Command16"_s, u"Gruplu Satışlar Raporu"_s},
        {u"Command17"_s, u"Pos Çekim Raporu"_s},      {u"Command18"_s, u"İki Tarih Arası Stok Fiyatları"_s},
        {u"Command19"_s, u"GÜNLÜK HESAP RAPORU"_s},
    };
    return buttons;
}

} // namespace

Form331::Form331(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form331"_s, u"Dönemsel İşlem Analizi"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b1});
    const PeriodPickers pickers = addPeriodPickers(this, bar, u"İLK TARİH"_s, u"SON TARİH"_s, false);
    DTPicker1 = pickers.first;
    DTPicker2 = pickers.last;
    outer->addLayout(bar);

    auto *body = new QHBoxLayout;
    auto *frame = new QGroupBox(u"Raporlar"_s, this);
    frame->setObjectName(u"Frame1"_s);
    auto *frameRows = new QVBoxLayout(frame);
    auto *buttons = new QGridLayout;
    int at = 0;
    for (const auto &[name, tip] : buttonTable()) {
        QToolButton *b = stock::reportButton(this, name, u"yazdir.ico"_s, tip);
        if (name == u"Command6")
            b->setText(u"VARDİYA DURUMU"_s);
        b->setEnabled(firmReport(name) != nullptr);
        buttons->addWidget(b, at / 4, at % 4);
        reportButtons.insert(name, b);
        connect(b, &QToolButton::clicked, this, [this, name = name] { RunReport(name); });
        ++at;
    }
    frameRows->addLayout(buttons);
    Check1 = new QCheckBox(u"Aylık"_s, frame);
    Check1->setObjectName(u"Check1"_s);
    Check2 = new QCheckBox(u"Grafikli"_s, frame);
    Check2->setObjectName(u"Check2"_s);
    auto *checks = new QHBoxLayout;
    checks->addWidget(Check1);
    checks->addWidget(Check2);
    frameRows->addLayout(checks);
    auto *groups = new QGridLayout;
    const auto groupRow = [&](int row, const QString &caption, const QString &box, const QString &option) {
        auto *text = new QLineEdit(frame);
        text->setObjectName(box);
        text->setMaximumWidth(220);
        auto *choice = new QRadioButton(frame);
        choice->setObjectName(option);
        auto *label = new QLabel(caption, frame);
        label->setBuddy(text);
        groups->addWidget(label, row, 0);
        groups->addWidget(text, row, 1);
        groups->addWidget(choice, row, 2);
        return std::pair {text, choice};
    };
    std::tie(Text3, Option1) = groupRow(0, u"Grup-1"_s, u"Text3"_s, u"Option1"_s);
    std::tie(Text2, Option2) = groupRow(1, u"Grup-2"_s, u"Text2"_s, u"Option2"_s);
    std::tie(Text1, Option3) = groupRow(2, u"Grup-3"_s, u"Text1"_s, u"Option3"_s);
    Option4 = new QRadioButton(frame);
    Option4->setObjectName(u"Option4"_s);
    Option4->setChecked(true);
    groups->addWidget(Option4, 3, 2);
    frameRows->addLayout(groups);
    frameRows->addStretch();
    frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    body->addWidget(frame);

    auto *right = new QVBoxLayout;
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"Seç"_s, 400), GridColumn(u"Kod"_s, 2000),
                             GridColumn(u"Firma İsmi"_s, 5000), GridColumn(QString(), 0)});
    right->addWidget(MSFlexGrid1, 1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setEditable(true);
    for (int year = 2014; year <= 2030; ++year)
        Combo1->addItem(QString::number(year));
    auto *yearRow = new QHBoxLayout;
    yearRow->addStretch();
    yearRow->addWidget(Combo1);
    right->addLayout(yearRow);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form331::ToggleMark);
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &Form331::MarkYear);

    const FirmList listed
        = AnalysisFirms(session.masterConnection, session.currentUserName, session.firmAccessByUserName != 0);
    if (!listed.error.isEmpty())
        say(u"Firmalar Okunamadı!\n"_s + listed.error, Icon::Critical, u"Uyarı"_s);
    m_listed = listed.firms;
    QList<GridRow> rows;
    for (const AnalysisFirm &f : m_listed) {
        GridRow row;
        row.addText(QString()).addText(QString(f.code)).addText(QString(f.name)).addText(QString(f.label));
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));

    DTPicker1->setDate(defaultPeriodStart(today()));
    DTPicker2->setDate(today());
    Combo1->setCurrentText(QString::number(today().year()));
    MarkYear();
    resize(1100, 640);
}

void Form331::MarkYear()
{
    const QList<bool> marks = marksOfYear(m_listed, Combo1->currentText());
    for (int i = 0; i < marks.size(); ++i)
        MSFlexGrid1->setText(i + 1, 0, marks[i] ? Mark : QString());
}

void Form331::ToggleMark(int row)
{
    if (row < 1 || row >= MSFlexGrid1->rows())
        return;
    if (!MSFlexGrid1->text(row, 0).isEmpty()) {
        MSFlexGrid1->setText(row, 0, QString());
        return;
    }
    if (markedFirms().size() >= MaxAnalysisFirms) {
        say(u"En Fazla %1 Firma Seçilebilir!"_s.arg(MaxAnalysisFirms), Icon::Warning, u"Uyarı"_s);
        return;
    }
    MSFlexGrid1->setText(row, 0, Mark);
}

QList<AnalysisFirm> Form331::markedFirms() const
{
    QList<AnalysisFirm> marked;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        if (MSFlexGrid1->text(r, 0) == Mark)
            marked << m_listed.value(r - 1);
    return marked;
}

void Form331::RunReport(const QString &command)
{
    const FirmReport *report = firmReport(command);
    if (!report)
        return;
    const QDate start = DTPicker1->date(), end = DTPicker2->date();
    if (!start.isValid() || !end.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (start > end) {
        say(u"İlk Tarih Son Tarihten Sonra Olamaz!"_s, Icon::Critical, u"Uyarı"_s);
        DTPicker1->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString error;
    {
        const WaitWindow wait(u"       RAPOR HAZIRLANIYOR"_s);
        m_firms.close();
        m_firms = FirmSet::open(m_session.masterConnection.server(), markedFirms(), &error);
    }
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int option = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 4;
    const FirmReportContext context {
        start, end, {}, m_session.firmBranch, m_session.amountDecimals, Text1->text(), Check1->isChecked(),
        option};
    const QString templateName = Check2->isChecked() && !report->chartTemplate.isEmpty()
        ? report->chartTemplate
        : report->templateName;
    printTables(m_session, templateName, [&] { return RunFirmReport(*report, m_firms, context); });
}

} // namespace zepo::analysis
