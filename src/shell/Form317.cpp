#include "shell/Form317.h"

#include "core/login_state.h"
#include "core/sms/sms_page.h"
#include "core/sms/sms_session.h"
#include "shell/screen_parts.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::shell {

using namespace Qt::StringLiterals;

namespace {

constexpr int SelectionColumn = 0;
constexpr int GsmColumn = 3;
const QString selected = u"*"_s;

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

Form317::Form317(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form317"_s);
    setWindowTitle(u"SMS SAYFASI"_s);
    applyFormBackColor(this, m_session);

    auto *outer = new QVBoxLayout(this);

    auto *groups = new QGridLayout;
    const QString labels[] = {u"GRUP1"_s, u"GRUP2"_s, u"GRUP3"_s, u"GÖNDEREN"_s};
    QComboBox **combos[] = {&Combo1, &Combo2, &Combo3, &Combo4};
    for (int i = 0; i < 4; ++i) {
        *combos[i] = new QComboBox(this);
        (*combos[i])->setObjectName(u"Combo%1"_s.arg(i + 1));
        (*combos[i])->setMinimumContentsLength(14);
        groups->addWidget(new QLabel(labels[i], this), 0, i);
        groups->addWidget(*combos[i], 1, i);
    }
    Command5 = button(this, u"Command5"_s, u"YENİLE"_s);
    groups->addWidget(Command5, 1, 4);
    groups->setColumnStretch(5, 1);
    outer->addLayout(groups);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({
        GridColumn(u"Seçim"_s, 600).withKey(u"Secim"_s).aligned(Qt::AlignCenter),
        GridColumn(u"Firma Ünvanı"_s, 4000).withKey(u"Unvan"_s),
        GridColumn(u"Firma Yetkili"_s, 4000).withKey(u"Yetkili"_s),
        GridColumn(u"GSM No"_s, 1500).withKey(u"Gsm"_s),
        GridColumn(u"Bakiye"_s, 1300).withKey(u"Bakiye"_s).ofKind(GridKind::Money, 2),
        GridColumn(QString(), 0).ofKind(GridKind::Money, 4),
    });
    MSFlexGrid1->setWidthsSection(u"Sms_Sayfasi"_s);
    MSFlexGrid1->setTypeAheadColumn(1);
    outer->addWidget(MSFlexGrid1, 1);

    auto *marks = new QHBoxLayout;
    Command3 = button(this, u"Command3"_s, u"TÜMÜNÜ SEÇ"_s);
    Command1 = button(this, u"Command1"_s, u"SEÇİMİ KALDIR"_s);
    command4 = button(this, u"command4"_s, u"SMS HESAP BİLGİSİ"_s);
    marks->addWidget(Command3);
    marks->addWidget(Command1);
    marks->addStretch();
    marks->addWidget(command4);
    marks->addWidget(closeButton(this, this, u"b8"_s));
    outer->addLayout(marks);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setTabChangesFocus(true);
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 4 + 12);
    Label6 = new QLabel(this);
    Label6->setObjectName(u"Label6"_s);
    Command2 = button(this, u"Command2"_s, u"GÖNDER"_s);
    auto *caption = new QHBoxLayout;
    caption->addWidget(new QLabel(u"MESAJ"_s, this));
    caption->addStretch();
    caption->addWidget(Label6);
    auto *message = new QGridLayout;
    message->addLayout(caption, 0, 0);
    message->addWidget(Text1, 1, 0);
    message->addWidget(Command2, 1, 1, Qt::AlignBottom);
    message->setColumnStretch(0, 1);
    outer->addLayout(message);
    paintOnFocus(Text1);

    // The sender is always the firm's own name; the box only shows it.
    Combo4->addItem(m_session.smsOriginator);
    Combo4->setEnabled(false);
    for (int group = 1; group <= 3; ++group) {
        QComboBox *box = *combos[group - 1];
        box->addItem(QString());
        box->addItems(accountGroupValues(m_session.sharedConnection, group));
        connect(box, &QComboBox::activated, this, &Form317::FillSmsRecipientGrid);
    }

    m_keys->setEnterChain({Combo1, Combo2, Combo3});
    m_keys->add({Combo3}, {Qt::Key_Return}, [this] { MSFlexGrid1->setFocus(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreen(this); });
    Text1->installEventFilter(this);

    connect(MSFlexGrid1, &Grid::rowActivated, this, &Form317::toggleMark);
    connect(Command5, &QPushButton::clicked, this, &Form317::FillSmsRecipientGrid);
    connect(Command3, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(Command1, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(Command2, &QPushButton::clicked, this, &Form317::send);
    connect(command4, &QPushButton::clicked, this, [this] { ShowSmsAccount(smsAccount(m_session)); });
    connect(Text1, &QPlainTextEdit::textChanged, this, &Form317::showLength);

    const QList<QWidget *> tabs {Combo1, Combo2, Combo3, Command5, MSFlexGrid1, Text1, Command2};
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
    FillSmsRecipientGrid();
    showLength();
    MSFlexGrid1->setFocus();
}

void Form317::FillSmsRecipientGrid()
{
    const SmsRecipientFilter filter {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()};
    QList<GridRow> rows;
    for (const SmsRecipientRow &r :
         smsRecipientRows(m_session.sharedConnection, m_session.firmBranch, filter))
        rows << GridRow {QString(),
                         r.name,
                         r.contact,
                         r.gsm,
                         GridCell::money(r.balance, 2),
                         GridCell(r.balance.toPlainString(), QVariant::fromValue(r.balance))};
    MSFlexGrid1->setRows(std::move(rows));
}

void Form317::toggleMark(int row)
{
    MSFlexGrid1->setText(row, SelectionColumn,
                         MSFlexGrid1->text(row, SelectionColumn).isEmpty() ? selected : QString());
}

void Form317::markAll(bool marked)
{
    for (int row = 1; row < MSFlexGrid1->rows(); ++row)
        MSFlexGrid1->setText(row, SelectionColumn, marked ? selected : QString());
}

void Form317::send()
{
    QStringList marked;
    for (int row = 1; row < MSFlexGrid1->rows(); ++row) {
        if (MSFlexGrid1->text(row, SelectionColumn) == selected)
            marked << MSFlexGrid1->text(row, GsmColumn);
    }
    SendFromSmsPage(smsAccount(m_session), MSFlexGrid1->rows() - 1, marked, Text1->toPlainText());
}

void Form317::showLength()
{
    Label6->setText(u"("_s + QString::number(Text1->toPlainText().size()) + u")"_s);
}

bool Form317::eventFilter(QObject *watched, QEvent *event)
{
    // A Turkish letter becomes its plain letter as it is typed; pasted text keeps its own.
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.size() == 1 && plainSmsLetter(typed[0]) != typed[0]) {
            Text1->insertPlainText(QString(plainSmsLetter(typed[0])));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zepo::shell
