#include "invoices/einvoice/ubl_invoice.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QFile>
#include <pugixml.hpp>

#include <cstring>

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

constexpr const char *Basic = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
constexpr const char *Aggregate = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr int SubtotalsWalked = 5;
constexpr const char *VatCode = "0015";

// The namespace an element's prefix (or the default one) stands for where the element is.
const char *namespaceOf(pugi::xml_node node)
{
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    std::string attribute = colon ? "xmlns:" + std::string(name, colon) : std::string("xmlns");
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attribute.c_str()))
            return a.value();
    return "";
}

const char *localName(pugi::xml_node node)
{
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool is(pugi::xml_node node, const char *ns, const char *local)
{
    return node.type() == pugi::node_element && std::strcmp(localName(node), local) == 0
        && std::strcmp(namespaceOf(node), ns) == 0;
}

pugi::xml_node child(pugi::xml_node parent, const char *ns, const char *local)
{
    for (pugi::xml_node c : parent.children())
        if (is(c, ns, local))
            return c;
    return {};
}

QList<pugi::xml_node> children(pugi::xml_node parent, const char *ns, const char *local)
{
    QList<pugi::xml_node> found;
    for (pugi::xml_node c : parent.children())
        if (is(c, ns, local))
            found << c;
    return found;
}

// Matching elements below `root` in document order.
QList<pugi::xml_node> descendants(pugi::xml_node root, const char *ns, const char *local, int limit = -1)
{
    QList<pugi::xml_node> found;
    struct Walker : pugi::xml_tree_walker
    {
        const char *ns, *local;
        int limit;
        QList<pugi::xml_node> *found;
        bool for_each(pugi::xml_node &node) override
        {
            if (is(node, ns, local))
                *found << node;
            return limit < 0 || found->size() < limit;
        }
    } walker;
    walker.ns = ns;
    walker.local = local;
    walker.limit = limit;
    walker.found = &found;
    root.traverse(walker);
    return found;
}

pugi::xml_node descendant(pugi::xml_node root, const char *ns, const char *local)
{
    const QList<pugi::xml_node> found = descendants(root, ns, local, 1);
    return found.isEmpty() ? pugi::xml_node() : found.first();
}

QString text(pugi::xml_node node)
{
    return QString::fromUtf8(node.text().get()).trimmed();
}

std::optional<Money> number(pugi::xml_node node)
{
    return node ? ublNumber(text(node)) : std::nullopt;
}

Money numberOr0(pugi::xml_node node)
{
    return number(node).value_or(Money());
}

// The line's VAT subtotal among its first subtotals; found false when the line has fewer and
// none is VAT, `walked` true when as many were walked without VAT.
struct VatSubtotal
{
    pugi::xml_node node;
    bool walked = false;
};

VatSubtotal vatSubtotal(pugi::xml_node line)
{
    const QList<pugi::xml_node> subtotals = descendants(line, Aggregate, "TaxSubtotal", SubtotalsWalked);
    for (pugi::xml_node s : subtotals) {
        const pugi::xml_node code = descendant(s, Basic, "TaxTypeCode");
        if (text(code) == QLatin1StringView(VatCode))
            return {s, false};
    }
    return {{}, subtotals.size() >= SubtotalsWalked};
}

UblLine lineOf(pugi::xml_node line)
{
    UblLine l;
    const pugi::xml_node item = child(line, Aggregate, "Item");
    const QString name = text(child(item, Basic, "Name"));
    const QString description = text(child(item, Basic, "Description"));
    // No name, no item: a description alone is refused with the document.
    l.item = name.isEmpty() || description.isEmpty() ? name : name + u' ' + description;
    l.quantity = number(child(line, Basic, "InvoicedQuantity"));
    l.lineAmount = number(child(line, Basic, "LineExtensionAmount"));

    const VatSubtotal vat = vatSubtotal(line);
    if (vat.node) {
        l.taxable = numberOr0(child(vat.node, Basic, "TaxableAmount"));
        l.vat = numberOr0(child(vat.node, Basic, "TaxAmount"));
        l.vatPercent = numberOr0(descendant(vat.node, Basic, "Percent"));
    } else if (!vat.walked) {
        l.taxable = l.lineAmount.value_or(Money());
    }
    const pugi::xml_node withholding = child(line, Aggregate, "WithholdingTaxTotal");
    l.withholdingPercent = numberOr0(descendant(withholding, Basic, "Percent"));
    return l;
}

// The supplier's identifier of scheme `scheme`.
QString supplierId(pugi::xml_node party, const char *scheme)
{
    for (pugi::xml_node id : descendants(party, Basic, "ID"))
        if (QString::fromUtf8(id.attribute("schemeID").value()).trimmed() == QLatin1StringView(scheme))
            return text(id);
    return {};
}

UblRead refused(const QString &error)
{
    return UblRead {{}, error};
}

bool hasDoctype(const pugi::xml_document &doc)
{
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype)
            return true;
    return false;
}

} // namespace

