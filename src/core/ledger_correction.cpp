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

bool LedgerCorrection::start(const CorrectedLedgerRow &row, LedgerRowRemover remover,
                             std::function<void()> afterSaved)
{
    if (m_state != State::None)
        return false;
    m_state = State::Open;
    m_row = row;
    m_remover = std::move(remover);
    m_afterSaved = std::move(afterSaved);
    return true;
}

std::optional<CorrectionToken> LedgerCorrection::token() const
{
    if (m_state != State::Open)
        return std::nullopt;
    return CorrectionToken {*m_row, m_remover};
}

bool LedgerCorrection::markSaved()
{
    if (m_state != State::Open)
        return false;
    const std::function<void()> after = std::move(m_afterSaved);
    reset();
    if (after)
        after();
    return true;
}

void LedgerCorrection::close()
{
    reset();
}

void LedgerCorrection::reset()
{
    m_state = State::None;
    m_row.reset();
    m_remover = {};
    m_afterSaved = {};
}

LedgerCorrection &ledgerCorrection()
{
    static LedgerCorrection correction;
    return correction;
}

} // namespace zepo
