// Display formats of amounts and other numbers, with the locale's separators.
#include "platform/report/NumberFormat.h"

#include <QTest>

using talus::report::NumberFormat;

// Each row of the table gives one locale, pattern, value and blank flag with the exact text
// expected. Patterns hold up to three sections split by semicolons: positive, negative and zero.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void format_data()
    {
        // The order of the columns is the order in which each row streams its values, and `format`
        // fetches them by these names.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("blankWhenZero");
        QTest::addColumn<QString>("expected");

        // The second section formats the negative values and its brackets take the place of the
        // minus sign.
        const QString amount = QStringLiteral("#,0.00;(#,0.00)");
        const QString br = QStringLiteral("pt_BR");
        const QString us = QStringLiteral("en_US");
        QTest::newRow("pt_BR thousands")
            << br << amount << 1234.5 << true << QStringLiteral("1.234,50");
        QTest::newRow("pt_BR negative in brackets")
            << br << amount << -1234.5 << true << QStringLiteral("(1.234,50)");
        QTest::newRow("en_US thousands")
            << us << amount << 1234.5 << true << QStringLiteral("1,234.50");
        QTest::newRow("en_US negative in brackets")
            << us << amount << -1234.5 << true << QStringLiteral("(1,234.50)");
        QTest::newRow("pt_BR zero blank") << br << amount << 0.0 << true << QString();
        QTest::newRow("en_US zero blank") << us << amount << 0.0 << true << QString();
        QTest::newRow("zero shown when not blank")
            << br << amount << 0.0 << false << QStringLiteral("0,00");
        // At two decimals -0.004 becomes 0.00, so blanking and the choice of section must both
        // look at the rounded value, not at the raw one.
        QTest::newRow("rounds to zero: blank") << br << amount << -0.004 << true << QString();
        QTest::newRow("rounds to zero: no brackets")
            << br << amount << -0.004 << false << QStringLiteral("0,00");
        QTest::newRow("below a thousand")
            << br << amount << 999.5 << true << QStringLiteral("999,50");
        // Grouping has to follow rounding: 999.996 has three integer digits, but its rounded form
        // 1000.00 needs a separator.
        QTest::newRow("rounding carries into thousands")
            << br << amount << 999.996 << true << QStringLiteral("1.000,00");
        // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
        QTest::newRow("half a cent rounds up")
            << us << amount << 0.125 << true << QStringLiteral("0.13");
        QTest::newRow("negative half a cent")
            << us << amount << -0.125 << true << QStringLiteral("(0.13)");
        // Balances times index values come unrounded: a half cent held just below itself in
        // binary still rounds away from zero.
        QTest::newRow("half a cent held below it")
            << us << amount << 0.285 << true << QStringLiteral("0.29");
        QTest::newRow("negative half a cent held below it")
            << us << amount << -1.005 << true << QStringLiteral("(1.01)");
        // The lambda adds 0.0255 thirty times so that the error of repeated addition is really
        // there; writing 0.765 directly would not reproduce it.
        QTest::newRow("sum of balances that is half a cent") << us << amount << [] {
            double sum = 0; // 0.76499999999999990
            for (int i = 0; i < 30; ++i)
                sum += 0.0255;
            return sum;
        }() << true << QStringLiteral("0.77");
        QTest::newRow("index value of four decimals")
            << br << amount << 2 * 5.9154 << true << QStringLiteral("11,83");
        // The guard against binary error must stay narrow: this value is only 0.00001 short of the
        // half cent and still has to round down.
        QTest::newRow("just below half a cent")
            << us << amount << 0.28499 << true << QStringLiteral("0.28");
        QTest::newRow("millions") << br << amount << 123456789.5 << true
                                  << QStringLiteral("123.456.789,50");
        QTest::newRow("small negative") << br << amount << -5.0 << true << QStringLiteral("(5,00)");
        // With a single section the negative value uses the same pattern and gets a minus sign in
        // front.
        QTest::newRow("one section: minus sign")
            << us << QStringLiteral("#,0.00") << -1234.5 << false << QStringLiteral("-1,234.50");
        // A third section replaces the number at zero, and text in single quotes is printed as it
        // stands.
        QTest::newRow("zero section") << br << QStringLiteral("#,0.00;(#,0.00);'zero'") << 0.0
                                      << false << QStringLiteral("zero");
        QTest::newRow("integer grouping")
            << us << QStringLiteral("#,##0") << 1234567.0 << false << QStringLiteral("1,234,567");
        // A `#` after the decimal point prints a digit only when it is needed; for a whole number
        // the separator goes too, as the next row shows.
        QTest::newRow("optional decimals")
            << us << QStringLiteral("0.##") << 1.5 << false << QStringLiteral("1.5");
        QTest::newRow("optional decimals, whole")
            << us << QStringLiteral("0.##") << 2.0 << false << QStringLiteral("2");
        QTest::newRow("leading zeros")
            << us << QStringLiteral("000") << 7.0 << false << QStringLiteral("007");
        QTest::newRow("literal prefix") << br << QStringLiteral("R$ #,0.00") << 1234.5 << false
                                        << QStringLiteral("R$ 1.234,50");
        // The quoted percent sign is plain text and does not multiply the value by 100; 12.25 at
        // one decimal is a tie and goes up to 12,3.
        QTest::newRow("quoted suffix")
            << br << QStringLiteral("0.0' %'") << 12.25 << false << QStringLiteral("12,3 %");
        QTest::newRow("no pattern") << us << QString() << 12.5 << false << QStringLiteral("12.5");
    }

    void format()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(bool, blankWhenZero);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormat(pattern).format(value, QLocale(locale), blankWhenZero), expected);
    }

    void followsDefaultLocale()
    {
        // A default-constructed QLocale takes the current default, which is kept here to be put
        // back at the end, since the default is shared by the whole process.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QCOMPARE(talus::report::formatNumber(-1234.5, u"#,0.00;(#,0.00)"),
                 QStringLiteral("(1.234,50)"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(talus::report::formatNumber(-1234.5, u"#,0.00;(#,0.00)"),
                 QStringLiteral("(1,234.50)"));
        QLocale::setDefault(previous);
    }
};

// Formatting needs no window system, so this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestNumberFormat)

#include "tst_number_format.moc"
