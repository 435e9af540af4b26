#include <nuspell/dictionary.hxx>

#include <exception>
#include <string>

#include "spelling/spell_checker.h"

namespace zorvek::spelling {

namespace {

class NuspellChecker final : public SpellChecker {
 public:
  bool read(const std::filesystem::path& aff_path) {
    try {
      dictionary_.load_aff_dic(aff_path);
      return true;
    } catch (const std::exception&) {
      return false;  // a missing or broken dictionary only means no suggestions
    }
  }
  bool spell(std::string_view word) const override { return dictionary_.spell(word); }

 private:
  nuspell::Dictionary dictionary_;
};

}  // namespace

std::unique_ptr<const SpellChecker> SpellChecker::load(const std::filesystem::path& aff_path) {
  auto checker = std::make_unique<NuspellChecker>();
  if (!checker->read(aff_path)) return nullptr;
  return checker;
}

}  // namespace zorvek::spelling
