#include "ui/voucher_grid.h"

#include "core/dialogs.h"
#include "ui/form_rows.h"
#include "ui/grid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {
const QString warning = u"Uyarı"_s;
} // namespace

ChoiceDelegate::ChoiceDelegate(QStringList choices, QString name, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_choices(std::move(choices))
    , m_name(std::move(name))
{
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &) const
{
    auto *box = named(new QComboBox(parent), m_name);
    box->addItems(m_choices);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    box->setCurrentIndex(std::max(0, int(box->findText(index.data().toString()))));
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText());
}

GridRow gridRowOf(const VoucherGridRow &v)
{
    return GridRow {v.date, v.operation, v.slipNumber, v.code, v.name, v.text, v.amount};
}

QList<VoucherGridRow> voucherRows(const Grid *grid)
{
    QList<VoucherGridRow> out;
    for (int r = 1; r < grid->rows(); ++r) {
        auto t = [&](int col) { return grid->text(r, col); };
        out << VoucherGridRow {t(0), t(1), t(2), t(3), t(4), t(5), t(6)};
    }
    return out;
}

void setVoucherRows(Grid *grid, const QList<VoucherGridRow> &rows)
{
    QList<GridRow> out;
    for (const VoucherGridRow &v : rows)
        out << gridRowOf(v);
    grid->setRows(std::move(out));
}

void startVoucherEntry(Grid *grid, QLabel *mark, GridRow first)
{
    if (grid->hasDataRows()) {
        say(u"Önce Ekranı Kaydedin!"_s, Icon::Critical, warning);
        return;
    }
    grid->setRows({std::move(first)});
    mark->setVisible(true);
    grid->setEditable(true);
    grid->setAppendsRows(true);
    grid->setRow(1);
    grid->setCol(0);
    grid->setFocus(Qt::OtherFocusReason);
}

void resolveRowCode(Grid *grid, const VoucherColumns &columns,
                    const std::function<std::optional<CardLookup>(const QString &operation)> &lookUp,
                    const std::function<void(const QString &cardScreen)> &defineCard)
{
    const int r = grid->row();
    if (r < 1 || r >= grid->rows())
        return;
    const std::optional<CardLookup> found = lookUp(grid->text(r, columns.operation));
    if (!found) {
        grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!found->error.isEmpty()) {
        say(u"Kart Okunamadı!\n"_s + found->error, Icon::Critical, warning);
        return;
    }
    if (!found->found) {
        grid->setText(r, columns.name, QString());
        if (askYes(found->question, Answer::No, Icon::Warning, u"MESAJ"_s))
            defineCard(found->cardScreen);
        return;
    }
    grid->setText(r, columns.code, found->code);
    grid->setText(r, columns.name, found->name);
    grid->setCol(columns.text);
    grid->setFocus(Qt::OtherFocusReason);
}

void runVoucherSave(Grid *grid, QLabel *mark, QWidget *home,
                    const std::function<VoucherBatchResult(bool confirmed)> &save)
{
    if (!mark->isVisible())
        return;
    VoucherBatchResult r = save(false);
    if (r.kind == VoucherBatchResult::Kind::Ask) {
        if (!askYes(r.message, Answer::No, Icon::Warning, u"Mesaj"_s))
            return;
        r = save(true);
    }
    switch (r.kind) {
    case VoucherBatchResult::Kind::Saved:
        mark->setVisible(false);
        grid->clear();
        grid->setEditable(false);
        home->setFocus(Qt::OtherFocusReason);
        say(r.message, Icon::Information, u"Ok"_s);
        break;
    case VoucherBatchResult::Kind::Refused:
    case VoucherBatchResult::Kind::Failed:
        say(r.message, r.icon == Icon::None ? Icon::Warning : r.icon, warning);
        if (r.row >= 0) {
            grid->setRow(r.row + 1);
            grid->setCol(r.column);
            grid->setFocus(Qt::OtherFocusReason);
        } else {
            home->setFocus(Qt::OtherFocusReason);
        }
        break;
    default:
        break;
    }
}

