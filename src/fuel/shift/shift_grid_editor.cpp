#include "fuel/shift/shift_grid_editor.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/typed_amount.h"
#include "fuel/shift/shift_delete.h"
#include "fuel/shift/shift_fills.h"
#include "fuel/shift/shift_risk.h"
#include "fuel/shift/shift_save.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

bool isSale(ShiftDetailKind kind)
{
    return kind == ShiftDetailKind::CreditSale || kind == ShiftDetailKind::LubeOilSale
        || kind == ShiftDetailKind::OtherSale;
}

bool isPayment(ShiftDetailKind kind)
{
    return kind == ShiftDetailKind::Collection || kind == ShiftDetailKind::CashPaidOut;
}

bool isCard(ShiftDetailKind kind)
{
    return kind == ShiftDetailKind::IncomeExpense || kind == ShiftDetailKind::Staff;
}

// The amount's plain cell of a payment or card kind.
int plainAmountColumn(ShiftDetailKind kind)
{
    return isPayment(kind) ? 9 : 8;
}

QString plain(Money m, int decimals)
{
    return m.rounded(decimals).toPlainString();
}

bool isDigitKey(const EditorKey &k)
{
    return k.text.size() == 1 && k.text.at(0) >= u'0' && k.text.at(0) <= u'9';
}

} // namespace

bool isNumberColumn(ShiftDetailKind kind, int column)
{
    if (isSale(kind))
        return column >= 7 && column <= 9;
    if (isPayment(kind))
        return column == 5;
    return isCard(kind) && column == 4;
}

int descriptionColumn(ShiftDetailKind kind)
{
    switch (kind) {
    case ShiftDetailKind::CreditSale:
    case ShiftDetailKind::LubeOilSale:
        return 10;
    case ShiftDetailKind::Collection:
    case ShiftDetailKind::CashPaidOut:
        return 4;
    case ShiftDetailKind::IncomeExpense:
    case ShiftDetailKind::Staff:
        return 3;
    default:
        return -1;
    }
}

int lastColumn(ShiftDetailKind kind)
{
    if (kind == ShiftDetailKind::CreditSale)
        return 20;
    if (isSale(kind))
        return 10;
    if (isPayment(kind))
        return 5;
    return isCard(kind) ? 4 : -1;
}

void RecalcGridTotals(ShiftScreen &s, int amountDecimals)
{
    const ShiftDetailKind kind = s.state.currentKind;
    const bool inMode = s.state.newEntryMode || s.state.editMode;
    if (s.rows.isEmpty() || !inMode || s.currentColumn <= 1 || kind == ShiftDetailKind::All)
        return;
    Money total;
    if (!isSale(kind)) {
        const int plainColumn = plainAmountColumn(kind);
        for (QStringList &r : s.rows) {
            const Money amount = ToMoney(r[plainColumn]).rounded(2);
            r[plainColumn] = plain(amount, 2);
            r[plainColumn - 4] = amount.format(amountDecimals);
            total += amount;
        }
        s.total = total;
        return;
    }
    for (int i = 0; i < s.rows.size(); ++i) {
        QStringList &r = s.rows[i];
        r[11] = plain(ToMoney(r[11]), 2);
        r[12] = plain(ToMoney(r[12]), 4);
        r[13] = plain(ToMoney(r[13]), 2);
        if (i == s.currentRow && (s.currentColumn == 7 || s.currentColumn == 8))
            r[13] = (ToMoney(r[11]) * ToMoney(r[12])).toPlainString();
    }
    if (s.currentColumn == 9)
        for (QStringList &r : s.rows)
            if (!ToMoney(r[12]).isZero())
                r[11] = plain(ToMoney(r[13]) / ToMoney(r[12]), 2);
    for (QStringList &r : s.rows) {
        r[7] = ToMoney(r[11]).format(amountDecimals);
        r[8] = ToMoney(r[12]).format(4);
        r[9] = ToMoney(r[13]).format(amountDecimals);
        total += ToMoney(r[13]);
    }
    s.total = total;
}

