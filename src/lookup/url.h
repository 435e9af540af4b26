// The request URLs sent to the handbook.
#pragma once

#include <string>
#include <string_view>

namespace zorvek::lookup {

// Percent-encodes the UTF-8 bytes of `text`: ASCII letters, digits, "-", ".",
// "_", "~" and "/" stay as they are; every other byte becomes "%" and two
// upper-case hexadecimal digits (a space is "%20", never "+").
std::string percent_encode(std::string_view text);

// `base_url` + "?slovo=" + the encoded word.
std::string word_url(std::string_view base_url, std::string_view word);

// `base_url` + "?id=" + the encoded id + "&dotaz=" + the encoded dotaz + "&ascii=0".
std::string id_url(std::string_view base_url, std::string_view id_value, std::string_view dotaz);

}  // namespace zorvek::lookup
