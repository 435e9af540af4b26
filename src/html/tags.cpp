// The tag names the code knows by `Tag`, and which of them are void.
#include <array>

#include "html/document.h"

namespace zorvek::html {

namespace {

// Indexed by `Tag`; keep in the enum's order.
constexpr std::array<std::string_view, static_cast<std::size_t>(Tag::xmp) + 1> kTagNames = {
    "",         "a",   "area",   "base",   "br",    "col",     "div",      "embed", "hr",
    "iframe",   "img", "input",  "link",   "meta",  "noembed", "noframes", "p",     "plaintext",
    "rp",       "rt",  "script", "source", "style", "sup",     "table",    "td",    "template",
    "textarea", "th",  "title",  "tr",     "track", "wbr",     "xmp",
};

// Names are short, so a byte loop beats a call to memcmp.
bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Returns the first of `candidates` whose name is `name`, else Tag::other.
Tag match(std::string_view name, std::initializer_list<Tag> candidates) {
  for (Tag tag : candidates)
    if (same(kTagNames[static_cast<std::size_t>(tag)], name)) return tag;
  return Tag::other;
}

}  // namespace

std::string_view tag_to_name(Tag tag) {
  const auto index = static_cast<std::size_t>(tag);
  return index < kTagNames.size() ? kTagNames[index] : std::string_view{};
}

// The parser asks this once per tag, so it goes by the first letter instead of
// comparing against every known name.
Tag tag_from_name(std::string_view name) {
  if (name.empty()) return Tag::other;
  switch (name[0]) {
    case 'a':
      return match(name, {Tag::a, Tag::area});
    case 'b':
      return match(name, {Tag::br, Tag::base});
    case 'c':
      return match(name, {Tag::col});
    case 'd':
      return match(name, {Tag::div});
    case 'e':
      return match(name, {Tag::embed});
    case 'h':
      return match(name, {Tag::hr});
    case 'i':
      return match(name, {Tag::img, Tag::input, Tag::iframe});
    case 'l':
      return match(name, {Tag::link});
    case 'm':
      return match(name, {Tag::meta});
    case 'n':
      return match(name, {Tag::noembed, Tag::noframes});
    case 'p':
      return match(name, {Tag::p, Tag::plaintext});
    case 'r':
      return match(name, {Tag::rt, Tag::rp});
    case 's':
      return match(name, {Tag::script, Tag::style, Tag::sup, Tag::source});
    case 't':
      return match(name, {Tag::td, Tag::tr, Tag::th, Tag::table, Tag::title, Tag::template_,
                          Tag::textarea, Tag::track});
    case 'w':
      return match(name, {Tag::wbr});
    case 'x':
      return match(name, {Tag::xmp});
    default:
      return Tag::other;
  }
}

bool is_void(Tag tag) {
  switch (tag) {
    case Tag::area:
    case Tag::base:
    case Tag::br:
    case Tag::col:
    case Tag::embed:
    case Tag::hr:
    case Tag::img:
    case Tag::input:
    case Tag::link:
    case Tag::meta:
    case Tag::source:
    case Tag::track:
    case Tag::wbr:
      return true;
    default:
      return false;
  }
}

}  // namespace zorvek::html
