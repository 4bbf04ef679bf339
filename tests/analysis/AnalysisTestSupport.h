#pragma once

#include "base/AnalysisOptions.h"
#include "base/FileEntry.h"
#include "base/SimilarEntries.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace analysis_test {

// The extension rule of the window's label, so that test tables read as the window does.
inline ExtensionRule ruleNamed(const QString& label)
{
    if (label == QStringLiteral("不相同"))
        return ExtensionRule::Different;
    if (label == QStringLiteral("可以相同"))
        return ExtensionRule::Any;
    return ExtensionRule::Same;
}

// The name mode of the window's choice index 0 to 3.
inline NameMode nameModeAt(int index)
{
    constexpr NameMode modes[] = {NameMode::WholeNames, NameMode::TokensWithoutSquareBrackets,
                                  NameMode::TokensWithoutRoundBrackets, NameMode::TokensWithoutAnyBrackets};
    return modes[index];
}

// A found file as the collection would record it; the type text is made from the extension
// unless given, so files of one extension share a type as they do on disk.
inline FileEntry entry(const QString& baseName, const QString& extension = QStringLiteral("mp3"),
                       const QString& sizeKB = QStringLiteral("1.00"), const QString& fileType = QString())
{
    FileEntry e;
    e.baseName = baseName;
    e.extension = extension;
    e.fileType = fileType.isNull() ? extension.toUpper() + QStringLiteral(" 文件") : fileType;
    e.sizeKB = sizeKB;
    e.folderPath = QStringLiteral("/music");
    e.fullPath = e.folderPath + u'/' + baseName + (extension.isEmpty() ? QString() : u'.' + extension);
    return e;
}

// The groups in one line, entries numbered from 1: "N3" a name group headed by entry 3, "T歌手"
// a token group, "S文件大小：2.00" a size group, a bare number a member.
inline QString describeGroups(const SimilarEntries& similar)
{
    QStringList parts;
    for (std::size_t g = 0; g < similar.groupCount(); ++g) {
        switch (similar.groupKind(g)) {
        case GroupKind::WholeName:
            parts.append(QStringLiteral("N%1").arg(similar.opener(g) + 1));
            break;
        case GroupKind::Token:
            parts.append(u'T' + similar.key(g));
            break;
        case GroupKind::Size:
            parts.append(QStringLiteral("S文件大小：") + similar.key(g));
            break;
        }
        for (const std::int32_t member : similar.members(g))
            parts.append(QString::number(member + 1));
    }
    return parts.join(u' ');
}

} // namespace analysis_test
