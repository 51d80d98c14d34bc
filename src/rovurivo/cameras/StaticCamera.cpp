// The static camera's members by name.

#include "rovurivo/cameras/StaticCamera.hpp"

#include "dynamic/Registry.hpp"

namespace rovurivo::cameras {

void StaticCamera::registerClass(dynamic::Registry& registry) {
    registry.klass<StaticCamera>("rovurivo.cameras.StaticCamera").extends("rovurivo.Camera").constructor<double, double>();
}

}  // namespace rovurivo::cameras
