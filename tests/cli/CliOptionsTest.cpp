/*
 * Hands argument lists straight to parseCliArguments and checks the CliParse it returns, so no
 * process is started. An accepted list leaves `error` empty and its values in `options`; a refused
 * one is known by the text in `error`. The refusals also fix the limits of what the accepted lists
 * may hold.
 */
#include "cli/CliOptions.h"

#include <gtest/gtest.h>

TEST(CliOptions, DefaultsAndEveryOption)
{
    CliParse defaults = parseCliArguments({QStringLiteral("/music")});
    ASSERT_TRUE(defaults.error.isEmpty());
    EXPECT_EQ(defaults.options.root, QStringLiteral("/music"));
    EXPECT_EQ(defaults.options.patterns, QStringLiteral("*.*"));
    EXPECT_EQ(defaults.options.extensionRule, ExtensionRule::Same);
    EXPECT_EQ(defaults.options.minLength, 1);
    EXPECT_EQ(defaults.options.nameMode, NameMode::WholeNames);
    EXPECT_FALSE(defaults.options.sameSize);
    EXPECT_EQ(defaults.options.list, CliOptions::ListChoice::Similar);
    EXPECT_EQ(defaults.options.format, CliOptions::Format::Text);
    EXPECT_FALSE(defaults.options.foldVariants);
    EXPECT_FALSE(defaults.options.foldWidth);

    // Both spellings, `--name value` and `--name=value`, are mixed here. 50 and 3 are the highest
    // values taken, since 51 and 4 are refused below. After `--` nothing is read as an option, so
    // `--odd root` becomes the folder despite its dashes.
    CliParse all = parseCliArguments({"--patterns", "*.mp3;*.ape", "--ext-rule=any", "--min-length", "50",
                                      "--name-mode", "3", "--same-size", "--list", "all", "--format=tsv",
                                      "--stats", "--fold-variants", "--fold-width", "--", "--odd root"});
    ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    EXPECT_EQ(all.options.patterns, QStringLiteral("*.mp3;*.ape"));
    EXPECT_EQ(all.options.extensionRule, ExtensionRule::Any);
    EXPECT_EQ(all.options.minLength, 50);
    EXPECT_EQ(all.options.nameMode, NameMode::TokensWithoutAnyBrackets);
    EXPECT_TRUE(all.options.sameSize);
    EXPECT_TRUE(all.options.stats);
    EXPECT_TRUE(all.options.foldVariants);
    EXPECT_TRUE(all.options.foldWidth);
    EXPECT_EQ(all.options.list, CliOptions::ListChoice::All);
    EXPECT_EQ(all.options.format, CliOptions::Format::Tsv);
    EXPECT_EQ(all.options.root, QStringLiteral("--odd root"));
    EXPECT_EQ(parseCliArguments({"--format", "csv", "/r"}).options.format, CliOptions::Format::Csv);

    // Every list given is kept, in order.
    const CliParse lists =
        parseCliArguments({"--from-list", "a.tsv", "--from-list=-", "--from-list", "a.tsv"});
    // No folder is given, yet this is no error: the lists stand in for it. `a.tsv` appears twice
    // in the result, so repeats must not be merged.
    ASSERT_TRUE(lists.error.isEmpty()) << lists.error.toStdString();
    EXPECT_EQ(lists.options.fromLists, QStringList({"a.tsv", "-", "a.tsv"}));
}

TEST(CliOptions, ExtensionRulesInBothLanguages)
{
    const struct
    {
        const char* given;
        ExtensionRule rule;
    } cases[] = {{"相同", ExtensionRule::Same},        {"same", ExtensionRule::Same},
                 {"不相同", ExtensionRule::Different}, {"different", ExtensionRule::Different},
                 {"可以相同", ExtensionRule::Any},     {"any", ExtensionRule::Any}};
    for (const auto& c : cases) {
        CliParse parse = parseCliArguments({"--ext-rule", QString::fromUtf8(c.given), "/r"});
        EXPECT_EQ(parse.options.extensionRule, c.rule) << c.given;
    }
}

TEST(CliOptions, RefusedArguments)
{
    // Besides bad values, this covers no folder, two folders, an option without its value, and
    // switches given a value they do not take.
    const QStringList refused[] = {
        {},
        {"/a", "/b"},
        {"--min-length", "0", "/r"},
        {"--min-length", "51", "/r"},
        {"--min-length", "x", "/r"},
        {"--name-mode", "4", "/r"},
        {"--ext-rule", "maybe", "/r"},
        {"--list", "some", "/r"},
        {"--format", "json", "/r"},
        {"--patterns"},
        {"--unknown", "/r"},
        {"--same-size=yes", "/r"},
        {"--fold-variants=1", "/r"},
        {"--fold-width=yes", "/r"},
    };
    for (const QStringList& arguments : refused)
        EXPECT_FALSE(parseCliArguments(arguments).error.isEmpty()) << arguments.join(u' ').toStdString();
    // Neither flag needs a folder beside it to be set.
    EXPECT_TRUE(parseCliArguments({"--help"}).options.help);
    EXPECT_TRUE(parseCliArguments({"--version"}).options.version);
}
