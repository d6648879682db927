#pragma once
// Automatic levels: each colour channel stretched so that its darkest value
// becomes 0 and its brightest 255. The copy keeps the picture's mask.

#include "platform/picture.h"

namespace veluma {

Picture autoLevelCopy(const Picture& picture);

} // namespace veluma
