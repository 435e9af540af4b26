// A note for Anki made from a table: the fields of zorvek's own note type,
// and that type's definition. zorvek brings its own type rather than Anki's
// stock "Basic": the stock type's name and field names follow the language
// of the learner's Anki, so a Japanese Anki names them differently.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lookup/types.h"

namespace zorvek::lookup {

inline constexpr std::string_view kAnkiDeckName = "Zorvek";
inline constexpr std::string_view kAnkiModelName = "Zorvek (チェコ語変化表)";
// The fields of the note type, in order; the first is the card's front and
// the field Anki tells duplicates by.
inline constexpr std::array<std::string_view, 4> kAnkiFieldNames = {"Czech", "Table", "Word",
                                                                    "Gender"};
// The tag every note of zorvek's carries.
inline constexpr std::string_view kAnkiTag = "zorvek";

// The note type's one card: the word in front, the glossed table behind.
inline constexpr std::string_view kAnkiCardName = "変化表";
inline constexpr std::string_view kAnkiCardFront = R"(<div class="czech">{{Czech}}</div>)";
inline constexpr std::string_view kAnkiCardBack =
    R"({{FrontSide}}<hr id="answer">{{#Gender}}<div class="gender">{{Gender}}</div>{{/Gender}})"
    R"(<div class="table">{{Table}}</div>)";
inline constexpr std::string_view kAnkiCardCss =
    ".card { font-family: \"Hiragino Sans\", sans-serif; font-size: 18px; text-align: center; }\n"
    ".czech { font-size: 32px; }\n"
    ".gender { margin: 8px; }\n"
    ".table table { border-collapse: collapse; margin: 0 auto; }\n"
    ".table td { border: 1px solid #999; padding: 2px 8px; text-align: left; }\n";

// Every field is HTML, as Anki keeps them: page text in them is escaped.
struct AnkiNote {
  // The base form as a word (without its hyphenation), or the looked-up word
  // when the page gives none.
  std::string czech;
  // The glossed whole table as an HTML table.
  std::string table;
  // The word the learner looked up.
  std::string word;
  // The noun's gender as the window shows it, or empty.
  std::string gender;
};

// The note for a table: `whole` is its whole view (shown_table with
// TableView::whole), `base_form` and `gender` as the page gives them, `word`
// the looked-up word.
AnkiNote anki_note(const ShownRows& whole, std::string_view base_form, std::string_view gender,
                   std::string_view word);

}  // namespace zorvek::lookup
