// The dialogue: reads the dialogue file, shows one line at a time with its speaker, advances on
// "jump".

#include "game/ui/dialogue/DialogueHandler.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/ui/GameLink.hpp"
#include "game/ui/VtText.hpp"
#include "num/Numbers.hpp"
#include "platform/assets/FileRead.hpp"
#include "platform/assets/JsonText.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetCache.hpp"
#include "rovurivo/input/Input.hpp"

namespace ui::dialogue {

using nlohmann::json;

// Runs a conversation on a canvas that holds one text and one portrait per person. added creates
// the text, loadDialogueFromFile checks a JSON file and adds the portraits, and update starts the
// first line once the portraits are ready, then calls next on each "jump". index is the current
// position in banter, and peoplePics maps speaker names to portraits. The handler must be in a
// scene before a file is loaded, because addObject needs one.
const std::string DialogueHandler::IMGPATH = "graphics/dialogue/";
// Shared by all handlers and computed in added, as it depends on the screen height: a height of
// 720 gives (260, 460).
rovurivo::math::Vector2 DialogueHandler::textPosition{0, 0};

namespace {

// A file name that stays inside the dialogue folder: relative, without ".." parts.
bool staysInFolder(const std::string& name) {
    // An empty name or one with a leading separator is refused first. The loop then compares whole
    // parts, so "a/../b" fails while "a..b" passes.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    std::string part;
    std::istringstream parts(name);
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    // The loop splits at '/' alone, so "..\x" would pass it as a single part; refusing every
    // backslash closes that gap.
    return name.find('\\') == std::string::npos;
}

}  // namespace

DialogueHandler::DialogueHandler(double x, double y, std::shared_ptr<rovurivo::Graphic> graphic,
                                 std::shared_ptr<rovurivo::Mask> mask)
    : Canvas(x, y, std::move(graphic), std::move(mask)) {
    _class = "ui.dialogue.DialogueHandler";
}

// Turns a JSON value into text. Names, moods and paths all pass through here, both when portraits
// are stored and when lines look them up, so a speaker given as a number in both places still
// matches.
std::string DialogueHandler::textOf(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) {
        const double d = v.get<double>();
        // Integers that fit 32 bits are formatted as integers; larger ones go through double and
        // may lose digits above 2^53. The range test comes first because get<std::int32_t> would
        // not keep a larger value.
        if (d >= -2147483648.0 && d <= 2147483647.0) return num::toString(v.get<std::int32_t>());
        return num::toString(d);
    }
    if (v.is_number_float()) return num::toString(v.get<double>());
    return v.dump();
}

void DialogueHandler::added() {
    // The layer is set before addObject runs, because addObject copies the canvas's current layer
    // to the object.
    set_layer(link::layer("DIALOGUE"));
    ScreenObject::added();
    textPosition = {260, rovurivo::ZAZ::height - 260.0};
    dialogueText = std::make_shared<VtText>("", textPosition.x, textPosition.y, "font/plimtest.fnt", 32, true, 400, 200);
    addObject("dialogue", dialogueText);
}

// Works in the order read, parse, check, build, store. Every failure is thrown with the file path
// in its message.
void DialogueHandler::loadDialogueFromFile(const std::string& filename) {
    const std::string path = "dialogue/" + filename;
    if (!staysInFolder(filename))
        throw std::runtime_error("Dialogue file " + path + ": the name must stay inside the dialogue folder");
    std::string whole;
    if (auto why = platform::assets::readRegularFile(path, platform::assets::FileLimits::kText, whole))
        throw std::runtime_error("Dialogue file " + path + " cannot be read: " + *why);
    json parsed;
    if (auto bad = platform::assets::parseJson(whole, parsed))
        throw std::runtime_error("Dialogue file " + path + " is not valid JSON: " + *bad);

    // The whole shape is checked before anything is built, so a broken file leaves no half
    // set-up dialogue behind.
    const auto fault = [&](const std::string& what) { return std::runtime_error("Dialogue file " + path + ": " + what); };
    if (!parsed.is_object()) throw fault("the top level must be an object");
    if (!parsed.contains("people") || !parsed["people"].is_array()) throw fault("\"people\" must be an array");
    if (!parsed.contains("banter") || !parsed["banter"].is_array()) throw fault("\"banter\" must be an array");
    for (std::size_t i = 0; i < parsed["people"].size(); ++i) {
        const json& person = parsed["people"][i];
        const std::string at = "people[" + std::to_string(i) + "]";
        if (!person.is_object() || !person.contains("name")) throw fault(at + " must be an object with a \"name\"");
        if (!person.contains("emotes") || !person["emotes"].is_array()) throw fault(at + ".emotes must be an array");
        for (std::size_t k = 0; k < person["emotes"].size(); ++k) {
            const json& emote = person["emotes"][k];
            if (!emote.is_object() || !emote.contains("mood") || !emote.contains("path"))
                throw fault(at + ".emotes[" + std::to_string(k) + "] must be an object with \"mood\" and \"path\"");
        }
    }
    for (std::size_t i = 0; i < parsed["banter"].size(); ++i) {
        const json& line = parsed["banter"][i];
        if (!line.is_object() || !line.contains("name") || !line.contains("emote") || !line.contains("line"))
            throw fault("banter[" + std::to_string(i) + "] must be an object with \"name\", \"emote\" and \"line\"");
    }

    auto& cache = *rovurivo::assets::AssetCache::global;
    // Portraits are gathered here first, so a picture that fails to load throws while data,
    // peoplePics and banter still hold their former values.
    std::vector<std::shared_ptr<Portrait>> built;
    for (const json& person : parsed["people"]) {
        auto portrait = std::make_shared<Portrait>(textOf(person["name"]));
        for (const json& emote : person["emotes"]) {
            const std::string picture = IMGPATH + textOf(emote["path"]);
            rovurivo::assets::RegionPtr region;
            try {
                region = cache.getAtlasRegion(picture);
            } catch (const std::exception& e) {
                // Rethrown so that the message names the dialogue file and the picture as well as
                // the cause.
                throw fault("the mood picture " + picture + " cannot be loaded: " + e.what());
            }
            if (!region) throw fault("the mood picture " + picture + " cannot be loaded");
            portrait->addEmote(textOf(emote["mood"]), rovurivo::graphics::Image::create(region));
        }
        built.push_back(portrait);
    }

    // A filled data is what lets update start the dialogue.
    data = std::move(parsed);
    for (const auto& portrait : built) {
        peoplePics[portrait->picname] = portrait;
        // The "pic-" prefix keeps a person called "dialogue" from replacing the text object of
        // that name.
        addObject("pic-" + portrait->picname, portrait);
    }
    banter = (*data)["banter"];
    index = 0;
    currentFile = filename;
    if (dialogueText) dialogueText->set_displayCount(0);
}

