// The pool of shadows lent with the balls; it takes only a shadow factory.
#pragma once

#include "game/balls/BillardShadow.h"
#include "game/common/ComponentPoolSO.h"

namespace ZELQ {

class BillardShadowFactorySO;

class BillardShadowPoolSO : public ComponentPoolSO<BillardShadow> {
public:
    IFactory<BillardShadow>* Factory() const override;
    /// Keeps `factory` when it is a BillardShadowFactorySO; any other value leaves the pool without one.
    void SetFactory(IFactory<BillardShadow>* factory) override;

private:
    BillardShadowFactorySO* _factory = nullptr;
};

}  // namespace ZELQ
