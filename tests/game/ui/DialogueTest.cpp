// Dialogue: playing a file line by line with portraits, advancing with "jump", the end of a
// dialogue and the presses after it, and files that are missing, broken or name unknown
// speakers or moods.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "UiFixture.hpp"
#include "game/ui/dialogue/DialogueHandler.hpp"
#include "rovurivo/Scene.hpp"
#include "support/PeakMemory.hpp"

namespace uitest {
namespace {

using ui::dialogue::DialogueHandler;
using ui::dialogue::Portrait;

// Runs a DialogueHandler in the scene from inside the fixture folder. The handler opens its files
// relative to the working directory, which belongs to the whole process, so SetUp remembers the
// old one and TearDown goes back to it.
class DialogueTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        // Stored as soon as it is known and before the change of folder, since TearDown takes an
        // empty oldDir to mean that there is nothing to restore.
        oldDir = buf;
        ASSERT_EQ(chdir(UI_FIXTURE_DIR), 0);
        // Registered before any file is loaded, because a mood picture that cannot be loaded makes
        // the whole load fail.
        for (const char* p : {"a_happy.png", "a_sad.png", "b_happy.png"})
            addPicture(std::string("graphics/dialogue/") + p, 20, 30);
        handler = std::make_shared<DialogueHandler>();
        scene->add(handler);
        step();
    }
    void TearDown() override {
        if (!oldDir.empty()) {
            EXPECT_EQ(chdir(oldDir.c_str()), 0);
        }
        UiTest::TearDown();
    }
    std::shared_ptr<Portrait> pic(const std::string& name) const { return handler->peoplePics.at(name); }
    // Gives the message of a failed load, or an empty string when the load succeeds. An unexpected
    // success therefore fails the search for a message instead of passing silently.
    std::string loadError(const std::string& file) {
        try {
            handler->loadDialogueFromFile(file);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // The counterpart of loadError for faults that show up during play: an unknown speaker or mood
    // is reported by the frame that reaches the line, not by the load.
    std::string stepError() {
        try {
            step();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    std::string oldDir;
    std::shared_ptr<DialogueHandler> handler;
};

TEST_F(DialogueTest, PlaysLineByLineWithPortraits) {
    EXPECT_EQ(handler->get_layer(), -12);
    EXPECT_EQ(handler->dialogueText->bmt->x, 260);
    EXPECT_EQ(handler->dialogueText->bmt->y, 460);
    step(3);  // no file: nothing happens
    EXPECT_FALSE(handler->activated);

    handler->loadDialogueFromFile("three.json");
    // Loading prepares the data but does not start the dialogue. The handler turns active and
    // shows the first line in its next update.
    EXPECT_EQ(handler->currentFile, "three.json");
    EXPECT_FALSE(handler->activated);
    step();
    ASSERT_TRUE(handler->activated);
    EXPECT_EQ(handler->dialogueText->text, "hello there");
    EXPECT_EQ(pic("A")->image, pic("A")->emotes.at("happy"));
    EXPECT_TRUE(pic("A")->visible);
    EXPECT_EQ(pic("A")->image->x, 20);
    EXPECT_EQ(pic("A")->image->y, 420);
    EXPECT_EQ(pic("A")->nametag->text, "A");
    EXPECT_EQ(pic("A")->nametag->bmt->y, 680);
    EXPECT_EQ(pic("A")->get_layer(), -12);
    EXPECT_EQ(pic("B")->get_graphic(), nullptr);  // not spoken yet

    tap(Key::SPACE);
    EXPECT_EQ(handler->dialogueText->text, "but it rains");
    EXPECT_EQ(pic("A")->image, pic("A")->emotes.at("sad"));
    EXPECT_EQ(handler->dialogueText->displayCount, 0);  // revealed from the start again

    tap(Key::SPACE);
    EXPECT_EQ(handler->dialogueText->text, "i like rain");
    EXPECT_FALSE(pic("A")->visible);
    EXPECT_TRUE(pic("B")->visible);
    EXPECT_EQ(pic("B")->image, pic("B")->emotes.at("happy"));

    // The file has three lines, so the third press runs past the end. The extra step gives the
    // scene a frame to complete the removals checked below.
    tap(Key::SPACE);  // past the last line: everything goes
    step();
    EXPECT_TRUE(handler->objects.empty());
    EXPECT_NE(pic("A")->get_scene(), scene.get());
    EXPECT_NE(handler->dialogueText->get_scene(), scene.get());
    // The handler itself stays in the scene after its objects are gone and goes on receiving
    // updates, so further presses of jump must do no harm.
    EXPECT_EQ(handler->get_scene(), scene.get());
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(tap(Key::SPACE));
}

TEST_F(DialogueTest, SameMoodKeepsThePortraitAndNumbersReadAsText) {
    handler->loadDialogueFromFile("same_mood.json");
    step();
    // Held from the first line so that the last check compares pointers: a second line with the
    // same mood must keep this very collection and not build an equal one.
    const auto collection = pic("7")->collection;
    EXPECT_EQ(handler->dialogueText->text, "one");
    tap(Key::SPACE);
    EXPECT_EQ(handler->dialogueText->text, "2");
    EXPECT_EQ(pic("7")->collection, collection);
}

TEST_F(DialogueTest, JumpInTheStartingFrameSkipsToTheSecondLine) {
    handler->loadDialogueFromFile("three.json");
    // There is no step between load and press, so one frame both starts the dialogue and sees jump
    // pressed. The first line is passed within that frame.
    tap(Key::SPACE);
    EXPECT_TRUE(handler->activated);
    EXPECT_EQ(handler->dialogueText->text, "but it rains");
}

TEST_F(DialogueTest, UnknownSpeakerOrMoodNamesTheFileAndLine) {
    handler->loadDialogueFromFile("unknown_speaker.json");
    step();
    // The key is pressed by hand rather than with tap, so that the frame that throws runs inside
    // stepError and its message can be compared.
    down(Key::SPACE);
    EXPECT_EQ(stepError(), "Incorrect speaker name. Check unknown_speaker.json, index:1 for errors.");
    up(Key::SPACE);

    // A new handler starts from its own first line. Here the fault is at index 0, so the frame
    // that activates the dialogue already throws, without any press.
    auto other = std::make_shared<DialogueHandler>();
    scene->add(other);
    step();
    other->loadDialogueFromFile("unknown_mood.json");
    EXPECT_EQ(stepError(), "Incorrect emote name. Check unknown_mood.json, index:0 for errors.");
}

TEST_F(DialogueTest, EmptyBanterEndsAtOnce) {
    handler->loadDialogueFromFile("empty_banter.json");
    // The dialogue counts as activated although it has no line to show. It goes straight to its
    // end, which clears the objects, and a later press must find nothing to advance.
    step(2);
    EXPECT_TRUE(handler->activated);
    EXPECT_TRUE(handler->objects.empty());
    EXPECT_NO_THROW(tap(Key::SPACE));
}

TEST_F(DialogueTest, BrokenFilesFailNamingTheFileAndTheFault) {
    // The name ../dialogue/three.json leads back to a file that other tests load, so its refusal
    // must come from the form of the name and not from a missing file.
    const std::pair<const char*, const char*> cases[] = {
        {"missing.json", "Dialogue file dialogue/missing.json cannot be read"},
        {"truncated.json", "Dialogue file dialogue/truncated.json is not valid JSON"},
        {"no_banter.json", "Dialogue file dialogue/no_banter.json: \"banter\" must be an array"},
        {"bad_emote.json", "Dialogue file dialogue/bad_emote.json: people[0].emotes[0] must be an object"},
        {"line_not_object.json", "Dialogue file dialogue/line_not_object.json: banter[0] must be an object"},
        {"missing_picture.json", "missing_picture.json: the mood picture graphics/dialogue/nowhere.png cannot be loaded"},
        {"../dialogue/three.json", "the name must stay inside the dialogue folder"},
        {"/etc/passwd", "the name must stay inside the dialogue folder"},
    };
    for (const auto& [file, message] : cases) {
        const std::string error = loadError(file);
        EXPECT_NE(error.find(message), std::string::npos) << file << ": " << error;
    }
    // Written here, being large: a name and a line nested far deeper than any dialogue (printing
    // them recursed once per level and overflowed the stack), a number beyond a double, and
    // nearly 16 MiB of small lines (which took some 600 MB while parsing).
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string lines;
    // 5,500,000 times three characters makes 16,500,000 bytes, just under 16 MiB (16,777,216). The
    // file therefore tests the limit on the number of values, which it passes many times over.
    for (std::size_t i = 0; i < 5'500'000; ++i) lines += "{},";
    const std::tuple<std::string, std::string, std::string> written[] = {
        {"deep_name.json", "{\"people\":[{\"name\":" + deep + ",\"emotes\":[]}],\"banter\":[]}", "nested deeper"},
        {"deep_line.json", "{\"people\":[],\"banter\":[{\"name\":\"a\",\"emote\":\"b\",\"line\":" + deep + "}]}",
         "nested deeper"},
        {"overflow.json", "{\"people\":[],\"banter\":[],\"speed\":1e400}", "number overflow"},
        {"many.json", "{\"people\":[],\"banter\":[" + lines + "{}]}", "it holds more than 262144 values"},
    };
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::string scratch = ::testing::TempDir() + "dialogue_scratch_" + std::to_string(getpid());
    std::filesystem::create_directories(scratch + "/dialogue");
    ASSERT_EQ(chdir(scratch.c_str()), 0);
    for (const auto& [file, text, fault] : written) {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // completely on disk before loadError opens the file.
        std::ofstream(scratch + "/dialogue/" + file, std::ios::binary) << text;
        // Created after the text is built and written, so that the growth read below is measured
        // from here and reflects the load, not the preparation of the file.
        const testsupport::PeakMemory peak;
        const std::string error = loadError(file);
        EXPECT_NE(error.find("Dialogue file dialogue/" + file + " is not valid JSON: "), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
        // The bound is 96 MiB, shifted from 96 by 20 bits. It is checked for the small files too,
        // although many.json is the one that could come near it.
        EXPECT_LT(peak.growth(), std::size_t(96) << 20) << file;
    }
    // The one large file is deleted at once; the other scratch files are left in the temporary
    // folder.
    std::filesystem::remove(scratch + "/dialogue/many.json");
    ASSERT_EQ(chdir(UI_FIXTURE_DIR), 0);
    // Nothing was set up by the broken files.
    EXPECT_FALSE(handler->data.has_value());
    EXPECT_TRUE(handler->peoplePics.empty());
    EXPECT_EQ(handler->currentFile, "none");
    // With no data accepted, an update must not start a dialogue, even after a long row of failed
    // loads on the same handler.
    step();
    EXPECT_FALSE(handler->activated);
}

}  // namespace
}  // namespace uitest
