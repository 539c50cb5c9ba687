#include "invoices/invoice_frame.h"

#include "core/document_notes.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

bool keepsShownInvoice(const QString &dispatchNote)
{
    return dispatchNote == u"XX";
}

QString futureDateQuestion()
{
    return u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s;
}

QString leaveCorrectionQuestion()
{
    return u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s;
}

DayRateTexts dayRateTexts(const std::optional<DayRates> &rates)
{
    if (!rates)
        return {u"."_s, u"."_s};
    return {u"USD:"_s + rates->usd.format(4), u"EURO:"_s + rates->eur.format(4)};
}

QString noImageMessage()
{
    return u"Faturayı Dosya Bağla tuşu (Sağdaki Buton) ile Fatura Görüntü Dosyasına Bağlayın."_s;
}

QString removeImageQuestion()
{
    return u"Fatura Görüntü Dosyası Bağlantısı İptal Edilecektir. Onaylıyor Musunuz?"_s;
}

QString imageFinderNote()
{
    return u"Sadece PDF, JPG Dosyalarını Görüntüler."_s;
}

std::optional<QString> invoiceImagePath(const Database &shared, Money key, QString *error)
{
    return DocumentNotes(shared, {}, {}).read(DocumentNoteKey::invoice(key, {}, {}), error);
}

QString removeInvoiceImage(const Database &shared, Money key)
{
    return DocumentNotes(shared, {}, {}).remove(DocumentNoteKey::invoice(key, {}, {}));
}

ImageStep imageToShow(const Database &shared, Money key)
{
    const QString warning = u"UYARI"_s;
    QString error;
    const std::optional<QString> path = invoiceImagePath(shared, key, &error);
    if (!error.isEmpty())
        return {{}, error, Icon::Critical, warning};
    if (!path)
        return {{}, noImageMessage(), Icon::None, {}};
    return {*path, {}, Icon::None, {}};
}

} // namespace zepo::invoices
