// Menus: the title menu's options and places, moving the selection with presses and held
// directions, wrap-around, confirming, and a grid with an empty column.
#include <memory>
#include <string>

#include "UiFixture.hpp"
#include "game/ui/Menu.hpp"
#include "game/ui/MenuOption.hpp"
#include "game/ui/TitleMenu.hpp"
#include "rovurivo/Scene.hpp"

namespace uitest {
namespace {

using ui::Menu;
using ui::MenuOption;
using ui::TitleMenu;

class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        menu = std::make_shared<TitleMenu>();
        scene->add(menu);
        step(2);  // the menu adds its options, the options their labels
        // What confirming does is seen through the options' own actions.
        menu->options[0][0]->action = [this] { ++started; };
        menu->options[0][2]->action = [this] { ++exited; };
    }
    std::string selected() const {
        const auto& o = menu->options[static_cast<std::size_t>(menu->selector.x)][static_cast<std::size_t>(menu->selector.y)];
        return o ? o->words : "";
    }

    std::shared_ptr<TitleMenu> menu;
    int started = 0;
    int exited = 0;
};

TEST_F(MenuTest, TitleOptionsStandAtTheRightOfTheScreen) {
    const char* labels[] = {"Start Game", "Options", "Exit"};
    for (std::size_t row = 0; row < 3; ++row) {
        const auto& o = menu->options[0][row];
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->words, labels[row]);
        EXPECT_EQ(o->get_x(), 1080);
        EXPECT_EQ(o->get_y(), 392 + 32 * static_cast<double>(row));
        EXPECT_EQ(o->img, nullptr);
        ASSERT_NE(o->text, nullptr);
        EXPECT_EQ(o->text->get_scene(), scene.get());
        EXPECT_EQ(o->text->text, labels[row]);
        EXPECT_EQ(o->text->bmt->x, 1080);
    }
    EXPECT_EQ(selected(), "Start Game");
}

TEST_F(MenuTest, PressesMoveAndWrap) {
    tap(Key::S);
    EXPECT_EQ(selected(), "Options");
    step(25);
    tap(Key::S);
    tap(Key::S);  // a new press moves at once, whatever the timer
    EXPECT_EQ(selected(), "Start Game");
    tap(Key::W);
    EXPECT_EQ(selected(), "Exit");
    // Sideways keeps the single column.
    tap(Key::A);
    tap(Key::D);
    EXPECT_EQ(selected(), "Exit");
    EXPECT_EQ(menu->selector.x, 0);
    // Up and down in one frame cancel out.
    down(Key::W);
    down(Key::S);
    step();
    up(Key::W);
    up(Key::S);
    EXPECT_EQ(selected(), "Exit");
}

TEST_F(MenuTest, HeldDirectionRepeatsAfterTwentyThenEveryTenFrames) {
    down(Key::S);
    step();
    EXPECT_EQ(selected(), "Options");
    step(19);
    EXPECT_EQ(selected(), "Options");
    step();
    EXPECT_EQ(selected(), "Exit");
    step(9);
    EXPECT_EQ(selected(), "Exit");
    step();
    EXPECT_EQ(selected(), "Start Game");
    up(Key::S);
}

TEST_F(MenuTest, JumpConfirmsTheSelectionOfItsFrame) {
    tap(Key::SPACE);
    EXPECT_EQ(started, 1);
    // Down and jump together confirm the option below: Options does nothing.
    down(Key::S);
    down(Key::SPACE);
    step();
    up(Key::S);
    up(Key::SPACE);
    EXPECT_EQ(selected(), "Options");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(exited, 0);
    step(25);
    tap(Key::S);
    tap(Key::SPACE);
    EXPECT_EQ(exited, 1);
}

TEST_F(UiTest, EmptySlotReturnsTheSelectionToTheFirst) {
    auto menu = std::make_shared<Menu>(2, 2);
    menu->options[0][0] = std::make_shared<MenuOption>(0, 0, "", "a");
    menu->options[0][1] = std::make_shared<MenuOption>(0, 0, "", "b");
    scene->add(menu);
    step();
    tap(Key::S);
    EXPECT_EQ(menu->selector.y, 1);
    tap(Key::D);  // column 1 is empty
    EXPECT_EQ(menu->selector.x, 0);
    EXPECT_EQ(menu->selector.y, 0);
    // A menu without rows never fails.
    auto bare = std::make_shared<Menu>(1, 0);
    scene->add(bare);
    tap(Key::W);
    tap(Key::SPACE);
    EXPECT_EQ(bare->selector.y, 0);
}

}  // namespace
}  // namespace uitest
