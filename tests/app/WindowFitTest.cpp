// The window and its dialogs fit their texts: every label, button, check box and combo box shows
// its whole text, lies within its parent, and overlaps none of its siblings. The suite runs this
// binary once per scale factor (QT_SCALE_FACTOR is read when the application starts); each test
// runs once per interface language, and once with every text of the window made twice as long,
// as a longer translation would make it.
#include "WindowFixture.h"
#include "app/ProtectedFoldersDialog.h"
#include "app/RenameDialog.h"
#include "extras/AboutBox.h"
#include "lists/AllFilesModel.h"
#include "lists/FileIconCache.h"
#include "lists/FindFileWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The source language needs no translation; every other one is built into the programs.
const QString SourceLanguage = QStringLiteral("zh_CN");
const QStringList Languages = {SourceLanguage, QStringLiteral("en")};
// Not a language: the source texts, each written twice.
const QString DoubledTexts = QStringLiteral("doubled");
// Where the program's compiled translations are looked for, as mingjing_LANGUAGE.qm.
const QString TranslationFolder = QStringLiteral(":/i18n");

// Controls whose text must show whole, and sibling widgets that must not overlap, are our own:
// Qt's inner parts of a widget are named "qt_..." or not at all.
bool isOwnWidget(const QWidget* widget)
{
    return !widget->objectName().isEmpty() && !widget->objectName().startsWith(QStringLiteral("qt_"));
}

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    return {};
}

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6")
        .arg(widget->objectName(), textOf(widget))
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height());
}

// The size a control of text needs to show all of it, or an invalid size for other widgets.
QSize neededSize(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap())
            return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget))
        return widget->sizeHint();
    return {};
}

// What is wrong with the layout of the shown widgets under root, one line each; counts the
// controls of text it looked at.
QStringList layoutFaults(const QWidget& root, int* controlsOfText = nullptr)
{
    QStringList faults;
    QList<const QWidget*> parents{&root};
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisible() && !widget->isWindow())
            parents.append(widget);
    for (const QWidget* parent : parents) {
        QList<const QWidget*> siblings;
        for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow() && isOwnWidget(child))
                siblings.append(child);
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            const QWidget* control = siblings[i];
            const QSize needed = neededSize(control);
            if (controlsOfText && needed.isValid())
                ++*controlsOfText;
            if (needed.isValid() &&
                (needed.width() > control->width() || needed.height() > control->height()))
                faults.append(QStringLiteral("%1 needs %2x%3")
                                  .arg(describe(control))
                                  .arg(needed.width())
                                  .arg(needed.height()));
            if (!parent->rect().contains(control->geometry()))
                faults.append(QStringLiteral("%1 reaches out of %2 (%3x%4)")
                                  .arg(describe(control), parent->objectName())
                                  .arg(parent->width())
                                  .arg(parent->height()));
            for (qsizetype j = i + 1; j < siblings.size(); ++j)
                if (control->geometry().intersects(siblings[j]->geometry()))
                    faults.append(describe(control) + QStringLiteral(" overlaps ") + describe(siblings[j]));
        }
    }
    return faults;
}

// Writes every text of the controls under root twice.
void doubleTexts(QWidget& root)
{
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            label->setText(label->text().repeated(2));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty())
            button->setText(button->text().repeated(2));
        else if (auto* box = qobject_cast<QComboBox*>(widget); box && !box->isEditable())
            for (int i = 0; i < box->count(); ++i)
                box->setItemText(i, box->itemText(i).repeated(2));
    }
}

} // namespace

class WindowFitTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<WindowFixture> m_fixture;
    QString m_language;

    MainWindow& window() { return m_fixture->window(); }

    // Shows the widget, its texts as the test's language gives them, and waits until it is laid
    // out.
    void showInLanguage(QWidget& widget)
    {
        if (m_language == DoubledTexts)
            doubleTexts(widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCoreApplication::sendPostedEvents();
    }

    static void verifyLaidOut(const QWidget& widget, const QString& when)
    {
        int controlsOfText = 0;
        const QStringList faults = layoutFaults(widget, &controlsOfText);
        // A window not yet shown would pass with nothing looked at.
        QVERIFY2(controlsOfText > 0, qPrintable(when));
        QVERIFY2(faults.isEmpty(),
                 qPrintable(when + QStringLiteral(":\n  ") + faults.join(QStringLiteral("\n  "))));
    }

    void addLanguageRows()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : Languages)
            QTest::newRow(qPrintable(language)) << language;
        QTest::newRow(qPrintable(DoubledTexts)) << DoubledTexts;
    }

