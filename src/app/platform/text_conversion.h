#pragma once
// The one conversion between the core's text (UTF-8 in std::string) and the
// window's (QString). Every Chinese word of the program passes through it,
// so no byte count is ever taken for a character count.

#include <QString>
#include <string>
#include <string_view>

namespace qingwu::app {

inline QString fromCore(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString fromCore(const char* text) { return QString::fromUtf8(text); }
inline QString fromCore(const std::string& text) { return fromCore(std::string_view(text)); }
inline std::string toCore(const QString& text) { return text.toStdString(); }

}  // namespace qingwu::app
