/*
 * Lets the pool hold only one kind of factory: the dynamic cast turns any other, or null, into
 * null.
 */
#include "game/balls/BillardShadowPoolSO.h"

#include "game/balls/BillardShadow.h"
#include "game/balls/BillardShadowFactorySO.h"

namespace ZELQ {

IFactory<BillardShadow>* BillardShadowPoolSO::Factory() const { return _factory; }

void BillardShadowPoolSO::SetFactory(IFactory<BillardShadow>* factory) {
    _factory = dynamic_cast<BillardShadowFactorySO*>(factory);
}

}  // namespace ZELQ
