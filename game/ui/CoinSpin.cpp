#include "game/ui/CoinSpin.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CoinSpin::Update() {
    // Resting windows draw rarely: the ambient motion holds still rather than stutter.
    if (const Application* app = Application::Instance(); app && app->idle().Idle()) return;
    if (!image && transform().childCount() > 0) image = transform().GetChild(0);
    if (!image) return;
    turns = std::fmod(turns + speed * Time::deltaTime(), 1.0f);
    // Edge-on the coin keeps a sliver of its rim instead of vanishing.
    const float width = std::max(0.12f, std::abs(std::cos(turns * 2.0f * glm::pi<float>())));
    glm::vec3 s = image->localScale();
    s.x = width * std::abs(s.y);
    image->SetLocalScale(s);
}
