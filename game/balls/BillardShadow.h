// The flat shadow lent to a ball while it is on the table. It follows the ball every frame and
// slides its image outward with the ball's distance from the table centre, as a lamp above the
// centre would cast it. Its pictures show only while the ball is shown, so that a pocketed ball
// leaves no shadow behind. Shadows are pooled (BillardShadowPoolSO) and lent by
// Billard::SetShadow.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ZELQ {

class BillardShadow : public Component {
public:
    /// Starts following `billardTrans` and shows the shadow; the image is the object's second child.
    void Show(Transform* billardTrans);
    /// Stops following and hides the shadow.
    void Hide();

    /// The ball followed, or null.
    Transform* followed() const;
    /// The image's local offset, in units of the shadow's size (a ball diameter).
    glm::vec3 imageOffset() const { return bias; }

    void LateUpdate() override;

private:
    void freshShadow();
    void showPictures(bool shown);

    Transform* shadowTrans = nullptr;
    float biasRate = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 bias{0.0f};
    WeakRef<GameObject> billardTrans;
    bool picturesShown = true;
};

}  // namespace ZELQ