bool ShiftGridEditor::inMode(const ShiftScreen &s) const
{
    return s.state.newEntryMode || s.state.editMode;
}

QStringList &ShiftGridEditor::line(ShiftScreen &s)
{
    return s.rows[s.currentRow];
}

bool ShiftGridEditor::onLine(const ShiftScreen &s) const
{
    return s.currentRow >= 0 && s.currentRow < s.rows.size();
}

EditorReply ShiftGridEditor::keyDown(const ShiftScreenContext &ctx, ShiftScreen &s, const EditorKey &k)
{
    EditorReply reply;
    reply.handled = true;
    const ShiftDetailKind kind = s.state.currentKind;
    const bool lineShown = onLine(s);
    const int col = s.currentColumn;
    if (k.key == Qt::Key_F1 && lineShown && col == 1 && kind == ShiftDetailKind::CreditSale) {
        const Rows card = m_session.sharedConnection.rows(u"SELECT bakiye FROM musteri WHERE musterino = ?"_s,
                                                          {line(s).value(1)});
        // Without a card there is no balance to tell.
        if (card.ok() && !card.isEmpty())
            say(line(s).value(2) + u"\r\nBAKİYE : "_s + ToMoney(card.first().value(0)).format(2), Icon::None,
                QString());
        return reply;
    }
    if (k.key == Qt::Key_Insert && lineShown && s.state.newEntryMode && s.currentRow >= 1
        && (col == 0 || col == 1 || col == 5)) {
        cellEditBuffer = s.rows[s.currentRow - 1].value(col);
        line(s)[col] = cellEditBuffer;
        return enter(ctx, s);
    }
    switch (k.key) {
    case Qt::Key_Escape:
        if (!inMode(s)
            || askYes(u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s)) {
            s.closing = true;
            s.focus = ShiftFocus::Tree;
        }
        return reply;
    case Qt::Key_F5:
        command(ctx, s, u"yeni"_s);
        return reply;
    case Qt::Key_F4:
        if (inMode(s) && lineShown) {
            const bool codeCell = col == 1 || col == 2;
            if (codeCell && kind == ShiftDetailKind::IncomeExpense)
                reply.lookup = ShiftLookup::IncomeExpense;
            else if (codeCell && kind == ShiftDetailKind::Staff)
                reply.lookup = ShiftLookup::Staff;
            else if (codeCell)
                reply.lookup = ShiftLookup::Accounts;
            else if ((col == 5 || col == 6) && isSale(kind))
                reply.lookup = ShiftLookup::Stock;
        }
        return reply;
    case Qt::Key_F6:
        command(ctx, s, u"duzelt"_s);
        return reply;
    case Qt::Key_F7:
        command(ctx, s, u"sil"_s);
        return reply;
    case Qt::Key_F9:
        command(ctx, s, u"yaz"_s);
        return reply;
    default:
        break;
    }
    if (!inMode(s) || !lineShown || kind == ShiftDetailKind::All) {
        reply.handled = false;
        return reply;
    }
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter)
        return enter(ctx, s);
    type(s, k);
    return reply;
}

void ShiftGridEditor::command(const ShiftScreenContext &ctx, ShiftScreen &s, const QString &word)
{
    // A command lays the grid out anew: nothing stays laid over it.
    editor = CellEditor::None;
    cellEditBuffer.clear();
    RunShiftCommand(ctx, s, word);
}

void ShiftGridEditor::keyUp(const ShiftScreenContext &ctx, ShiftScreen &s, int key, bool accountPending)
{
    if (key == Qt::Key_PageUp && !accountPending)
        command(ctx, s, u"kayit"_s);
}

namespace {

// The places a number cell is typed with: its plain twin keeps four. A shift line may take a minus.
TypedAmount readNumber(const QString &buffer)
{
    return readTypedAmount(buffer, 4, true);
}

} // namespace

