// The integrator's client over HTTP(S): each call logs in with the account and posts its
// operation to the account's address (the wire format is in integrator_wire.h). Passwords,
// sessions and request bodies are never logged.
#pragma once

#include "core/einvoice/einvoice_integrator.h"

namespace zepo::einvoice {

struct ClientOptions
{
    QString outgoingFolder, incomingFolder; // where fetched documents are written
    int timeoutSeconds = 60;
};

// The settings of ayar.ini, [Ayar]: Entegrator_Giden_Klasoru and Entegrator_Gelen_Klasoru
// (gidendir and Gelendir in the program folder), Entegrator_Zaman_Asimi in seconds (60).
ClientOptions defaultClientOptions();

// Why an address may not carry the account: empty for https, and for plain http only to this
// machine.
QString addressProblem(const QString &address);

class IntegratorClient : public EInvoiceIntegrator
{
public:
    explicit IntegratorClient(ClientOptions options = defaultClientOptions());

    IntegratorReply login(const EInvoiceAccount &account) override;
    TaxpayerReply checkUser(const EInvoiceAccount &account, const QString &taxNumber) override;
    // A numbered send writes its document row (uuid, faturano) for the firm.
    IntegratorReply sendInvoice(const EInvoiceAccount &account, const QString &request, const QString &alias,
                                bool isEArchive) override;
    IntegratorReply getInvoice(const EInvoiceAccount &account, const QString &request) override;
    IntegratorReply getUserList(const EInvoiceAccount &account) override;
    IntegratorReply logout(const EInvoiceAccount &account) override;

private:
    // The operation's reply after a login; `body` gets the reply as it came.
    IntegratorReply afterLogin(const EInvoiceAccount &account, const QString &operation,
                               QList<std::pair<QString, QString>> fields, QByteArray *body = nullptr);
    IntegratorReply post(const EInvoiceAccount &account, const QString &operation,
                         const QList<std::pair<QString, QString>> &fields, QByteArray *body = nullptr);

    ClientOptions m_options;
    QString m_session; // of the last login, for the logout
};

// The client in force when the firm has an `entegrator` row, else the stand-in.
void installClientFor(const Database &firm, ClientOptions options = defaultClientOptions());

} // namespace zepo::einvoice
