#include "core/ledger_correction.h"

#include "core/db/database.h"

namespace zepo {

CorrectedLedgerRow CorrectedLedgerRow::fromRow(const QVariantMap &row)
{
    CorrectedLedgerRow r;
    r.id = row.value(QStringLiteral("id")).toLongLong();
    r.kayitno = ToMoney(row.value(QStringLiteral("kayitno")));
    r.belge = row.value(QStringLiteral("belge")).toString();
    r.account = row.value(QStringLiteral("musterikodu")).toString();
    r.amount = ToMoney(row.value(QStringLiteral("tutar")));
    r.dueDate = dateOf(row.value(QStringLiteral("vadetarihi")));
    return r;
}

bool CorrectedLedgerRow::matches(const QVariantMap &row) const
{
    const CorrectedLedgerRow now = fromRow(row);
    return now.id == id && now.kayitno == kayitno && now.belge == belge && now.account == account
        && now.amount == amount && now.dueDate == dueDate;
}

bool LedgerCorrection::start(const CorrectedLedgerRow &row)
{
    if (m_state != State::None)
        return false;
    m_state = State::Open;
    m_row = row;
    return true;
}

bool LedgerCorrection::markSaved()
{
    if (m_state != State::Open && m_state != State::Saved)
        return false;
    m_state = State::Saved;
    return true;
}

void LedgerCorrection::close()
{
    if (m_state == State::Open)
        reset();
    else if (m_state == State::Saved)
        m_state = State::Ready;
}

std::optional<CorrectedLedgerRow> LedgerCorrection::take()
{
    if (m_state != State::Ready)
        return std::nullopt;
    std::optional<CorrectedLedgerRow> row = m_row;
    reset();
    return row;
}

void LedgerCorrection::reset()
{
    m_state = State::None;
    m_row.reset();
}

LedgerCorrection &ledgerCorrection()
{
    static LedgerCorrection correction;
    return correction;
}

} // namespace zepo
