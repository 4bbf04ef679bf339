#include "app/FolderPicker.h"
#include "WindowFixture.h"
#include "app/FolderDialog.h"
#include "app/MainMenu.h"
#include "support/TempTree.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Answers the folder dialog and remembers how it was opened, for as long as it lives.
class AnsweredFolderDialog
{
public:
    // The lambda captures `this`, so the object has to stay at the address where it was built.
    explicit AnsweredFolderDialog(QString answer)
        : m_answer([this, answer = std::move(answer)](const QString& title, const QString& start) {
              titles.append(title);
              starts.append(start);
              return answer;
          })
    {}

    QStringList titles;
    QStringList starts;

private:
    // Declared after the lists it fills: they exist before the answer is installed and are
    // destroyed only after it has gone.
    FolderDialog::Answer::Scope m_answer;
};

class FolderPickerTest : public QObject
{
    Q_OBJECT

private:
    TempTree m_tree;

    // Takes a copy because QString::replace edits in place; a text without ROOT, such as "/" or
    // "", comes back unchanged.
    QString expand(QString text) const { return text.replace(QStringLiteral("ROOT"), m_tree.root()); }

private slots:
    void initTestCase()
    {
        m_tree.folder(QStringLiteral("music/rock"));
        m_tree.file(QStringLiteral("music/cover.jpg"));
    }

    void startFolder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::newRow("the parent of the folder") << "ROOT/music/rock"
                                                  << "ROOT/music/";
        QTest::newRow("trailing slash ignored") << "ROOT/music/rock/"
                                                << "ROOT/music/";
        // ROOT exists but ROOT/nothing does not, and the result is "/" rather than the nearest
        // existing ancestor.
        QTest::newRow("parent missing") << "ROOT/nothing/here"
                                        << "/";
        QTest::newRow("parent is a file") << "ROOT/music/cover.jpg/x"
                                          << "/";
        QTest::newRow("empty") << ""
                               << "/";
        QTest::newRow("blanks") << "   "
                                << "/";
        QTest::newRow("root") << "/"
                              << "/";
    }

    void startFolder()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QCOMPARE(folderpicker::startFolder(expand(text)), expand(start));
    }

    void dialogResult_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result");
        // An empty answer stands for cancel. The typed text is then kept and only gains its
        // closing slash.
        QTest::newRow("cancel adds a slash") << "ROOT/music"
                                             << ""
                                             << "ROOT/music/";
        // Empty text must not gain a slash on cancel, since that would turn it into the root
        // folder.
        QTest::newRow("cancel on empty text") << ""
                                              << ""
                                              << "";
        QTest::newRow("cancel on missing folder") << "ROOT/nothing"
                                                  << ""
                                                  << "ROOT/nothing/";
        QTest::newRow("chosen folder") << ""
                                       << "ROOT/music/rock"
                                       << "ROOT/music/rock/";
        QTest::newRow("chosen root") << "ROOT/music"
                                     << "/"
                                     << "/";
    }

    void dialogResult()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QString, result);
        AnsweredFolderDialog dialog(expand(answer));
        QCOMPARE(folderpicker::browseForFolder(nullptr, expand(text), QStringLiteral("t")), expand(result));
        // Comparing the whole list also proves that the dialog was opened exactly once.
        QCOMPARE(dialog.starts, QStringList({folderpicker::startFolder(expand(text))}));
    }

    void buttonAndMenuFillTheRootBox()
    {
        WindowFixture fixture;
        MainWindow& window = fixture.open();
        auto* root = fixture.find<QLineEdit>(QStringLiteral("rootBox"));
        root->setText(m_tree.path(QStringLiteral("music/rock")));
        {
            AnsweredFolderDialog dialog(m_tree.path(QStringLiteral("music")));
            fixture.find<QPushButton>(QStringLiteral("browseButton"))->click();
            QCOMPARE(dialog.titles, QStringList({"请选择要搜索的目录:"}));
            QCOMPARE(dialog.starts, QStringList({m_tree.path(QStringLiteral("music/"))}));
        }
        QCOMPARE(root->text(), m_tree.path(QStringLiteral("music/")));
        {
            // Braces are needed here: with parentheses, `dialog(QString())` would declare a
            // function. The null string acts as cancel.
            AnsweredFolderDialog dialog{QString()};
            window.menu()->action(MainMenu::ChooseRootFolder)->trigger();
            // The text is the same before and after a cancel, so only this count shows that the
            // menu entry opened the dialog.
            QCOMPARE(dialog.titles.size(), 1);
        }
        QCOMPARE(root->text(), m_tree.path(QStringLiteral("music/")));
    }
};

// Supplies main(); the moc include below it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(FolderPickerTest)
#include "FolderPickerTest.moc"
