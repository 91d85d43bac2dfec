// A factory data asset: concrete factories hold the template they copy and override Create.
#pragma once

#include <string>

#include "game/common/IFactory.h"

template <typename T>
class FactorySO : public IFactory<T> {
public:
    FactorySO() = default;
    FactorySO(const FactorySO&) = delete;
    FactorySO& operator=(const FactorySO&) = delete;

    T* Create() override = 0;

    /// The asset's name.
    std::string name;
};
