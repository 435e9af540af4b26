/*
 * Finds the Czech dictionary by probing the file system for an .aff and .dic pair. A path set in
 * the environment is decided first and ends the search even when it names no usable pair.
 * Otherwise a folder list is built, environment entries ahead of the fixed ones, and the first
 * folder with both files wins. The environment is passed in as a function, so a caller can put its
 * own values in place of the process's.
 */
#include "spelling/spelling_dictionary_path.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace zorvek::spelling {

namespace {

constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

// The entries are views into `list`, whose text must outlive them. Empty entries are dropped:
// "/a::/b:" gives "/a" and "/b".
std::vector<std::string_view> split_path_list(std::string_view list) {
  std::vector<std::string_view> entries;
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) entries.push_back(entry);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return entries;
}

bool is_file(const std::filesystem::path& path) {
  // With an error code the query does not throw, so a path that cannot be examined counts as no
  // file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A dictionary is its .aff file with the .dic file beside it.
bool is_dictionary(std::filesystem::path aff) {
  // replace_extension() changes `aff` itself, so the .aff file has to be tested first; && keeps
  // that order.
  return is_file(aff) && is_file(aff.replace_extension(".dic"));
}

}  // namespace

std::vector<std::filesystem::path> dictionary_folders(const EnvironmentLookup& environment) {
  std::vector<std::filesystem::path> folders;
  const char* data_dirs = environment("XDG_DATA_DIRS");
  // A variable that is set but empty counts as unset and gives the default folders.
  const std::string_view data_dir_list =
      data_dirs != nullptr && *data_dirs != '\0' ? std::string_view(data_dirs) : kDefaultDataDirs;
  for (const std::string_view entry : split_path_list(data_dir_list))
    folders.push_back(std::filesystem::path(entry) / "hunspell");
  folders.emplace_back("/usr/share/hunspell");
  folders.emplace_back("/usr/share/myspell");
  folders.emplace_back("/usr/share/myspell/dicts");
  folders.emplace_back("/usr/lib/libreoffice/share/extensions/dict-cs");
#ifdef __APPLE__
  folders.emplace_back("/opt/homebrew/share/hunspell");
  folders.emplace_back("/usr/local/share/hunspell");
  if (const char* home = environment("HOME"); home != nullptr && *home != '\0')
    folders.push_back(std::filesystem::path(home) / "Library/Spelling");
  folders.emplace_back("/Applications/LibreOffice.app/Contents/Resources/extensions/dict-cs");
#endif
  return folders;
}

std::optional<std::filesystem::path> find_dictionary_in(
    const std::vector<std::filesystem::path>& folders, std::string_view name) {
  for (const auto& folder : folders) {
    const std::filesystem::path aff = folder / (std::string(name) + ".aff");
    if (is_dictionary(aff)) return aff;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> find_czech_dictionary(const EnvironmentLookup& environment) {
  if (const char* chosen = environment("ZORVEK_DICTIONARY"); chosen != nullptr) {
    const std::filesystem::path aff(chosen);
    if (aff.empty() || !is_dictionary(aff)) return std::nullopt;
    return aff;
  }
  return find_dictionary_in(dictionary_folders(environment), kCzechDictionaryName);
}

std::optional<std::filesystem::path> find_czech_dictionary() {
  return find_czech_dictionary([](const char* name) { return std::getenv(name); });
}

}  // namespace zorvek::spelling
