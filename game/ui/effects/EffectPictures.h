// The pictures of the table effects, painted at start-up from shapes and the bold font: the
// pocketing spark and flash, the target ball marker, the target pocket's fan and arc, the lost-cue
// badge, the celebration banners and their digits, and the buff icons with their glows. Each is
// made once and shared; the effect template dresses its effects with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

class EffectPictures {
public:
    /// The game's effect colours (warm gold for good news, red for a loss).
    static constexpr Color gold = Colors::Hex(0xFACC15);
    static constexpr Color amber = Colors::Hex(0xF59E0B);
    static constexpr Color ink = Colors::Hex(0x111827);

    /// A four-pointed sparkle, white (particles tint it), 64 px.
    static std::shared_ptr<Sprite> Sparkle();
    /// A soft white ring that fades inwards, for flashes; 1 world unit across.
    static std::shared_ptr<Sprite> FlashRing();
    /// A soft white disc, for glows; 1 world unit across.
    static std::shared_ptr<Sprite> Glow();
    /// A crisp white ring with a faint inner fill (the tap mark, tinted); 1 world unit across.
    static std::shared_ptr<Sprite> TapRing();
    /// The target ball marker: a gold ring with four chevrons pointing at the ball; 1 unit across.
    static std::shared_ptr<Sprite> TargetMark();
    /// The target pocket's fan (a glow fading outwards, cut by the material's angle) and the arc
    /// along the pocket's lip; both centred on the pocket, 1 unit across.
    static std::shared_ptr<Sprite> PocketFan();
    static std::shared_ptr<Sprite> PocketArc();
    /// Chevrons pointing down the picture (into the pocket when laid along its axis); 1 unit wide.
    static std::shared_ptr<Sprite> PocketArrow();
    /// The lost-cue badge: a red pill with a cue and "-1"; 1 unit wide.
    static std::shared_ptr<Sprite> CueLoss();
    /// A celebration banner with `text` on a ribbon of `top` to `bottom`; 1 unit wide. With
    /// `badge` a gold disc on its left end carries the in-row digit.
    static std::shared_ptr<Sprite> Banner(const std::string& text, Color top, Color bottom,
                                          bool badge = false);
    /// The digit `n` (0..9) in gold with a dark outline; 1 unit tall. Null outside 0..9.
    static std::shared_ptr<Sprite> Digit(int32_t n);
    /// The picture of buff 99 (an extra cue), 100 (hold the cue ball) or 101 (long aiming line);
    /// 1 unit across. Null for any other id.
    static std::shared_ptr<Sprite> BuffIcon(int32_t buffId);
    /// A white-gloved hand pointing up the picture; 1 unit tall, its pivot just below the
    /// fingertip (so the finger touches a ball at the object's origin from below).
    static std::shared_ptr<Sprite> Hand();
    /// Gold rays around a centre, for the collected buff; 1 unit across.
    static std::shared_ptr<Sprite> Rays();
};
