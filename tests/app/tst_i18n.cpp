/*
 * Checks the two sources of translated text: the dispatcher, which holds the session's language
 * and loads Qt's own translations, and the localizer, which reads texts from a file with one
 * section per language. Dispatcher languages count from 1 and localizer indexes from 0. Localizer
 * files are written into a temporary folder by writeFile and loaded from there, both well-formed
 * and malformed. The order in the localizer tests is load, choose the index, then activate,
 * because texts come from the file only once it is active.
 */
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Localizer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace talus::i18n;

class TestI18n : public QObject
{
    Q_OBJECT
private:
    // QFile's destructor flushes and closes the file on return, so the content is on disk before
    // the caller loads the path. The folder must outlive that load.
    QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

private slots:
    void dispatcherDefaultsAndSwitches()
    {
        LangDispatcher dispatcher;
        QCOMPARE(dispatcher.languages(),
                 QStringList({QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                              QStringLiteral("English")}));
        QCOMPARE(dispatcher.activeLanguage(), 1);
        // The spy starts after the default of 1 was checked. Switching to 3 signals once, 3 again
        // signals nothing, and 7 signals a second time.
        QSignalSpy spy(&dispatcher, &LangDispatcher::activeLanguageChanged);
        dispatcher.setActiveLanguage(3);
        QCOMPARE(dispatcher.language(), QStringLiteral("English"));
        dispatcher.setActiveLanguage(3);
        QCOMPARE(spy.count(), 1);
        dispatcher.setActiveLanguage(7);
        // A number outside the list is accepted as a change but has no name: the language reads as
        // an empty string.
        QCOMPARE(dispatcher.language(), QString());
        QCOMPARE(spy.count(), 2);
    }

    // Qt's own dialogs (print, file, message boxes) speak the session's language too.
    void qtsOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("save");
        QTest::newRow("Portuguese")
            << 1 << QStringLiteral("qtbase_pt_BR") << QStringLiteral("Salvar");
        QTest::newRow("Spanish") << 2 << QStringLiteral("qtbase_es") << QStringLiteral("Guardar");
        // English needs no translation file, because Qt's source texts are already English.
        QTest::newRow("English") << 3 << QString() << QStringLiteral("Save");
    }

    void qtsOwnTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        QFETCH(QString, save);
        LangDispatcher dispatcher;
        dispatcher.setActiveLanguage(language);
        QCOMPARE(dispatcher.qtTranslation(), file);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), save);
        // Portuguese and Spanish share the word, so two expected values cover three languages.
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"),
                 language == 3 ? QStringLiteral("Print") : QStringLiteral("Imprimir"));
    }

    void localizerPicksSecondLanguageClamped_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        const QByteArray two = "[English]\nToday=Today\n[Português]\nToday=Hoje\n";
        QTest::newRow("second of two") << two << 1 << QStringLiteral("Hoje");
        // An index past the end falls back to the last section: 5 with two sections selects index
        // 1, the same text as the row above.
        QTest::newRow("index past the end") << two << 5 << QStringLiteral("Hoje");
        QTest::newRow("only one language")
            << QByteArray("; comment\n[English]\nToday=Today\n") << 1 << QStringLiteral("Today");
        // The chosen section [B] has no "Today", so the caller's fallback is returned.
        QTest::newRow("missing text falls back")
            << QByteArray("[A]\n[B]\nOther=x\n") << 1 << QStringLiteral("fallback");
    }

    void localizerPicksSecondLanguageClamped()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        Localizer localizer;
        localizer.loadFromFile(writeFile(dir, content));
        localizer.setLanguageIndex(index);
        // Loaded but not yet active, the localizer must still answer with the fallback, whatever
        // the file holds.
        QCOMPARE(localizer.text(QStringLiteral("Today"), QStringLiteral("fallback")),
                 QStringLiteral("fallback"));
        localizer.setActive(true);
        QCOMPARE(localizer.text(QStringLiteral("Today"), QStringLiteral("fallback")), expected);
    }

    void malformedOrMissingFileFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text before any language") << QByteArray("Today=Hoje\n");
        QTest::newRow("line without equals") << QByteArray("[A]\nnonsense\n");
        // The bytes FF and FE never occur in valid UTF-8, so this file has a well-formed line but
        // unreadable text.
        QTest::newRow("not UTF-8") << QByteArray("[A]\nToday=\xff\xfe\n");
    }

    void malformedOrMissingFileFails()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        Localizer localizer;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 localizer.loadFromFile(writeFile(dir, content)));
        // A missing file is tried on each data row and must fail with the same exception type as a
        // malformed one.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, localizer.loadFromFile(dir.filePath(QStringLiteral("absent.ini"))));
    }
};

// No windows are needed here, but a core application object is, because translators are installed
// on it.
QTEST_GUILESS_MAIN(TestI18n)
#include "tst_i18n.moc"
