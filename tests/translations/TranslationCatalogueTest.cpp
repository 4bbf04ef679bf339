/*
 * Checks that the English catalogue keeps up with the source texts, that it works once compiled
 * into the program, and which language a user's preferences lead to. The first test has a script
 * write an updated catalogue into a temporary folder, parses that file into messages and sorts the
 * faulty ones into lists for the failure output. The second switches the language of the whole
 * process and looks texts up through Qt, ending in Chinese. The third runs a table of preference
 * lists through the language choice and touches no shared state.
 */
#include "base/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace {

// One entry of the catalogue, filled piece by piece while the XML is read and stored when its
// translation element ends.
struct Message
{
    QString context;
    QString source;
    // Empty when the element has no type attribute, which is how a finished translation is
    // written.
    QString translationType;  // "", "unfinished", "vanished", "obsolete"
    QStringList translations; // one, or the plural forms
};

// Reads the file in one forward pass. The error text is written only on failure, so the caller has
// to pass in an empty string and test it afterwards; with malformed XML the messages read up to
// that point are still returned.
std::vector<Message> readCatalogue(const QString& path, QString* error)
{
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    // Kept outside the message because a context's name is given once, ahead of all the messages
    // that belong to it.
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QStringLiteral("name")) {
            context = xml.readElementText();
        } else if (name == QStringLiteral("message")) {
            // Starts from a fresh entry, otherwise the translations appended for the previous
            // message would carry over into this one.
            message = Message{context, {}, {}, {}};
        } else if (name == QStringLiteral("source")) {
            // A CR is written as <byte value="xd"/> inside the text.
            message.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QStringLiteral("translation")) {
            // The attributes have to be taken while the reader still stands on the start element;
            // the loop below moves it on.
            message.translationType = xml.attributes().value(QStringLiteral("type")).toString();
            QString text;
            bool numerus = false;
            // Runs to the closing translation tag. The atEnd test also ends it on a truncated or
            // malformed file, where that tag never comes.
            while (!(xml.isEndElement() && xml.name() == QStringLiteral("translation")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QStringLiteral("numerusform")) {
                    numerus = true;
                    // Consumes the element up to its own end tag, so the words of a plural form
                    // don't reach the plain text gathered below.
                    message.translations.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                } else if (xml.isCharacters()) {
                    text += xml.text();
                }
            }
            // With plural forms, the gathered text is just the white space between them and is
            // dropped. Without them one translation is added even if it is empty, so a finished
            // but empty translation of a text with %1 still shows up as a placeholder mismatch.
            if (!numerus)
                message.translations.append(text);
            messages.push_back(message);
        }
    }
    // atEnd is true after a parse error as well as at the real end, so leaving the loop doesn't
    // prove that the whole file was read.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// The %1, %2, %n of a text.
std::set<QString> placeholders(const QString& text)
{
    // Matches a single digit, so "%10" counts as "%1"; "%L1" is kept apart from "%1" because the
    // captured text itself is compared.
    static const QRegularExpression marker(QStringLiteral("%(?:n|L?[1-9])"));
    // A set ignores order and repetition: "%2 of %1" and "%1: %2, %1" both give {%1, %2}, since a
    // translation may rearrange its values.
    std::set<QString> found;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// Builds one indented line per message for the failure output; an empty list gives an empty text.
QString listed(const std::vector<const Message*>& messages)
{
    QString text;
    for (const Message* message : messages)
        text += QStringLiteral("\n  %1: \"%2\"").arg(message->context, message->source);
    // Both values go in through one arg call. Sources often contain "%1" or "%2" themselves, and
    // chained calls could replace those markers instead of the format's own.
    return text;
}

} // namespace

