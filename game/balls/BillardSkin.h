// The ball's renderer: it keeps the look of the ball's number (set by Billard::Init) for the mesh
// renderer on the same object.
#pragma once

#include "engine/core/Component.h"

namespace ZELQ {

class BillardSkin : public Component {
public:
    /// Gives the ball the look of `materialNumber` (the ball number; -1 none).
    void SetMat(int materialNumber) { material = materialNumber; }
    int mat() const { return material; }

private:
    int material = -1;
};

}  // namespace ZELQ
