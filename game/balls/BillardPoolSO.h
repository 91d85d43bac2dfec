// The pool of balls the ball controller lends out; it takes only a ball factory.
#pragma once

#include "game/balls/Billard.h"
#include "game/common/ComponentPoolSO.h"

namespace ZELQ {

class BillardFactorySO;

class BillardPoolSO : public ComponentPoolSO<Billard> {
public:
    IFactory<Billard>* Factory() const override;
    /// Keeps `factory` when it is a BillardFactorySO; any other value leaves the pool without one.
    void SetFactory(IFactory<Billard>* factory) override;

private:
    BillardFactorySO* _factory = nullptr;
};

}  // namespace ZELQ
