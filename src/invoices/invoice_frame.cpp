#include "invoices/invoice_frame.h"

#include "core/db/params.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {
const QString imageNotes = u"FATURA"_s;
}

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
    const Rows rows
        = shared.rows(u"SELECT aciklama FROM aciklamalar WHERE islem = ? AND kno = ? ORDER BY id"_s,
                      {imageNotes, moneyParam(key)});
    if (error)
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    return rows.last().value(0).toString();
}

QString removeInvoiceImage(const Database &shared, Money key)
{
    return shared
        .exec(u"DELETE FROM aciklamalar WHERE islem = ? AND kno = ?"_s, {imageNotes, moneyParam(key)})
        .error;
}

QString imageFileRefusal(const QString &path)
{
    const QFileInfo file(path);
    static const QStringList kinds {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s};
    if (!kinds.contains(file.suffix().toLower()))
        return u"Fatura görüntüsü yalnız PDF, JPG, JPEG veya PNG dosyası olabilir:\n"_s + path;
    if (!file.isFile())
        return u"Fatura görüntü dosyası bulunamadı:\n"_s + path;
    return {};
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
    if (const QString refusal = imageFileRefusal(*path); !refusal.isEmpty())
        return {{}, refusal, Icon::Warning, warning};
    return {*path, {}, Icon::None, {}};
}

} // namespace zepo::invoices
