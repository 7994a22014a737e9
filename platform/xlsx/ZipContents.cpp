#include "platform/xlsx/ZipContents.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

namespace talus::xlsx {

namespace {

quint64 little(const QByteArray& bytes, qint64 at, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

struct Part
{
    QByteArray name;
    int method = 0;
    quint64 compressed = 0;
    quint64 size = 0;
    quint64 offset = 0; // of the local header
};

// Sizes and offset that do not fit 32 bits sit in the ZIP64 extra field, in this order.
void readZip64(const QByteArray& zip, qint64 extra, int length, Part& part)
{
    for (qint64 at = extra; at + 4 <= extra + length;) {
        const quint64 id = little(zip, at, 2);
        const quint64 size = little(zip, at + 2, 2);
        if (id == 0x0001) {
            qint64 field = at + 4;
            for (quint64* value : {&part.size, &part.compressed, &part.offset}) {
                if (*value == 0xFFFFFFFF && field + 8 <= at + 4 + qint64(size)) {
                    *value = little(zip, field, 8);
                    field += 8;
                }
            }
        }
        at += 4 + qint64(size);
    }
}

// The central directory's offset and entry count, from the end records; false when absent.
bool directory(const QByteArray& zip, quint64& offset, quint64& entries)
{
    const qint64 end = zip.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + 22 > zip.size())
        return false;
    entries = little(zip, end + 10, 2);
    offset = little(zip, end + 16, 4);
    if (offset != 0xFFFFFFFF && entries != 0xFFFF)
        return true;
    const qint64 locator = end - 20;
    if (locator < 0 || zip.mid(locator, 4) != QByteArrayLiteral("PK\x06\x07"))
        return false;
    const quint64 record = little(zip, locator + 8, 8);
    if (record + 56 > quint64(zip.size()) ||
        zip.mid(qint64(record), 4) != QByteArrayLiteral("PK\x06\x06"))
        return false;
    entries = little(zip, qint64(record) + 32, 8);
    offset = little(zip, qint64(record) + 48, 8);
    return true;
}

// The part's text, inflated; empty with ok false when its data is damaged.
QByteArray inflated(const QByteArray& zip, const Part& part, bool& ok)
{
    ok = false;
    const qint64 local = qint64(part.offset);
    if (local + 30 > zip.size() || zip.mid(local, 4) != QByteArrayLiteral("PK\x03\x04"))
        return {};
    const qint64 data = local + 30 + qint64(little(zip, local + 26, 2)) +
                        qint64(little(zip, local + 28, 2));
    if (data + qint64(part.compressed) > zip.size())
        return {};
    if (part.method == 0) {
        ok = true;
        return zip.mid(data, qint64(part.compressed));
    }
    if (part.method != 8)
        return {};
    QByteArray out(qsizetype(part.size), Qt::Uninitialized);
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
    stream.avail_in = uInt(part.compressed);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    ok = result == Z_STREAM_END && stream.total_out == part.size;
    return out;
}

bool endsWithItsRoot(const QByteArray& xml)
{
    static const QRegularExpression rootTag(QStringLiteral("<([A-Za-z_][\\w:.-]*)"));
    const QString head = QString::fromUtf8(xml.left(4096));
    qsizetype from = 0;
    if (head.startsWith(QLatin1String("<?xml")))
        from = head.indexOf(QLatin1String("?>")) + 2;
    const QRegularExpressionMatch root = rootTag.match(head, from);
    if (!root.hasMatch())
        return false;
    return xml.trimmed().endsWith("</" + root.captured(1).toUtf8() + '>');
}

} // namespace

bool ZipContents::xmlPartsAreWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zip = file.readAll();
    quint64 at = 0;
    quint64 entries = 0;
    if (!directory(zip, at, entries))
        return false;
    for (quint64 n = 0; n < entries; ++n) {
        const qint64 entry = qint64(at);
        if (entry + 46 > zip.size() || zip.mid(entry, 4) != QByteArrayLiteral("PK\x01\x02"))
            return false;
        Part part;
        part.method = int(little(zip, entry + 10, 2));
        part.compressed = little(zip, entry + 20, 4);
        part.size = little(zip, entry + 24, 4);
        const int nameLength = int(little(zip, entry + 28, 2));
        const int extraLength = int(little(zip, entry + 30, 2));
        const int commentLength = int(little(zip, entry + 32, 2));
        part.offset = little(zip, entry + 42, 4);
        part.name = zip.mid(entry + 46, nameLength);
        readZip64(zip, entry + 46 + nameLength, extraLength, part);
        at += 46 + quint64(nameLength + extraLength + commentLength);
        if (!part.name.endsWith(".xml") && !part.name.endsWith(".rels"))
            continue;
        bool ok = false;
        const QByteArray xml = inflated(zip, part, ok);
        if (!ok || !endsWithItsRoot(xml))
            return false;
    }
    return true;
}

} // namespace talus::xlsx
