// The notes are written for a Japanese learner reading a Czech table: each
// says what the row or column is used for, with a short Czech example. They
// stay plain text; the window shows them as tooltips and the CLI passes them
// on in its JSON.
#include "analysis/usage_notes.h"

#include <algorithm>

#include "analysis/text.h"

namespace zorvek::analysis {

// The two halves of each transgressive note: what the tense means, and whose
// form the row gives. The long and the abbreviated heading share them.
#define PRESENT_TRANSGRESSIVE                                                                                 \
  "副動詞（přechodník）現在：主文の動作と同時に行われる動作「〜しながら」"    \
  "を表す。主に不完了体の動詞から作る。今日では書き言葉・古風な文体でしか" \
  "使わない。"
// Holds only string literals, so a use such as PAST_TRANSGRESSIVE MASCULINE_ROW " min. は …" is
// joined by the compiler into one literal before the table is initialised. Every line but the last
// needs its closing backslash; without it the definition ends early and the rest of the text is
// left as stray literals.
#define PAST_TRANSGRESSIVE                                                                                 \
  "副動詞（přechodník）過去：主文の動作より前に終わった動作「〜してから、" \
  "〜し終えて」を表す。主に完了体の動詞から作る（udělav, udělavši, "             \
  "udělavše）。今日では書き言葉・古風な文体でしか使わない。"
// Follows a tense half directly: that half already ends in a full stop, so no separator is needed
// between them. Four entries use this text, the long and the abbreviated heading in each tense, so
// an edit here changes four notes.
#define MASCULINE_ROW \
  "単数の欄は主語が男性単数のときの形、複数の欄は主語が複数のとき（性を問わない）の形。"
// Differs from the masculine text only in what it says of the singular column. The plural wording
// is the same in both macros, since the plural form does not depend on gender, so a change to it
// has to be made in both.
#define FEMININE_NEUTER_ROW                                                                                                                       \
  "単数の欄は主語が女性または中性の単数のときの形、複数の欄は主語が複数のとき（性を問わない）の形" \
  "。"

// Same order as CZ_JP_REGEX_RULES.
constinit const std::array<UsageNote, 24> USAGE_NOTES = {{
    {"jednotné číslo",
     "単数：ひとつのもの・一人の人を指す形。動詞では主語が単数（já / ty / on, ona, ono）の"
     "ときの形。"},
    {"množné číslo",
     "複数：二つ以上のもの・二人以上の人を指す形。動詞では主語が複数（my / vy / oni, ony, "
     "ona）のときの形。主語・目的語の位置では、数詞 2〜4（dva, tři, čtyři）の後は複数１格"
     "（tři ženy）、5 以上（pět …）の後は複数２格（pět žen）になる。"},
    {"1. pád",
     "１格（主格）：文の主語、また být の後の述語（To je žena.）。辞書の見出しの形。"
     "問い：kdo? co?（だれが？ 何が？）。前置詞とは結びつかない。"},
    {"2. pád",
     "２格（生格）：「〜の」（所属・部分：kus chleba）、量を表す語や 5 以上の数の後"
     "（hodně vody, pět žen）。問い：koho? čeho?（だれの？ 何の？）。よく使う前置詞："
     "bez（〜なしで）, do（〜の中へ・〜まで）, od（〜から）, z / ze（〜の中から）, "
     "u（〜のそばで・〜の家で）, kolem（〜のまわりに）, podle（〜によれば・〜に沿って）。"},
    {"3. pád",
     "３格（与格）：「〜に」。物や行為を受け取る相手（Dám to mámě.）、感じる人（Je mi "
     "zima.）。問い：komu? čemu?（だれに？ 何に？）。よく使う前置詞：k / ke（〜の方へ・"
     "〜のところへ）, proti（〜に反して・〜の向かいに）, díky（〜のおかげで）, "
     "kvůli（〜のせいで・〜のために）。"},
    {"4. pád",
     "４格（対格）：「〜を」。他動詞の直接目的語（Vidím ženu.）。問い：koho? co?（だれを？ "
     "何を？）。よく使う前置詞：pro（〜のために・〜を取りに）, přes（〜を越えて・〜を通って）, "
     "za（〜の代わりに・〜後に：za hodinu）, na（〜へ：jít na poštu）, o（〜について心配する"
     "：starat se o …、〜にもたれて）, v（曜日・時刻：v pondělí、〜を信じる：věřit v …）。"
     "na, za, pod, nad, před, mezi は行き先（〜へ）を表すときに４格をとる（場所「〜で」なら"
     " na は６格、ほかは７格）。"},
    {"5. pád",
     "５格（呼格）：人や動物に呼びかけるときの形（oslovení）：Petře!, Jano!, Pane "
     "profesore!。問いはなく、前置詞とも結びつかない。"},
    {"6. pád",
     "６格（前置格）：必ず前置詞の後で使い、単独では使わない。問い：o kom? o čem?（だれに"
     "ついて？ 何について？）。前置詞は o（〜について：mluvit o škole）, v / ve（〜の中で・"
     "〜で：v Praze）, na（〜の上で・〜で：na stole, na poště）, po（〜の後で・〜じゅうを："
     "po obědě, po městě）, při（〜の際に・〜のそばで：při práci）の後だけ。"},
    {"7. pád",
     "７格（造格）：道具・手段「〜で」（psát perem, jet vlakem）、být・stát se の後の職業など"
     "（Je učitelem.）。問い：kým? čím?（だれによって？ 何で？）。よく使う前置詞：s / se（〜と"
     "一緒に：s mámou）, za（〜の後ろで：za domem）, před（〜の前で：před domem）, "
     "nad（〜の上方で）, pod（〜の下で）, mezi（〜の間で）。"},
    {"1. osoba",
     "１人称：話し手。単数は já（私）、複数は my（私たち）。動詞の形で主語がわかるので、"
     "já・my はふつう省く（Dělám. 私はする）。"},
    {"2. osoba",
     "２人称：聞き手。単数は ty（親しい相手ひとり）、複数は vy（二人以上の相手、または"
     "丁寧に話すときの相手ひとり）。"},
    {"3. osoba",
     "３人称：話し手・聞き手以外の人や物。単数は on / ona / ono（彼・彼女・それ）、複数は "
     "oni / ony / ona。名詞が主語のときもこの形（Žena dělá.）。"},
    {"rozkazovací způsob",
     "命令形：命令・依頼の形。単数の欄は ty への命令（dělej!）、複数の欄は「〜しよう」の my "
     "の形（dělejme!）と vy への命令（dělejte!：二人以上の相手、または丁寧に話す相手ひとり）。"
     "否定の命令はふつう不完了体で作る（Nedělej to!）。"},
    {"příčestí činné",
     "能動分詞（l 分詞）：過去形と条件法を作る形。過去形は být の現在形と組み合わせる："
     "dělal jsem（私はした）, dělal jsi, dělal（３人称は být なし）。条件法は by と："
     "dělal bych（私ならするだろう）。語尾は主語の性・数で変わる（-l, -la, -lo / -li, -ly, "
     "-la）。"},
    {"příčestí trpné",
     "受動分詞：受け身を作る形。být と組み合わせる：Dopis byl napsán.（手紙は書かれた）。"
     "語尾は主語の性・数で変わる（-n / -t, -na / -ta, -no / -to …）。"},
    {"přechodník přítomný, m.", PRESENT_TRANSGRESSIVE MASCULINE_ROW},
    {"přechodník přít., m.",
     PRESENT_TRANSGRESSIVE MASCULINE_ROW " přít. は přítomný（現在）の略。"},
    {"přechodník přítomný, ž. + s.", PRESENT_TRANSGRESSIVE FEMININE_NEUTER_ROW},
    {"přechodník přít., ž. + s.",
     PRESENT_TRANSGRESSIVE FEMININE_NEUTER_ROW " přít. は přítomný（現在）の略。"},
    {"přechodník minulý, m.", PAST_TRANSGRESSIVE MASCULINE_ROW},
    {"přechodník min., m.", PAST_TRANSGRESSIVE MASCULINE_ROW " min. は minulý（過去）の略。"},
    {"přechodník minulý, ž. + s.", PAST_TRANSGRESSIVE FEMININE_NEUTER_ROW},
    {"přechodník min., ž. + s.",
     PAST_TRANSGRESSIVE FEMININE_NEUTER_ROW " min. は minulý（過去）の略。"},
    {"verbální substantivum",
     "動名詞：動詞から作った中性名詞「〜すること」（dělání＝すること、psaní＝書くこと）。"
     "stavení 型の中性名詞として変化する。"},
}};

#undef PRESENT_TRANSGRESSIVE
#undef PAST_TRANSGRESSIVE
#undef MASCULINE_ROW
#undef FEMININE_NEUTER_ROW

// Compares whole terms byte by byte and stops at the first equal one. Nothing is trimmed,
// case-folded or expanded: "1. pád" is found but "1. Pád" is not, and the abbreviated
// transgressive headings need entries of their own. The result points into a string literal, so it
// stays valid after the text behind `term` is gone.
std::string_view usage_note(std::string_view term) {
  // std::find_if rather than std::ranges::find: libc++ 14 has no ranges
  // algorithms yet.
  const auto found = std::find_if(USAGE_NOTES.begin(), USAGE_NOTES.end(),
                                  [term](const UsageNote& entry) { return entry.term == term; });
  // An empty view is the only sign of a missing term, so an entry whose note was empty could not
  // be told apart from no entry.
  return found == USAGE_NOTES.end() ? std::string_view{} : found->note;
}

// Goes from index to term to note, so it does not rely on USAGE_NOTES having the order of the
// rules. Repeated indices give repeated notes, and an empty span gives an empty vector. Since
// entries can be skipped, position i of the result need not belong to position i of the input.
std::vector<std::string_view> usage_notes_for(std::span<const std::size_t> glossed_rules) {
  std::vector<std::string_view> notes;
  for (const std::size_t rule : glossed_rules) {
    // Has to come before the subscript below, which is no place to rely on a bounds check. The
    // index is unsigned, so a negative number converted to it becomes huge and is skipped here
    // too.
    if (rule >= CZ_JP_REGEX_RULES.size()) continue;
    const std::string_view note = usage_note(CZ_JP_REGEX_RULES[rule].term);
    // A rule without a note adds nothing, so that callers get no blank entries.
    if (!note.empty()) notes.push_back(note);
  }
  return notes;
}

}  // namespace zorvek::analysis
