/*
 * Turns the argument list into one Options value, or throws UsageError with the message that the
 * command's main prints. A single pass sets flags at once and collects words and the values of
 * --id, --dotaz and --page. Only after the pass are these checked against each other and a mode
 * chosen, so the order of the arguments does not matter. Help and version requests leave the pass
 * early and skip those checks.
 */
#include "cli/options.h"

#include <string_view>

namespace zorvek::cli {

namespace {

// Walks the arguments, splitting "--name=value" and handing out values.
class ArgumentReader {
 public:
  // Keeps a reference, not a copy, so the vector has to outlive the reader.
  explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool done() const { return next_ >= arguments_.size(); }
  // Call only while done() is false, as the subscript is not checked. The reference points into
  // the caller's vector and stays valid over later calls.
  const std::string& take() { return arguments_[next_++]; }

  // The value of option `name`: the text after "=", or the next argument.
  std::string value_of(std::string_view name, const std::optional<std::string>& inline_value) {
    // An empty text after "=" is still a value: "--query=" gives an empty string and does not
    // consume the next argument.
    if (inline_value) return *inline_value;
    if (done()) throw UsageError(std::string(name) + " needs a value");
    // The next argument is taken whatever it looks like, so "--query --json" makes "--json" the
    // word to mark and leaves JSON output off.
    return take();
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

// Tests whether the slot is set, not whether its text is empty, so "--query= --query=a" is refused
// as well.
void set_once(std::optional<std::string>& slot, std::string value, std::string_view name) {
  if (slot) throw UsageError(std::string(name) + " given twice");
  slot = std::move(value);
}

// Chooses the mode from what was given and checks that it fits together.
void settle_mode(Options& options, const std::vector<std::string>& words,
                 const std::optional<std::string>& id, const std::optional<std::string>& dotaz,
                 const std::optional<std::string>& page) {
  // Counts kinds of source, not arguments: two words make 1 and get past the next two checks, to
  // be refused below with the hint about quoting. --dotaz is not counted, so given alone it is
  // reported as a missing source.
  const int sources = (words.empty() ? 0 : 1) + (id ? 1 : 0) + (page ? 1 : 0);
  if (sources == 0) throw UsageError("give a WORD, --id ID --dotaz WORD, or --page FILE");
  if (sources > 1) throw UsageError("give only one of WORD, --id or --page");
  if (dotaz && !id) throw UsageError("--dotaz belongs to --id");
  if (words.size() > 1) throw UsageError("give one WORD (quote a phrase)");
  // Tested apart from the count above, where "--id=" has already passed as a source because the
  // option is set.
  if (id && id->empty()) throw UsageError("--id needs a value that is not empty");
  if (id) {
    options.mode = Mode::choice;
    options.id = *id;
    options.dotaz = dotaz.value_or("");
  } else if (page) {
    options.mode = Mode::page;
    options.page_path = *page;
  } else {
    options.mode = Mode::word;
    options.word = words.front();
  }
}

}  // namespace

Options parse_options(const std::vector<std::string>& arguments) {
  Options options;
  std::vector<std::string> words;
  std::optional<std::string> id, dotaz, page;
  ArgumentReader reader(arguments);
  bool options_ended = false;
  while (!reader.done()) {
    const std::string& argument = reader.take();
    // A lone "-" is a word here; in "--page -" it never reaches this test, because value_of has
    // already taken it. An empty argument does not start with "-" and so is a word too.
    if (options_ended || argument == "-" || !argument.starts_with("-")) {
      words.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    const auto equals = argument.find('=');
    // Without "=", `equals` is npos and substr returns the whole argument. Only the first "="
    // splits: "--query=a=b" gives the name "--query" and the value "a=b".
    const std::string name = argument.substr(0, equals);
    std::optional<std::string> inline_value;
    if (equals != std::string::npos) inline_value = argument.substr(equals + 1);

    if (name == "-h" || name == "--help" || name == "--version") {
      // A fresh value drops the flags read so far. Errors in earlier arguments have already been
      // thrown, so help wins only over what follows it.
      Options request;
      request.mode = name == "--version" ? Mode::version : Mode::help;
      return request;
    }
    // A flag with a value, such as "--json=1", fails this test and the ones like it, and ends in
    // the unknown-option error. Repeating a plain flag is harmless, as it sets the same bool
    // again.
    if (name == "--json" && !inline_value) {
      options.json = true;
    } else if (name == "--tsv" && !inline_value) {
      options.tsv = true;
    } else if (name == "--all" && !inline_value) {
      options.all = true;
    } else if (name == "--anki" && !inline_value) {
      options.anki = true;
    } else if (name == "--id") {
      set_once(id, reader.value_of(name, inline_value), name);
    } else if (name == "--dotaz") {
      set_once(dotaz, reader.value_of(name, inline_value), name);
    } else if (name == "--page") {
      set_once(page, reader.value_of(name, inline_value), name);
    } else if (name == "--query") {
      set_once(options.query, reader.value_of(name, inline_value), name);
    } else if (name == "--base-url") {
      set_once(options.base_url, reader.value_of(name, inline_value), name);
    } else {
      throw UsageError("unknown option " + argument);
    }
  }
  // Has to wait for the end of the loop: --dotaz may come before its --id, and a second source may
  // be the last argument.
  settle_mode(options, words, id, dotaz, page);
  if (options.json && options.tsv) throw UsageError("give only one of --json or --tsv");
  if (options.anki && (options.json || options.tsv))
    throw UsageError("--anki prints no table: give it without --json or --tsv");
  return options;
}

std::string help_text() {
  // A raw string is printed just as it stands, line breaks and indentation included. The text
  // starts right after the opening parenthesis to avoid a blank first line, and must not contain a
  // closing parenthesis followed by a double quote, which would end it.
  return R"(Usage: zorvek-lookup [OPTIONS] WORD
       zorvek-lookup [OPTIONS] --id ID --dotaz WORD
       zorvek-lookup [OPTIONS] --page FILE

Looks up a Czech word in the Internet Language Reference Book
(https://prirucka.ujc.cas.cz/) and prints its declension or conjugation
table as zorvek shows it: the base form with its hyphenation, then the first
10 rows and 3 columns, Czech grammar terms glossed in Japanese, the word
marked in bold gold on a terminal (no colour when NO_COLOR is set). Each
row is one line: a line break inside a cell is shown as a space.

When the word has several entries, they are listed with the command that
fetches each one. When a word typed without Czech diacritics finds no table,
the dictionary words it may stand for follow under "もしかして：", each with
the command that looks it up (with Debian's hunspell-cs installed; the
ZORVEK_DICTIONARY environment variable names another .aff file, and set but
empty turns this off).

Options:
  --id ID --dotaz WORD  fetch one of the listed entries
  --page FILE           analyse a saved page (- for standard input) instead
                        of asking the handbook; the bytes are read as UTF-8,
                        or as windows-1250 when they are not valid UTF-8
  --query WORD          the word to mark in the table (default: the word
                        looked up)
  --json                print one JSON object instead of text
  --tsv                 print the table as tab-separated text: the shown
                        cells, glossed, one row per line (no base form)
  --all                 show the whole table, every row and column (at most
                        60 rows and 12 columns; what is left out is counted)
  --anki                add the table to Anki through AnkiConnect instead of
                        printing it: deck Zorvek, note type Zorvek
                        (チェコ語変化表), the whole table on the back
                        (AnkiConnect at http://127.0.0.1:8765 unless
                        ZORVEK_ANKI_URL says otherwise; ZORVEK_ANKI_KEY
                        gives its API key)
  --base-url URL        ask the server at URL instead of the handbook (for
                        testing; the ZORVEK_BASE_URL environment variable does
                        the same)
  -h, --help            print this help
  --version             print the version

Exit status: 0 table, 1 failure, 2 usage or input error, 3 entries to choose
from, 4 no table found. With --anki: 0 added, 5 already in the deck, 6 Anki
not reachable or no answer in time, 7 an error from AnkiConnect.
)";
}

}  // namespace zorvek::cli
