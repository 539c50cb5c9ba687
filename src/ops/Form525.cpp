#include "ops/Form525.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "ops/daily/operation_day.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::ops {

namespace {

const QColor lightYellow(255, 255, 192);
const QColor lightRed(255, 192, 192);

QList<GridColumn> calendarColumns(const CalendarMonth &month)
{
    const QStringList headings = month.headings();
    QList<GridColumn> c;
    for (int i = 0; i < headings.size(); ++i) {
        int twips = headings.at(i).isEmpty() ? 0 : 380;
        if (i == 0)
            twips = 1500;
        else if (i == 1)
            twips = 600;
        else if (i >= 34 && i <= 36)
            twips = 800;
        c << GridColumn(headings.at(i), twips);
    }
    c[0] = std::move(c[0]).aligned(Qt::AlignLeft | Qt::AlignVCenter);
    return c;
}

QList<GridColumn> jobColumns()
{
    return {GridColumn(u"Tarih"_s, 1200).showingDates(),
            GridColumn(u"İşNo"_s, 800),
            GridColumn(u"FişNo"_s, 800),
            GridColumn(u"Firma İsmi"_s, 2500),
            GridColumn(u"Çalışma Yeri"_s, 2000),
            GridColumn(u"Açıklama"_s, 3000),
            GridColumn(u"Başlama"_s, 1500).showingDates(),
            GridColumn(u"Bitiş"_s, 1500).showingDates(),
            GridColumn(u"Gün"_s, 700),
            GridColumn(u"Fiyat"_s, 1100),
            GridColumn(u"Tutar"_s, 1300),
            GridColumn(u"Nakliye"_s, 1300),
            GridColumn(u"Toplam"_s, 1300)};
}

// A box takes no more than its column keeps.
void fitToColumn(QLineEdit *box, const QString &column)
{
    box->setMaxLength(schema::table(u"barkasa"_s).column(column)->type.length);
}

QString dayText(const QDate &d)
{
    return d.toString(u"dd/MM/yyyy"_s);
}

} // namespace

Form525::Form525(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form525"_s);
    setWindowTitle(u"SÖZLEŞME OPERASYON"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    command7 = pictureButton(this, u"command7"_s, u"excel.ico"_s, u"EXCELE AKTAR"_s);
    b1 = pictureButton(this, u"b1"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    Command3 = pictureButton(this, u"Command3"_s, u"sil.ico"_s, u"SEÇİLEN REZERVEYİ İPTAL ET"_s);
    Combo3 = c.combo(u"Combo3"_s);
    Combo3->setMinimumContentsLength(8);
    Label21 = c.caption(u"-"_s, u"Label21"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());
    auto *top = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {command7, b1, Command3, Combo3, Label21})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(c.caption(u"Tarih"_s));
    top->addWidget(DTPicker1);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);

    b2 = pictureButton(this, u"b2"_s, u"yeni.ico"_s, u"YENİ KAYIT"_s);
    b3 = pictureButton(this, u"b3"_s, u"duzelt.ico"_s, u"DÜZELT"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    Command1 = pictureButton(this, u"Command1"_s, u"excel.ico"_s, u"EXCELE AKTAR"_s);
    Command4 = pictureButton(this, u"Command4"_s, u"rezerve.ico"_s, u"SEÇİLEN SÖZLEŞMEYE ARAÇ REZERVE ET"_s);
    auto *middle = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {b2, b3, b4, Command1, Command4})
        middle->addWidget(w);
    middle->addStretch();

    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(jobColumns());

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(MSFlexGrid1, 1);
    outer->addWidget(buildReservationPanel());
    outer->addLayout(middle);
    outer->addWidget(buildJobForm());
    outer->addWidget(MSFlexGrid2, 1);

    declareKeys();
    LoadCalendar();
    LoadContractJobs();
}

