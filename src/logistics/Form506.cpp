#include "logistics/Form506.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "logistics/reports/trip_summary.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/read_refusal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

Form506::Form506(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form506"_s, u"Sefer Özet Raporu"_s);
    command6 = stock::exitButton(this, u"command6"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6});
    const Controls c(this);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(today().addDays(-7));
    DTPicker2->setDate(today());
    Comm = new QPushButton(u"YENİLE"_s, this);
    Comm->setObjectName(u"Comm"_s);
    bar->addWidget(new QLabel(u"Tarih-1"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"Tarih-2"_s, this));
    bar->addWidget(DTPicker2);
    bar->addWidget(Comm);
    bar->addStretch();
    outer->addLayout(bar);

    const auto box = [this](const QString &name) {
        QLineEdit *b = stock::totalBox(this, name);
        b->setMinimumWidth(140);
        return b;
    };
    for (auto [field, name] : {std::pair {&Text17, "Text17"},
                               {&Text14, "Text14"},
                               {&Text18, "Text18"},
                               {&Text19, "Text19"},
                               {&Text6, "Text6"},
                               {&Text21, "Text21"},
                               {&Text1, "Text1"},
                               {&Text13, "Text13"},
                               {&Text15, "Text15"},
                               {&Text3, "Text3"},
                               {&Text2, "Text2"},
                               {&Text11, "Text11"},
                               {&Text10, "Text10"},
                               {&Text4, "Text4"},
                               {&Text16, "Text16"},
                               {&Text5, "Text5"},
                               {&Text7, "Text7"},
                               {&Text9, "Text9"},
                               {&Text8, "Text8"},
                               {&Text12, "Text12"}})
        *field = box(QString::fromLatin1(name));
    const auto count = [&c](const char *name) { return c.caption(QString(), QString::fromLatin1(name)); };
    Label26 = count("Label26");
    Label27 = count("Label27");
    Label28 = count("Label28");
    Label29 = count("Label29");
    Label14 = c.boldCaption(u"TOPLAM TUTAR...:"_s, u"Label14"_s);
    outer->addLayout(
        formRows(this,
                 {{{u"Özmal Sefer (İHRACAT)"_s, Text17}, {u"Kira Sefer (İHRACAT)"_s, Text18}},
                  {{u"Özmal Sefer (İTHALAT)"_s, Text14}, {u"Kira Sefer (İTHALAT)"_s, Text19}},
                  {{u"Kalmar (BOŞ)"_s, inOne(this, {Text1, Label26})}, {u"Bekleme"_s, Text6}},
                  {{u"Kalmar (DOLU)"_s, inOne(this, {Text13, Label27})}, {u"Aktarma /Yıkama"_s, Text2}},
                  {{u"Kalmar (DOLU-BOŞ)"_s, inOne(this, {Text15, Label28})}, {u"Özet Beyan"_s, Text11}},
                  {{u"Forklift Hizmeti"_s, inOne(this, {Text3, Label29})}, {u"II. İskele"_s, Text10}},
                  {{u"PTI"_s, Text4}, {u"Sigorta Bedeli"_s, Text16}},
                  {{u"Kantar"_s, Text5}, {u"Mesai"_s, Text7}},
                  {{u"Global Teminat"_s, Text9}, {u"Ardiye"_s, Text8}},
                  {{u"İşçilik Bedeli"_s, Text12}, {u"Araç Kirası"_s, Text21}}}));
    outer->addWidget(Label14);
    outer->addStretch();

    connect(Comm, &QPushButton::clicked, this, &Form506::ListTripSummary);
    resize(900, 560);
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form506::ListTripSummary()
{
    TripSummaryFigures f;
    {
        const WaitWindow wait(u"RAPOR BİLGİLERİ HAZIRLANIYOR"_s);
        f = TripSummary(m_session.firmConnection, DTPicker1->date(), DTPicker2->date());
    }
    // A refused read leaves the figures on view as they were.
    if (sayReadFailed(u"Seferler Okunamadı!"_s, f.error, u"Uyarı"_s))
        return;
    const int places = m_session.amountDecimals;
    for (const auto &[box, amount] : {std::pair {Text17, f.ownExport},
                                      {Text14, f.ownImport},
                                      {Text18, f.hiredExport},
                                      {Text19, f.hiredImport},
                                      {Text6, f.waiting},
                                      {Text21, f.hire},
                                      {Text1, f.kalmarEmpty},
                                      {Text13, f.kalmarFull},
                                      {Text15, f.kalmarBoth},
                                      {Text3, f.forklift},
                                      {Text2, f.transfer},
                                      {Text11, f.declaration},
                                      {Text10, f.secondPier},
                                      {Text4, f.storage},
                                      {Text16, f.insurance},
                                      {Text5, f.weighbridge},
                                      {Text7, f.overtime},
                                      {Text9, f.guarantee},
                                      {Text8, f.commission},
                                      {Text12, f.labour}})
        box->setText(amount.format(places));
    for (const auto &[label, n] : {std::pair {Label26, f.kalmarEmptyCount},
                                   {Label27, f.kalmarFullCount},
                                   {Label28, f.kalmarBothCount},
                                   {Label29, f.forkliftCount}})
        label->setText(QString::number(n));
    Label14->setText(u"TOPLAM TUTAR...:"_s + f.total(places).format(places));
}

} // namespace zepo::logistics
