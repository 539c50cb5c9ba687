// The e-invoice integrator as the program asks it: logging in and out, whether a tax number
// belongs to a registered e-invoice user, sending an invoice, fetching documents and the list of
// registered users. Every call logs in afresh with the account it is given. One integrator is in
// force; until the integrator's client is installed, a local stand-in answers that none is set
// up, without any network.
#pragma once

#include "core/db/database.h"

#include <QString>
#include <memory>
#include <optional>

namespace zepo {

// What the integrator's client needs of the firm, handed over in process: the firm database
// (its settings row `entegrator` and the token kept there) and the integrator account. Nothing
// of it goes to a file.
struct EInvoiceAccount
{
    Database firm;
    QString user; // wsuser
    QString password; // wspassword: never logged nor shown
    QString address; // wsadres
};

// The first `entegrator` row as an account, its password opened; nullopt with *error empty
// when there is none, with the reason when the password cannot be opened.
std::optional<EInvoiceAccount> integratorAccount(const Database &firm, QString *error = nullptr);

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

    // The receiver's mailbox of a registered reply ("ALIAS").
    QString alias() const;
};

// The text value of `name` in an integrator reply: from nine characters past the name up to the
// character before the next comma, so `"ALIAS": "urn:mail:x",` gives urn:mail:x. Empty when the
// name, the comma or the value is missing.
QString integratorReplyField(const QString &raw, const QString &name);

// The answer to any other call: the reply text as it came, or why none came.
struct IntegratorReply
{
    QString raw;
    QString error; // in Turkish; empty when the integrator answered

    bool answered() const { return error.isEmpty(); }
    // "<ERROR_CODE>2005<" after the first character: the stored session is no longer valid.
    bool sessionExpired() const;
    // A send the integrator took: an answer without "<ERROR_CODE>" that does not end in
    // "hata oluştu.".
    bool sent() const;

    static IntegratorReply of(const QString &raw);
    static IntegratorReply failed(const QString &error);
};

class EInvoiceIntegrator
{
public:
    virtual ~EInvoiceIntegrator() = default;
    // Logs in with the account and asks about `taxNumber`.
    virtual TaxpayerReply checkUser(const EInvoiceAccount &account, const QString &taxNumber) = 0;
    // The calls an integrator does not answer say that none is set up.
    virtual IntegratorReply login(const EInvoiceAccount &account);
    // `request` is the send request's text; `alias` the receiver's mailbox.
    virtual IntegratorReply sendInvoice(const EInvoiceAccount &account, const QString &request,
                                        const QString &alias, bool isEArchive);
    // Fetches the documents the get request names into the document folders.
    virtual IntegratorReply getInvoice(const EInvoiceAccount &account, const QString &request);
    // Rewrites the firm's list of registered users.
    virtual IntegratorReply getUserList(const EInvoiceAccount &account);
    virtual IntegratorReply logout(const EInvoiceAccount &account);

    // The integrator in force; the stand-in until another is installed.
    static EInvoiceIntegrator &instance();
    // Replaces the integrator; returns the previous one (null for the stand-in).
    static std::unique_ptr<EInvoiceIntegrator> install(std::unique_ptr<EInvoiceIntegrator> integrator);
};

// What the stand-in answers.
QString noIntegratorText();

// Asks about `taxNumber` with the firm's integrator account (`wsuser`, `wspassword` of
// `entegrator`); after a 2005 reply the stored token is emptied and the integrator asked once
// more. A settings row that cannot be read or written is no answer.
TaxpayerReply askTaxpayer(const Database &firm, const QString &taxNumber,
                          EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());

// Sends with the firm's integrator account, once more after a 2005 reply with the stored token
// emptied. No `entegrator` row: an answer whose error is noIntegratorRowText().
IntegratorReply sendWithAccount(const Database &firm, EInvoiceIntegrator &integrator, const QString &request,
                                const QString &alias, bool isEArchive);
// "Entegratör Ayarlı Değil!"
QString noIntegratorRowText();

} // namespace zepo