void ShiftGridEditor::type(ShiftScreen &s, const EditorKey &k)
{
    QStringList &l = line(s);
    const int col = s.currentColumn;
    const ShiftDetailKind kind = s.state.currentKind;
    const bool number = isNumberColumn(kind, col);
    if (k.key == Qt::Key_Backspace || k.key == Qt::Key_Delete) {
        if (cellEditBuffer.isEmpty())
            return;
        cellEditBuffer.chop(1);
    } else if (isDigitKey(k)) {
        cellEditBuffer += k.text;
    } else {
        if (k.text.size() != 1)
            return;
        const QChar c = k.text.at(0);
        // A number keeps its comma, for the rule of every amount box to read.
        if (c == u',' || c == u'.')
            cellEditBuffer += number ? c : u'.';
        else if (c.isLetter() || c == u'-' || c == u' ')
            cellEditBuffer += upperTr(k.text);
        else
            return;
    }
    if (!number) {
        l[col] = cellEditBuffer;
        return;
    }
    // A number that does not read (a sign, a letter, "1.500,00") shows as typed and changes
    // nothing of the line, whatever a part of it read as; Enter says why.
    const TypedAmount read = readNumber(cellEditBuffer);
    if (!read.readable()) {
        if (m_typedFrom.size() == l.size())
            l = m_typedFrom;
        l[col] = cellEditBuffer;
        return;
    }
    // A decimal sign waits for its digits.
    if (cellEditBuffer.endsWith(u'.') || cellEditBuffer.endsWith(u',')) {
        l[col] = cellEditBuffer;
        return;
    }
    if (read.state == TypedAmount::State::Empty)
        cellEditBuffer = u"0"_s;
    const int places = m_session.amountDecimals;
    l[col + 4] = read.value.toPlainString();
    l[col] = read.value.format(places);
    if (!isSale(kind))
        return;
    if (col == 7 || col == 8) {
        const Money amount = ToMoney(l[11]) * ToMoney(l[12]);
        l[13] = amount.toPlainString();
        l[9] = amount.format(places);
    } else if (ToMoney(l[12]) > Money()) {
        const Money quantity = ToMoney(l[13]) / ToMoney(l[12]);
        l[11] = quantity.toPlainString();
        l[7] = quantity.format(places);
    }
}

QString ShiftGridEditor::numberProblem(const ShiftScreen &s) const
{
    const ShiftDetailKind kind = s.state.currentKind;
    const int col = s.currentColumn;
    if (!onLine(s) || !isNumberColumn(kind, col))
        return {};
    const TypedAmount read = readNumber(cellEditBuffer);
    if (read.readable())
        return {};
    const QList<ShiftGridColumn> columns = LayoutShiftGrid(kind, 1);
    return unreadableAmountMessage(columns.value(col).caption, cellEditBuffer, read, 4);
}

