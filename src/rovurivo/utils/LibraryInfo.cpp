// The package metadata by name.

#include "rovurivo/utils/LibraryInfo.hpp"

#include "dynamic/Registry.hpp"

namespace rovurivo::utils {

// Registers the members' addresses, so a value replaced by name changes the same objects that C++
// code and reset() use.
void LibraryInfo::registerClass(dynamic::Registry& registry) {
    registry.statics("rovurivo.utils.LibraryInfo")
        .staticField("tags", &tags)
        .staticField("contributors", &contributors)
        .staticField("install", &install);
}

}  // namespace rovurivo::utils
