// The player's A/B variant: drawn once on the first start and kept in the preference store under
// "variant_name", so every later run reads the same one. A scene singleton.
#pragma once

#include <cstdint>
#include <string>

#include "game/common/ComponentSingleton.h"

class ABTestUtils : public ComponentSingleton<ABTestUtils> {
public:
    enum class Variant : int32_t { A = 0, B = 1, C = 2 };

    static constexpr const char* variantKey = "variant_name";

    /// "A", "B" or "C".
    std::string variantName;
    Variant variant() const { return _variant; }

protected:
    void SingletonStarted() override;

private:
    Variant _variant = Variant::A;
};
