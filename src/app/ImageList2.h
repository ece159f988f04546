#pragma once

#include <QIcon>

namespace kelvano {

// The tool bar's 20 x 20 pictures, by their index in the tool-bar table.
QIcon ImageList2(int index);

} // namespace kelvano