private slots:
    void init()
    {
        // The data of the test function is not in reach of init(): its tag names the language.
        m_language = QString::fromLatin1(QTest::currentDataTag());
        if (!m_language.isEmpty() && m_language != SourceLanguage && m_language != DoubledTexts) {
            m_translator = std::make_unique<QTranslator>();
            QVERIFY2(m_translator->load(QStringLiteral("mingjing_") + m_language, TranslationFolder),
                     qPrintable(QStringLiteral("no translation into ") + m_language));
            QCoreApplication::installTranslator(m_translator.get());
        }
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open();
    }

    void cleanup()
    {
        m_fixture.reset();
        m_translator.reset();
    }

    void mainWindowFitsItsTexts_data() { addLanguageRows(); }
    void mainWindowFitsItsTexts()
    {
        showInLanguage(window());
        for (const bool smallest : {false, true}) {
            if (smallest) {
                window().resize(1, 1);
                QTRY_COMPARE(window().size(), window().minimumSize());
            }
            for (const int tab : {ResultTabs::AllFilesTab, ResultTabs::SimilarFilesTab}) {
                window().tabs()->setCurrentIndex(tab);
                QCoreApplication::sendPostedEvents();
                verifyLaidOut(
                    window(),
                    QStringLiteral("%1 size, tab %2").arg(smallest ? "smallest" : "start").arg(tab));
            }
        }
    }

    void listsTakeTheRoomTheWindowGains_data() { addLanguageRows(); }
    void listsTakeTheRoomTheWindowGains()
    {
        showInLanguage(window());
        const QSize growth(300, 200);
        for (const int tab : {ResultTabs::AllFilesTab, ResultTabs::SimilarFilesTab}) {
            window().tabs()->setCurrentIndex(tab);
            window().resize(window().minimumSize());
            QTRY_COMPARE(window().size(), window().minimumSize());
            const QWidget* list = window().tabs()->viewOfTab(tab);
            const QSize listBefore = list->size();
            const QSize optionsBefore = window().options()->size();
            const QRect startButtonBefore = window().options()->startStopButton()->geometry();
            window().resize(window().minimumSize() + growth);
            QTRY_COMPARE(list->size(), listBefore + growth);
            // The option frame only widens, and the start button stays as it is.
            QCOMPARE(window().options()->size(), optionsBefore + QSize(growth.width(), 0));
            QCOMPARE(window().options()->startStopButton()->size(), startButtonBefore.size());
        }
    }

    void dialogsFitTheirTexts_data() { addLanguageRows(); }
    void dialogsFitTheirTexts()
    {
        FileEntry entry;
        entry.fullPath = QStringLiteral("/音乐/歌手甲-情歌[现场].flac");
        entry.baseName = QStringLiteral("歌手甲-情歌[现场]");
        entry.extension = QStringLiteral("flac");
        entry.folderPath = QStringLiteral("/音乐");
        window().allFilesModel()->fill(std::make_shared<FileEntryList>(FileEntryList{entry}), nullptr);
        RenameDialog rename(m_fixture->shell, m_fixture->fileSystem, entry.fullPath.toUtf8(),
                            RenameDialog::ListRow{window().allFilesModel(), 0}, &window());
        showInLanguage(rename);
        verifyLaidOut(rename, QStringLiteral("rename dialog"));

        FileIconCache icons;
        FindFileWindow results(icons);
        results.fill(*window().allFilesModel(), {0}, QStringLiteral("情歌"));
        showInLanguage(results);
        verifyLaidOut(results, QStringLiteral("find results at their start size"));
        results.resize(1, 1);
        QTRY_COMPARE(results.size(), results.minimumSize());
        verifyLaidOut(results, QStringLiteral("find results at their smallest"));

        AboutBox about(m_fixture->shell, QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
        showInLanguage(about);
        verifyLaidOut(about, QStringLiteral("About box"));

        ProtectedFoldersDialog protectedFolders(
            {QStringLiteral("/音乐/收藏"), QStringLiteral("/home/用户/Music")});
        showInLanguage(protectedFolders);
        verifyLaidOut(protectedFolders, QStringLiteral("protected folders dialog"));
    }

    // The test's own check finds what it is for.
    void overlapsAndCutTextsAreFound()
    {
        QWidget parent;
        parent.resize(300, 100);
        auto* label = new QLabel(QStringLiteral("搜索文件扩展名："), &parent);
        label->setObjectName(QStringLiteral("label"));
        auto* button = new QPushButton(QStringLiteral("查找第一个"), &parent);
        button->setObjectName(QStringLiteral("button"));
        label->setGeometry(QRect(QPoint(0, 0), label->sizeHint()));
        button->setGeometry(QRect(QPoint(label->width() + 4, 0), button->sizeHint()));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(layoutFaults(parent), QStringList());

        button->move(label->width() - 1, 0);
        QCOMPARE(layoutFaults(parent).size(), 1);
        QVERIFY(layoutFaults(parent).first().contains(QStringLiteral("overlaps")));
        button->move(label->width() + 4, 0);
        label->resize(label->width() - 2, label->height());
        QCOMPARE(layoutFaults(parent).size(), 1);
        QVERIFY(layoutFaults(parent).first().contains(QStringLiteral("needs")));
        label->resize(label->sizeHint());
        button->move(parent.width() - button->width() / 2, 0);
        QCOMPARE(layoutFaults(parent).size(), 1);
        QVERIFY(layoutFaults(parent).first().contains(QStringLiteral("reaches out")));
    }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
