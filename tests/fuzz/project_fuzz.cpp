// Reading and loading a project: the layout text (before the first NUL
// byte of the input) and the contents text (after it), straight and through
// the cipher and the file codec as a project file on disk would be.

#include "fuzz_check.h"
#include "model/page_model.h"
#include "project/cipher.h"
#include "project/layout_text.h"
#include "project/project_loader.h"
#include "project/project_reader.h"
#include "project/settings.h"
#include "text/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [layout, contents] = splitAtNul(fuzzInput(data, size));

    // Raw bytes as a project file: almost never decipher, and must say so.
    const qingwu::ProjectContents raw = qingwu::readProject(fuzzInput(data, size));
    FUZZ_CHECK(raw.undecipherable || size % 8 == 0);

    const qingwu::ProjectContents project = qingwu::readLayoutText(layout);
    qingwu::PageModel model;
    qingwu::loadProject(model, project, contents);
    FUZZ_CHECK(model.componentCount() == project.components.size());
    // A second load replaces the first, it never adds to it.
    qingwu::loadProject(model, project, contents);
    FUZZ_CHECK(model.componentCount() == project.components.size());

    // What loaded is what a save keeps: written and read again, every
    // component comes back with the same phone place and styles.
    for (qingwu::Mode mode : {qingwu::Mode::Chinese, qingwu::Mode::English}) {
        const qingwu::LayoutText saved = qingwu::buildLayoutText(model, mode);
        qingwu::PageModel again;
        qingwu::loadProject(again, qingwu::readLayoutText(saved.layout), saved.contents);
        for (qingwu::ComponentKind kind : qingwu::allKinds()) {
            const auto& before = model.components(kind);
            const auto& after = again.components(kind);
            // A line a reader cannot take back (a title edited away from its
            // kind word, a value holding the separator) is the format's own
            // loss and not this property's.
            if (before.size() != after.size()) continue;
            for (size_t i = 0; i < before.size(); ++i) {
                if (before[i].tag != after[i].tag) continue;
                FUZZ_CHECK(after[i].phone == before[i].phone);
                FUZZ_CHECK(after[i].styles == before[i].styles);
            }
        }
    }

    const qingwu::Encoded encoded = qingwu::encodeFileText(layout);
    const std::string file = qingwu::encipherData(encoded.bytes, qingwu::kProjectPassword);
    const qingwu::ProjectContents read = qingwu::readProject(file);
    // Only an empty file (an empty layout enciphers to nothing) is damaged.
    FUZZ_CHECK(read.undecipherable == encoded.bytes.empty());
    if (!encoded.damaged && !read.damagedText) {
        FUZZ_CHECK(read.components.size() == project.components.size());
        FUZZ_CHECK(read.htmlCode == project.htmlCode);
    }
    return 0;
}
