// One reward picture: what a reward id looks like (a coin, a heart with its clock, the double-star
// badge, a prop, a cue, a gift box) with its amount under it. The reward animation manager lends
// them out by id from its pools; the star card, the bubbles, the boxes and the star event rows
// show them.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

struct EventRewardData;
class Image;
class Text;
class Transform;

class RewardSkin : public Component {
public:
    /// The reward id shown: a GameRewardData id, or a package's RewardId for boxes.
    int32_t Id = 0;
    /// The amount under the picture.
    Text* NumberText = nullptr;
    /// The picture a cue reward swaps for the cue it gives.
    Image* cueImage = nullptr;
    /// Runs on a tap on the picture (the button on its root).
    std::function<void()> OnClick;

    /// The amount in this id's form: nothing for boxes and cues (200 and above), "x" and the count
    /// for props (100-199), a duration for timed rewards (1-99), the plain number for coins.
    void SetNumber(int32_t number);
    /// A box or cue shows no amount; any other picture the amount of the package's first reward.
    void SetNumber(const EventRewardData& data);
    /// Under `parent` at its centre, scale 1, shown.
    void SetNormalActive(Transform* parent);
    void SetClick(std::function<void()> callback) { OnClick = std::move(callback); }
    /// Forgets the click; the pool calls it when the picture comes back.
    void Recycle() { OnClick = nullptr; }
    void OnBtnClick();

    /// The text SetNumber writes for `id` and `number`.
    static std::string NumberString(int32_t id, int32_t number);
    /// Ids 200-299 (star boxes), 400-499 (tour boxes) and 600-699 (shop boxes) are boxes; their
    /// kind (the lid and body colours) is the id's last two digits.
    static bool IsBox(int32_t id) {
        return (id >= 200 && id <= 299) || (id >= 400 && id <= 499) || (id >= 600 && id <= 699);
    }
};
