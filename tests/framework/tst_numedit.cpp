/*
 * Exercises a numeric line edit at two levels: the plain functions that turn text into a number
 * and back, with the separators passed in, and the widget itself, under the default locale set in
 * initTestCase. The key tests run on an edit that is not shown; tests of entering and leaving need
 * a shown, active window with a second field to move to. Beeps are counted through a handler, and
 * init sets the count back to zero before each data row. The range is checked on leaving the
 * field, so text outside it can be typed and stays until then.
 */
#include "framework/Beep.h"
#include "framework/NumEdit.h"
#include "framework/NumEditText.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace talus::framework;

namespace {
const numedit::Separators comma{u',', u'.'};
const numedit::Separators dot{u'.', u','};
} // namespace

class TestNumEdit : public QObject
{
    Q_OBJECT
private:
    int m_beeps = 0;

    // Types one key: '\b' is Backspace, '\r' is Enter, anything else its own character.
    static void type(QWidget* widget, QChar key)
    {
        if (key == u'\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else if (key == u'\r')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::keyClick(widget, char(key.unicode()));
    }

    // A window with the edit and a plain field after it, shown and active.
    struct Window
    {
        // Parent of both fields, so it must be declared before them; its destructor deletes them.
        QWidget window;
        // Created before the other field, which makes Tab go from the edit to that field and
        // Backtab go back.
        TNumEdit* edit = new TNumEdit(&window);
        QLineEdit* other = new QLineEdit(&window);

        Window()
        {
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(edit);
            layout->addWidget(other);
            window.show();
            window.activateWindow();
        }
        // Has to hold before any focus check, since a widget in an inactive window does not get
        // the keyboard focus.
        bool active() { return QTest::qWaitForWindowActive(&window); }
    };

private slots:
    void initTestCase()
    {
        // Has to come before the first edit is made: the expected texts, such as 1234,50, use a
        // comma for decimals and a dot for thousands.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        setBeepHandler([this] { ++m_beeps; });
    }
    void init() { m_beeps = 0; }

    void textToValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty is zero") << "" << true << 0.0;
        QTest::newRow("lone minus is zero") << "-" << true << 0.0;
        QTest::newRow("minus zero is zero") << "-0,00" << true << 0.0;
        QTest::newRow("grouped comma locale") << "1.234,50" << true << 1234.5;
        QTest::newRow("grouped dot locale") << "1,234.50" << false << 1234.5;
        QTest::newRow("negative") << "-0,5" << true << -0.5;
        // The second comma is dropped, but the digits after it still count as decimals, giving
        // 12.34.
        QTest::newRow("second separator skipped") << "12,3,4" << true << 12.34;
        QTest::newRow("minus elsewhere ignored") << "5-" << true << 5.0;
        QTest::newRow("spaces and letters skipped") << " 1a2 " << true << 12.0;
    }
    void textToValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, commaLocale);
        QFETCH(double, expected);
        QCOMPARE(numedit::textToValue(text, commaLocale ? comma : dot), expected);
    }

    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("thousands comma locale") << 1234.5 << 2 << true << "1234,50"
                                                << "1.234,50";
        QTest::newRow("thousands dot locale") << 1234.5 << 2 << false << "1234.50"
                                              << "1,234.50";
        // Groups are counted from the right of the integer part, and the third decimal is rounded
        // away.
        QTest::newRow("millions negative") << -1234567.891 << 2 << true << "-1234567,89"
                                           << "-1.234.567,89";
        QTest::newRow("no decimals") << 1234.0 << 0 << true << "1234"
                                     << "1.234";
        QTest::newRow("three digits no group") << -999.0 << 1 << true << "-999,0"
                                               << "-999,0";
        // -0.001 rounds to zero at two decimals, and the minus must then go with the lost digits.
        QTest::newRow("negative rounding to zero") << -0.001 << 2 << true << "0,00"
                                                   << "0,00";
        QTest::newRow("zero") << 0.0 << 2 << true << "0,00"
                              << "0,00";
    }
    void formatting()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, commaLocale);
        const numedit::Separators& separators = commaLocale ? comma : dot;
        QTEST(numedit::formatFixed(value, decimals, separators), "fixed");
        QTEST(numedit::formatGrouped(value, decimals, separators), "grouped");
    }

    void typing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selectionLength"); // selected from the caret on
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        QTest::addColumn<int>("beeps");

        // The dot key counts as the decimal separator too, so it gives a comma in this locale.
        QTest::newRow("dot types the comma") << "12" << 2 << 0 << 2 << "."
                                             << "12," << 3 << 0;
        QTest::newRow("comma with no decimals beeps") << "12" << 2 << 0 << 0 << ","
                                                      << "12" << 2 << 1;
        // No second comma appears: the caret goes from 1 to 3, just behind the existing one.
        QTest::newRow("second separator jumps after the first") << "12,34" << 1 << 0 << 2 << ","
                                                                << "12,34" << 3 << 0;
        // Splitting 12345 after the 1 leaves 2345 behind the comma; two decimals allow 23, and the
        // 45 is lost.
        QTest::newRow("separator keeps at most the decimals after it")
            << "12345" << 1 << 0 << 2 << ","
            << "1,23" << 2 << 0;
        QTest::newRow("minus in front keeps the caret") << "123,45" << 2 << 0 << 2 << "-"
                                                        << "-123,45" << 3 << 0;
        // The caret moves with its text: from 2 to 3 when the sign goes in, and back to 2 when it
        // comes out.
        QTest::newRow("minus twice removes the sign") << "123,45" << 2 << 0 << 2 << "--"
                                                      << "123,45" << 2 << 0;
        QTest::newRow("minus on zero changes nothing") << "0,00" << 1 << 0 << 2 << "-"
                                                       << "0,00" << 1 << 0;
        QTest::newRow("minus on empty is typed") << "" << 0 << 0 << 2 << "-"
                                                 << "-" << 1 << 0;
        // The selection covers the old number, so the minus replaces it instead of changing its
        // sign.
        QTest::newRow("minus over whole selection is typed") << "12" << 0 << 2 << 2 << "-"
                                                             << "-" << 1 << 0;
        QTest::newRow("full decimals at the end beep") << "12,34" << 5 << 0 << 2 << "5"
                                                       << "12,34" << 5 << 1;
        QTest::newRow("backspace at the end of full decimals deletes")
            << "12,34" << 5 << 0 << 2 << "\b"
            << "12,3" << 4 << 0;
        // The 9 goes in before the 3 and the last digit, 4, falls off, so there are still two
        // decimals. At the very end there is no later digit to push out, and the key is refused.
        QTest::newRow("digit inside full decimals drops the last") << "12,34" << 3 << 0 << 2 << "9"
                                                                   << "12,93" << 4 << 0;
        QTest::newRow("backspace inside full decimals deletes one digit")
            << "12,34" << 4 << 0 << 2 << "\b"
            << "12,4" << 3 << 0;
        // The caret stands before the sign, where the key would make 5-12, so it is refused with a
        // beep.
        QTest::newRow("nothing in front of the minus") << "-12" << 0 << 0 << 2 << "5"
                                                       << "-12" << 0 << 1;
        QTest::newRow("letter beeps") << "12" << 2 << 0 << 2 << "a"
                                      << "12" << 2 << 1;
        QTest::newRow("enter beeps") << "12" << 2 << 0 << 2 << "\r"
                                     << "12" << 2 << 1;
        QTest::newRow("digits in the integer part") << "1,5" << 1 << 0 << 2 << "23"
                                                    << "123,5" << 3 << 0;
    }
    void typing()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selectionLength);
        QFETCH(int, decimals);
        QFETCH(QString, keys);

        TNumEdit edit;
        // Decimals are set before the text because setDecimals rewrites the text to its own number
        // of places; a later call would spoil the starting text of the row.
        edit.setDecimals(decimals);
        edit.setText(text);
        if (selectionLength > 0)
            edit.setSelection(caret, selectionLength);
        else
            edit.setCursorPosition(caret);
        for (QChar key : keys)
            type(&edit, key);

        QTEST(edit.text(), "expected");
        QTEST(edit.cursorPosition(), "expectedCaret");
        QTEST(m_beeps, "beeps");
    }

    void commaLocaleShowsGroupedUnfocusedAndPlainOnEntering()
    {
        Window w;
        QVERIFY(w.active());
        w.other->setFocus();
        QSignalSpy entered(w.edit, &TNumEdit::entered);
        w.edit->setValue(1234.5);
        QCOMPARE(w.edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(w.edit->formattedText(), QStringLiteral("1.234,50"));

        // Sets a text with one decimal. Entering the field must bring it to two decimals and
        // select it all, so that the next key replaces it.
        w.edit->setText(QStringLiteral("1234,5"));
        QTest::keyClick(w.other, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(w.edit->selectedText(), QStringLiteral("1234,50"));
        QCOMPARE(entered.count(), 1);

        w.edit->setShowSeparator(false);
        w.other->setFocus();
        QCOMPARE(w.edit->formattedText(), QStringLiteral("1234,50"));
    }

    void decimalsRewriteTheText()
    {
        TNumEdit edit;
        edit.setValue(2.25);
        edit.setDecimals(3);
        QCOMPARE(edit.text(), QStringLiteral("2,250"));
        // Going to no decimals loses the fraction for good: the value read back is 2, not 2.25.
        edit.setDecimals(0);
        QCOMPARE(edit.text(), QStringLiteral("2"));
        QCOMPARE(edit.value(), 2.0);
    }

    void mouseFocusSelectsAll()
    {
        Window w;
        QVERIFY(w.active());
        w.other->setFocus();
        w.edit->setValue(42);
        // This click brings the focus, so it selects the whole text instead of placing the caret.
        QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(3, w.edit->height() / 2));
        QVERIFY(w.edit->hasFocus());
        QCOMPARE(w.edit->selectedText(), QStringLiteral("42,00"));
        // A further click inside the focused field places the caret as usual.
        QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(3, w.edit->height() / 2));
        QVERIFY(!w.edit->hasSelectedText());
    }

    void outOfRangeKeepsFocusAndSkipsExit_data()
    {
        QTest::addColumn<bool>("withHandler");
        QTest::newRow("beeps without a handler") << false;
        QTest::newRow("calls the handler instead") << true;
    }
    void outOfRangeKeepsFocusAndSkipsExit()
    {
        QFETCH(bool, withHandler);
        Window w;
        QVERIFY(w.active());
        w.edit->setMinValue(1);
        w.edit->setMaxValue(10);
        int handled = 0;
        // A connected outOfRange handler takes the place of the beep; the checks below expect one
        // or the other, not both.
        if (withHandler)
            connect(w.edit, &TNumEdit::outOfRange, w.edit, [&] { ++handled; });
        QSignalSpy exited(w.edit, &TNumEdit::exited);

        w.edit->setFocus();
        QTest::keyClicks(w.edit, QStringLiteral("11"));
        QCOMPARE(w.edit->text(), QStringLiteral("11"));
        QTest::keyClick(w.edit, Qt::Key_Tab);

        // 11 is over the maximum of 10, so the focus is back in the edit, the text is selected,
        // and exited is not sent for the failed attempt.
        QCOMPARE(QApplication::focusWidget(), w.edit);
        QCOMPARE(w.edit->selectedText(), QStringLiteral("11"));
        QCOMPARE(exited.count(), 0);
        QCOMPARE(m_beeps, withHandler ? 0 : 1);
        QCOMPARE(handled, withHandler ? 1 : 0);

        // The refused text is still selected, so this key replaces it: 11 becomes 7, which is in
        // range.
        QTest::keyClick(w.edit, '7');
        QTest::keyClick(w.edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.other);
        QCOMPARE(exited.count(), 1);
        QCOMPARE(w.edit->value(), 7.0);
    }

    void zeroBoundsMeanNoCheckButZeroMaxRejectsPositives()
    {
        Window w;
        QVERIFY(w.active());
        w.edit->setFocus();
        // With both bounds at 0 nothing is checked, so the edit can be left with a 5 in it.
        w.edit->setValue(5);
        w.other->setFocus();
        QCOMPARE(QApplication::focusWidget(), w.other);

        // One bound other than 0 turns the check on for both sides. The maximum is still 0, so the
        // range is now -3 to 0 and the 5 is refused.
        w.edit->setMinValue(-3);
        w.edit->setFocus();
        w.other->setFocus();
        QCOMPARE(QApplication::focusWidget(), w.edit);
        // One beep in all shows that leaving the field the first time was silent.
        QCOMPARE(m_beeps, 1);
    }
};

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
