#pragma once
// Quarter-turn rotation of pictures; each call returns a new picture (its mask
// turned with it) and leaves the source alone.

#include "platform/picture.h"

namespace Rotation_Plug {

veluma::Picture Rotate90CW(const veluma::Picture& picture);
veluma::Picture Rotate90CCW(const veluma::Picture& picture);
veluma::Picture Rotate180(const veluma::Picture& picture);

// The callers' rule for a quarter-turn count taken modulo 4: 1 or -3 clockwise,
// 2 or -2 half a turn, 3 or -1 counter-clockwise, 0 an unturned copy.
veluma::Picture Turned(const veluma::Picture& picture, int quarterTurns);

} // namespace Rotation_Plug