int maxUblLines()
{
    return 1000;
}

qint64 ublSizeLimit()
{
    const qint64 kilobytes = ReadIniValue(u"Ayar"_s, u"EFaturaAzamiKB"_s, settingsIni()).toLongLong();
    return (kilobytes > 0 ? kilobytes : 10 * 1024) * 1024;
}

bool UblInvoice::isReturn() const
{
    return typeCode.compare(u"IADE"_s, Qt::CaseInsensitive) == 0;
}

bool UblInvoice::inLira() const
{
    return currency.isEmpty() || currency == u"TRY"_s || currency == u"TL"_s;
}

std::optional<Money> ublNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    return plain.isEmpty() ? std::nullopt : Money::parse(plain);
}

UblRead ReadUblInvoice(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(u"Dosya açılamadı: "_s + path);
    if (file.size() > maxBytes)
        return refused(u"Dosya çok büyük: en fazla %1 KB okunur."_s.arg(maxBytes / 1024));
    // Read no further than the limit even when the file grows meanwhile.
    const QByteArray content = file.read(maxBytes + 1);
    if (content.size() > maxBytes)
        return refused(u"Dosya çok büyük: en fazla %1 KB okunur."_s.arg(maxBytes / 1024));
    return readUblText(content);
}

UblRead readUblText(const QByteArray &content)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(content.constData(), size_t(content.size()),
                                                          pugi::parse_default | pugi::parse_doctype);
    if (hasDoctype(doc) || content.contains("<!DOCTYPE") || content.contains("<!ENTITY"))
        return refused(u"Dosyada DOCTYPE bildirimi var: güvenlik nedeniyle okunmadı."_s);
    if (!parsed)
        return refused(u"Dosya okunamadı: %1\n%2"_s.arg(QString::fromUtf8(parsed.description()))
                           .arg(qint64(parsed.offset)));

    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(localName(root), "Invoice") != 0)
        return refused(u"Dosya bir UBL faturası değil."_s);

    UblRead read;
    UblInvoice &u = read.invoice;
    u.number = text(child(root, Basic, "ID")).right(16);
    u.issueDate = QDate::fromString(text(child(root, Basic, "IssueDate")).left(10), u"yyyy-MM-dd"_s);
    u.typeCode = text(child(root, Basic, "InvoiceTypeCode"));
    u.currency = text(child(root, Basic, "DocumentCurrencyCode")).toUpper();
    const pugi::xml_node supplier = child(root, Aggregate, "AccountingSupplierParty");
    const pugi::xml_node party = child(supplier, Aggregate, "Party");
    u.supplierTaxId = supplierId(party, "VKN");
    if (u.supplierTaxId.isEmpty())
        u.supplierTaxId = supplierId(party, "TCKN");
    u.supplierName = text(descendant(party, Basic, "Name"));
    for (pugi::xml_node line : children(root, Aggregate, "InvoiceLine")) {
        if (u.lines.size() >= maxUblLines())
            break;
        u.lines << lineOf(line);
    }
    u.text = QString::fromUtf8(content);

    if (u.number.isEmpty())
        return refused(u"Faturada belge numarası bulunamadı."_s);
    if (!u.issueDate.isValid())
        return refused(u"Faturada geçerli bir düzenleme tarihi bulunamadı."_s);
    if (u.supplierTaxId.isEmpty())
        return refused(u"Faturada satıcının VKN / TCKN numarası bulunamadı."_s);
    if (u.lines.isEmpty())
        return refused(u"Faturada satır bulunamadı."_s);
    for (const UblLine &l : u.lines)
        if (l.item.isEmpty())
            return refused(u"Faturada ürün adı olmayan bir satır var."_s);
    return read;
}

} // namespace zepo::einvoice
