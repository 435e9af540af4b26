// zorvek-lookup: the lookup core on the command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/anki_command.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "cli/report.h"
#include "cli/terminal_text.h"
#include "html/huge_pages.h"
#include "lookup/lookup_service.h"
#include "lookup/page_outcome.h"
#include "spelling/diacritic_variants.h"
#include "spelling/suggestions.h"
#include "unicode/unicode.h"

namespace zorvek::cli {

namespace {

constexpr int kUsageStatus = 2;

std::string base_url_for(const Options& options) {
  if (options.base_url) return *options.base_url;
  if (const char* from_environment = std::getenv("ZORVEK_BASE_URL");
      from_environment != nullptr && *from_environment != '\0') {
    return from_environment;
  }
  return std::string(lookup::BASE_URL);
}

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Bytes read from a file into storage that is never zero-filled first: the
// read writes every byte that is kept, and filling a big page's buffer with
// zeros before reading would touch all of its memory twice. A big page's
// buffer starts on a huge-page boundary and asks for huge pages: the
// kernel's copy into fresh memory takes a fault for each page it first
// writes, and with 2 MiB pages that is one fault where there were 512.
class PageBytes {
 public:
  PageBytes() = default;
  PageBytes(const PageBytes&) = delete;
  PageBytes& operator=(const PageBytes&) = delete;
  PageBytes(PageBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  PageBytes& operator=(PageBytes&&) = delete;
  ~PageBytes() { release(); }

  std::string_view view() const { return {data_, size_}; }

  // Reads until end of file, starting with room for `expected` bytes: a
  // regular file arrives in one read, a file that grew on the way in a few
  // more. Returns false on a read error.
  bool read_all(int fd, std::size_t expected) {
    reserve(std::max<std::size_t>(expected, 64 * 1024));
    for (;;) {
      if (size_ == capacity_) reserve(2 * capacity_);
      const ssize_t got = read(fd, data_ + size_, capacity_ - size_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      size_ += static_cast<std::size_t>(got);
    }
  }

 private:
  void reserve(std::size_t capacity) {
    char* grown = html::HugePageAllocator<char>().allocate(capacity);
    if (size_ > 0) std::memcpy(grown, data_, size_);
    release();
    data_ = grown;
    capacity_ = capacity;
  }
  void release() {
    if (data_ != nullptr) html::HugePageAllocator<char>().deallocate(data_, capacity_);
    data_ = nullptr;
  }

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The bytes of a saved page; "-" is standard input. Throws on a read error.
PageBytes read_page(const std::string& path) {
  const bool from_input = path == "-";
  const int fd = from_input ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  const FileDescriptor owned(from_input ? -1 : fd);  // standard input stays open
  struct stat status {};
  // One byte more than the size, so that the read that finds the end needs
  // no growth.
  std::size_t expected = 0;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
    expected = static_cast<std::size_t>(status.st_size) + 1;
  PageBytes bytes;
  if (!bytes.read_all(fd, expected)) {
    throw std::runtime_error("cannot read " + (from_input ? std::string("standard input") : path) +
                             ": " + std::strerror(errno));
  }
  return bytes;
}

// A saved page analysed as a word lookup would analyse the handbook's answer;
// with no Content-Type, the bytes decide between UTF-8 and windows-1250.
lookup::LookupOutcome page_lookup(const std::string& path, const std::string& query_word) {
  try {
    // The document shares the bytes, so that the page's text is not copied.
    auto bytes = std::make_shared<const PageBytes>(read_page(path));
    const std::string_view view = bytes->view();
    return lookup::saved_page_outcome(html::SharedText{std::move(bytes), view}, query_word);
  } catch (const std::exception& error) {
    return lookup::FailureOutcome{error.what()};
  }
}

// The suggester of もしかして for the one word this process looks up, made on
// the first call and never destroyed. It reads only the dictionary entries
// that spellings of that word can come from. Nuspell keeps even those in
// many small blocks, and the process ends soon after; freeing them would
// only hand back memory that the system takes back the moment the process
// ends. The static pointer keeps the dictionary reachable, so a leak checker
// does not count it as lost.
const std::shared_ptr<const spelling::DiacriticSuggester>& word_suggester(const Options& options) {
  static const auto* const suggester = new std::shared_ptr<const spelling::DiacriticSuggester>(
      spelling::system_suggester_for(unicode::trim(options.word)));
  return *suggester;
}

// A word typed without Czech diacritics may find no table and then need the
// dictionary: it is read on a thread of its own while the page is fetched,
// and the suggestions wait only for the rest of it. A word with diacritics
// never gets suggestions, so nothing is read for it.
void read_dictionary_in_parallel(const Options& options) {
  if (options.mode != Mode::word) return;
  if (spelling::has_czech_diacritics(unicode::trim(options.word))) return;
  if (const auto& suggester = word_suggester(options)) suggester->read_in_background();
}

// Whether the dictionary is still being read in the background: the lookup
// found a table and needed no suggestions.
bool dictionary_still_reading(const Options& options) {
  if (options.mode != Mode::word) return false;
  const auto& suggester = word_suggester(options);
  return suggester && suggester->reading_in_background();
}

Report run(const Options& options) {
  Report report;
  report.base_url = options.base_url;
  const std::string query(unicode::trim(options.query.value_or("")));
  if (options.mode == Mode::page) {
    report.outcome = page_lookup(options.page_path, query);
    report.query_word = query;
    report.mark_word = query;
    return report;
  }
  // Only word lookups offer suggestions.
  read_dictionary_in_parallel(options);
  lookup::LookupService service(base_url_for(options), {},
                                options.mode == Mode::word ? word_suggester(options) : nullptr);
  if (options.mode == Mode::choice) {
    service.set_original_query_word(query);
    // The command line does not carry the entry's link text; the word the
    // entry was listed under stands in for it as the base form of a page
    // without a hyphenation line.
    report.outcome = service.choice_lookup(
        {.lemma_text = options.dotaz, .id_value = options.id, .dotaz = options.dotaz});
  } else {
    report.outcome = service.word_lookup(options.word);
  }
  // A word lookup reports its own word; --query only changes what is marked.
  report.query_word = options.mode == Mode::word ? service.original_query_word() : query;
  report.mark_word = options.query ? query : service.original_query_word();
  return report;
}

bool colour_wanted() {
  return isatty(STDOUT_FILENO) != 0 && std::getenv("NO_COLOR") == nullptr;
}

// Flushes standard output and checks every write to it: output that did not
// arrive (a full disk, a closed pipe) turns `status` into a failure.
int checked_output(int status) {
  errno = 0;
  std::cout.flush();
  if (!std::cout.fail()) return status;
  const int error = errno;
  std::cerr << "zorvek-lookup: write error: "
            << (error != 0 ? std::strerror(error) : "output could not be written") << '\n';
  return 1;
}

}  // namespace

int main(const std::vector<std::string>& arguments) {
  Options options;
  try {
    options = parse_options(arguments);
  } catch (const UsageError& error) {
    std::cerr << "zorvek-lookup: " << terminal_safe(error.what())
              << " (see zorvek-lookup --help)\n";
    return kUsageStatus;
  }
  if (options.mode == Mode::help) {
    std::cout << help_text();
    return checked_output(0);
  }
  if (options.mode == Mode::version) {
    std::cout << "zorvek-lookup " << ZORVEK_VERSION << '\n';
    return checked_output(0);
  }
  Report report = run(options);
  if (options.all) report.view = lookup::TableView::whole;
  if (options.anki) {
    const int status =
        add_to_anki(report, lookup::anki_connect_options_from_environment(), std::cout, std::cerr);
    return checked_output(status);
  }
  if (options.json) {
    print_json(report, std::cout);
  } else if (options.tsv) {
    print_tsv(report, std::cout, std::cerr);
  } else {
    print_text(report, colour_wanted(), std::cout, std::cerr);
  }
  const int status = checked_output(exit_status(report.outcome));
  if (dictionary_still_reading(options)) {
    // The read cannot be stopped, and waiting for its rest would only delay
    // the end of a finished lookup. The process ends here, its output
    // written, without running the destructors of static objects that the
    // reading thread may still use (as std::quick_exit would).
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace zorvek::cli

int main(int argc, char** argv) {
  try {
    return zorvek::cli::main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "zorvek-lookup: " << zorvek::cli::terminal_safe(error.what()) << '\n';
    return 1;
  }
}