QWidget *Form525::buildJobForm()
{
    const Controls c(this);
    Frame1 = c.panel(u"Frame1"_s, u"İŞ KAYIT FORMU"_s);
    Label25 = c.boldCaption(u"DÜZELTME BÖLÜMÜ"_s, u"Label25"_s, Frame1);
    Text1 = c.readOnly(u"Text1"_s, Frame1);
    DTPicker2 = c.date(u"DTPicker2"_s, Frame1);
    Text2 = c.edit(u"Text2"_s, Frame1);
    Text7 = c.edit(u"Text7"_s, Frame1);
    Command2 = pictureButton(Frame1, u"Command2"_s, u"bul.ico"_s, u"ARA"_s);
    Text8 = c.readOnly(u"Text8"_s, Frame1);
    Text3 = c.edit(u"Text3"_s, Frame1);
    Text4 = c.edit(u"Text4"_s, Frame1);
    DTPicker3 = c.date(u"DTPicker3"_s, Frame1);
    DTPicker4 = c.date(u"DTPicker4"_s, Frame1);
    Text5 = c.money(u"Text5"_s, m_session.amountDecimals, Frame1);
    Text9 = c.money(u"Text9"_s, m_session.amountDecimals, Frame1);
    Text6 = c.money(u"Text6"_s, m_session.amountDecimals, Frame1);
    Combo1 = c.combo(u"Combo1"_s, false, Frame1);
    Check1 = new QCheckBox(u"Rezervasyonu Oluştur"_s, Frame1);
    Check1->setObjectName(u"Check1"_s);
    n7 = pictureButton(Frame1, u"n7"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    b8 = pictureButton(Frame1, u"b8"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    for (const auto &[box, column] : {std::pair {Text2, u"fis"_s}, std::pair {Text7, u"bkod"_s},
                                      std::pair {Text3, u"back"_s}, std::pair {Text4, u"ack"_s}})
        fitToColumn(box, column);

    auto *head = new QHBoxLayout;
    head->addWidget(Label25);
    head->addStretch();
    head->addWidget(n7);
    head->addWidget(b8);
    auto *layout = new QVBoxLayout(Frame1);
    layout->addLayout(head);
    layout->addLayout(formRows(Frame1,
                               {{{u"İş No"_s, Text1}, {u"Tarih"_s, DTPicker2}},
                                {{u"Fiş No"_s, Text2}, {u"Cari Kod"_s, inOne(Frame1, {Text7, Command2})}},
                                {{u"Firma Ünvanı"_s, Text8}},
                                {{u"Çalışma Yeri"_s, Text3}},
                                {{u"Açıklama"_s, Text4}},
                                {{u"Başlama"_s, DTPicker3}, {u"Verilen Araç"_s, Combo1}},
                                {{u"Bitiş"_s, DTPicker4}, {QString(), Check1}},
                                {{u"Fiyat"_s, Text5}, {u"Tutar"_s, Text9}},
                                {{u"Nakliye"_s, Text6}}}));
    Frame1->hide();
    return Frame1;
}

QWidget *Form525::buildReservationPanel()
{
    const Controls c(this);
    Frame2 = c.panel(u"Frame2"_s, u"ARAÇ REZERVASYON OLUŞTURMA"_s);
    Label5 = c.caption(u"İş No :"_s, u"Label5"_s, Frame2);
    Label6 = c.caption(u"Firma :"_s, u"Label6"_s, Frame2);
    Label7 = c.caption(u"Çalışma Yeri :"_s, u"Label7"_s, Frame2);
    Combo2 = c.combo(u"Combo2"_s, false, Frame2);
    DTPicker5 = c.date(u"DTPicker5"_s, Frame2);
    DTPicker6 = c.date(u"DTPicker6"_s, Frame2);
    b6 = pictureButton(Frame2, u"b6"_s, u"kaydet.ico"_s, u"REZERVASYONU KAYDET"_s);
    Command5 = pictureButton(Frame2, u"Command5"_s, u"kapat.ico"_s, u"İPTAL"_s);
    auto *layout = new QVBoxLayout(Frame2);
    for (QLabel *l : {Label5, Label6, Label7})
        layout->addWidget(l);
    layout->addLayout(formRows(
        Frame2, {{{u"Verilen Araç"_s, Combo2}}, {{u"Başlama"_s, DTPicker5}, {u"Bitiş"_s, DTPicker6}}}));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b6);
    buttons->addWidget(Command5);
    layout->addLayout(buttons);
    Frame2->hide();
    return Frame2;
}

void Form525::declareKeys()
{
    KeyTable &keys = *m_keys;
    const QList<QWidget *> formBoxes {Text1, DTPicker2, Text2,     Text7, Text8, Text3,
                                      Text4, DTPicker3, DTPicker4, Text5, Text9, Text6};
    keys.add(formBoxes, {Qt::Key_Escape}, [this] { closeJobForm(); });
    keys.add({Text2, Text7, Text8, Text3, Text4, Text5, Text9, Text6}, {Qt::Key_F2},
             [this] { SaveContractJob(); });
    keys.setEnterChain(
        {DTPicker2, Text2, Text7, Text8, Text3, Text4, DTPicker3, DTPicker4, Text5, Text9, Text6});
    keys.add({Text7}, {Qt::Key_Return}, [this] {
        if (!Text7->text().isEmpty())
            LoadJobAccount(Text7->text());
    });
    keys.add({Text6}, {Qt::Key_Return}, [this] { SaveContractJob(); });
    const QList<std::pair<QWidget *, QWidget *>> ups {{Text2, DTPicker2}, {Text7, Text2}, {Text8, Text7},
                                                      {Text3, Text7},     {Text4, Text3}, {Text5, DTPicker4},
                                                      {Text9, Text5},     {Text6, Text9}};
    for (const auto &[box, to] : ups)
        keys.add({box}, {Qt::Key_Up}, [to] { to->setFocus(Qt::OtherFocusReason); });
    const auto accountList = [this] {
        ScreenRegistry::instance().show(
            u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) { LoadJobAccount(code); }));
    };
    keys.add({Text7}, {Qt::Key_F4}, accountList);
    connect(Command2, &QToolButton::clicked, this, accountList);
    keys.add({MSFlexGrid2}, {Qt::Key_F5}, [this] { NewContractJob(); });

    // Typed values only: what the screen writes into the two boxes recomputes nothing.
    connect(Text5, &MoneyBox::valueChanged, this, [this] {
        if (!m_writing)
            recalcAmount();
    });
    connect(Text9, &MoneyBox::valueChanged, this, [this] {
        if (!m_writing)
            recalcPrice();
    });
    connect(DTPicker3, &DateBox::dateChanged, this, &Form525::recalcAmount);
    connect(DTPicker4, &DateBox::dateChanged, this, &Form525::recalcAmount);
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { LoadCalendar(); });
    connect(MSFlexGrid1, &QAbstractItemView::clicked, this, [this] { ListCellReservations(); });
    connect(Combo3, &QComboBox::activated, this, [this] {
        Label21->setText(ReservationText(m_session.firmConnection, ToMoney(Combo3->currentText())));
    });

    const QList<std::pair<QToolButton *, void (Form525::*)()>> clicks {
        {b2, &Form525::NewContractJob},
        {b3, &Form525::EditContractJob},
        {b4, &Form525::DeleteContractJob},
        {Command1, &Form525::ExportContractJobs},
        {Command4, &Form525::OpenReservationPanel},
        {n7, &Form525::SaveContractJob},
        {b6, &Form525::CreateReservation},
        {Command3, &Form525::DeleteReservation},
        {command7, &Form525::ExportReservationCalendar}};
    for (const auto &[button, action] : clicks)
        connect(button, &QToolButton::clicked, this, action);
    connect(b8, &QToolButton::clicked, this, &Form525::closeJobForm);
    connect(Command5, &QToolButton::clicked, Frame2, &QWidget::hide);
    connect(b1, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
}

