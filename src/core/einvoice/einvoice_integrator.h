// The e-invoice integrator as the program asks it: whether a tax number belongs to a registered
// e-invoice user. One integrator is in force; until the integrator's client is installed, a
// local stand-in answers that none is set up, without any network.
#pragma once

#include "core/db/database.h"

#include <QString>
#include <memory>

namespace zepo {

// What the integrator's client needs of the firm, handed over in process: the firm database
// (its settings row `entegrator` and the token kept there) and the integrator account. Nothing
// of it goes to a file.
struct EInvoiceAccount
{
    Database firm;
    QString user; // wsuser
    QString password; // wspassword: never logged nor shown
};

// The integrator's answer about one tax number.
struct TaxpayerReply
{
    enum class Kind {
        Registered, // "REGISTER_TIME" after the first character
        SessionExpired, // "<ERROR_CODE>2005<" after the first character: ask again without the token
        Other, // an answer that is neither
        Failed, // no answer: no integrator, a transport error or an empty reply (`error` says which)
    };
    Kind kind = Kind::Failed;
    QString raw; // the reply as it came
    QString error; // why there is no answer, in Turkish

    // What a reply text says; an empty one is no answer.
    static TaxpayerReply of(const QString &raw);
    static TaxpayerReply failed(const QString &error);
};

class EInvoiceIntegrator
{
public:
    virtual ~EInvoiceIntegrator() = default;
    // Logs in with the account and asks about `taxNumber`.
    virtual TaxpayerReply checkUser(const EInvoiceAccount &account, const QString &taxNumber) = 0;

    // The integrator in force; the stand-in until another is installed.
    static EInvoiceIntegrator &instance();
    // Replaces the integrator; returns the previous one (null for the stand-in).
    static std::unique_ptr<EInvoiceIntegrator> install(std::unique_ptr<EInvoiceIntegrator> integrator);
};

// What the stand-in answers.
QString noIntegratorText();

} // namespace zepo
