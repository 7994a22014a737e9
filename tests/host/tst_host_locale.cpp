#include "host/HostLocale.h"

#include <QTest>

using talus::host::sessionLocale;

// The host sets the formats of the session's language unless the environment names a locale.
class TestHostLocale : public QObject
{
    Q_OBJECT
private slots:
    void formatsOfTheSession_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("amount"); // 1234.56 with two decimals; empty = no locale set
        QTest::newRow("Portuguese, nothing set")
            << 1 << QStringList() << QStringLiteral("1.234,56");
        QTest::newRow("Spanish, nothing set") << 2 << QStringList() << QStringLiteral("1234,56");
        QTest::newRow("English, nothing set") << 3 << QStringList() << QStringLiteral("1,234.56");
        QTest::newRow("the C locale names none")
            << 1 << QStringList{QStringLiteral("LANG=C.UTF-8")} << QStringLiteral("1.234,56");
        QTest::newRow("POSIX names none")
            << 1 << QStringList{QStringLiteral("LC_ALL=POSIX")} << QStringLiteral("1.234,56");
        QTest::newRow("LANG names one")
            << 1 << QStringList{QStringLiteral("LANG=en_GB.UTF-8")} << QString();
        QTest::newRow("LC_NUMERIC names one")
            << 2 << QStringList{QStringLiteral("LC_NUMERIC=de_DE.UTF-8")} << QString();
        QTest::newRow("LC_ALL C wins over LANG")
            << 3 << QStringList{QStringLiteral("LC_ALL=C"), QStringLiteral("LANG=pt_PT.UTF-8")}
            << QStringLiteral("1,234.56");
    }

    void formatsOfTheSession()
    {
        QFETCH(int, language);
        QFETCH(QStringList, environment);
        QFETCH(QString, amount);
        QProcessEnvironment env;
        for (const QString& entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        const auto locale = sessionLocale(language, env);
        QCOMPARE(locale.has_value(), !amount.isEmpty());
        if (locale) {
            QCOMPARE(locale->toString(1234.56, 'f', 2), amount);
            // Day first, but in English.
            QCOMPARE(locale->dateFormat(QLocale::ShortFormat).at(0),
                     language == 3 ? QLatin1Char('M') : QLatin1Char('d'));
        }
    }
};

QTEST_GUILESS_MAIN(TestHostLocale)
#include "tst_host_locale.moc"
