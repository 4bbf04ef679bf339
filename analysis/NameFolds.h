#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The optional folds of names and tokens, applied after letter-case folding and bracket removal:
// Traditional characters to Simplified ones, one character for one (the first candidate of
// OpenCC's character table, no phrases), and full-width ASCII forms and the ideographic space to
// their ASCII counterparts. Both keep a name's number of characters.
class NameFolds
{
public:
    NameFolds() = default;
    NameFolds(bool variants, bool width);

    bool any() const { return m_variants != nullptr || m_width; }

    // The folded text.
    QString apply(QStringView text) const;

    // Appends the fold of a text in SubstringIndex's encoding, in that encoding.
    void appendFoldedEncoding(std::string_view encoded, std::string& out) const;

    struct VariantTable;

private:
    const VariantTable* m_variants = nullptr;
    bool m_width = false;
};
