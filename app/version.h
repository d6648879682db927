#pragma once
// The build's version fields and the maker's web site.

#include <QString>

namespace veluma {

// Host of the maker's web site: the default of the version-check setting and
// the name shown in the missing-folder message.
inline constexpr const char* kMakerHost = "www.veluma.app";

} // namespace veluma
