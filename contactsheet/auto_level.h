#pragma once
// Automatic levels: each colour channel stretched so that its darkest value
// becomes 0 and its brightest 255. The copy keeps the picture's mask.

#include "platform/picture.h"

namespace contactsheet {

veluma::Picture auto_level_copy(const veluma::Picture& picture);

} // namespace contactsheet
