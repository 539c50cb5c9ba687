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

// The line's VAT subtotal, wherever it stands among its taxes.
pugi::xml_node vatSubtotal(pugi::xml_node line)
{
    for (pugi::xml_node s : descendants(line, Aggregate, "TaxSubtotal"))
        if (text(descendant(s, Basic, "TaxTypeCode")) == QLatin1StringView(VatCode))
            return s;
    return {};
}

Money gapBetween(Money a, Money b)
{
    return std::max(a - b, b - a);
}

// Within a cent for each of `count` lines: the supplier's rounding.
bool agrees(Money a, Money b, qsizetype count = 1)
{
    return gapBetween(a, b) <= Money::fromUnits(Money::Scale / 100 * count);
}

// The rate a VAT subtotal without its own was charged at: of the rates the document's other lines
// carry and the country's, the one whose tax comes nearest the written tax, the lower on a tie (a
// line of nothing is 0 %). None when even that one is more than a cent off, as the totals allow.
std::optional<Money> impliedVatRate(Money taxable, Money vat, const QList<Money> &carried)
{
    const Money hundred = Money::fromInt(100);
    QList<Money> rates = carried;
    for (const int r : {0, 1, 8, 10, 18, 20})
        rates << Money::fromInt(r);
    std::optional<Money> best;
    Money bestGap;
    for (const Money &rate : rates) {
        const Money gap = gapBetween(taxable * rate / hundred, vat);
        if (!best || gap < bestGap || (gap == bestGap && rate < *best)) {
            best = rate;
            bestGap = gap;
        }
    }
    if (!agrees(taxable * *best / hundred, vat))
        return std::nullopt;
    return best;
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

// The amounts of the withholding totals under `parent`; nothing when it has none.
std::optional<Money> withheld(pugi::xml_node parent)
{
    std::optional<Money> sum;
    for (pugi::xml_node total : children(parent, Aggregate, "WithholdingTaxTotal"))
        sum = sum.value_or(Money()) + ublNumber(text(child(total, Basic, "TaxAmount"))).value_or(Money());
    return sum;
}

// Reads a line's figures; an element that is there but holds no decimal number, or a negative
// figure on a sale, refuses the document rather than reading as 0.
struct LineReader
{
    int number = 0;
    bool sale = true;
    QString error;
    QList<int> withoutRate; // the lines whose VAT subtotal gives no rate, taken once all are read
    QList<Money> rates; // the rates the other lines give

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

    // A figure the grid takes: its absence refuses the document as well.
    Money required(pugi::xml_node parent, const char *element)
    {
        const pugi::xml_node node = child(parent, Basic, element);
        if (!node && error.isEmpty())
            error = u"Faturanın %1. satırında %2 yok."_s.arg(number).arg(QLatin1StringView(element));
        return read(node, element).value_or(Money());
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
    l.quantity = reader.required(line, "InvoicedQuantity");
    l.lineAmount = reader.required(line, "LineExtensionAmount");
    // No quantity carries no amount: taken, the line would charge its amount for nothing bought.
    if (reader.error.isEmpty() && l.quantity->isZero() && !l.lineAmount->isZero())
        reader.error
            = u"Faturanın %1. satırındaki InvoicedQuantity sıfır: %2; satır tutarı (LineExtensionAmount) "
              u"ise %3."_s.arg(reader.number)
                  .arg(text(child(line, Basic, "InvoicedQuantity")), l.lineAmount->format(2));

    const pugi::xml_node vat = vatSubtotal(line);
    if (vat) {
        l.taxable = reader.required(vat, "TaxableAmount");
        l.vat = reader.required(vat, "TaxAmount");
        const pugi::xml_node percent = descendant(vat, Basic, "Percent");
        l.vatPercent = reader.read(percent, "Percent").value_or(Money());
        if (!percent)
            reader.withoutRate << reader.number;
        else
            reader.rates << l.vatPercent;
    } else if (reader.error.isEmpty()) {
        // Read as VAT 0, a line without its VAT would change the invoice's total unseen.
        reader.error = u"Faturanın %1. satırında KDV (TaxSubtotal) yok."_s.arg(reader.number);
    }
    // The grid takes the VAT's taxable amount: it is the line's amount, or that amount with the
    // line's other taxes (a special consumption tax) that VAT is charged on.
    if (reader.error.isEmpty() && !agrees(l.taxable, *l.lineAmount)
        && !agrees(l.taxable, *l.lineAmount + lineTaxes(line) - l.vat))
        reader.error = u"Faturanın %1. satırındaki KDV matrahı (TaxableAmount) %2, satır tutarını "
                       u"(LineExtensionAmount) %3 tutmuyor."_s.arg(reader.number)
                           .arg(l.taxable.format(2), l.lineAmount->format(2));
    const pugi::xml_node withholding = child(line, Aggregate, "WithholdingTaxTotal");
    l.withholdingPercent
        = reader.read(descendant(withholding, Basic, "Percent"), "Percent").value_or(Money());
    return l;
}

// A total as the document writes it, and how the lines' sum must stand to it.
struct Total
{
    const char *element;
    Money value;
};

// The totals under `parent` the document writes; the first that is there but no number is
// named in `error`.
struct Totals
{
    QString error;

    std::optional<Money> of(pugi::xml_node parent, const char *element)
    {
        const pugi::xml_node node = child(parent, Basic, element);
        if (!node)
            return std::nullopt;
        const std::optional<Money> value = ublNumber(text(node));
        if (!value && error.isEmpty())
            error = u"Faturanın toplam %1 değeri okunamadı: \"%2\"."_s.arg(QLatin1StringView(element),
                                                                           text(node).left(40));
        return value;
    }
};

// The document's own totals against what its lines add up to: a cut or doubled document does
// not agree with itself. Issuers write a total in more than one accepted form; the lines must
// agree with one of them, within a cent a line. The first form names the total when none does.
QString totalMismatch(const QList<Total> &forms, Money lines, qsizetype count)
{
    for (const Total &t : forms)
        if (agrees(t.value, lines, count))
            return {};
    if (forms.isEmpty())
        return {};
    return u"Faturanın satırları belgenin toplamını tutmuyor: satırların %1 toplamı %2, belgedeki %3."_s.arg(
        QLatin1StringView(forms.first().element), lines.format(2), forms.first().value.format(2));
}

// The line amounts' total: as the lines' sum; before the line discounts, which the allowance
// total then holds; or as the amount before taxes.
QList<Total> lineAmountForms(pugi::xml_node legal, Totals &totals)
{
    QList<Total> forms;
    const std::optional<Money> lines = totals.of(legal, "LineExtensionAmount");
    if (lines) {
        forms << Total {"LineExtensionAmount", *lines};
        if (const std::optional<Money> allowances = totals.of(legal, "AllowanceTotalAmount"))
            forms << Total {"LineExtensionAmount", *lines - *allowances};
    }
    if (const std::optional<Money> beforeTax = totals.of(legal, "TaxExclusiveAmount"))
        forms << Total {"TaxExclusiveAmount", *beforeTax};
    return forms;
}

// The tax total: as the lines' taxes; as the sum of its subtotals; or net of the VAT withheld
// (the document's withholding total, else the lines'), which is then added back.
QList<Total> taxForms(pugi::xml_node root, Money linesWithheld, Totals &totals)
{
    QList<Total> forms;
    const pugi::xml_node tax = child(root, Aggregate, "TaxTotal");
    const std::optional<Money> declared = totals.of(tax, "TaxAmount");
    if (declared)
        forms << Total {"TaxAmount", *declared};
    std::optional<Money> subtotals;
    for (pugi::xml_node sub : children(tax, Aggregate, "TaxSubtotal"))
        if (const std::optional<Money> amount = totals.of(sub, "TaxAmount"))
            subtotals = subtotals.value_or(Money()) + *amount;
    if (subtotals)
        forms << Total {"TaxAmount", *subtotals};
    if (declared)
        forms << Total {"TaxAmount", *declared + withheld(root).value_or(linesWithheld)};
    return forms;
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
    Money lineAmounts, taxes, linesWithheld;
    for (pugi::xml_node line : lines) {
        ++reader.number;
        u.lines << lineOf(line, reader);
        if (!reader.error.isEmpty())
            return refused(reader.error);
        lineAmounts += u.lines.last().lineAmount.value_or(Money());
        taxes += lineTaxes(line);
        linesWithheld += withheld(line).value_or(Money());
    }
    for (const int number : reader.withoutRate) {
        UblLine &l = u.lines[number - 1];
        const std::optional<Money> rate = impliedVatRate(l.taxable, l.vat, reader.rates);
        if (!rate)
            return refused(
                u"Faturanın %1. satırında KDV oranı (Percent) yok; matrah (TaxableAmount) %2 ile KDV "
                u"tutarı (TaxAmount) %3 hiçbir KDV oranına uymuyor."_s.arg(number)
                    .arg(l.taxable.format(2), l.vat.format(2)));
        l.vatPercent = *rate;
    }
    // Without a total of their amounts the lines are checked against nothing, and a cut document
    // would pass for a whole one.
    const pugi::xml_node legal = child(root, Aggregate, "LegalMonetaryTotal");
    if (!legal)
        return refused(u"Faturanın toplamları (LegalMonetaryTotal) yok."_s);
    Totals totals;
    const QList<Total> amountForms = lineAmountForms(legal, totals);
    const QList<Total> taxTotalForms = taxForms(root, linesWithheld, totals);
    if (!totals.error.isEmpty())
        return refused(totals.error);
    if (amountForms.isEmpty())
        return refused(
            u"Faturanın toplamlarında (LegalMonetaryTotal) satırların tutarı (LineExtensionAmount ya "
            u"da TaxExclusiveAmount) yok."_s);
    QString mismatch = totalMismatch(amountForms, lineAmounts, lines.size());
    if (mismatch.isEmpty())
        mismatch = totalMismatch(taxTotalForms, taxes, lines.size());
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
