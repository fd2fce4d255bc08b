#include "engine/ui/font_lookup.h"

#ifndef QV_FONT_FILE
#define QV_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace qv {

// A build without fontconfig ships its font at the path it was configured with.
std::filesystem::path FindInterfaceFont(std::string& problem) {
  problem.clear();
  return QV_FONT_FILE;
}

}  // namespace qv
