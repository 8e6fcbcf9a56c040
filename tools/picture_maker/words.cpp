#include "words.h"

#include <map>

#include "services/catalogues.h"

namespace picture_maker {
namespace {

// The chosen catalogue's words, French original to translation, as C strings
// that live as long as the program (the generated table's).
std::map<std::string, std::string>& Words() {
    static std::map<std::string, std::string> words;
    return words;
}

}  // namespace

void SetLanguage(const std::string& code) {
    Words().clear();
    for (const lumiere::CatalogueRow& row : lumiere::CatalogueRows(code))
        Words().emplace(std::string(row.original), std::string(row.translated));
}

const char* TR(const char* french) {
    const auto found = Words().find(french);
    return found == Words().end() ? french : found->second.c_str();
}

}  // namespace picture_maker
