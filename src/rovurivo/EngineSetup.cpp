#include "rovurivo/EngineSetup.hpp"

#include "dynamic/Registry.hpp"
#include "hscript/Interp.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/debug/DebugClasses.hpp"
#include "rovurivo/graphics/DrawableClasses.hpp"
#include "rovurivo/input/Input.hpp"
#include "rovurivo/masks/MaskClasses.hpp"
#include "rovurivo/tweens/misc/Alarm.hpp"
#include "rovurivo/tweens/misc/MultiVarTween.hpp"
#include "rovurivo/tweens/motion/Motion.hpp"
#include "rovurivo/tweens/motion/QuadMotion.hpp"
#include "rovurivo/utils/Draw.hpp"
#include "rovurivo/utils/Ease.hpp"
#include "rovurivo/utils/LibraryInfo.hpp"
#include "rovurivo/utils/LogLevel.hpp"

namespace rovurivo {

void registerEngineClasses(dynamic::Registry& registry) {
    hscript::registerClasses(registry);
    utils::Ease::registerClass(registry);
    utils::LogLevel::registerClass(registry);
    utils::LibraryInfo::registerClass(registry);
    utils::Draw::registerClass(registry);
    registerCoreClasses(registry);
    tweens::misc::Alarm::registerClass(registry);
    tweens::misc::MultiVarTween::registerClass(registry);
    tweens::motion::Motion::registerClass(registry);
    tweens::motion::QuadMotion::registerClass(registry);
    input::Input::registerClasses(registry);
    graphics::registerDrawableClasses(registry);
    masks::registerMaskClasses(registry);
    debug::registerDebugClasses(registry);
}

void setupEngine() {
    registerEngineClasses(dynamic::Registry::global());
    ZAZ::init();
    input::Input::init();
}

}  // namespace rovurivo
