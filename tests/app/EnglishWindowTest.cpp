#include "WindowFixture.h"
#include "app/LanguageMenu.h"
#include "app/MainMenu.h"
#include "app/ProtectedFoldersDialog.h"
#include "app/RenameDialog.h"
#include "app/Translations.h"
#include "extras/AboutBox.h"
#include "lists/FileIconCache.h"
#include "lists/FindFileWindow.h"
#include "lists/SimilarFilesModel.h"
#include "support/RecordedMessages.h"
#include "support/TempTree.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// What may stay Chinese in an English window: the product's and its maker's names, and the
// language menu, whose title and languages read the same in every language.
const QStringList Unchanged = {QStringLiteral("棠岚名镜"), QStringLiteral("棠岚软件"),
                               QStringLiteral("语言 / Language"), QStringLiteral("中文")};

bool hasChinese(QString text)
{
    for (const QString& name : Unchanged)
        text.remove(name);
    static const QRegularExpression han(
        QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(han);
}

// Every text a person reads on the widget and its children, the items of lists aside (file names
// are the user's): captions, labels, buttons, tabs, box items and titles, column headers, tool
// tips and placeholders, and the entries of every menu, each with where it was found.
void addTexts(QStringList& texts, const QString& where, const QString& text)
{
    if (!text.isEmpty())
        texts.append(where + QStringLiteral(": ") + text);
}

void addMenuTexts(QStringList& texts, const QString& where, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        const QString place = where + u'/' + action->objectName();
        addTexts(texts, place, action->text());
        addTexts(texts, place + QStringLiteral(" tip"),
                 action->toolTip() == action->text().remove(u'&') ? QString() : action->toolTip());
        if (action->menu())
            addMenuTexts(texts, place, action->menu()->actions());
    }
}

