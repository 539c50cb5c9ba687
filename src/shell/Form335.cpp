#include "shell/Form335.h"

#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "shell/screen_parts.h"
#include "shell/user_log_list.h"
#include "ui/form_background.h"
#include "ui/scroll_grid_by_wheel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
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
    Combo2->installEventFilter(this);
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

    MSFlexGrid1 = listGrid(this, QStringLiteral("MSFlexGrid1"),
                           {QStringLiteral("Tarih"), QStringLiteral("User"), QStringLiteral("Sayfa"),
                            QStringLiteral("İşlem"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"),
                            QStringLiteral("İlgili Kod"), QStringLiteral("İlgili ID"), QString(), QString()},
                           {2000, 600, 2000, 1500, 4000, 1600, 1500, 1000});
    MSFlexGrid1->setColumnHidden(8, true);
    MSFlexGrid1->setColumnHidden(9, true);
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    MSFlexGrid1->installEventFilter(this);
    ScrollGridByWheel::install(MSFlexGrid1);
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
    const QList<UserLogEntry> rows = userLogRows(s.firmConnection, filter);
    const int decimals = int(s.amountDecimals.wholePart());
    MSFlexGrid1->setRowCount(0);
    MSFlexGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const UserLogEntry &e = rows[i];
        const QStringList cells {e.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                 e.userCode,
                                 e.page,
                                 e.action,
                                 e.description,
                                 e.amount.format(decimals),
                                 e.code,
                                 e.recordNo.toPlainString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c <= 1)
                item->setTextAlignment(Qt::AlignCenter);
            else if (c == 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            MSFlexGrid1->setItem(i, c, item);
        }
    }
}

void Form335::exportToExcel()
{
    if (MSFlexGrid1->rowCount() == 0)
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
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
        for (int c = 0; c < 8; ++c) {
            const QTableWidgetItem *item = MSFlexGrid1->item(r, c);
            book->setCell(r + 4, c + 1, item ? item->text() : QString());
        }
    }
    ShowExcelWorkbook(*book);
}

bool Form335::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && (watched == MSFlexGrid1 || watched == Combo2)) {
        closeScreen(this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zepo::shell
