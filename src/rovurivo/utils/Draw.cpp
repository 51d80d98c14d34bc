#include "rovurivo/utils/Draw.hpp"

namespace rovurivo::utils {

std::shared_ptr<DrawContext> Draw::instance;

void Draw::registerClass(dynamic::Registry&) {}

}  // namespace rovurivo::utils
