/*
 * Brings decimal text into one canonical spelling, so that operator== can compare amounts by their
 * text: "+007.50" and "7.5" both become "7.5".
 */
#include "soap/Decimal.h"

namespace talus::soap {

Decimal Decimal::fromString(QStringView text)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    const qsizetype dot = t.indexOf(u'.');
    QStringView whole = dot < 0 ? t : t.left(dot);
    QStringView fraction = dot < 0 ? QStringView() : t.mid(dot + 1);
    // A lone "." or sign has no digits and is invalid, while "5." and ".5" pass. A second dot ends
    // up in the fraction and fails the digit test.
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    for (QStringView part : {whole, fraction}) {
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return {};
        }
    }
    while (whole.size() > 1 && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    QString out = whole.isEmpty() ? QStringLiteral("0") : whole.toString();
    if (!fraction.isEmpty())
        out += u'.' + fraction.toString();
    // "-0.00" has become "0" by now and gets no sign.
    if (negative && out != u"0")
        out.prepend(u'-');
    Decimal d;
    d.m_text = out;
    return d;
}

} // namespace talus::soap