EditorReply ShiftGridEditor::enter(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    Q_UNUSED(ctx);
    EditorReply reply;
    reply.handled = true;
    if (const QString problem = numberProblem(s); !problem.isEmpty()) {
        say(problem, Icon::Warning, u"Uyarı"_s);
        return reply;
    }
    const ShiftDetailKind kind = s.state.currentKind;
    const bool credit = kind == ShiftDetailKind::CreditSale;
    const int col = s.currentColumn;
    QStringList &l = line(s);
    if (col == 0 || (credit && (col == 10 || col == 18 || col == 19)) || (isCard(kind) && col == 3)
        || (isPayment(kind) && col == 4)) {
        moveTo(s, credit && col == 10 ? 18 : col + 1);
        return reply;
    }
    if (isSale(kind) && col == 3 && l[3].isEmpty()) {
        l[4].clear();
        moveTo(s, 5);
        return reply;
    }
    if (isCard(kind) && (col == 1 || col == 2) && !l[col].isEmpty()) {
        const RowFill fill = kind == ShiftDetailKind::IncomeExpense
            ? FillRowIncomeExpense(m_session, l, l[col])
            : FillRowStaff(m_session, l, l[col]);
        if (fill == RowFill::Filled)
            moveTo(s, 3);
        return reply;
    }
    if (isSale(kind) && col == 5 && !l[5].isEmpty()) {
        fillStock(s, l[5]);
        return reply;
    }
    if (col == 1 && !isCard(kind) && !l[1].isEmpty())
        return fillAccount(s, l[1]);
    if (col == lastColumn(kind)) {
        endOfRow(s);
        return reply;
    }
    if (!isSale(kind) || col < 7 || col > 9)
        return reply;
    RecalcGridTotals(s, m_session.amountDecimals);
    if (col == 7)
        moveTo(s, 8);
    if (s.currentColumn == 8 && !ToMoney(l[11]).isZero() && !ToMoney(l[13]).isZero()) {
        moveTo(s, 10);
        return reply;
    }
    moveTo(s, 9);
    const RiskVerdict verdict = CheckRiskLimit(m_session, s.header.name, s.header.date, l[1], l[2],
                                               ToMoney(l[9]), LimitNotice::Send);
    s.focus = ShiftFocus::Grid;
    if (verdict == RiskVerdict::Refused) {
        // The sale waits on its amount until another account is chosen.
        l[1].clear();
        l[2].clear();
        return reply;
    }
    moveTo(s, 10);
    return reply;
}

void ShiftGridEditor::endOfRow(ShiftScreen &s)
{
    if (!isSale(s.state.currentKind))
        RecalcGridTotals(s, m_session.amountDecimals);
    if (s.state.editMode)
        return;
    if (s.currentRow == s.rows.size() - 1) {
        QStringList next(shiftGridColumnCount);
        next[0] = (ToMoney(line(s)[0]) + Money::fromInt(1)).toPlainString();
        s.rows << next;
    }
    cellEditBuffer.clear();
    enterCell(s, qMin(s.currentRow + 1, int(s.rows.size()) - 1), 0);
}

void ShiftGridEditor::enterCell(ShiftScreen &s, int row, int column)
{
    // A number left unread shows again what the cell held.
    if (!numberProblem(s).isEmpty() && m_typedFrom.size() == line(s).size())
        line(s)[s.currentColumn] = m_typedFrom[s.currentColumn];
    s.currentRow = row;
    s.currentColumn = column;
    editor = CellEditor::None;
    if (row < 0 || row >= s.rows.size())
        return;
    const ShiftDetailKind kind = s.state.currentKind;
    const bool mode = inMode(s);
    QStringList &l = line(s);
    if (s.banner != ShiftBanner::Hidden && column == descriptionColumn(kind)) {
        editor = CellEditor::Description;
        editorText = l[column];
    }
    if (mode && isSale(kind) && column == 3) {
        plates = LoadAccountPlates(m_session, l[1]);
        editor = CellEditor::Plate;
        editorText = l[3];
    }
    cellEditBuffer.clear();
    m_typedFrom = l;
    if (mode && kind == ShiftDetailKind::CreditSale && column == 20) {
        editor = CellEditor::Date;
        dateChanged(s, s.header.date);
    }
    const std::optional<PaymentKind> paid = paymentKindOfText(l[paymentColumn]);
    const bool panelPaid
        = paid == PaymentKind::Card || paid == PaymentKind::Cheque || paid == PaymentKind::Note;
    if (mode && isPayment(kind) && column == paymentNoteColumn && panelPaid) {
        // The panel wrote the description already.
        moveTo(s, paymentAmountColumn);
        return;
    }
    if (mode && kind == ShiftDetailKind::CashPaidOut && column == paymentColumn) {
        l[paymentColumn] = paymentKindText(PaymentKind::Cash);
        moveTo(s, paymentNoteColumn);
        return;
    }
    if (mode && kind == ShiftDetailKind::Collection && column == paymentColumn) {
        editor = CellEditor::PaymentButtons;
        return;
    }
    if (!mode && isPayment(kind) && column == paymentNoteColumn && panelPaid) {
        if (paid == PaymentKind::Card) {
            pos = posPanelOf(l);
            editor = CellEditor::PosPanel;
        } else {
            cheque = chequePanelOf(l);
            chequeKind = *paid;
            editor = CellEditor::ChequePanel;
        }
    }
}

