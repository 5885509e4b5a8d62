#pragma once
// The examples folder: which files it holds and which of them the examples
// list offers, by the source extension in their names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/language.h"

namespace qingwu::reference {

struct ExampleFile {
    std::string name;                 // the file's name with its extensions
    std::string path;                 // the folder followed by "/" and the name
    std::optional<Language> language;  // set for the files the list offers
};

// The language of an example by the first source extension its name holds,
// tested in the order HTML, CSS, JS, ASP, VS, PHP, anywhere in the name and
// with letters in either case ("样式.汀CSS.bak" is a style sheet).
std::optional<Language> exampleLanguage(std::string_view name);

// Every file in the folder (not its subfolders), in name order, since folder
// listings have no order of their own. A missing or unreadable folder holds
// nothing.
std::vector<ExampleFile> listExampleFolder(const std::string& folder);

}  // namespace qingwu::reference
