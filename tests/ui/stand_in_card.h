// A small card screen over `firma`, built with the kit the way real card screens are.
#pragma once

#include "ui/card_controller.h"
#include "ui/date_box.h"
#include "ui/field_binding.h"
#include "ui/list_panel.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

namespace zepo::test {

class StandInCard : public QWidget
{
public:
    StandInCard()
    {
        setObjectName(QStringLiteral("StandInCard"));
        setWindowTitle(QStringLiteral("FİRMA TANITIM"));
        auto *outer = new QVBoxLayout(this);
        modeLabel = new QLabel(this);
        modeLabel->setObjectName(QStringLiteral("Label1"));
        card.setModeLabel(modeLabel, QStringLiteral("YENİ KAYIT BÖLÜMÜ"), QStringLiteral("DÜZELTME BÖLÜMÜ"));
        outer->addLayout(card.commandBar({{CardCommand::Search, QStringLiteral("command4")},
                                          {CardCommand::New, QStringLiteral("Command2")},
                                          {CardCommand::Correct, QStringLiteral("Command6")},
                                          {CardCommand::Delete, QStringLiteral("Command5")},
                                          {CardCommand::Save, QStringLiteral("Command3")},
                                          {CardCommand::Close, QStringLiteral("Command1")},
                                          {CardCommand::Cancel, QStringLiteral("Cmipt")}}));

        auto *form = new QFormLayout;
        Text6 = edit("Text6");
        Text7 = edit("Text7");
        Text3 = edit("Text3");
        Text21 = edit("Text21");
        Text30 = new MoneyBox(this, 2);
        Text30->setObjectName(QStringLiteral("Text30"));
        DTPicker1 = new DateBox(this);
        DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
        Combo1 = new QComboBox(this);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->addItems({QStringLiteral("Türkiye"), QStringLiteral("KKTC")});
        Check1 = new QCheckBox(QStringLiteral("EVET"), this);
        Check1->setObjectName(QStringLiteral("Check1"));
        form->addRow(QStringLiteral("Firma Kodu"), Text6);
        form->addRow(QStringLiteral("Firma Kısa Adı"), Text7);
        form->addRow(QStringLiteral("Şirket Ünvanı"), Text3);
        form->addRow(QStringLiteral("Yetkili"), Text21);
        form->addRow(QStringLiteral("Sermaye"), Text30);
        form->addRow(QStringLiteral("Kuruluş Tarihi"), DTPicker1);
        form->addRow(QStringLiteral("Ülke"), Combo1);
        form->addRow(QStringLiteral("GİZLİ Mİ"), Check1);
        outer->addLayout(form);

        fields.bind(Text6, QStringLiteral("firkod"));
        fields.bind(Text7, QStringLiteral("firisim"));
        fields.bind(Text3, QStringLiteral("unvan")).emptyAs(QStringLiteral("0"));
        fields.bind(Text21, QStringLiteral("yetkili")).emptyAsNull();
        fields.bind(Text30, QStringLiteral("s1"), FieldKind::Money);
        fields.bind(DTPicker1, QStringLiteral("kurtarih"), FieldKind::Date);
        fields.bind(Combo1, QStringLiteral("ulke"), FieldKind::Combo);
        fields.bind(Check1, QStringLiteral("s2"), FieldKind::Check);

        list = new ListPanel(QStringLiteral("Frame1"), this);
        list->setCaption(QStringLiteral("Firma Listesi"));
        list->addSearchBox(QStringLiteral("Text99"), 1);
        model.setHorizontalHeaderLabels({QStringLiteral("KODU"), QStringLiteral("FİRMA İSMİ")});
        for (const auto &[code, name] : {std::pair {"1", "Standart Firma"}, {"2", "İstanbul Şube"}}) {
            model.appendRow(
                {new QStandardItem(QString::fromUtf8(code)), new QStandardItem(QString::fromUtf8(name))});
        }
        grid = new QTableView;
        grid->setObjectName(QStringLiteral("MSFlexGrid1"));
        grid->setModel(&model);
        list->setView(grid);
        list->setReturnFocus(Text6);
        list->hide();
        outer->addWidget(list);

        const QList<QWidget *> keyed {Text6, Text7, Text21, Text30, DTPicker1, Combo1};
        card.bindCommandKeys(keyed,
                             {CardCommand::Search, CardCommand::New, CardCommand::Correct,
                              CardCommand::Delete, CardCommand::Save, CardCommand::Close});
        const QList<QWidget *> chain {Text6, Text7, Text3, Text21, Text30, DTPicker1, Combo1};
        card.keys().setEnterChain(chain);
        card.keys().setArrowChain(chain);
        card.keys().add({Text6}, {Qt::Key_Return}, [this] {
            ++lookUps;
            card.keys().focusNext(Text6);
        });
        card.keys().add({Combo1}, {Qt::Key_Return}, card.action(CardCommand::Save));
        card.keys().addPassing({Text7}, {Qt::Key_Delete}, [this] {
            if (card.inMode())
                return false;
            fields.clear();
            return true;
        });
        card.lockIn(CardMode::Correction, {Text6});
        card.setCloseQuestion(QStringLiteral("Kaydetmeden Çıkmak İstiyor Musunuz?"), QStringLiteral("Uyarı"));
        paintOnFocus(keyed);

        card.on(CardCommand::Search, [this] { list->open(); });
        card.on(CardCommand::New, [this] {
            fields.clear();
            Text6->setFocus();
        });
        card.on(CardCommand::Correct, [this] { Text7->setFocus(); });
        card.on(CardCommand::Delete, [this] {
            ++deletes;
            card.setShown(false);
        });
        card.onSave([this] {
            if (!fields.saveable())
                return false;
            saved = fields.save();
            return true;
        });
        card.on(CardCommand::Cancel, [this] { Text6->setFocus(); });
        QObject::connect(list, &ListPanel::picked, this, [this](int row) {
            fields.load({{QStringLiteral("firkod"), model.item(row, 0)->text()},
                         {QStringLiteral("firisim"), model.item(row, 1)->text()}});
            card.setShown(true);
        });
    }

    QLineEdit *edit(const char *name)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    }

    CardController card {this};
    FieldBinding fields {QStringLiteral("firma")};
    QLabel *modeLabel;
    QLineEdit *Text6, *Text7, *Text3, *Text21;
    MoneyBox *Text30;
    DateBox *DTPicker1;
    QComboBox *Combo1;
    QCheckBox *Check1;
    ListPanel *list;
    QTableView *grid;
    QStandardItemModel model;
    QVariantMap saved;
    int lookUps = 0;
    int deletes = 0;
};

} // namespace zepo::test
