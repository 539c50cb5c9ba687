#include "core/einvoice/integrator_wire.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace zepo::einvoice::wire {

QByteArray envelope(const QString &operation, const Fields &fields)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(u"http://www.w3.org/2003/05/soap-envelope"_s, u"soap"_s);
    w.writeStartElement(u"http://www.w3.org/2003/05/soap-envelope"_s, u"Envelope"_s);
    w.writeStartElement(u"http://www.w3.org/2003/05/soap-envelope"_s, u"Body"_s);
    w.writeStartElement(operation);
    // The writer escapes every value: no field can break out of its element.
    for (const auto &[name, value] : fields)
        w.writeTextElement(name, value);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QByteArray contentType(const QString &operation)
{
    return "application/soap+xml; charset=utf-8; action=\"" + operation.toUtf8() + "\"";
}

QString replyText(const QByteArray &reply)
{
    const QString text = QString::fromUtf8(reply);
    static const QRegularExpression body(u"<(?:[A-Za-z0-9_]+:)?Body\\b[^>]*>(.*)</(?:[A-Za-z0-9_]+:)?Body>"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = body.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : text;
}

QString element(const QByteArray &reply, const QString &name)
{
    QXmlStreamReader r(reply);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == name)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

QList<Document> documents(const QByteArray &reply)
{
    QList<Document> found;
    QXmlStreamReader r(reply);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"DOCUMENT"_s)
            continue;
        Document d;
        d.name = r.attributes().value(u"NAME"_s).toString();
        d.outgoing = r.attributes().value(u"DIRECTION"_s) != u"IN"_s;
        d.content = QByteArray::fromBase64(r.readElementText().toLatin1());
        found << d;
    }
    return found;
}

QList<Taxpayer> taxpayers(const QByteArray &reply)
{
    QList<Taxpayer> found;
    QXmlStreamReader r(reply);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"USER"_s)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        found << Taxpayer {a.value(u"IDENTIFIER"_s).toString(),
                           a.value(u"ALIAS"_s).toString(),
                           a.value(u"TITLE"_s).toString(),
                           a.value(u"TYPE"_s).toString(),
                           QDateTime::fromString(a.value(u"REGISTER_TIME"_s).toString(), Qt::ISODate),
                           a.value(u"ACTIVE"_s) != u"0"_s};
    }
    return found;
}

} // namespace zepo::einvoice::wire
