#include "shell/Form335.h"

#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "shell/screen_parts.h"
#include "shell/user_log_list.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::shell {

namespace {
const QString allList = QStringLiteral("TÜM LİSTE");
const QString allActions = QStringLiteral("TÜM İŞLEMLER");
} // namespace

Form335::Form335(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form335"));
    setWindowTitle(QStringLiteral("KULLANICI LOG KAYITLARI"));
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    QToolButton *excel
        = pictureButton(this, QStringLiteral("b5"), QStringLiteral("excel.ico"), QStringLiteral("EXCEL"));
    connect(excel, &QToolButton::clicked, this, &Form335::exportToExcel);
    buttons->addWidget(excel);
    buttons->addWidget(closeButton(this, this, QStringLiteral("b8")));
    buttons->addStretch();
    outer->addLayout(buttons);

    auto *filters = new QGridLayout;
    auto combo = [this](const QString &name) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        return c;
    };
    Combo1 = combo(QStringLiteral("Combo1"));
    Combo2 = combo(QStringLiteral("Combo2"));
    Combo3 = combo(QStringLiteral("Combo3"));
    Combo4 = combo(QStringLiteral("Combo4"));
    DTPicker1 = new QDateEdit(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    const QDate today = zepo::today();
    for (QDateEdit *d : {DTPicker1, DTPicker2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    DTPicker1->setDate(QDate(today.year(), today.month(), 1));
    DTPicker2->setDate(today);
    auto *refresh = new QPushButton(QStringLiteral("YENİLE"), this);
    refresh->setObjectName(QStringLiteral("Command7"));
    connect(refresh, &QPushButton::clicked, this, &Form335::RefreshLogList);
    filters->addWidget(new QLabel(QStringLiteral("Kullanıcı Seçin"), this), 0, 0);
    filters->addWidget(Combo1, 0, 1);
    filters->addWidget(Combo2, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Sayfa"), this), 0, 3);
    filters->addWidget(Combo3, 0, 4);
    filters->addWidget(new QLabel(QStringLiteral("İşlem"), this), 0, 5);
    filters->addWidget(Combo4, 0, 6);
    filters->addWidget(new QLabel(QStringLiteral("Tarih1"), this), 1, 0);
    filters->addWidget(DTPicker1, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Tarih2"), this), 1, 3);
    filters->addWidget(DTPicker2, 1, 4);
    filters->addWidget(refresh, 1, 6);
    outer->addLayout(filters);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setColumns(
        {GridColumn(QStringLiteral("Tarih"), 2000).withKey(QStringLiteral("Tarih")).aligned(Qt::AlignCenter),
         GridColumn(QStringLiteral("User"), 600).withKey(QStringLiteral("User")).aligned(Qt::AlignCenter),
         GridColumn(QStringLiteral("Sayfa"), 2000).withKey(QStringLiteral("Sayfa")),
         GridColumn(QStringLiteral("İşlem"), 1500).withKey(QStringLiteral("Islem")),
         GridColumn(QStringLiteral("Açıklama"), 4000).withKey(QStringLiteral("Aciklama")),
         GridColumn(QStringLiteral("Tutar"), 1600).withKey(QStringLiteral("Tutar")).ofKind(GridKind::Money),
         GridColumn(QStringLiteral("İlgili Kod"), 1500).withKey(QStringLiteral("Kod")),
         GridColumn(QStringLiteral("İlgili ID"), 1000).withKey(QStringLiteral("Id")),
         GridColumn(QString(), 0), GridColumn(QString(), 0)});
    MSFlexGrid1->setWidthsSection(QStringLiteral("Kullanici_Log"));
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1, Combo2}, {Qt::Key_Escape}, [this] { closeScreen(this); });
    outer->addWidget(MSFlexGrid1, 1);

    fillFilters();
    connect(Combo1, &QComboBox::activated, this, &Form335::userChosen);
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        Combo1->setCurrentIndex(index + 1);
        RefreshLogList();
    });
}

void Form335::fillFilters()
{
    const Session &s = m_session;
    Combo1->addItem(allList);
    for (const LogUser &u : userLogUsers(s.firmConnection, s.masterConnection)) {
        Combo1->addItem(u.code);
        Combo2->addItem(u.name);
    }
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    if (Combo1->count() == 1)
        return;
    Combo3->addItem(allList);
    Combo3->addItems(userLogPages(s.firmConnection));
    Combo3->setCurrentIndex(0);
    Combo4->addItems(userLogActions(s.firmConnection));
    Combo4->addItem(allActions);
    Combo4->setCurrentIndex(Combo4->count() - 1);
}

void Form335::userChosen(int index)
{
    Combo2->setCurrentIndex(index >= 1 ? index - 1 : -1);
    RefreshLogList();
}

void Form335::RefreshLogList()
{
    const Session &s = m_session;
    UserLogFilter filter;
    filter.allUsers = Combo1->currentText() == allList;
    filter.userCode = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    filter.page = Combo3->currentText() == allList ? QString() : Combo3->currentText();
    filter.action = Combo4->currentText() == allActions ? QString() : Combo4->currentText();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    const int decimals = s.amountDecimals;
    QList<GridRow> rows;
    for (const UserLogEntry &e : userLogRows(s.firmConnection, filter)) {
        rows << GridRow {{e.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), e.time},
                         e.userCode,
                         e.page,
                         e.action,
                         e.description,
                         GridCell::money(e.amount, decimals),
                         e.code,
                         e.recordNo.toPlainString()};
    }
    MSFlexGrid1->setRows(rows);
}

void Form335::exportToExcel()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return;
    book->setCell(1, 2, QStringLiteral("KULLANICI LOG RAPORU"));
    book->setCell(2, 3, QStringLiteral("Tarih :") + formatShortDate(today()));
    const QStringList headings {QStringLiteral("TARİH"),      QStringLiteral("USER"),
                                QStringLiteral("SAYFA"),      QStringLiteral("İŞLEM"),
                                QStringLiteral("AÇIKLAMA"),   QStringLiteral("TUTAR"),
                                QStringLiteral("İLGİLİ KOD"), QStringLiteral("İLGİLİ ID")};
    for (int c = 0; c < headings.size(); ++c)
        book->setCell(3, c + 1, headings[c]);
    // The cells as the grid shows them: the time of day stays with its date.
    const QList<QStringList> rows = MSFlexGrid1->exportTexts();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < headings.size(); ++c)
            book->setCell(r + 4, c + 1, rows[r][c]);
    }
    ShowExcelWorkbook(*book);
}

} // namespace zepo::shell
