// The card that stands between the game and an advertisement: a root over the whole canvas that
// swallows taps, a backdrop, and a card with a title and a line of text under it. The screen
// manager's ad break and the ad broker's own break draw it in the default look (the game's popup
// card over a dim, fitted inside the safe area); the test network draws its full-screen ads with
// it as a page in their own colours.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/render/Color.h"
#include "game/ui/UIKit.h"

class BreakCard {
public:
    /// How the card looks; canvas units, positions from the centre of the card's parent.
    struct Look {
        /// Over the screen beneath: a dim for a break, an opaque page for an ad.
        Color backdrop = Color(0.02f, 0.03f, 0.06f, 0.85f);
        /// The game's popup card (a header band carrying the title, inside the safe area); off, a
        /// plain rounded panel of `cardColor` on the page with the title at `titlePos` in it.
        bool popup = true;
        Color cardColor = UIKit::panelColor;
        glm::vec2 cardPos{0.0f, 0.0f};
        glm::vec2 cardSize{820.0f, 520.0f};
        float titleSize = 64.0f;
        glm::vec2 titlePos{0.0f, 0.0f};
        glm::vec2 titleBox{0.0f, 0.0f};
        glm::vec2 bodyPos{0.0f, -60.0f};
        glm::vec2 bodyBox{720.0f, 200.0f};
        float bodySize = 48.0f;
        Color bodyColor = Colors::white;
    };

    /// Draws the card as `name` over `parent` (a canvas or a child stretched over one). The root
    /// is left shown: the caller hides it until its time comes.
    static BreakCard Draw(Scene& scene, const char* name, Transform& parent, const std::string& title,
                          const std::string& body, const Look& look);
    static BreakCard Draw(Scene& scene, const char* name, Transform& parent, const std::string& title,
                          const std::string& body) {
        return Draw(scene, name, parent, title, body, Look{});
    }

    RectTransform* root = nullptr;
    Image* card = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;
};