// translations/mingjing_en.ts against the sources as they stand: lupdate, run as
// tools/update-translations.sh runs it, finds no text without its English and none that left the
// sources. When this fails, run tools/update-translations.sh and translate the texts it lists.
TEST(Translations, EveryTextOfTheSourcesIsTranslated)
{
    // The updated catalogue goes into a folder that is deleted when the test ends, by whichever
    // way it ends.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString updated = work.filePath(QStringLiteral("mingjing_en.ts"));
    QProcess lupdate;
    // Starts from the inherited environment, so the script keeps PATH and the like, and adds just
    // the lupdate to use.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(MINGJING_LUPDATE));
    lupdate.setProcessEnvironment(environment);
    lupdate.start(QStringLiteral(MINGJING_SOURCE_DIR "/tools/update-translations.sh"),
                  {QStringLiteral("--check"), updated});
    // False after two minutes, and also when the script could not be started; the exit code below
    // means something only once this has held.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QString error;
    const std::vector<Message> messages = readCatalogue(updated, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // A floor against an almost empty catalogue, in which the checks below would find nothing
    // wrong and pass.
    ASSERT_GT(messages.size(), 100u);

    // The three lists point into messages, which must therefore outlive them and not be resized.
    std::vector<const Message*> unfinished;
    std::vector<const Message*> vanished;
    std::vector<const Message*> placeholdersDiffer;
    for (const Message& message : messages) {
        // Placeholders are compared only for finished entries: an unfinished one may have no
        // English yet, and a vanished one no longer matters to the program.
        if (message.translationType == QStringLiteral("unfinished"))
            unfinished.push_back(&message);
        else if (message.translationType == QStringLiteral("vanished") ||
                 message.translationType == QStringLiteral("obsolete"))
            vanished.push_back(&message);
        else
            for (const QString& translation : message.translations)
                if (placeholders(translation) != placeholders(message.source)) {
                    // One differing form is enough to list the message, and the break keeps it
                    // from being listed again for its other plural forms. For a source with %n, a
                    // singular form that spells out "one file" without %n is reported too.
                    placeholdersDiffer.push_back(&message);
                    break;
                }
    }
    // These are EXPECT checks, so a single run reports all three kinds of trouble.
    EXPECT_TRUE(unfinished.empty())
        << "texts without an English translation (run tools/update-translations.sh, then translate them in "
           "translations/mingjing_en.ts):"
        << listed(unfinished).toStdString();
    EXPECT_TRUE(vanished.empty()) << "translations of texts no longer in the sources (run "
                                     "tools/update-translations.sh to drop them):"
                                  << listed(vanished).toStdString();
    EXPECT_TRUE(placeholdersDiffer.empty()) << "translations whose %1, %2, %n differ from the source's:"
                                            << listed(placeholdersDiffer).toStdString();
}

// The compiled catalogue is in the program and gives the English texts; Chinese, the source
// language, needs none.
TEST(Translations, CompiledCatalogueIsEmbedded)
{
    // The language is state of the whole process, and the lookups below mean nothing if the switch
    // failed, hence ASSERT.
    ASSERT_TRUE(useInterfaceLanguage(InterfaceLanguage::English));
    EXPECT_EQ(currentInterfaceLanguage(), InterfaceLanguage::English);
    EXPECT_EQ(QCoreApplication::translate("MainMenu", "反选(&I)"), QStringLiteral("&Invert Selection"));
    // The count picks the plural form and replaces %n: 1 must give "file", and 3 below must give
    // "files".
    EXPECT_EQ(QCoreApplication::translate("FileActions", "%n 个文件已经删除到回收站。", nullptr, 1),
              QStringLiteral("1 file moved to the trash."));
    EXPECT_EQ(QCoreApplication::translate("FileActions", "%n 个文件已经删除到回收站。", nullptr, 3),
              QStringLiteral("3 files moved to the trash."));
    // A default-constructed QLocale is the application's default locale, so this checks that the
    // switch changes number and date formats along with the texts.
    EXPECT_EQ(QLocale().language(), QLocale::English);
    // Switching back must also take the English texts out of use, and it leaves Chinese in force
    // for tests that run later in the same process.
    ASSERT_TRUE(useInterfaceLanguage(InterfaceLanguage::Chinese));
    EXPECT_EQ(QCoreApplication::translate("MainMenu", "反选(&I)"), QStringLiteral("反选(&I)"));
    // Qt fills in %n even when it finds no translation and falls back to the source text.
    EXPECT_EQ(QCoreApplication::translate("FileActions", "%n 个文件已经删除到回收站。", nullptr, 3),
              QStringLiteral("3 个文件已经删除到回收站。"));
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
}

// The first Chinese or English entry of the preferred languages decides; neither gives English.
TEST(Translations, LanguageFollowsThePreferredLanguages)
{
    // The rows cover script and region subtags, an underscore as separator, other languages ahead
    // of the deciding one, and an empty list. "zhx" shows that starting with "zh" is not enough:
    // the whole language subtag has to match.
    const struct
    {
        QStringList uiLanguages;
        InterfaceLanguage expected;
    } cases[] = {
        {{"zh-CN"}, InterfaceLanguage::Chinese},
        {{"zh-Hant-TW", "zh-TW"}, InterfaceLanguage::Chinese},
        {{"zh_SG"}, InterfaceLanguage::Chinese},
        {{"en-GB"}, InterfaceLanguage::English},
        {{"C"}, InterfaceLanguage::English},
        {{"de-DE", "de"}, InterfaceLanguage::English},
        {{"de-DE", "zh-CN"}, InterfaceLanguage::Chinese},
        {{"fr", "en-US", "zh-CN"}, InterfaceLanguage::English},
        {{"zhx"}, InterfaceLanguage::English},
        {{}, InterfaceLanguage::English},
    };
    // A failing row doesn't stop the rest; the joined list in the output tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(languageForUiLanguages(c.uiLanguages), c.expected)
            << c.uiLanguages.join(u',').toStdString();
}
