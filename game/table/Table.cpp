/*
 * Ties a table's pockets, labels and placement hook together while it is on show. Awake subscribes
 * to the pockets, so the list must be filled by then; captures pass through pocketEvent to
 * whichever listener is installed at that moment. Enabling makes the table the one that placement
 * checks read. The level number is drawn into a texture of its own, then scaled to a fixed height.
 */
#include "game/table/Table.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/balls/BillardController.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PositionCheck.h"

namespace {

// White text on a clear texture, cut from the bold font's glyph atlas; rows run bottom-up like
// the atlas's.
std::shared_ptr<Sprite> textSprite(const std::string& text) {
    Font* font = Font::Bold();
    if (!font || text.empty()) return nullptr;
    // Widens byte by byte, which suits ASCII such as the level's digits; multi-byte UTF-8 would be
    // split.
    std::u32string chars(text.begin(), text.end());
    std::vector<std::pair<const Font::Glyph*, float>> placed;
    float pen = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i) pen += font->Kerning(chars[i - 1], chars[i]);
        const Font::Glyph& g = font->GetGlyph(chars[i]);
        placed.emplace_back(&g, pen);
        pen += g.advance;
    }
    const int bottom = static_cast<int>(std::floor(font->descender()));
    const int w = static_cast<int>(std::ceil(pen)) + 2;
    // The 2 extra pixels leave a one-pixel margin all round. Ascender 30.4 and descender -7.2 give
    // bottom -8 and h = 31 + 8 + 2 = 41.
    const int h = static_cast<int>(std::ceil(font->ascender())) - bottom + 2;
    auto tex = Texture::Create(w, h, Colors::clear);
    tex->name = "level_" + text;
    const Texture& atlas = *font->atlas();
    for (const auto& [g, x0] : placed)
        for (int y = 0; y < g->atlasRect.w; ++y)
            for (int x = 0; x < g->atlasRect.z; ++x) {
                const float cover = atlas.GetPixel(g->atlasRect.x + x, g->atlasRect.y + y).a;
                const int tx = static_cast<int>(x0 + g->bearing.x) + x + 1;
                // Subtracting `bottom` lifts the baseline: with bottom -8, a glyph standing on it
                // starts at row 9.
                const int ty = static_cast<int>(g->bearing.y - g->size.y) - bottom + y + 1;
                if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
                // Keeps the stronger coverage where kerned glyph boxes overlap, so a clear corner
                // does not erase its neighbour.
                if (cover > tex->GetPixel(tx, ty).a) tex->SetPixel(tx, ty, Color(1.0f, 1.0f, 1.0f, cover));
            }
    return Sprite::FromTexture(tex, static_cast<float>(h));
}

}  // namespace

void Table::SetLevel(int levelId) {
    levelText = std::to_string(levelId);
    if (!levelLabel) return;
    levelLabel->sprite = textSprite(levelText);
    levelLabel->SetEnabled(levelLabel->sprite != nullptr);
    const glm::vec2 size = levelLabel->size();
    if (size.y > 0.0f) levelLabel->transform().SetLocalScale(glm::vec3(LevelTextHeight / size.y));
}

void Table::OnEnable() {
    shown = this;
    // The hook stays installed after the table is disabled; with no table on show it returns
    // positions unchanged.
    ZELQ::BillardController::fixPosition = &PositionCheck::GetFixedBillardPosition;
}

void Table::Awake() {
    for (PocketTrigger* p : pockets)
        if (p)
            p->AddListener([this](int pocketId, ZELQ::Billard* billard) { pocketEvent(pocketId, billard); });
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
    // When the next table is enabled before this one is disabled, `shown` already names the new
    // one and must stay.
    if (shown == this) shown.Reset();
}

void Table::SetTourSprite(std::shared_ptr<Sprite> sprite) {
    if (!icon) return;
    icon->sprite = std::move(sprite);
    icon->SetEnabled(icon->sprite != nullptr);
    const glm::vec2 size = icon->size();
    // Read after the sprite is replaced, as the scale depends on its size: a width of 1.2 gives
    // 0.36 / 1.2 = 0.3.
    if (size.x > 0.0f) icon->transform().SetLocalScale(glm::vec3(StickerWidth / size.x));
}
