#pragma once
// A screen object that owns named screen objects: it adds them to its own scene on its own
// draw layer and hides, removes or burns them by name.

#include <map>
#include <memory>
#include <string>

#include "game/ui/ScreenObject.hpp"

namespace ui {

class Canvas : public ScreenObject {
public:
    explicit Canvas(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                    std::shared_ptr<rovurivo::Mask> mask = nullptr);

    std::map<std::string, std::shared_ptr<ScreenObject>> objects;

    // Names obj, links it to this canvas, stores it (replacing any entry of that name), queues
    // it for the canvas's scene and gives it the canvas's layer. Fails with "Null Object
    // Reference" for a null object (before anything changes) or when the canvas is in no scene.
    void addObject(const std::string& name, const std::shared_ptr<ScreenObject>& obj);
    // Replaces the hook of the named object; an unknown name is ignored.
    void assignObjectUpdate(const std::string& name, ScreenObject::UpdateHook func);
    // Takes the named object out of the scene but keeps it under its name.
    void hideObject(const std::string& name);
    // Takes the named object out of the scene and forgets its name.
    void removeObject(const std::string& name);
    // Removes every object; the map is empty afterwards.
    void burnObjects();

protected:
    // The canvas's scene, or the null-reference failure.
    rovurivo::Scene& ownScene() const;
};

}  // namespace ui
