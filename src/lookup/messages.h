// The fixed Japanese texts that the window shows and the command-line tool
// prints for the same outcomes, kept in one place so that both say the same.
#pragma once

#include <string_view>

namespace zorvek::lookup::messages {

// Before the base form with its hyphenation, above the table.
inline constexpr std::string_view kBaseFormPrefix = "原形（分綴）：";
// Before the noun's gender, under the base form.
inline constexpr std::string_view kGenderPrefix = "性：";
// Before the homonym entries to choose from.
inline constexpr std::string_view kChoiceLabel = "同音異義語選択：";
// Before the dictionary words that a word typed without diacritics may stand for.
inline constexpr std::string_view kSuggestionsLabel = "もしかして：";
// The word field held nothing but blanks.
inline constexpr std::string_view kInputError = "単語を入力してください。";
// The page has no inflection table and no entries to choose from.
inline constexpr std::string_view kNotFound = "変化表が見つかりませんでした。";
// A lookup's request or page failed; ": " and the failure's own description
// or a sentence about it follow.
inline constexpr std::string_view kFetchFailed = "取得に失敗しました";

// Around the count of what the whole table (全体) leaves out: "全体表示：ほか
// 3 行・2 列は省略しました".
inline constexpr std::string_view kHiddenPartPrefix = "全体表示：ほか ";
inline constexpr std::string_view kHiddenPartSuffix = "は省略しました";

// What adding the table to Anki came to.
inline constexpr std::string_view kAnkiAdded = "Ankiに追加しました（デッキ「Zorvek」）";
inline constexpr std::string_view kAnkiDuplicate = "この単語はもうAnkiのデッキにあります";
inline constexpr std::string_view kAnkiUnreachable =
    "Ankiに接続できません（AnkiConnect が必要です）";
inline constexpr std::string_view kAnkiTimedOut = "Ankiから応答がありません";
// Before AnkiConnect's own error text.
inline constexpr std::string_view kAnkiErrorPrefix = "Ankiのエラー: ";

}  // namespace zorvek::lookup::messages
