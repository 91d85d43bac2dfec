// Small builders for the game's screens: every element is a RectTransform under a parent, every
// picture a generated rounded shape, every label a Text. The screen scenes (end screens, popups,
// home) use them so that panels, buttons and labels share one look.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Color.h"

class Button;
class Graphic;
class Image;
class RectTransform;
class Scene;
struct Sprite;
class Text;
class Transform;

class UIKit {
public:
    /// Panel and button colours of the game's look.
    static constexpr Color panelColor = Colors::Hex(0x1E2A44);
    static constexpr Color panelEdge = Colors::Hex(0x3B5B92);
    static constexpr Color green = Colors::Hex(0x22C55E);
    static constexpr Color orange = Colors::Hex(0xF59E0B);
    static constexpr Color blue = Colors::Hex(0x3B82F6);
    static constexpr Color red = Colors::Hex(0xEF4444);
    static constexpr Color gold = Colors::Hex(0xFACC15);
    /// Label of a greyed button: light enough to read on its greyed face (about half grey).
    static constexpr Color greyLabel = Colors::Hex(0xD1D1D1);
    /// The least em of a label, canvas units: 12 pixels at 405 wide, also where side insets or a
    /// short screen shrink a panel by a tenth.
    static constexpr float minLabelSize = 36.0f;
    /// The least hit size of a control, canvas units: 44 points of a 1080-wide phone.
    static constexpr float fingerSize = 132.0f;

    /// Grows `picture`'s hit area to fingerSize each way, whatever it draws at.
    static void FingerSized(Graphic& picture);

    /// An empty element centred in its parent at `pos` (canvas units from the centre).
    static RectTransform* Element(Scene& scene, const char* name, Transform& parent, glm::vec2 pos,
                                  glm::vec2 size);
    /// A full-screen root stretched over `parent` with a group and a dimming backdrop of alpha `dim`
    /// (0: none) that swallows taps.
    static RectTransform* ScreenRoot(Scene& scene, const char* name, Transform& parent, float dim);
    /// A panel stretched over `parent` (a full-screen root) that keeps inside the safe area: the
    /// screen's controls go under it, its backdrop stays full-screen.
    static RectTransform* SafePanel(Scene& scene, Transform& parent);
    /// A block of `height` centred in a safe panel over `root`, scaled down to fit a short screen
    /// and, where `width` is given, a safe area narrowed by side insets; a popup's card goes
    /// under it. Both in canvas units; `width` 0 leaves the width free.
    static RectTransform* FitPanel(Scene& scene, Transform& root, float height, float width = 0.0f);
    /// A rounded rectangle picture.
    static Image* Panel(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                        Color color, int radius = 36);
    /// A picture of `sprite` (a plain rectangle without one) that takes no taps; a sprite with
    /// borders is drawn sliced.
    static Image* Picture(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                          Color color, std::shared_ptr<Sprite> sprite);
    /// A label that takes no taps.
    static Text* Label(Scene& scene, const char* name, Transform& parent, glm::vec2 pos, glm::vec2 size,
                       const std::string& text, float fontSize, Color color = Colors::white,
                       bool bold = true);
    /// A rounded button with a centred label; `onClick` runs on each click.
    static Button* TextButton(Scene& scene, const char* name, Transform& parent, glm::vec2 pos,
                              glm::vec2 size, const std::string& label, Color color,
                              std::function<void()> onClick);
    /// A popup's card at `pos` inside the safe area of `root`: a rounded body of `size` under a
    /// header band that carries `title` across its top. Answers the body, the parent of the
    /// popup's content.
    static Image* PopupCard(Scene& scene, Transform& root, glm::vec2 pos, glm::vec2 size,
                            const std::string& title, float titleSize);
    /// A round close button with a cross.
    static Button* CloseButton(Scene& scene, Transform& parent, glm::vec2 pos, std::function<void()> onClick);
    /// The label of a button made by TextButton.
    static Text* ButtonLabel(Button& button);
    /// A click handler that calls `method` on `owner` while it lives: a screen may be destroyed
    /// before a click that was queued for it arrives.
    template <typename T, typename R>
    static std::function<void()> Calls(T* owner, R (T::*method)()) {
        WeakRef<T> self(owner);
        return [self, method] {
            if (T* p = self.Get()) (p->*method)();
        };
    }
};
