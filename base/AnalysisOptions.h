#pragma once

// The choices of a run's analysis, as typed values. Each front end maps its own controls or words
// onto them at its edge.

// How the extensions of a group's files must relate to the extension of the file that opens it.
enum class ExtensionRule
{
    Same,      // 相同
    Different, // 不相同
    Any,       // 可以相同
};

// What a name pass takes as its keys: whole base names, or the hyphen-separated tokens of names
// once the bracketed parts of the chosen kind are dropped.
enum class NameMode
{
    WholeNames,                  // 文件名不变（不处理）
    TokensWithoutSquareBrackets, // 屏蔽文件名中[]及其中内容
    TokensWithoutRoundBrackets,  // 屏蔽文件名中()及其中内容
    TokensWithoutAnyBrackets,    // 屏蔽文件名中[]和()及其中内容
};
