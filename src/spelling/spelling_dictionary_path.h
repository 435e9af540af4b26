// Where the Czech spelling dictionary (Hunspell's cs_CZ.aff and cs_CZ.dic) is
// found on this system. zorvek only reads it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvek::spelling {

// The name of the dictionary's files without their extension.
inline constexpr std::string_view kCzechDictionaryName = "cs_CZ";

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The folders searched for Hunspell dictionaries, in order: each entry of
// $XDG_DATA_DIRS (by default /usr/local/share and /usr/share) with
// "hunspell" appended, then /usr/share/hunspell, /usr/share/myspell and
// /usr/share/myspell/dicts, then LibreOffice's own Czech dictionary; on macOS
// also Homebrew's share/hunspell, ~/Library/Spelling and LibreOffice.app's
// Czech dictionary. A folder may appear twice; the first hit wins.
std::vector<std::filesystem::path> dictionary_folders(const EnvironmentLookup& environment);

// `name`.aff in the first of `folders` that holds it together with `name`.dic.
std::optional<std::filesystem::path> find_dictionary_in(
    const std::vector<std::filesystem::path>& folders, std::string_view name);

// The Czech dictionary's .aff file. ZORVEK_DICTIONARY, when set, names the
// .aff file to use instead of searching (its .dic beside it), and when set
// but empty turns suggestions off. Nullopt when there is no dictionary.
std::optional<std::filesystem::path> find_czech_dictionary(const EnvironmentLookup& environment);
std::optional<std::filesystem::path> find_czech_dictionary();

}  // namespace zorvek::spelling
