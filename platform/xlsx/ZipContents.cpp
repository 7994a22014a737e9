/*
 * Walks a ZIP file's central directory and checks that its XML parts are complete. The end records
 * give the directory's place and entry count; an entry gives a part's sizes and the place of its
 * local header, from which the part is inflated in pieces. Just a part's beginning and ending are
 * kept, and the root tag found in the one must be closed in the other. The first failure ends the
 * walk with false.
 */
#include "platform/xlsx/ZipContents.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <zlib.h>

namespace talus::xlsx {

namespace {

// Little-endian: the loop starts from the last byte, the most significant, so the bytes 34 12
// (hex) give 0x1234. The caller must keep at + size within bytes.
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
            // A directory entry has compressed before size; here size comes first. The extra field
            // holds a value just for those that read 0xFFFFFFFF, so field moves on only when one
            // is taken.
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
    // Either marker means that the real values sit in the ZIP64 record, found through the 20-byte
    // locator directly before this end record.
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

// What the check needs of a part's text: its start (the root tag) and its end. A sheet of a
// million rows inflates to about a gigabyte: it is inflated piece by piece, never whole.
struct Ends
{
    QByteArray head;
    QByteArray tail;
};
constexpr qsizetype kEndBytes = 4096;

void keepEnds(Ends& ends, const char* data, qsizetype size)
{
    if (ends.head.size() < kEndBytes)
        ends.head.append(data, std::min(size, kEndBytes - ends.head.size()));
    ends.tail.append(data, size);
    // Trimming waits until the tail passes 8192 bytes, then leaves the last 4096, so small pieces
    // do not shift the buffer each time.
    if (ends.tail.size() > 2 * kEndBytes)
        ends.tail.remove(0, ends.tail.size() - kEndBytes);
}

// The part's ends, inflated; ok false when its data is damaged.
Ends inflatedEnds(const QByteArray& zip, const Part& part, bool& ok)
{
    ok = false;
    Ends ends;
    const qint64 local = qint64(part.offset);
    if (local + 30 > zip.size() || zip.mid(local, 4) != QByteArrayLiteral("PK\x03\x04"))
        return ends;
    // The local header has its own name and extra lengths, which may differ from the directory's,
    // so the data's start is worked out from these.
    const qint64 data = local + 30 + qint64(little(zip, local + 26, 2)) +
                        qint64(little(zip, local + 28, 2));
    if (data + qint64(part.compressed) > zip.size())
        return ends;
    if (part.method == 0) {
        keepEnds(ends, zip.constData() + data, qsizetype(part.compressed));
        ok = true;
        return ends;
    }
    if (part.method != 8)
        return ends;
    z_stream stream = {};
    // Negative window bits ask for raw deflate, as ZIP data has no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return ends;
    const char* in = zip.constData() + data;
    quint64 left = part.compressed;
    char out[1 << 16];
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_in == 0 && left > 0) {
            const uInt piece = uInt(std::min<quint64>(left, 1u << 30));
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
            stream.avail_in = piece;
            in += piece;
            left -= piece;
        }
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = uInt(sizeof out);
        // With Z_FINISH, data cut short gives Z_BUF_ERROR with room left in out, which ends the
        // loop. A whole part of 150000 bytes fills out twice (65536 each, Z_BUF_ERROR with
        // avail_out 0) and ends on the third call with 18928 bytes and Z_STREAM_END.
        result = inflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        keepEnds(ends, out, qsizetype(sizeof out - stream.avail_out));
        if (result == Z_BUF_ERROR && stream.avail_out == 0)
            result = Z_OK; // the output was full: more to come
    }
    inflateEnd(&stream);
    ok = result == Z_STREAM_END && stream.total_out == part.size;
    return ends;
}

bool endsWithItsRoot(const Ends& xml)
{
    // A name starts with a letter or underscore, so "<?" and "<!" do not match. The colon keeps a
    // namespace prefix in the name, as the closing tag repeats it.
    static const QRegularExpression rootTag(QStringLiteral("<([A-Za-z_][\\w:.-]*)"));
    const QString head = QString::fromUtf8(xml.head);
    qsizetype from = 0;
    if (head.startsWith(QLatin1String("<?xml")))
        from = head.indexOf(QLatin1String("?>")) + 2;
    const QRegularExpressionMatch root = rootTag.match(head, from);
    if (!root.hasMatch())
        return false;
    return xml.tail.trimmed().endsWith("</" + root.captured(1).toUtf8() + '>');
}

} // namespace

bool ZipContents::xmlPartsAreWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Mapped, not read: the check costs no copy of the file.
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    // The array points into the mapping without owning it, so file must stay open while zip is in
    // use. An empty file or a failed mapping goes through readAll().
    const QByteArray zip = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                            qsizetype(size))
                                  : file.readAll();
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
        // Steps over the 46 fixed bytes and the three variable fields: a 24-byte name with no
        // extra field or comment makes 70.
        at += 46 + quint64(nameLength + extraLength + commentLength);
        if (!part.name.endsWith(".xml") && !part.name.endsWith(".rels"))
            continue;
        bool ok = false;
        const Ends xml = inflatedEnds(zip, part, ok);
        if (!ok || !endsWithItsRoot(xml))
            return false;
    }
    return true;
}

} // namespace talus::xlsx
