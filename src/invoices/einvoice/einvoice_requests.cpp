#include "invoices/einvoice/einvoice_requests.h"

#include <QStringList>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

// A value inside single quotes: the quote, the backslash and control characters escaped.
QString q(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\'':
            out += u"\\'"_s;
            break;
        case u'\\':
            out += u"\\\\"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\t':
            out += u"\\t"_s;
            break;
        default:
            if (c.unicode() < 0x20)
                out += u"\\u%1"_s.arg(int(c.unicode()), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out;
}

QString n2(Money m)
{
    return m.format(2);
}

QString raw(Money m)
{
    return m.toPlainString();
}

class Lines
{
public:
    Lines &operator()(int indent, const QString &text)
    {
        m_text += QString(indent, u' ') + text + u"\r\n"_s;
        return *this;
    }
    // `'key': 'value'` followed by `tail`.
    Lines &pair(int indent, const QString &key, const QString &value, const QString &tail = u","_s)
    {
        return (*this)(indent, u"'%1': '%2'"_s.arg(key, q(value)) + tail);
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

void taxBlock(Lines &l, int indent, const QString &name, const QString &value)
{
    l(indent, u"{"_s);
    l.pair(indent + 2, name, value, {});
    l(indent, u"},"_s);
}

void party(Lines &l, const Party &p, bool sender)
{
    l(6, u"'Taraf': {"_s);
    l.pair(8, u"WebSite"_s, p.web);
    l(8, u"'VergiBilgileri': ["_s);
    l(10, u"{"_s);
    l.pair(12, u"VKNTCKN"_s, p.taxNumber, {});
    if (sender) {
        l(10, u"},"_s);
        taxBlock(l, 10, u"MersisNo"_s, p.mersisNo);
        taxBlock(l, 10, u"HizmetNo"_s, p.serviceNo);
        l(10, u"{"_s);
        l.pair(12, u"TicaretSicilNo"_s, p.tradeRegistryNo, {});
    }
    l(10, u"}"_s);
    l(8, u"],"_s);
    l.pair(8, u"Unvan"_s, p.title);
    l(8, u"'Adres': {"_s);
    l.pair(10, u"BinaNo"_s, p.address);
    l.pair(10, u"Ilce"_s, p.district);
    l.pair(10, u"Il"_s, p.city);
    l(10, u"'Ulke': {"_s);
    l(12, u"'Kod': 'TR',"_s);
    l.pair(12, u"Isim"_s, p.country, {});
    l(10, u"}"_s);
    l(8, u"},"_s);
    l(8, u"'VergiDairesi': {"_s);
    l.pair(10, u"Isim"_s, p.taxOffice, {});
    l(0, u"},"_s);
    l(8, u"'Iletisim': {"_s);
    l.pair(10, u"Telefon"_s, p.phone);
    l.pair(10, u"EPosta"_s, p.mail, {});
    l(8, u"}"_s);
    l(6, u"}"_s);
}

void line(Lines &l, int k, const RequestLine &r, const SendRequest &s)
{
    const LineTax tax = lineTax(r, s.pricesIncludeVat);
    const Money hundred = Money::fromInt(100);
    l(6, u"{"_s);
    l.pair(8, u"SatirNO"_s, QString::number(k));
    l(8, u"'Miktar': {"_s);
    l.pair(10, u"BirimKodu"_s, unitCode(r.unit));
    l.pair(10, u"Adet"_s, raw(r.quantity), {});
    l(8, u"},"_s);
    l.pair(8, u"MalHizmetToplamTutari"_s, raw(r.amount));
    l(8, u"'Iskonto': ["_s);
    l(10, u"{"_s);
    l.pair(12, u"Oran"_s, raw(r.discountPercent / hundred));
    l.pair(12, u"Tutar"_s, raw(r.amount * r.discountPercent / hundred));
    l.pair(12, u"IndirimDusulecekTutar"_s, raw(r.amount), {});
    l(10, u"},"_s);
    l(8, u"],"_s);
    l(8, u"'SatirVergileri': {"_s);
    l.pair(10, u"ToplamVergiTutari"_s, n2(tax.vat));
    if (s.withheld > Money())
        l.pair(10, u"ToplamTevkifatTutari"_s, n2(r.withheld));
    l(10, u"'Vergiler': ["_s);
    if (r.vatPercent > Money()) {
        l(12, u"{"_s);
        l.pair(14, u"VergiMatrahi"_s, n2(tax.base));
        l.pair(14, u"VergiTutari"_s, n2(tax.vat));
        l.pair(14, u"VergiOrani"_s, r.vatPercent.format(0));
        l(14, u"'VergiTipi': 'KDV',"_s);
        l(14, u"'VergiKodu': null,"_s);
        l(14, u"'VergiAciklamasi': null"_s);
        l(12, u"},"_s);
    } else if (r.vatPercent.isZero()) {
        l(12, u"{"_s);
        l(14, u"'VergiMatrahi': '0',"_s);
        l(14, u"'VergiTutari': '0',"_s);
        l(14, u"'VergiOrani': '0',"_s);
        l.pair(14, u"VergiKodu"_s, s.withholdingCode);
        l.pair(14, u"VergiAciklamasi"_s, s.withholdingText);
        l(14, u"'VergiTipi': 'KDV'"_s);
        l(12, u"},"_s);
    }
    if (r.withheld > Money()) {
        l(12, u"{"_s);
        l.pair(14, u"VergiMatrahi"_s, n2(tax.vat));
        l.pair(14, u"VergiTutari"_s, n2(r.withheld));
        l.pair(14, u"VergiOrani"_s, raw(ToMoney(r.withholdingRatio) * hundred));
        l.pair(14, u"VergiKodu"_s, s.withholdingCode);
        l.pair(14, u"VergiAciklamasi"_s, s.withholdingText.trimmed());
        l(14, u"'VergiTipi': 'TEVKIFAT'"_s);
        l(12, u"},"_s);
    }
    l(10, u"]"_s);
    l(8, u"},"_s);
    l.pair(8, u"MalHizmet"_s, r.name);
    l.pair(8, u"BirimFiyat"_s, raw(r.price), {});
    l(6, u"},"_s);
}

QString getRequest(const QStringList &criteria, const QString &content, const QString &direction)
{
    Lines l;
    l(0, u"{"_s);
    l(4, u"'FaturaGetir': {"_s);
    l(8, u"'FaturaAramaKriteri': {"_s);
    for (const QString &c : criteria)
        l(12, c);
    l(8, u"},"_s);
    l(8, u"'Icerik': true,"_s);
    l(8, u"'FaturaIcerikTipi': '%1',"_s.arg(content));
    l(8, u"'Yon': '%1'"_s.arg(direction));
    l(4, u"}"_s);
    l(0, u"}"_s);
    return l.text();
}

} // namespace

LineTax lineTax(const RequestLine &r, bool pricesIncludeVat)
{
    const Money hundred = Money::fromInt(100);
    const Money discounted = r.amount - r.amount * r.discountPercent / hundred;
    if (!pricesIncludeVat)
        return {discounted, discounted * r.vatPercent / hundred};
    // Multiplied before dividing, so the four decimals of the quotient are the base's own.
    const Money base = discounted * hundred / (hundred + r.vatPercent);
    return {base, discounted - base};
}

QString unitCode(const QString &unit)
{
    static const QHash<QString, QString> codes {
        {u"LİTRE"_s, u"LTR"_s}, {u"GR"_s, u"GRM"_s},    {u"KG"_s, u"KGM"_s},   {u"M2"_s, u"MTK"_s},
        {u"M3"_s, u"MTQ"_s},    {u"METRE"_s, u"MTR"_s}, {u"TAKIM"_s, u"5B"_s}, {u"SET"_s, u"SET"_s},
        {u"MTÜL"_s, u"MTÜL"_s}, {u"KL"_s, u"BX"_s},     {u"KUTU"_s, u"BX"_s},
    };
    return codes.value(unit, u"C62"_s);
}

QString newEttn()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString BuildSendInvoiceRequest(const SendRequest &s)
{
    Lines l;
    l(0, u"{"_s);
    l(2, u"'FaturaGonder': {"_s);
    l.pair(4, u"Senaryo"_s, s.eArchive ? u"EARSIVFATURA"_s : s.scenario);
    // The integrator gives the real number.
    l(4, u"'FaturaNO': 'ABC2009123456789',"_s);
    l.pair(4, u"ETTN"_s, s.ettn);
    l.pair(4, u"Tarih"_s, s.date.toString(u"yyyy-MM-dd"_s));
    l.pair(4, u"Saat"_s, s.time.toString(u"HH:mm:ss"_s));
    if (s.withheld > Money())
        l(4, u"'FaturaTipi': 'TEVKIFAT',"_s);
    else if (s.withheld.isZero() && s.vat.isZero())
        l(4, u"'FaturaTipi': 'ISTISNA',"_s);
    else if (s.withheld.isZero() && s.vat > Money())
        l(4, u"'FaturaTipi': 'SATIS',"_s);
    l(4, u"'Notlar': ["_s);
    l(6, u"'Yazı ile: # %1 #',"_s.arg(q(s.amountInWords)));
    if (s.note.size() > 1)
        l(6, u"'Açıklama: %1',"_s.arg(q(s.note)));
    if (s.footer.size() > 1)
        l(6, u"'%1'"_s.arg(q(s.footer)));
    l(4, u"],"_s);
    l(4, u"'ParaBirimi': 'TRY',"_s);
    l(4, u"'GondericiTaraf': {"_s);
    party(l, s.sender, true);
    l(4, u"},"_s);
    l(4, u"'AliciTaraf': {"_s);
    party(l, s.receiver, false);
    l(4, u"},"_s);
    l(4, u"'ToplamTutar': {"_s);
    // The goods before allowances, then the allowances, the amount without and with the taxes,
    // and what is payable: each total follows from the one before it.
    l.pair(6, u"MalHizmetToplamTutari"_s, n2(s.subtotal + s.discount));
    l.pair(6, u"VergilerDahilToplamTutar"_s, n2(s.grandTotal + s.withheld));
    l.pair(6, u"VergilerHaricToplamTutar"_s, n2(s.subtotal));
    l.pair(6, u"ToplamIskonto"_s, n2(s.discount));
    l.pair(6, u"ToplamTutar"_s, n2(s.grandTotal), {});
    l(4, u"},"_s);
    l(4, u"'Satir': ["_s);
    for (int k = 0; k < s.lines.size(); ++k)
        line(l, k + 1, s.lines[k], s);
    l(4, u"]"_s);
    l(2, u"}"_s);
    l(0, u"}"_s);
    return l.text();
}

QString BuildGetInvoiceRequest(const QString &ettn)
{
    return getRequest({u"'ETTN': '%1'"_s.arg(q(ettn))}, u"PDF"_s, u"GIDEN"_s);
}

QString BuildGetInvoiceRequest(QDate from, QDate to)
{
    return getRequest({u"'OlusturmaBaslangicTarihi': '%1 00:00:05',"_s.arg(from.toString(u"yyyy-MM-dd"_s)),
                       u"'OlusturmaBitisTarihi': '%1 23:59:59',"_s.arg(to.toString(u"yyyy-MM-dd"_s))},
                      u"XML"_s, u"GELEN"_s);
}

} // namespace zepo::einvoice
