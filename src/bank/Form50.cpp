#include "bank/Form50.h"

#include "bank/bank_cards.h"
#include "bank/cheque_portfolio.h"
#include "core/attached_files.h"
#include "core/dialogs.h"
#include "core/document_notes.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

const QString fileMark = u"Var"_s;

struct CommandButton
{
    const char *name;
    QString caption;
    ChequeCommand command;
};

const QList<CommandButton> &commandButtons()
{
    static const QList<CommandButton> b {
        {"Command1", u"TAHSİLE VER"_s, ChequeCommand::ToCollection},
        {"Command2", u"TAKASA VER"_s, ChequeCommand::ToClearing},
        {"Command3", u"KASAYA AL"_s, ChequeCommand::BackToSafe},
        {"Command4", u"KASADAN TAHSİL"_s, ChequeCommand::CollectInCash},
        {"Command5", u"BANKADAN TAHSİL"_s, ChequeCommand::CollectIntoBank},
        {"Command6", u"KASADAN ÖDE"_s, ChequeCommand::PayInCash},
        {"Command7", u"BANKADAN ÖDE"_s, ChequeCommand::PayFromBank},
        {"Command8", u"CİRO ET"_s, ChequeCommand::Endorse},
    };
    return b;
}

} // namespace

Form50::Form50(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form50"_s);
    setWindowTitle(u"ÇEK VE SENET TRANSFERİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;
    auto *outer = new QVBoxLayout(this);

    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->setMinimumWidth(240);
    Text1 = c.edit(u"Text1"_s);
    Text1->setToolTip(u"F4: Cari Hesap Listesi"_s);
    Label1 = c.caption(QString(), u"Label1"_s);
    Label1->setMinimumWidth(220);
    auto *top = new QHBoxLayout;
    top->addWidget(c.caption(u"İşlem Tarihi"_s));
    top->addWidget(DTPicker1);
    top->addWidget(c.caption(u"Banka"_s));
    top->addWidget(Combo1);
    top->addWidget(c.caption(u"Ciro Edilecek Cari"_s));
    top->addWidget(Text1);
    top->addWidget(Label1);
    top->addStretch();
    outer->addLayout(top);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(QString(), 300), GridColumn(u"Vadesi"_s, 1250), GridColumn(u"Çek No"_s, 1300),
         GridColumn(u"Cari Kod"_s, 1200), GridColumn(u"Banka"_s, 1600), GridColumn(u"Şube"_s, 1300),
         GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, decimals),
         GridColumn(u"Durumu"_s, 2200).scaled(), GridColumn(u"Kayıt No"_s, 900), GridColumn(u"Dosya"_s, 600),
         GridColumn(u"Dosya Yolu"_s, 2000), GridColumn(QString(), 0)});
    MSFlexGrid1->setWidthsSection(u"Cek_transfer"_s);
    MSFlexGrid1->setMarkPaint(QColor(255, 128, 128));
    outer->addWidget(MSFlexGrid1, 1);
    Label2 = c.boldCaption(QString(), u"Label2"_s);
    auto *status = new QHBoxLayout;
    status->addWidget(Label2);
    status->addStretch();
    status->addWidget(c.caption(
        u"Boşluk: Seç/Bırak   F9: Dosya Bağla   Enter: Dosyayı Aç   Delete: Dosyayı Kaldır   F4: Cari Listesi"_s));
    outer->addLayout(status);

    QList<QPushButton *> row;
    for (const CommandButton &b : commandButtons()) {
        auto *button = named(new QPushButton(b.caption, this), QString::fromLatin1(b.name));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, command = b.command] { runCommand(command); });
        commands << button;
        row << button;
    }
    Command9 = c.closeButton(u"Command9"_s);
    row << Command9;
    outer->addLayout(buttonRow(nullptr, row));

    m_keys->add({MSFlexGrid1}, {Qt::Key_Space}, [this] { toggleMark(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F9}, [this] { linkFile(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Return}, [this] { openFile(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Delete}, [this] { unlinkFile(); });
    m_keys->add({Text1}, {Qt::Key_F4}, [this] { pickAccount(); });
    m_keys->add({Text1}, {Qt::Key_Return}, [this] {
        showAccount();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    });
    m_keys->add({DTPicker1}, {Qt::Key_Return}, [this] { Combo1->setFocus(Qt::TabFocusReason); });
    m_keys->add({Combo1}, {Qt::Key_Return}, [this] { Text1->setFocus(Qt::TabFocusReason); });
    m_keys->add({DTPicker1, Combo1, Text1, MSFlexGrid1}, {Qt::Key_Escape},
                [this] { closeScreenLater(this); });
    connect(Text1, &QLineEdit::editingFinished, this, &Form50::showAccount);
    connect(MSFlexGrid1, &Grid::rowActivated, this, [this] { openFile(); });
    connect(Command9, &QPushButton::clicked, this, [this] { closeScreenLater(this); });

    const BankCardRows cards = bankCardRows(session.sharedConnection, session.firmBranch);
    if (!cards.error.isEmpty())
        say(u"Bankalar Okunamadı!\n"_s + cards.error, Icon::Critical, u"UYARI"_s);
    Combo1->addItem(QString(), QString());
    for (const BankCardRow &r : cards.rows)
        Combo1->addItem(r.code + u" - "_s + r.name, r.code);

    FillPortfolio();
    resize(1150, 620);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form50::FillPortfolio()
{
    QString error;
    const auto lines = openPortfolio(m_session.sharedConnection, listedBranch(m_session.firmBranch), &error);
    if (!lines) {
        say(u"Çek/Senet Listesi Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(lines->size());
    for (const PortfolioLine &l : *lines)
        rows << GridRow {QString(),
                         formatShortDate(l.dueDate),
                         l.number,
                         l.account,
                         l.bank,
                         l.bankBranch,
                         GridCell::money(l.amount, decimals),
                         l.state,
                         l.posting.text(),
                         l.file.isEmpty() ? QString() : fileMark,
                         l.file,
                         l.id.toString()};
    MSFlexGrid1->setRows(std::move(rows));
    showMarkedTotal();
}

void Form50::toggleMark()
{
    const int r = MSFlexGrid1->row();
    if (!MSFlexGrid1->hasDataRows())
        return;
    MSFlexGrid1->toggleMark(r);
    MSFlexGrid1->setText(r, MarkColumn, MSFlexGrid1->isMarked(r) ? u"X"_s : QString());
    if (r + 1 < MSFlexGrid1->rows())
        MSFlexGrid1->setRow(r + 1);
    showMarkedTotal();
}

void Form50::showMarkedTotal()
{
    Money total;
    const QList<int> marked = MSFlexGrid1->markedRows();
    for (int r : marked)
        total += ToMoney(MSFlexGrid1->value(r, AmountColumn));
    Label2->setText(
        u"Seçilen: %1 Adet   Toplam: %2"_s.arg(marked.size()).arg(total.format(m_session.amountDecimals)));
}

void Form50::runCommand(ChequeCommand command)
{
    ChequeOrder order;
    order.command = command;
    for (int r : MSFlexGrid1->markedRows())
        order.papers << MSFlexGrid1->text(r, IdColumn).toLongLong();
    // Nothing marked: the current paper.
    if (order.papers.isEmpty() && MSFlexGrid1->hasDataRows())
        order.papers << MSFlexGrid1->text(MSFlexGrid1->row(), IdColumn).toLongLong();
    order.day = DTPicker1->date();
    order.bankCode = Combo1->currentData().toString();
    order.account = Text1->text().trimmed();
    const postings::PostingOutcome o = RunChequeCommand(BankWork::of(m_session, now()), order);
    if (!o.booked()) {
        if (!o.message.isEmpty())
            say(o.message, o.icon, o.title);
        const auto box = ChequeBox(o.focus);
        QWidget *focus = box == ChequeBox::Date ? static_cast<QWidget *>(DTPicker1)
            : box == ChequeBox::Bank            ? static_cast<QWidget *>(Combo1)
            : box == ChequeBox::Account         ? static_cast<QWidget *>(Text1)
                                                : static_cast<QWidget *>(MSFlexGrid1);
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    FillPortfolio();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form50::linkFile()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const int r = MSFlexGrid1->row();
    FileFinderPreset finder;
    finder.fileFinderMode = u"ÇEKLER"_s;
    finder.note = u"Sadece PDF, JPG Dosyalarını Görüntüler."_s;
    finder.recordNo = ToMoney(MSFlexGrid1->text(r, PostingColumn));
    finder.dueDate = MSFlexGrid1->text(r, DueColumn);
    const QString id = MSFlexGrid1->text(r, IdColumn);
    ScreenRegistry::instance().show(u"Form33"_s, finder,
                                    replyTo<ChosenFile>(this, [this, id](const ChosenFile &chosen) {
                                        if (!chosen.linked)
                                            return;
                                        // The list may have been filled again meanwhile.
                                        for (int row = 1; row < MSFlexGrid1->rows(); ++row)
                                            if (MSFlexGrid1->text(row, IdColumn) == id) {
                                                MSFlexGrid1->setText(row, FileColumn, chosen.path);
                                                MSFlexGrid1->setText(row, HasFileColumn, fileMark);
                                            }
                                    }));
}

void Form50::openFile()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const QString path = MSFlexGrid1->text(MSFlexGrid1->row(), FileColumn);
    if (path.isEmpty())
        return;
    if (const QString refusal = openAttachedFile(path); !refusal.isEmpty())
        say(refusal, Icon::Critical, u"UYARI"_s);
}

void Form50::unlinkFile()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const int r = MSFlexGrid1->row();
    if (MSFlexGrid1->text(r, FileColumn).isEmpty())
        return;
    if (ask(u"Çeke Bağlı Dosya Kaldırılacaktır. Onaylıyor Musunuz?"_s, Buttons::YesNo, Answer::No,
            Icon::Warning, u"UYARI"_s)
        != Answer::Yes)
        return;
    const DocumentNotes notes(m_session.sharedConnection, m_session.currentUserName, today());
    const QString error = notes.remove(DocumentNoteKey::cheque(ToMoney(MSFlexGrid1->text(r, PostingColumn)),
                                                               MSFlexGrid1->text(r, DueColumn)));
    if (!error.isEmpty()) {
        say(u"Dosya Bağlantısı Silinemedi!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    MSFlexGrid1->setText(r, FileColumn, QString());
    MSFlexGrid1->setText(r, HasFileColumn, QString());
}

void Form50::pickAccount()
{
    ScreenRegistry::instance().show(u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        Text1->setText(code);
                                        showAccount();
                                        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
                                    }));
}

void Form50::showAccount()
{
    const QString code = Text1->text().trimmed();
    Label1->setText(code.isEmpty() ? QString() : accountTitle(m_session.sharedConnection, code));
}

} // namespace zepo::bank