void Form525::LoadContractJobs()
{
    QString error;
    const QList<ContractJob> jobs = ops::LoadContractJobs(m_session, &error);
    if (!error.isEmpty())
        say(u"Sözleşmeler Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    QList<GridRow> rows;
    for (const ContractJob &j : jobs)
        rows << GridRow(
            QStringList {dayText(j.date), j.number.toPlainString(), j.document, j.accountTitle, j.site,
                         j.description, dayText(j.start), dayText(j.lastDay()), j.days.toPlainString(),
                         j.days > Money() ? j.price().toPlainString() : QString(), j.amount.toPlainString(),
                         j.transport.toPlainString(), j.total().toPlainString()});
    MSFlexGrid2->setRows(rows);
}

void Form525::LoadCalendar()
{
    const QDate month = DTPicker1->date();
    QString error;
    const QStringList plates = vehiclePlates(m_session.firmConnection, &error);
    const CalendarMonth calendar
        = MonthCalendar(month, plates, monthReservations(m_session.firmConnection, month, &error));
    if (!error.isEmpty())
        say(u"Rezervasyonlar Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    for (QComboBox *list : {Combo1, Combo2})
        list->clear();
    Combo1->addItem(u"-"_s);
    Combo1->addItems(plates);
    Combo2->addItems(plates);
    MSFlexGrid1->setColumns(calendarColumns(calendar));
    QList<GridRow> rows;
    for (int r = 0; r < plates.size(); ++r) {
        QStringList texts(43);
        texts[0] = plates.at(r);
        for (int d = 0; d < calendar.days; ++d)
            texts[d + 2] = calendar.cells.at(r).at(d).text;
        rows << GridRow(texts);
    }
    MSFlexGrid1->setRows(rows);
    for (int r = 0; r < plates.size(); ++r) {
        if (CalendarMonth::yellow(r))
            for (int col = 0; col <= 36; ++col)
                MSFlexGrid1->setCellBackColor(r + 1, col, lightYellow);
        for (int d = 0; d < calendar.days; ++d)
            if (calendar.cells.at(r).at(d).reserved)
                MSFlexGrid1->setCellBackColor(r + 1, d + 2, lightRed);
    }
}

void Form525::NewContractJob()
{
    if (Frame1->isVisible())
        return;
    QString error;
    const Money number = ops::NewContractJob(m_session, &error);
    if (!error.isEmpty()) {
        say(u"İş Numarası Alınamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Frame1->show();
    for (QLineEdit *box : {Text2, Text7, Text8, Text3, Text4})
        box->clear();
    {
        const QScopedValueRollback writing(m_writing, true);
        for (MoneyBox *box : {Text5, Text9, Text6})
            box->clearValue();
    }
    Label25->setText(contractJobModeText(ContractJobMode::New));
    for (DateBox *d : {DTPicker2, DTPicker3, DTPicker4})
        d->setDate(today());
    Check1->setEnabled(true);
    Check1->setChecked(true);
    Text1->setText(number.toPlainString());
    DTPicker2->setFocus(Qt::OtherFocusReason);
}

ContractJob Form525::jobOfRow(int row) const
{
    const std::optional<ContractJob> job
        = loadContractJob(m_session.firmConnection, ToMoney(MSFlexGrid2->text(row, 1)));
    ContractJob j = job.value_or(ContractJob {});
    j.accountTitle = MSFlexGrid2->text(row, 3);
    return j;
}

void Form525::EditContractJob()
{
    if (Frame1->isVisible() || MSFlexGrid2->row() < 1)
        return;
    const std::optional<ContractJob> job
        = loadContractJob(m_session.firmConnection, ToMoney(MSFlexGrid2->text(MSFlexGrid2->row(), 1)));
    if (!job)
        return;
    Frame1->show();
    Check1->setChecked(false);
    Check1->setEnabled(false);
    Label25->setText(contractJobModeText(ContractJobMode::Correction));
    Text2->setText(job->document);
    Text4->setText(job->description);
    Text7->setText(job->account);
    LoadJobAccount(job->account);
    Text3->setText(job->site);
    {
        const QScopedValueRollback writing(m_writing, true);
        Text6->setValue(job->transport);
        Text5->setValue(job->price());
    }
    DTPicker3->setDate(job->start);
    DTPicker2->setDate(job->date);
    DTPicker4->setDate(job->lastDay());
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(job->vehicle)));
    recalcAmount();
    Text1->setText(job->number.toPlainString());
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form525::SaveContractJob()
{
    ContractJob job;
    job.number = ToMoney(Text1->text());
    job.date = DTPicker2->date();
    job.document = Text2->text();
    job.account = Text7->text().trimmed();
    job.site = Text3->text();
    job.description = Text4->text();
    job.start = DTPicker3->date();
    job.amount = Text9->value();
    job.transport = Text6->value();
    job.vehicle = Combo1->currentText();
    const ContractJobMode mode = Label25->text() == contractJobModeText(ContractJobMode::New)
        ? ContractJobMode::New
        : ContractJobMode::Correction;
    const ContractJobSave saved
        = ops::SaveContractJob(m_session, job, DTPicker4->date(), mode, Check1->isChecked());
    if (saved.focusAccount)
        Text7->setFocus(Qt::OtherFocusReason);
    if (!saved.saved())
        return;
    LoadContractJobs();
    LoadCalendar();
    Frame1->hide();
}

void Form525::DeleteContractJob()
{
    if (Frame1->isVisible() || MSFlexGrid2->row() < 1)
        return;
    if (ops::DeleteContractJob(m_session, ToMoney(MSFlexGrid2->text(MSFlexGrid2->row(), 1))))
        LoadContractJobs();
}

void Form525::LoadJobAccount(const QString &code)
{
    const std::optional<QString> title = accountTitle(m_session.sharedConnection, code);
    if (!title)
        return;
    handoffs().pickedAccountCode.clear();
    Text7->setText(code);
    Text8->setText(*title);
    Text3->setFocus(Qt::OtherFocusReason);
}

void Form525::recalcAmount()
{
    const QString amount
        = JobAmount(Text5->value(), DTPicker3->date(), DTPicker4->date(), m_session.amountDecimals);
    const QScopedValueRollback writing(m_writing, true);
    if (amount.isEmpty())
        Text9->clearValue();
    else
        Text9->setValue(ToMoney(amount));
}

void Form525::recalcPrice()
{
    const QString price
        = JobPrice(Text9->value(), DTPicker3->date(), DTPicker4->date(), m_session.amountDecimals);
    const QScopedValueRollback writing(m_writing, true);
    if (price.isEmpty())
        Text5->clearValue();
    else
        Text5->setValue(ToMoney(price));
}

void Form525::closeJobForm()
{
    Frame1->hide();
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void Form525::OpenReservationPanel()
{
    if (MSFlexGrid2->row() < 1)
        return;
    m_panelJob = jobOfRow(MSFlexGrid2->row());
    Label5->setText(u"İş No :"_s + m_panelJob.number.toPlainString());
    Label6->setText(u"Firma :"_s + m_panelJob.accountTitle);
    Label7->setText(u"Çalışma Yeri :"_s + m_panelJob.site);
    DTPicker5->setDate(m_panelJob.start);
    DTPicker6->setDate(m_panelJob.lastDay());
    Frame2->show();
}

void Form525::CreateReservation()
{
    if (!ops::CreateReservation(m_session, m_panelJob, Combo2->currentText(), DTPicker5->date(),
                                DTPicker6->date()))
        return;
    Frame2->hide();
    LoadCalendar();
}

void Form525::ListCellReservations()
{
    Combo3->clear();
    Label21->setText(u"-"_s);
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (row < 1 || ToMoney(MSFlexGrid1->heading(col)) <= Money())
        return;
    Combo3->addItems(CellReservations(MSFlexGrid1->text(row, col)));
}

void Form525::DeleteReservation()
{
    if (Combo3->currentText().isEmpty())
        return;
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    const int day = ToMoney(MSFlexGrid1->heading(col)).wholePart();
    const QDate month = DTPicker1->date();
    if (row < 1 || day < 1
        || !ops::DeleteReservation(m_session, ToMoney(Combo3->currentText()), MSFlexGrid1->text(row, 0),
                                   QDate(month.year(), month.month(), day)))
        return;
    Combo3->clear();
    Label21->setText(u"-"_s);
    LoadCalendar();
}

void Form525::ExportContractJobs()
{
    if (!MSFlexGrid2->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillContractJobSheet(*book, today(), MSFlexGrid2->headings(), MSFlexGrid2->exportTexts());
    ShowExcelWorkbook(*book);
}

void Form525::ExportReservationCalendar()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillReservationSheet(*book, DTPicker1->date(), MSFlexGrid1->headings(), MSFlexGrid1->exportTexts());
    ShowExcelWorkbook(*book);
}

} // namespace zepo::ops
