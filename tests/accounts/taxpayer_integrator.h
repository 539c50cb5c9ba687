// A scripted e-invoice integrator, installed for the life of a scope: it answers from its
// script and records each call with the token stored at that moment.
#pragma once

#include "core/einvoice/einvoice_integrator.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace zepo::test {

class ScriptedIntegrator : public EInvoiceIntegrator
{
public:
    struct Call
    {
        QString user, password, taxNumber;
    };
    TaxpayerReply checkUser(const EInvoiceAccount &account, const QString &taxNumber) override
    {
        calls << Call {account.user, account.password, taxNumber};
        tokens << account.firm.scalar(QStringLiteral("SELECT token FROM entegrator")).toString();
        if (replies.isEmpty()) {
            ADD_FAILURE() << "an integrator call nobody scripted";
            return TaxpayerReply::failed(QStringLiteral("script ended"));
        }
        return replies.takeFirst();
    }

    QList<TaxpayerReply> replies;
    QList<Call> calls;
    QStringList tokens;
};

class IntegratorScope
{
public:
    IntegratorScope()
    {
        auto owned = std::make_unique<ScriptedIntegrator>();
        m_integrator = owned.get();
        m_previous = EInvoiceIntegrator::install(std::move(owned));
    }
    ~IntegratorScope() { EInvoiceIntegrator::install(std::move(m_previous)); }
    ScriptedIntegrator *operator->() { return m_integrator; }

private:
    ScriptedIntegrator *m_integrator;
    std::unique_ptr<EInvoiceIntegrator> m_previous;
};

} // namespace zepo::test
