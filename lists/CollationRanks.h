#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The place of each text in the collation order of the interface language (pinyin order for
// Chinese), letter case ignored: equal texts share a rank, and ranks compare as the texts do.
// Each distinct text is turned into a sort key once, so a column of a million rows sorts by
// comparing integers.
std::vector<std::uint32_t> collationRanks(std::size_t count,
                                          const std::function<QString(std::size_t)>& textAt);
