/*
 * Turns a lookup outcome into what callers report about it. Two overload sets carry the answers,
 * one function per outcome type, and the two public functions use std::visit to pick the overload
 * for the type the variant holds.
 */
#include "cli/outcome_traits.h"

#include <variant>

namespace zorvek::cli {

namespace {

constexpr OutcomeTraits traits_of(const lookup::TableOutcome&) {
  return {0, "table"};
}
constexpr OutcomeTraits traits_of(const lookup::ChoicesOutcome&) {
  return {3, "choices"};
}
constexpr OutcomeTraits traits_of(const lookup::NotFoundOutcome&) {
  return {4, "not_found"};
}
constexpr OutcomeTraits traits_of(const lookup::FailureOutcome&) {
  return {1, "failure"};
}
constexpr OutcomeTraits traits_of(const lookup::InputErrorOutcome&) {
  return {2, "input_error"};
}

// Has static storage, so a reference to it stays valid after the call that returned it.
const std::vector<std::string> kNoSuggestions;

const std::vector<std::string>& suggestions_of(const lookup::TableOutcome&) {
  return kNoSuggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::ChoicesOutcome& choices) {
  return choices.suggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::NotFoundOutcome& not_found) {
  return not_found.suggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::FailureOutcome&) {
  return kNoSuggestions;
}
const std::vector<std::string>& suggestions_of(const lookup::InputErrorOutcome&) {
  return kNoSuggestions;
}

}  // namespace

OutcomeTraits traits(const lookup::LookupOutcome& outcome) {
  return std::visit([](const auto& kind) { return traits_of(kind); }, outcome);
}

// The result may refer to a vector inside `outcome`, so it must not outlive that object.
const std::vector<std::string>& suggestions(const lookup::LookupOutcome& outcome) {
  // The lambda spells out its reference return type; plain deduction would copy the vector and
  // leave the caller a dangling reference.
  return std::visit(
      [](const auto& kind) -> const std::vector<std::string>& { return suggestions_of(kind); },
      outcome);
}

}  // namespace zorvek::cli
