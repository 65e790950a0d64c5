#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Vector2.hpp"
#include "platform/ui/Rect.hpp"

namespace pobbin {

class Button;
class DotIndexDisplay;
class Image;
class SceneObject;
class Selectable;
class Sprite;
class TallScreenLayout;
class Text;

// Building blocks of the game's screens, in canvas units of the 1280x720 reference.
namespace ui {

// The art direction's palette.
inline constexpr Color INK = Color::FromBytes(0x2B, 0x2D, 0x42);
inline constexpr Color PAPER = Color(1, 1, 1, 0.92f);
inline constexpr Color CARD = Color(1, 1, 1, 0.97f);  // panels over a dimmed stage
inline constexpr Color ACCENT = Color::FromBytes(0x4D, 0x7C, 0xFE);

// A root canvas over the whole screen, scaled from the 1280x720 reference; higher orders draw on top.
SceneObject* ScreenCanvas(const std::string& name, int sortingOrder);
// An element placed by an anchor point of its parent and its own pivot at the same spot.
SceneObject* Element(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
// An element that fills its parent.
SceneObject* Fill(SceneObject& parent, const std::string& name);
Image* Picture(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
               const std::string& sprite, Color color = Color::White());
// A rounded card of that size with a soft shadow: a holder placed as asked, with the shadow and the
// face (the image returned) under it. Content goes on the face; moving or hiding goes to Holder().
Image* Card(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Color color,
            int radius = 18);
SceneObject& Holder(Image& card);
// Lays a card made by Card out at another place and size on a screen held upright (its shadow and
// face drawn for that size there), as `layout` turns it.
void UprightCard(TallScreenLayout& layout, Image& card, Vector2 tallPosition, Vector2 tallSize, int radius = 18);
// A row of page dots, centred for `count` of them: each `size` across in `color`, `spacing` apart.
DotIndexDisplay* Dots(SceneObject& parent, Vector2 anchor, Vector2 position, int count, float size, float spacing,
                      std::shared_ptr<Sprite> sprite, Color color);
Text* Label(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, Color color = INK, UiAlignment alignment = UiAlignment::MiddleCenter);

// The least a button measures on a phone, in canvas units: on the screens' canvases a phone of
// about 390 x 844 points shows a unit as 0.6 of a point either way up (the scale is the geometric
// mean of the width's and the height's), so this is the 44 points a finger needs.
inline constexpr float PHONE_TAP = 76;
// A button's size as built: on a phone no side under PHONE_TAP; elsewhere as asked.
Vector2 TapSize(Vector2 size);

struct ButtonStyle {
    bool primary = true;  // dark ink with white text; otherwise paper with ink text
    float fontSize = 30;
};
// A button with a label, hover and press colours, a press dip and a selection outline. Every
// press raises the game event "ButtonPressed" (interface sounds listen there) before onPress.
Button* TextButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& text, std::function<void()> onPress, ButtonStyle style = {});
// A round button showing a picture.
Button* IconButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, float size,
                   const std::string& sprite, std::function<void()> onPress, Image** icon = nullptr);

// The selection look of a button (an accent ring with a pale face) behind a whole area, for a
// selectable that is not a button (a slider): shown while `selectable`'s object is selected with keys or a pad.
void SelectionHighlight(SceneObject& area, Vector2 size, SceneObject& selectable);

// Keyboard and pad navigation over a page laid out in rows (each row left to right): left and right
// stay in the row, up and down go to the row above or below, to the element in the same column.
// Nearest-in-direction alone skips a row whose elements sit off to the side.
void LinkRows(const std::vector<std::vector<Selectable*>>& rows);

// The name of the game event every button raises when pressed.
inline constexpr const char* BUTTON_PRESSED = "ButtonPressed";

}  // namespace ui
}  // namespace pobbin
