#pragma once
// The reference tree's node pictures, painted in code: a book for the nine
// roots, a folder for a group, a leaf card for a keyword.

#include <QIcon>

namespace qingwu::app {

enum class NodePicture { Root, Group, Keyword };

QIcon nodePicture(NodePicture picture);

}  // namespace qingwu::app
