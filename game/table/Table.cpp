#include "game/table/Table.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/table/PocketTrigger.h"

void Table::Awake() {
    for (PocketTrigger* p : pockets)
        if (p) p->AddListener([this](int pocketId, ZELQ::Billard* billard) { pocketEvent(pocketId, billard); });
}

PocketTrigger* Table::GetPocketById(int pocketId) const {
    for (PocketTrigger* p : pockets)
        if (p && p->Id() == pocketId) return p;
    return nullptr;
}

void Table::pocketEvent(int pocketId, ZELQ::Billard* billard) {
    if (pocketCallback) pocketCallback(pocketId, billard);
}

void Table::OnDisable() {
    if (shown == this) shown.Reset();
}

void Table::SetTourSprite(std::shared_ptr<Sprite> sprite) {
    if (!icon) return;
    icon->sprite = std::move(sprite);
    icon->SetEnabled(icon->sprite != nullptr);
    const glm::vec2 size = icon->size();
    if (size.x > 0.0f) icon->transform().SetLocalScale(glm::vec3(StickerWidth / size.x));
}