void ShiftGridEditor::gridFocused(ShiftScreen &s)
{
    if (!onLine(s))
        return;
    if (s.banner != ShiftBanner::Hidden && s.currentColumn == descriptionColumn(s.state.currentKind)) {
        editor = CellEditor::Description;
        editorText = line(s)[s.currentColumn];
    }
}

EditorReply ShiftGridEditor::takePicked(ShiftScreen &s, ShiftLookup list, const QString &code)
{
    EditorReply reply;
    reply.handled = true;
    if (list == ShiftLookup::Banks) {
        fillPosBank(code);
        return reply;
    }
    if (s.currentRow < 0 || s.currentRow >= s.rows.size() || code.isEmpty())
        return reply;
    QStringList &l = line(s);
    switch (list) {
    case ShiftLookup::Accounts:
        return fillAccount(s, code);
    case ShiftLookup::Stock:
        fillStock(s, code);
        break;
    case ShiftLookup::IncomeExpense:
        if (FillRowIncomeExpense(m_session, l, code) == RowFill::Filled)
            moveTo(s, 3);
        break;
    case ShiftLookup::Staff:
        if (FillRowStaff(m_session, l, code) == RowFill::Filled)
            moveTo(s, 3);
        break;
    default:
        break;
    }
    return reply;
}

EditorReply ShiftGridEditor::fillAccount(ShiftScreen &s, const QString &code)
{
    EditorReply reply;
    reply.handled = true;
    s.focus = ShiftFocus::Grid;
    const RowFill fill = FillRowAccount(m_session, line(s), code);
    if (fill == RowFill::Filled)
        moveTo(s, 3);
    reply.defineAccount = fill == RowFill::DefineAccount;
    return reply;
}

void ShiftGridEditor::fillStock(ShiftScreen &s, const QString &code)
{
    s.focus = ShiftFocus::Grid;
    const ShiftDetailKind kind = s.state.currentKind;
    if (FillRowStock(m_session, line(s), code, kind) != RowFill::Filled)
        return;
    // A credit sale is typed by its amount, the others by their quantity.
    moveTo(s, kind == ShiftDetailKind::CreditSale ? 9 : 7);
    RecalcGridTotals(s, m_session.amountDecimals);
}

void ShiftGridEditor::editorChanged(ShiftScreen &s, const QString &text)
{
    editorText = text;
    if (!onLine(s))
        return;
    if (editor == CellEditor::Description)
        line(s)[s.currentColumn] = text;
    else if (editor == CellEditor::Plate)
        line(s)[3] = text;
}

EditorReply ShiftGridEditor::descriptionEnter(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    editor = CellEditor::None;
    s.focus = ShiftFocus::Grid;
    if (!inMode(s) || !onLine(s))
        return {};
    return enter(ctx, s);
}

void ShiftGridEditor::descriptionLeft(ShiftScreen &s)
{
    if (s.state.currentKind != ShiftDetailKind::CreditSale || !onLine(s))
        return;
    s.focus = ShiftFocus::Grid;
    moveTo(s, 9);
}

EditorReply ShiftGridEditor::plateEnter(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    Q_UNUSED(ctx);
    EditorReply reply;
    reply.handled = true;
    if (!onLine(s))
        return reply;
    if (!ConfirmPlate(m_session, line(s)[3], line(s)[1]))
        return reply;
    s.focus = ShiftFocus::Grid;
    moveTo(s, 5);
    return reply;
}

