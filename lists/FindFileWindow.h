#pragma once

#include "widgets/DialogAnswer.h"

#include <QDialog>

#include <memory>
#include <vector>

class AllFilesModel;
class FileIconCache;
class QAction;
class QLabel;
class QMenu;
class ResultListView;

// The find-results window: a smaller copy of the all-files list holding the rows a keyword
// search collected, with its own count label, its own column sort and a context menu of file
// actions. It opens modal and maximised; every search makes a new one.
class FindFileWindow : public QDialog
{
    Q_OBJECT

public:
    // The items of the context menu, in menu order.
    enum MenuItem
    {
        OpenFile,
        OpenInTextEditor,
        OpenFolder,
        OpenFolderAndSelect,
        DeleteFile,
        UndoDelete,
        ExportList,
    };

    explicit FindFileWindow(FileIconCache& icons, QWidget* parent = nullptr);
    ~FindFileWindow() override;

    // Copies rows of the all-files list (in the given order), fits the columns, and sets the
    // caption and the count for the keyword.
    void fill(const AllFilesModel& source, const std::vector<int>& sourceRows, const QString& keyword);

    AllFilesModel& model() const { return *m_model; }
    ResultListView* list() const { return m_list; }
    QMenu* contextMenu() const { return m_menu; }
    QAction* menuAction(MenuItem item) const;
    int selectedRow() const;

    // "文件数：" and the row count of this list.
    void showCount();

    static QString captionFor(const QString& keyword);

    // Shows the window modally and maximised and discards it when it closes. Answered in advance
    // (widgets/DialogAnswer.h), the answerer takes the window instead.
    using Answer = DialogAnswer<FindFileWindow, void(std::unique_ptr<FindFileWindow>)>;
    static void showModal(std::unique_ptr<FindFileWindow> window);

private:
    AllFilesModel* m_model = nullptr;
    QLabel* m_count = nullptr;
    ResultListView* m_list = nullptr;
    QMenu* m_menu = nullptr;
    std::vector<QAction*> m_actions;
};
