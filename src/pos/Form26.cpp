#include "pos/Form26.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "pos/branch_transfer.h"
#include "pos/till_files.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const QString kWarning = u"Uyarı"_s;

} // namespace

Form26::Form26(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form26"_s);
    setWindowTitle(u"POS TRANSFER"_s);
    applyFormBackColor(this, m_session);
    build();
    resize(760, 420);
}

void Form26::build()
{
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto button = [&](const QString &name, const QString &text) {
        auto *b = named(new QPushButton(text, this), name);
        b->setMinimumHeight(36);
        return b;
    };
    Command1 = button(u"Command1"_s, u"STOK KARTLARINI HAZIRLA"_s);
    Command7 = button(u"Command7"_s, u"KASALARA GÖNDER"_s);
    Text1 = c.edit(u"Text1"_s);
    Text1->setText(QDir::toNativeSeparators(tillSalesFilePath()));
    Command4 = button(u"Command4"_s, u"..."_s);
    Command2 = button(u"Command2"_s, u"SATIŞ BİLGİLERİNİ AL..."_s);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(scaleNames());
    Combo1->setCurrentIndex(-1);
    Command8 = button(u"Command8"_s, u"TERAZİ STOKLARINI OLUŞTUR"_s);
    Command9 = button(u"Command9"_s, u"STOK KARTLARINI ŞUBELERE GÖNDER"_s);
    Command10 = button(u"Command10"_s, u"ŞUBELERDEN SATIŞLARI AL"_s);
    Command3 = button(u"Command3"_s, u"ÇIKIŞ"_s);

    auto *grid = new QGridLayout;
    grid->addWidget(Command1, 0, 0);
    grid->addWidget(Command7, 0, 1);
    auto *file = new QHBoxLayout;
    file->addLayout(formRows(this, {{{u"Dosya Seç"_s, Text1}}}), 1);
    file->addWidget(Command4);
    grid->addLayout(file, 1, 0, 1, 2);
    grid->addWidget(Command2, 2, 0, 1, 2);
    grid->addLayout(formRows(this, {{{u"Terazi"_s, Combo1}}}), 3, 0);
    grid->addWidget(Command8, 3, 1);
    grid->addWidget(Command9, 4, 0);
    grid->addWidget(Command10, 4, 1);
    grid->addWidget(Command3, 5, 1);
    outer->addLayout(grid);

    Frame2 = named(new QFrame(this), u"Frame2"_s);
    Frame2->setFrameShape(QFrame::Box);
    auto *progress = new QVBoxLayout(Frame2);
    Frame2Caption = c.boldCaption(u"STOK KARTLARI GÖNDERİLİYOR..."_s, u"Frame2Caption"_s, Frame2);
    PB = named(new QProgressBar(Frame2), u"PB"_s);
    progress->addWidget(Frame2Caption);
    progress->addWidget(PB);
    Frame2->hide();
    outer->addWidget(Frame2);

    Frame3 = named(new QFrame(this), u"Frame3"_s);
    Frame3->setFrameShape(QFrame::Box);
    auto *wait = new QVBoxLayout(Frame3);
    wait->addWidget(c.boldCaption(u"SATIŞ BİLGİLERİ ALINIYOR..."_s, {}, Frame3));
    wait->addWidget(c.caption(u"LÜTFEN BEKLEYİN..."_s, u"Label2"_s, Frame3));
    Frame3->hide();
    outer->addWidget(Frame3);
    outer->addStretch();

    connect(Command1, &QPushButton::clicked, this, &Form26::WriteTillStockFile);
    connect(Command7, &QPushButton::clicked, this, &Form26::SendToTills);
    connect(Command4, &QPushButton::clicked, this, &Form26::ChooseSalesFile);
    connect(Command2, &QPushButton::clicked, this, &Form26::ReadTillSalesFile);
    connect(Command8, &QPushButton::clicked, this, &Form26::WriteScaleFile);
    connect(Command9, &QPushButton::clicked, this, &Form26::PushStockCardsToBranches);
    connect(Command10, &QPushButton::clicked, this, &Form26::PullBranchSales);
    connect(Command3, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
}

void Form26::showProgress(const QString &caption, int done, int of)
{
    Frame2Caption->setText(caption);
    PB->setRange(0, qMax(1, of));
    PB->setValue(done);
    Frame2->show();
    Frame2->repaint();
}

void Form26::WriteTillStockFile()
{
    showProgress(u"STOK KARTLARI GÖNDERİLİYOR..."_s, 0, 1);
    const TillFileResult r = pos::WriteTillStockFile(m_session.firmConnection);
    Frame2->hide();
    say(r.message, r.kind == TillFileResult::Kind::Done ? Icon::Information : Icon::Critical,
        r.kind == TillFileResult::Kind::Done ? u"Zepo"_s : kWarning);
}

void Form26::SendToTills()
{
    const QStringList command = tillTransferCommand();
    if (command.isEmpty() || !services().startProgram(command.first(), command.mid(1)))
        say(u"Kasalara gönderme programı başlatılamadı: "_s + command.join(u' '), Icon::Critical, kWarning);
}

void Form26::ChooseSalesFile()
{
    const QString start = QFileInfo(Text1->text()).absolutePath();
    const QString chosen
        = services().chooseFile(u"DOSYA SEÇ..."_s, start, u"Satış dosyası (*.gtf *.txt);;Tümü (*)"_s);
    if (!chosen.isEmpty())
        Text1->setText(QDir::toNativeSeparators(chosen));
}

void Form26::ReadTillSalesFile()
{
    Frame3->show();
    Frame3->repaint();
    const TillSalesFile file = loadTillSalesFile(QDir::fromNativeSeparators(Text1->text().trimmed()));
    Frame3->hide();
    if (!file.error.isEmpty()) {
        say(file.error, Icon::Critical, kWarning);
        return;
    }
    if (!file.parsed.isSalesFile) {
        say(u"Seçilen Dosya, Satış Dosyası Değildir!"_s, Icon::Critical, kWarning);
        return;
    }
    QString error;
    const Database shared
        = m_session.sharedConnection.isOpen() ? m_session.sharedConnection : m_session.firmConnection;
    if (tillSalesFileReadBefore(m_session.firmConnection, file.hash, &error)
        && !askYes(tillSalesReadBeforeQuestion(), Answer::No, Icon::Warning, kWarning))
        return;
    if (!error.isEmpty()) {
        say(error, Icon::Critical, kWarning);
        return;
    }
    Frame3->show();
    Frame3->repaint();
    const TillSalesImport r = pos::ReadTillSalesFile(m_session.firmConnection, shared, file);
    Frame3->hide();
    if (!r.error.isEmpty())
        say(u"Satışlar alınamadı, hiçbir satır yazılmadı.\n"_s + r.error, Icon::Critical, kWarning);
    else
        say(r.message(), Icon::None, QString());
}

void Form26::WriteScaleFile()
{
    showProgress(u"STOK KARTLARI GÖNDERİLİYOR..."_s, 0, 1);
    const TillFileResult r = pos::WriteScaleFile(m_session.firmConnection, Combo1->currentText());
    Frame2->hide();
    say(r.message, r.kind == TillFileResult::Kind::Done ? Icon::Information : Icon::Critical,
        r.kind == TillFileResult::Kind::Done ? u"Zepo"_s : kWarning);
}

bool Form26::mayTransfer() const
{
    return m_session.rightMeterAndTill == 1 && !FirmWriteLock(m_session);
}

namespace {

BranchTransferContext transferContext(const Session &s,
                                      const std::function<void(const QString &, int, int)> &progress)
{
    BranchTransferContext c;
    c.rightMeterAndTill = s.rightMeterAndTill == 1;
    c.firmLocked = FirmWriteLock(s);
    c.open = branchOpener(s.serverName, s.sqlPassword);
    c.progress = progress;
    return c;
}

void sayReport(const BranchTransferReport &r)
{
    if (!r.skipped.isEmpty())
        say(u"Ulaşılamayan şubeler atlandı:\n"_s + r.skipped.join(u'\n'), Icon::Warning, u"Uyarı"_s);
}

} // namespace

void Form26::runBranchTransfer(const QString &question, const QString &caption,
                               BranchTransferReport (*transfer)(const BranchTransferContext &,
                                                                const QList<BranchFirm> &))
{
    if (!mayTransfer() || !askYes(question, Answer::No, Icon::Warning, kWarning))
        return;
    QString error;
    const QList<BranchFirm> branches = branchFirms(m_session.masterConnection, &error);
    if (!error.isEmpty()) {
        say(error, Icon::Critical, kWarning);
        return;
    }
    showProgress(caption, 0, 1);
    const BranchTransferReport r = transfer(
        transferContext(m_session,
                        [this](const QString &text, int done, int of) { showProgress(text, done, of); }),
        branches);
    Frame2->hide();
    sayReport(r);
}

void Form26::PushStockCardsToBranches()
{
    runBranchTransfer(pushQuestion(), u"STOK KARTLARI GÖNDERİLİYOR..."_s, &pos::PushStockCardsToBranches);
}

void Form26::PullBranchSales()
{
    runBranchTransfer(pullQuestion(), u"SATIŞ BİLGİLERİ ALINIYOR..."_s, &pos::PullBranchSales);
}

} // namespace zepo::pos
