/*
 * Lists the examples folder and tags each file with the language whose source extension appears in
 * its name. Matching searches for the extension anywhere in the name, folding only ASCII letters.
 * Languages are tried in the order allLanguages gives, and the first hit decides.
 */
#include "reference/examples.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qingwu::reference {
namespace {

// Only A-Z fold; the bytes of multi-byte UTF-8 characters must match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return lowerAscii(a) == lowerAscii(b);
           }) != text.end();
}

}  // namespace

std::optional<Language> exampleLanguage(std::string_view name) {
    for (Language language : allLanguages()) {
        if (containsIgnoringCase(name, languageInfo(language).sourceExtension)) return language;
    }
    return std::nullopt;
}

std::vector<ExampleFile> listExampleFolder(const std::string& folder) {
    std::vector<ExampleFile> files;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // The loop stops at the first iteration error and keeps the files found so far; a folder that
    // cannot be opened gives an empty list.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        // An entry whose type cannot be read is skipped, as subfolders are.
        if (!it->is_regular_file(kindError)) continue;
        ExampleFile file;
        file.name = it->path().filename().string();
        // The path is built from the folder string as passed, not from the entry's own path.
        file.path = folder + "/" + file.name;
        file.language = exampleLanguage(file.name);
        files.push_back(std::move(file));
    }
    std::sort(files.begin(), files.end(), [](const ExampleFile& a, const ExampleFile& b) { return a.name < b.name; });
    return files;
}

}  // namespace qingwu::reference
