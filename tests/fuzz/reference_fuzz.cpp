// The reference library's readers: the tree and the routes from any text,
// and the description of every node of that tree under those routes (which
// reads the program's description tables), the description lines of the
// text itself and the English names in them.

#include <string>

#include "fuzz_check.h"
#include "reference/descriptions.h"
#include "reference/reference_tree.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace ref = qingwu::reference;
    const std::string_view input = fuzzInput(data, size);

    const ref::ReferenceTree tree = ref::parseReferenceTree(input);
    const ref::Routes routes = ref::parseRoutes(input);
    const int count = static_cast<int>(tree.nodes.size());
    for (int i = 0; i < count; ++i) {
        const ref::ReferenceNode& node = tree.nodes[static_cast<size_t>(i)];
        FUZZ_CHECK(node.parent < i);
        FUZZ_CHECK(node.level >= 1 && node.level <= 32);
        FUZZ_CHECK(node.parent < 0 ? node.level == 1 : tree.nodes[static_cast<size_t>(node.parent)].level + 1 == node.level);
        if (i >= 200) continue;
        const ref::NodePlace place = ref::placeOf(tree, i);
        (void)ref::paneTextFor(routes, place);
        (void)ref::paneTextFor(place);
        (void)ref::descriptionLineOf(routes, place);
        (void)ref::findDescriptionLine(input, node.text);
    }
    (void)ref::placeOf(tree, -1);
    (void)ref::placeOf(tree, count);

    std::string_view rest = input;
    for (int lines = 0; !rest.empty() && lines < 200; ++lines) (void)ref::englishNameOf(qingwu::takeLine(rest));
    return 0;
}