QStringList shownTexts(QWidget* top)
{
    QStringList texts;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        const QString where = widget->objectName().isEmpty()
                                  ? QString::fromLatin1(widget->metaObject()->className())
                                  : widget->objectName();
        if (widget->isWindow())
            addTexts(texts, where + QStringLiteral(" title"), widget->windowTitle());
        addTexts(texts, where + QStringLiteral(" tip"), widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            addTexts(texts, where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            addTexts(texts, where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            addTexts(texts, where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            addTexts(texts, where + QStringLiteral(" placeholder"), edit->placeholderText());
        if (auto* box = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                addTexts(texts, where, box->itemText(i));
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                addTexts(texts, where, tabs->tabText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int column = 0; column < view->model()->columnCount(); ++column)
                addTexts(texts, where + QStringLiteral(" header"),
                         view->model()->headerData(column, Qt::Horizontal).toString());
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            addMenuTexts(texts, where, bar->actions());
        addMenuTexts(texts, where, widget->actions());
    }
    return texts;
}

QStringList chineseAmong(const QStringList& texts)
{
    QStringList chinese;
    for (const QString& text : texts)
        if (hasChinese(text))
            chinese.append(text);
    return chinese;
}

} // namespace

// The window in English shows no Chinese but file names, the product's name and the user's data,
// wherever a text shows: every widget, menu and column header, the status bar, the messages of a
// run and the dialogs. A text found here in Chinese was not put through the translation, or has
// none in translations/mingjing_en.ts.
class EnglishWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow& window() { return m_fixture->window(); }

private slots:
    void initTestCase()
    {
        QVERIFY(installWindowTranslations(*QCoreApplication::instance(), InterfaceLanguage::English));
    }

    void cleanupTestCase()
    {
        installWindowTranslations(*QCoreApplication::instance(), InterfaceLanguage::Chinese);
    }

    void init()
    {
        m_tree = std::make_unique<TempTree>();
        m_tree->fileWith(QStringLiteral("甲/歌手甲-情歌.mp3"), "one");
        m_tree->fileWith(QStringLiteral("乙/歌手甲-情歌.mp3"), "two");
        m_tree->fileWith(QStringLiteral("乙/专辑.cue"), "FILE \"缺少.wav\" WAVE\n");
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void cleanup()
    {
        m_fixture.reset();
        m_tree.reset();
    }

    void windowAndRunSpeakEnglish()
    {
        RecordedMessages messages;
        m_fixture->search(m_tree->root(), QStringLiteral("*.*"), true);
        QVERIFY(window().allFilesModel()->rowCount() > 0);
        QVERIFY(window().similarFilesModel()->rowCount() > 0);
        // The messages and status of a run, and a refusal.
        m_fixture->search(QString(), QStringLiteral("*.*"));
        QStringList texts = shownTexts(&window());
        for (const QString& text : messages.texts())
            addTexts(texts, QStringLiteral("message"), text);
        for (QLabel* panel : window().statusBar()->findChildren<QLabel*>())
            addTexts(texts, QStringLiteral("status"), panel->text());
        QVERIFY2(chineseAmong(texts).isEmpty(), qPrintable(chineseAmong(texts).join(u'\n')));
        // Not empty by mistake: the walk found the menu, the headers and the run's message.
        QVERIFY(texts.filter(QStringLiteral("Search complete")).size() >= 1);
        QVERIFY(texts.filter(QStringLiteral("Size (KB)")).size() >= 2);
        QVERIFY(!texts.filter(QStringLiteral("Invert Selection")).isEmpty());
    }

    void dialogsSpeakEnglish()
    {
        m_fixture->searchQuietly(m_tree->root(), QStringLiteral("*.mp3"));
        AllFilesModel& all = *window().allFilesModel();
        QVERIFY(all.rowCount() > 0);
        RenameDialog rename(m_fixture->shell, m_fixture->fileSystem, all.rowNativePath(0),
                            RenameDialog::ListRow{&all, 0}, &window());
        AboutBox about(m_fixture->shell, QStringLiteral("Debian GNU/Linux 12"), &window());
        FileIconCache icons;
        FindFileWindow found(icons, &window());
        found.fill(all, {0}, QStringLiteral("情歌"));
        ProtectedFoldersDialog protectedFolders({m_tree->root()}, &window());
        QStringList texts = shownTexts(&rename) + shownTexts(&about) + shownTexts(&protectedFolders);
        // The find window's caption names the keyword the user typed.
        for (const QString& text : shownTexts(&found))
            if (!text.contains(QStringLiteral("情歌")))
                texts.append(text);
        QVERIFY2(chineseAmong(texts).isEmpty(), qPrintable(chineseAmong(texts).join(u'\n')));
        QVERIFY(found.windowTitle().startsWith(QStringLiteral("Find: ")));
        // Qt's own buttons follow the language too.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("棠岚名镜"), QString(), QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    }

    // The language menu keeps the choice for the next start, says so, and shows the kept choice.
    void languageChoiceIsKeptForTheNextStart()
    {
        LanguageMenu* menu = window().languageMenu();
        QVERIFY(menu->action(LanguageChoice::System)->isChecked());
        RecordedMessages messages;
        menu->action(LanguageChoice::Chinese)->trigger();
        QCOMPARE(m_fixture->settings().languageChoice(), QStringLiteral("zh_CN"));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The language will change the next time the program starts.")});
        // Still English until the next start.
        QCOMPARE(window().options()->startStopButton()->text(), QStringLiteral("Start Search"));
        // The same choice again says nothing.
        menu->action(LanguageChoice::Chinese)->trigger();
        QCOMPARE(messages.texts().size(), 1);

        window().close();
        m_fixture->close();
        m_fixture->open();
        QVERIFY(window().languageMenu()->action(LanguageChoice::Chinese)->isChecked());
        QCOMPARE(languageOfChoice(languageChoiceOf(m_fixture->settings().languageChoice())),
                 InterfaceLanguage::Chinese);
        window().languageMenu()->action(LanguageChoice::English)->trigger();
        QCOMPARE(languageOfChoice(languageChoiceOf(m_fixture->settings().languageChoice())),
                 InterfaceLanguage::English);
        window().languageMenu()->action(LanguageChoice::System)->trigger();
        QCOMPARE(languageChoiceOf(m_fixture->settings().languageChoice()), LanguageChoice::System);
        // A value the program does not know is the system's language.
        QCOMPARE(languageChoiceOf(QStringLiteral("fr")), LanguageChoice::System);
    }

    // A history saved in one language loads in the other: "列表全部类型" is kept in one form.
    void allListedTypesIsStoredInOneForm()
    {
        window().options()->patternBox()->setEditText(QStringLiteral("All listed types"));
        window().close();
        m_fixture->close();
        QCOMPARE(m_fixture->settings().read().patternText, QStringLiteral("列表全部类型"));
        QVERIFY(m_fixture->settings().read().patternHistory.endsWith(QStringLiteral("列表全部类型|")));
        m_fixture->open();
        QCOMPARE(window().options()->patternBox()->currentText(), QStringLiteral("All listed types"));
        QComboBox* box = window().options()->patternBox();
        QCOMPARE(box->itemText(box->count() - 1), QStringLiteral("All listed types"));
        QCOMPARE(box->findText(QStringLiteral("列表全部类型")), -1);
    }
};

QTEST_MAIN(EnglishWindowTest)
#include "EnglishWindowTest.moc"
