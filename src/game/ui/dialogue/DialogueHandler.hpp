#pragma once
// Plays a scripted conversation over a scene: one line at a time in a text box, with the
// speaker's portrait and name tag; the "jump" action advances to the next line.
//
// Dialogue file (JSON, read from "dialogue/" + file name below the working directory):
//   {"people": [{"name": S, "emotes": [{"mood": S, "path": S}, ...]}, ...],
//    "banter": [{"name": S, "emote": S, "line": S}, ...]}
// A mood's picture is the atlas region "graphics/dialogue/" + path. A value that is not a
// string is used in its text form; other keys are ignored.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ui/Canvas.hpp"
#include "game/ui/dialogue/Portrait.hpp"
#include "rovurivo/math/Vector2.hpp"

namespace ui {
class VtText;
}

namespace ui::dialogue {

class DialogueHandler : public Canvas {
public:
    static const std::string IMGPATH;  // "graphics/dialogue/"
    static rovurivo::math::Vector2 textPosition;

    explicit DialogueHandler(double x = 0, double y = 0, std::shared_ptr<rovurivo::Graphic> graphic = nullptr,
                             std::shared_ptr<rovurivo::Mask> mask = nullptr);

    // The parsed file; its presence starts the dialogue at the next update.
    std::optional<nlohmann::json> data;
    std::map<std::string, std::shared_ptr<Portrait>> peoplePics;
    nlohmann::json banter = nlohmann::json::array();
    std::shared_ptr<VtText> dialogueText;
    std::int32_t index = 0;
    std::string currentFile = "none";
    bool activated = false;

    void added() override;
    // Reads and sets up a dialogue without starting it. Fails with a message naming the file
    // when it cannot be read, is not valid JSON or does not have the shape above.
    void loadDialogueFromFile(const std::string& filename);
    // Shows the first line.
    void startDialogue();
    // Advances one line, or ends the dialogue after the last one; does nothing once it is over.
    void next();
    void update() override;

    // The text form of a value of the file.
    static std::string textOf(const nlohmann::json& v);

private:
    // Shows the speaker's mood, or fails naming the file and the line.
    void showSpeaker(const nlohmann::json& line);
    std::string lineError(const std::string& what) const;
};

}  // namespace ui::dialogue