void carryColumnsDown(Grid *grid, const QList<int> &columns)
{
    QObject::connect(grid->gridModel(), &QAbstractItemModel::rowsInserted, grid,
                     [grid, columns](const QModelIndex &, int first, int last) {
                         for (int r = std::max(first, 1) + 1; r <= last + 1; ++r)
                             for (int col : columns)
                                 if (grid->text(r, col).isEmpty())
                                     grid->setText(r, col, grid->text(r - 1, col));
                     });
}

void copyCellFromAbove(Grid *grid, const QList<int> &columns)
{
    const int r = grid->row(), col = grid->col();
    if (columns.contains(col) && r > 1)
        grid->setText(r, col, grid->text(r - 1, col));
}

void removeRowAfterQuestions(Grid *grid)
{
    if (!grid->hasDataRows())
        return;
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen Satır Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                    warning))
            return;
    grid->removeRow(std::max(1, grid->row()));
}

bool closeLeavingRows(Grid *grid, QCloseEvent *event)
{
    if (grid->hasDataRows()
        && !askYes(u"Ekrandaki Verileri Kaydetmeden Sayfadan Çıkacaksınız! Devam Etmek İstiyor Musunuz?"_s,
                   Answer::No, Icon::Warning, warning)) {
        event->ignore();
        return false;
    }
    return true;
}

StatementPanel StatementPanel::make(QWidget *screen, QVBoxLayout *into, bool withChooser)
{
    const Controls c(screen);
    StatementPanel p;
    p.frame = named(new QGroupBox(u"Excel Dosya Verileri"_s, screen), u"Frame1"_s);
    p.path = c.edit(u"Text6"_s, p.frame);
    p.firstRow = c.edit(u"Text7"_s, p.frame);
    p.firstRow->setText(u"2"_s);
    p.dateColumn = c.combo(u"Combo2"_s, false, p.frame);
    p.textColumn = c.combo(u"Combo3"_s, false, p.frame);
    p.amountColumn = c.combo(u"Combo4"_s, false, p.frame);
    for (QComboBox *box : {p.dateColumn, p.textColumn, p.amountColumn}) {
        box->addItems({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s});
        box->setCurrentIndex(-1);
    }
    p.run = named(new QPushButton(u"EXCEL'DEN VERİ AL"_s, p.frame), u"Command2"_s);
    p.cancel = named(new QPushButton(u"İPTAL"_s, p.frame), u"Command3"_s);
    auto *frame = new QVBoxLayout(p.frame);
    auto *path = new QHBoxLayout;
    path->addLayout(formRows(p.frame, {{{u"Excel Dosya Adresi"_s, p.path}}}), 1);
    if (withChooser) {
        p.choose = named(new QPushButton(u"..."_s, p.frame), u"Command5"_s);
        p.choose->setToolTip(u"DOSYA BUL"_s);
        path->addWidget(p.choose);
    }
    frame->addLayout(path);
    frame->addLayout(formRows(p.frame,
                              {{{u"Tarih"_s, p.dateColumn},
                                {u"Açıklama"_s, p.textColumn},
                                {u"Tutar"_s, p.amountColumn},
                                {u"Satır"_s, p.firstRow}}}));
    frame->addLayout(buttonRow(nullptr, {p.run, p.cancel}));
    p.frame->setVisible(false);
    QObject::connect(p.cancel, &QPushButton::clicked, p.frame, &QWidget::hide);
    into->addWidget(p.frame);
    return p;
}

bool StatementPanel::entryUnderWay(const QLabel *mark)
{
    if (mark->isVisible())
        return true;
    say(u"Yeni Kayda Başlayın"_s, Icon::Critical, QString());
    return false;
}

bool StatementPanel::importConfirmed()
{
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Önceden Ayarlanmış Excel Dosyasından Banka Hareketleri Alınacaktır!!! \n"
                    "Devam Etmek İstiyor Musunuz?"_s,
                    Answer::No, Icon::Warning, warning))
            return false;
    return true;
}

} // namespace zepo
