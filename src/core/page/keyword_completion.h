#pragma once
// The words a code editor offers while the user types: every tag name,
// attribute name and style-sheet word of the keyword tables, once each, in
// the mode's language, each with its counterpart in the other language
// ("表格" with "TABLE" in Chinese mode, "TABLE" with "表格" in English mode).

#include <string>
#include <string_view>
#include <vector>

#include "model/mode.h"

namespace qingwu {

// Where in the code a word belongs: right after "<" or "</", inside a tag,
// or in style text.
enum class CompletionKind { Tag, Attribute, Style };

struct CompletionWord {
    std::string word;         // what choosing it inserts
    std::string counterpart;  // shown beside it, in the other language
    CompletionKind kind = CompletionKind::Style;
};

enum class CompletionSource {
    Page,        // tags, attributes, and the style words a page's style text uses
    StyleSheet,  // element names, properties and values of style sheets
};

// Sorted by word, each word once for each kind (the first table of the kind
// that has it gives its counterpart).
std::vector<CompletionWord> completionWords(Mode mode, CompletionSource source);

// The words of `kind` that begin with `prefix` (letters compared without
// case).
std::vector<const CompletionWord*> completionsFor(const std::vector<CompletionWord>& words, std::string_view prefix,
                                                  CompletionKind kind);

// What kind of word the text before it asks for: `before` is the line up to
// the word being typed.
CompletionKind completionKindAt(std::string_view before, CompletionSource source);

}  // namespace qingwu
