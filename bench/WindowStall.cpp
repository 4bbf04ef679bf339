// The window program over one tree, with a timer on the window's thread that records the longest
// gap between two of its ticks: once while the run walks and analyses, once while the lists are
// filled. The window stays responsive when the first stays short.
//   window_stall --root TREE [--name-mode 0-3]
#include "app/MainWindow.h"
#include "app/OptionFrame.h"
#include "app/WindowProgram.h"
#include "engine/LargeBlocks.h"
#include "lists/AllFilesModel.h"
#include "lists/SimilarFilesModel.h"
#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int TickMs = 2;
constexpr int ShortGapMs = 20;

// The longest gaps between ticks, told apart by what the window did in them.
class StallMeter : public QObject
{
public:
    explicit StallMeter(MainWindow& window)
    {
        for (ResultListModel* list : {static_cast<ResultListModel*>(window.allFilesModel()),
                                      static_cast<ResultListModel*>(window.similarFilesModel())})
            connect(list, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_filled = true; });
        connect(&m_timer, &QTimer::timeout, this, &StallMeter::tick);
        m_timer.start(TickMs);
        m_sinceTick.start();
        m_sinceStart.start();
    }

    qint64 runStall() const { return m_runStall; }
    qint64 fillStall() const { return m_fillStall; }
    // When the longest gap of the walk and analysis ended, from the start.
    qint64 runStallAt() const { return m_runStallAt; }

private:
    void tick()
    {
        const qint64 gap = m_sinceTick.restart();
        // A gap in which a list was filled (its rows, icons and column widths) counts as filling,
        // and so do the gaps after it until the view has laid out and painted its new rows: the
        // filling ends at the first short gap.
        qint64& longest = m_filled ? m_fillStall : m_runStall;
        if (gap > longest && !m_filled)
            m_runStallAt = m_sinceStart.elapsed();
        longest = std::max(longest, gap);
        if (gap <= ShortGapMs)
            m_filled = false;
    }

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_sinceStart;
    qint64 m_runStallAt = 0;
    bool m_filled = false;
    qint64 m_runStall = 0;
    qint64 m_fillStall = 0;
};

} // namespace

int main(int argc, char** argv)
{
    keepLargeBlocksOutOfTheHeap();
    QString root;
    int nameMode = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--root") == 0)
            root = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--name-mode") == 0)
            nameMode = std::clamp(std::atoi(argv[i + 1]), 0, 3);
    }
    if (root.isEmpty()) {
        std::fputs("usage: window_stall --root TREE [--name-mode 0-3]\n", stderr);
        return 2;
    }
    StallMeter* meter = nullptr;
    return runWindowProgram(argc, argv, [&](MainWindow& window) {
        MessageBox::Answer::set([&window, &meter](const MessageBox::Shown& shown) {
            if (shown.kind != MessageKind::Information) {
                std::fprintf(stderr, "%s\n", qPrintable(shown.text));
                return;
            }
            std::printf("files: %d\nsimilar rows: %d\n", window.allFilesModel()->rowCount(),
                        window.similarFilesModel()->rowCount());
            std::printf("longest gap while the lists fill: %lld ms\n",
                        static_cast<long long>(meter->fillStall()));
            std::printf("the longest stall of the walk and analysis ended %lld ms after the start\n",
                        static_cast<long long>(meter->runStallAt()));
            std::printf("max event-loop stall: %lld ms\n", static_cast<long long>(meter->runStall()));
            // Leaves the event loop without closing the window, so no settings are saved.
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(0, &window, [&window, &meter, root, nameMode] {
            window.options()->rootEdit()->setText(root);
            window.options()->patternBox()->setEditText(QStringLiteral("*.*"));
            window.options()->nameModeBox()->setCurrentIndex(nameMode);
            meter = new StallMeter(window);
            meter->setParent(&window);
            window.options()->startStopButton()->click();
        });
    });
}
