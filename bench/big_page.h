#pragma once
// The large page the benchmarks measure on.

#include <string>

#include "model/page_model.h"

namespace qingwu::bench {

// A page of `count` components, the ten kinds in turn, with contents,
// captions and table cells.
inline PageModel bigPage(int count) {
    PageModel m;
    m.settings.title = "大页面";
    for (int i = 0; i < count; ++i) {
        const ComponentKind kind = allKinds()[static_cast<size_t>(i % kKindCount)];
        ControlRef ref = m.placeComponent(kind, i % 500, i / 5, 80, 25, i % 3 ? "多行输入" : "单行输入");
        Component* c = m.component(ref);
        switch (kind) {
            case ComponentKind::EditBox:
            case ComponentKind::TextBox: c->content = "第一行内容 " + std::to_string(i) + "\r\n第二行 億元"; break;
            case ComponentKind::Table:
                for (int r = 0; r < c->rowCount; ++r)
                    for (int k = 0; k < c->columnCount; ++k) c->setCell(r, k, "格" + std::to_string(r * 10 + k));
                break;
            case ComponentKind::Label: c->caption = "链接" + std::to_string(i); break;
            default: break;
        }
    }
    return m;
}

}  // namespace qingwu::bench