EditorReply ShiftGridEditor::plateInsert(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    if (s.currentRow < 1 || !onLine(s))
        return {};
    editorText = line(s)[3] = s.rows[s.currentRow - 1].value(3);
    return plateEnter(ctx, s);
}

void ShiftGridEditor::dateChanged(ShiftScreen &s, const QDate &day)
{
    editorDate = day;
    if (onLine(s))
        line(s)[20] = formatShortDate(day);
}

EditorReply ShiftGridEditor::dateEnter(const ShiftScreenContext &ctx, ShiftScreen &s)
{
    if (!onLine(s) || (editorDate != s.header.date && editorDate != s.header.date.addDays(1)))
        return {};
    editor = CellEditor::None;
    s.focus = ShiftFocus::Grid;
    return enter(ctx, s);
}

void ShiftGridEditor::editorLeft()
{
    if (editor == CellEditor::Description || editor == CellEditor::Plate || editor == CellEditor::Date)
        editor = CellEditor::None;
}

void ShiftGridEditor::choosePayment(ShiftScreen &s, PaymentKind kind)
{
    if (!onLine(s))
        return;
    QStringList &l = line(s);
    l[paymentColumn] = paymentKindText(kind);
    editor = CellEditor::None;
    s.focus = ShiftFocus::Grid;
    switch (kind) {
    case PaymentKind::Cash:
        moveTo(s, paymentNoteColumn);
        break;
    case PaymentKind::Card:
        editor = CellEditor::PosPanel;
        if (s.state.newEntryMode)
            pos = {QString(), QString(), s.header.date, QString(), QString()};
        else if (s.state.editMode)
            pos = posPanelOf(l);
        break;
    case PaymentKind::Cheque:
    case PaymentKind::Note:
        editor = CellEditor::ChequePanel;
        chequeKind = kind;
        // A correction shows what the boxes last held.
        if (s.state.newEntryMode)
            cheque = {.dueDate = emptyDueDate()};
        break;
    case PaymentKind::Special:
        break;
    }
}

void ShiftGridEditor::closePaymentButtons()
{
    editor = CellEditor::None;
}

void ShiftGridEditor::fillPosBank(const QString &code)
{
    FillPosBank(m_session.sharedConnection, pos, code);
}

bool ShiftGridEditor::commitPos(ShiftScreen &s, PosCommit from)
{
    if (!onLine(s) || !commitPosPanel(pos, line(s), s.header.date, from))
        return false;
    s.focus = ShiftFocus::Grid;
    moveTo(s, paymentAmountColumn);
    return true;
}

bool ShiftGridEditor::commitCheque(ShiftScreen &s)
{
    if (!onLine(s) || !commitChequePanel(cheque, line(s)))
        return false;
    s.focus = ShiftFocus::Grid;
    moveTo(s, paymentAmountColumn);
    return true;
}

void ShiftGridEditor::closePanel(ShiftScreen &s)
{
    s.focus = ShiftFocus::Grid;
    moveTo(s, paymentColumn);
}

void ShiftEditorWork::recalcTotals(ShiftScreen &s)
{
    RecalcGridTotals(s, m_session.amountDecimals);
}

void ShiftEditorWork::save(ShiftScreen &s)
{
    SaveShiftDetails(m_session, s);
}

void ShiftEditorWork::deleteRows(ShiftScreen &s)
{
    ShiftDeleteHooks hooks;
    hooks.working = [this] {
        if (deleteNotice)
            deleteNotice(true);
    };
    DeleteShiftRows(m_session, s, hooks);
    if (deleteNotice)
        deleteNotice(false);
}

void ShiftEditorWork::fillIncomeExpense(ShiftScreen &s, const QString &code)
{
    if (s.currentRow >= 0 && s.currentRow < s.rows.size())
        FillRowIncomeExpense(m_session, s.rows[s.currentRow], code);
}

} // namespace zepo::fuel