std::string DialogueHandler::lineError(const std::string& what) const {
    return "Incorrect " + what + ". Check " + currentFile + ", index:" + num::toString(index) + " for errors.";
}

// index must already point at this line, because lineError reports it. Both lookups are checked
// before setEmote, so a wrong name or mood leaves the portraits as they were.
void DialogueHandler::showSpeaker(const json& line) {
    const auto it = peoplePics.find(textOf(line["name"]));
    if (it == peoplePics.end()) throw std::runtime_error(lineError("speaker name"));
    const std::string mood = textOf(line["emote"]);
    if (!it->second->hasEmote(mood)) throw std::runtime_error(lineError("emote name"));
    it->second->setEmote(mood);
}

void DialogueHandler::startDialogue() {
    index = 0;
    // A file without lines has nothing to show: the dialogue is over at once.
    if (banter.empty()) {
        burnObjects();
        return;
    }
    const json& line = banter[0];
    showSpeaker(line);
    dialogueText->set_text(textOf(line["line"]));
    dialogueText->set_displayCount(0);
}

// Moves on by one line. With two lines, the first call takes index from 0 to 1 and shows the
// second line, the next takes it to 2 and burns the objects, and further calls return early.
void DialogueHandler::next() {
    const auto size = static_cast<std::int32_t>(banter.size());
    if (index >= size) return;  // over: later presses change nothing
    // The old speaker and mood are read before index moves, to be compared with the new line.
    const std::string oldName = textOf(banter[static_cast<std::size_t>(index)]["name"]);
    const std::string oldEmote = textOf(banter[static_cast<std::size_t>(index)]["emote"]);
    index += 1;
    if (index < size) {
        const json& line = banter[static_cast<std::size_t>(index)];
        const std::string name = textOf(line["name"]);
        // Checked before the old portrait is hidden, so an unknown speaker fails with the old one
        // still in place.
        if (!peoplePics.count(name)) throw std::runtime_error(lineError("speaker name"));
        if (name == oldName) {
            // The same speaker in the same mood needs no portrait change; only the text is
            // replaced.
            if (textOf(line["emote"]) != oldEmote) showSpeaker(line);
        } else {
            if (const auto old = peoplePics.find(oldName); old != peoplePics.end()) old->second->hide();
            showSpeaker(line);
        }
        dialogueText->set_text(textOf(line["line"]));
        // Without this the new line would carry on from the reveal position of the previous one.
        dialogueText->set_displayCount(0);
    } else {
        burnObjects();
    }
}

void DialogueHandler::update() {
    ScreenObject::update();
    if (!activated && data) {
        // The portraits make their name tags when the scene adds them; a dialogue loaded
        // during this frame's updates starts once they are in.
        bool ready = dialogueText != nullptr;
        // One portrait without a name tag holds the start back to a later frame; with no people at
        // all, the text alone decides.
        for (const auto& [name, portrait] : peoplePics) ready = ready && portrait->nametag != nullptr;
        if (ready) {
            startDialogue();
            // Set after startDialogue returns, so the start happens once and a start that throws
            // does not count as done.
            activated = true;
        }
    }
    if (activated && rovurivo::input::Input::pressed("jump")) next();
}

}  // namespace ui::dialogue
