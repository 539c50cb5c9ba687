#include "invoices/einvoice/ubl_invoice.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QFile>
#include <QRegularExpression>
#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

constexpr const char *Basic = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
constexpr const char *Aggregate = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr int SubtotalsWalked = 5;
constexpr const char *VatCode = "0015";

// What each element's prefix stands for, found once per element and prefix: climbing to the
// root for every match would make a deeply nested document take quadratic time.
thread_local std::unordered_map<std::string, std::unordered_map<const void *, const char *>> knownNamespaces;

struct NamespaceScope
{
    NamespaceScope() { knownNamespaces.clear(); }
    ~NamespaceScope() { knownNamespaces.clear(); }
};

// The namespace an element's prefix (or the default one) stands for where the element is.
const char *namespaceOf(pugi::xml_node node)
{
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    const std::string attribute = colon ? "xmlns:" + std::string(name, colon) : std::string("xmlns");
    auto &known = knownNamespaces[attribute];
    std::vector<const void *> climbed;
    const char *found = "";
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        if (const auto it = known.find(n.internal_object()); it != known.end()) {
            found = it->second;
            break;
        }
        climbed.push_back(n.internal_object());
        if (pugi::xml_attribute a = n.attribute(attribute.c_str())) {
            found = a.value();
            break;
        }
    }
    for (const void *n : climbed)
        known.emplace(n, found);
    return found;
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

// Reads a line's figures; an element that is there but holds no decimal number, or a negative
// figure on a sale, refuses the document rather than reading as 0.
struct LineReader
{
    int number = 0;
    bool sale = true;
    QString error;

    std::optional<Money> read(pugi::xml_node node, const char *element)
    {
        if (!node)
            return std::nullopt;
        const std::optional<Money> value = ublNumber(text(node));
        if (!error.isEmpty())
            return value;
        if (!value)
            error = u"Faturanın %1. satırındaki %2 okunamadı: \"%3\"."_s.arg(number).arg(
                QLatin1StringView(element), text(node).left(40));
        else if (sale && *value < Money())
            error = u"Faturanın %1. satırındaki %2 eksi: %3."_s.arg(number).arg(QLatin1StringView(element),
                                                                                text(node));
        return value;
    }
};

UblLine lineOf(pugi::xml_node line, LineReader &reader)
{
    UblLine l;
    const pugi::xml_node item = child(line, Aggregate, "Item");
    const QString name = text(child(item, Basic, "Name"));
    const QString description = text(child(item, Basic, "Description"));
    // No name, no item: a description alone is refused with the document.
    l.item = name.isEmpty() || description.isEmpty() ? name : name + u' ' + description;
    l.quantity = reader.read(child(line, Basic, "InvoicedQuantity"), "InvoicedQuantity");
    l.lineAmount = reader.read(child(line, Basic, "LineExtensionAmount"), "LineExtensionAmount");

    const VatSubtotal vat = vatSubtotal(line);
    if (vat.node) {
        l.taxable = reader.read(child(vat.node, Basic, "TaxableAmount"), "TaxableAmount").value_or(Money());
        l.vat = reader.read(child(vat.node, Basic, "TaxAmount"), "TaxAmount").value_or(Money());
        l.vatPercent = reader.read(descendant(vat.node, Basic, "Percent"), "Percent").value_or(Money());
    } else if (!vat.walked && reader.error.isEmpty()) {
        // Read as VAT 0, a line without its VAT would change the invoice's total unseen.
        reader.error = u"Faturanın %1. satırında KDV (TaxSubtotal) yok."_s.arg(reader.number);
    }
    const pugi::xml_node withholding = child(line, Aggregate, "WithholdingTaxTotal");
    l.withholdingPercent
        = reader.read(descendant(withholding, Basic, "Percent"), "Percent").value_or(Money());
    return l;
}

// The taxes of a line's subtotals, all kinds, as the document's tax total counts them.
Money lineTaxes(pugi::xml_node line)
{
    Money sum;
    for (pugi::xml_node total : children(line, Aggregate, "TaxTotal"))
        for (pugi::xml_node sub : children(total, Aggregate, "TaxSubtotal"))
            sum += ublNumber(text(child(sub, Basic, "TaxAmount"))).value_or(Money());
    return sum;
}

// The document's own total against what its lines add up to: a cut or doubled document does not
// agree with itself. Allowed a cent a line for the supplier's rounding.
QString totalMismatch(const char *element, pugi::xml_node total, Money lines, qsizetype count)
{
    if (!total)
        return {};
    const std::optional<Money> declared = ublNumber(text(total));
    if (!declared)
        return u"Faturanın toplam %1 değeri okunamadı: \"%2\"."_s.arg(QLatin1StringView(element),
                                                                      text(total).left(40));
    const Money gap = *declared - lines;
    if (std::max(gap, -gap) <= Money::fromUnits(Money::Scale / 100 * count))
        return {};
    return u"Faturanın satırları belgenin toplamını tutmuyor: satırların %1 toplamı %2, belgedeki %3."_s.arg(
        QLatin1StringView(element), lines.format(2), declared->format(2));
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
    // A decimal number with at most one decimal sign: digit groups, exponents and more digits
    // than an amount holds are not read as something else.
    static const QRegularExpression decimal(u"^[+-]?[0-9]{1,15}([.,][0-9]{0,12})?$"_s);
    QString plain = text.trimmed();
    if (!decimal.match(plain).hasMatch())
        return std::nullopt;
    plain.replace(u',', u'.');
    return Money::parse(plain);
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
    const NamespaceScope namespaces;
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
    const QList<pugi::xml_node> lines = children(root, Aggregate, "InvoiceLine");
    if (lines.size() > maxUblLines())
        return refused(
            u"Faturada %1 satır var: en fazla %2 satır alınır."_s.arg(lines.size()).arg(maxUblLines()));
    LineReader reader;
    reader.sale = !u.isReturn();
    Money lineAmounts, taxes;
    for (pugi::xml_node line : lines) {
        ++reader.number;
        u.lines << lineOf(line, reader);
        if (!reader.error.isEmpty())
            return refused(reader.error);
        lineAmounts += u.lines.last().lineAmount.value_or(Money());
        taxes += lineTaxes(line);
    }
    const pugi::xml_node legal = child(root, Aggregate, "LegalMonetaryTotal");
    QString mismatch = totalMismatch("LineExtensionAmount", child(legal, Basic, "LineExtensionAmount"),
                                     lineAmounts, lines.size());
    if (mismatch.isEmpty())
        mismatch = totalMismatch("TaxAmount", child(child(root, Aggregate, "TaxTotal"), Basic, "TaxAmount"),
                                 taxes, lines.size());
    if (!mismatch.isEmpty())
        return refused(mismatch);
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
