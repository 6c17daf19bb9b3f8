#pragma once

#include <map>
#include <string>

#include "tools/artgen/Image.h"

namespace artgen {

// A review aid, not content: every image on one page, and the game, start and
// settlement screens put together from the sprites roughly as the game lays
// them out.
Image ContactSheet(const std::map<std::string, Image>& images);

}  // namespace artgen
