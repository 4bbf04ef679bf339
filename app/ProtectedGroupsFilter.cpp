#include "ProtectedGroupsFilter.h"

#include "lists/ResultTabs.h"
#include "lists/SimilarFilesModel.h"

#include <QAction>

ProtectedGroupsFilter::ProtectedGroupsFilter(QAction* check, SimilarFilesModel* list, ResultTabs* tabs,
                                             QObject* parent)
    : QObject(parent), m_check(check), m_list(list), m_tabs(tabs)
{
    setObjectName(QStringLiteral("ProtectedGroupsFilter"));
    m_check->setEnabled(true);
    connect(m_check, &QAction::toggled, this, &ProtectedGroupsFilter::apply);
    // Marks come with every fill, and again when the protected folders change.
    connect(m_list, &ResultListModel::protectionChanged, this, &ProtectedGroupsFilter::apply);
}

bool ProtectedGroupsFilter::isFiltering() const
{
    return m_check->isChecked();
}

void ProtectedGroupsFilter::apply()
{
    // The rows taken out before come back first (a take from before a fill gives nothing back),
    // so each filtering starts from the whole list.
    m_list->restoreRows(m_hidden);
    m_hidden = {};
    if (isFiltering()) {
        const std::shared_ptr<const SimilarEntries> similar = m_list->similarEntries();
        std::vector<char> groupShown(similar ? similar->groupCount() : 0, 0);
        for (std::size_t g = 0; g < groupShown.size(); ++g) {
            bool holds = m_list->isProtectedEntry(similar->opener(g));
            for (const std::int32_t member : similar->members(g))
                holds = holds || m_list->isProtectedEntry(member);
            groupShown[g] = holds ? 1 : 0;
        }
        m_hidden = m_list->takeRowsIf([&](int row) {
            const int record = m_list->recordOfRow(row);
            if (record < 0)
                return true;
            const std::int32_t group = (*similar)[static_cast<std::size_t>(record)].group;
            return group < 0 || !groupShown[static_cast<std::size_t>(group)];
        });
    }
    m_tabs->showSimilarFilesCount(m_list->rowCount());
}
