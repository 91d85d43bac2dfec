/*
 * Lets the pool hold only one kind of factory: the dynamic cast turns any other into null.
 */
#include "game/balls/BillardPoolSO.h"

#include "game/balls/Billard.h"
#include "game/balls/BillardFactorySO.h"

namespace ZELQ {

IFactory<Billard>* BillardPoolSO::Factory() const { return _factory; }

void BillardPoolSO::SetFactory(IFactory<Billard>* factory) {
    _factory = dynamic_cast<BillardFactorySO*>(factory);
}

}  // namespace ZELQ
