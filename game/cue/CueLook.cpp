/*
 * Paints a cue pixel by pixel from the few colours of a look file and wraps it as a sprite or a
 * table model. Load fills the CueLookData, MakeSprite takes the outline from HalfWidth and each
 * covered pixel's colour from Paint, and MakeModel hangs that sprite and the shared shadow under a
 * root with a CueSkin. Rows run from the butt at 0 up to the tip, which the pivots and the
 * rotations in MakeModel rely on.
 */
#include "game/cue/CueLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"
#include "game/cue/CueSkin.h"

namespace {
// The cue is about 1.45 m long and 34 mm thick at the butt, drawn 24 x 1024 pixels.
constexpr int kWidth = 24;
constexpr int kHeight = 1024;
// Metres, like the table: 1024 / 1.45 gives about 706 pixels per unit, so 24 pixels come to 0.034.
constexpr float kLength = 1.45f;
constexpr float kPixelsPerUnit = kHeight / kLength;

// An absent key counts as success and leaves the default colour in `out`; a value that is not a
// string or does not parse fails the whole look.
bool ReadColor(const nlohmann::json& j, const char* key, Color& out, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string() || !Colors::ParseHtml(it->get<std::string>(), out)) {
        Log::Error("Cue look {}: {} is not a colour", file, key);
        return false;
    }
    return true;
}

Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

// Half-width of the cue in pixels at height y (0 = butt end, kHeight = tip).
float HalfWidth(float y) {
    float t = y / kHeight;
    return 12.0f - 7.0f * t;
}

Color Paint(const CueLookData& look, int x, int y) {
    float t = float(y) / kHeight;
    Color base;
    if (t > 0.985f)
        base = look.tip;
    else if (t > 0.965f)
        base = look.ferrule;
    else if (t > 0.42f)
        base = look.shaft;
    else if (t > 0.20f)
        base = look.wrap;
    else
        base = look.butt;
    // Inlays on the butt and the wrap's rings.
    float cx = std::fabs(x + 0.5f - kWidth * 0.5f);
    if (t <= 0.42f) {
        // Integer division makes bands of 24 rows: 0 to 23 inlay, 24 to 47 butt colour, and so on.
        if (look.pattern == "stripes" && (y / 24) % 2 == 0 && t < 0.20f) base = look.inlay;
        if (look.pattern == "diamonds" && t < 0.20f) {
            // Diamonds repeat every 48 rows, the first centred on row 24; 0.7 limits them to about
            // 7 pixels each side of the axis and 16 rows up and down.
            float py = std::fmod(float(y), 48.0f) - 24.0f;
            if (std::fabs(py) / 24.0f + cx / 10.0f < 0.7f) base = look.inlay;
        }
        if (look.pattern == "flames" && t < 0.20f) {
            // A wave spans about 52 rows, and the inlay takes the third of it where the sine
            // exceeds 0.5. The cx term moves the bands 5 rows towards the butt per pixel from the
            // axis, so they point at the tip.
            float wave = 0.5f + 0.5f * std::sin(y * 0.12f + cx * 0.6f);
            if (wave > 0.75f) base = Mix(base, look.inlay, 0.85f);
        }
        // Tested last so that the rings cover whatever pattern lies beneath.
        if (std::fabs(t - 0.20f) < 0.006f || std::fabs(t - 0.42f) < 0.006f) base = look.inlay;
    }
    // A soft highlight along the length reads as a round stick from above.
    float across = (x + 0.5f - kWidth * 0.5f) / std::max(HalfWidth(float(y)), 1.0f);
    // Falls from 1 on the axis to 0.65 at the edge, with a bright strip left of centre: across =
    // -0.4 gives 0.944 + 0.18 = 1.124, which is why the result is clamped.
    float light = 1.0f - 0.35f * across * across + (across < -0.2f && across > -0.6f ? 0.18f : 0.0f);
    Color c = base * light;
    c.a = 1.0f;
    return glm::clamp(c, Color(0.0f), Color(1.0f));
}
}  // namespace

namespace CueLook {

bool Load(const std::string& fileName, CueLookData& out) {
    auto json = Resources::LoadJson("Cue/" + fileName);
    if (!json || !json->is_object()) {
        Log::Error("Cue look Cue/{} is missing or not a JSON object", fileName);
        return false;
    }
    // Filled locally so that a bad colour leaves the caller's `out` untouched.
    CueLookData look;
    bool ok = ReadColor(*json, "butt", look.butt, fileName) &&
              ReadColor(*json, "wrap", look.wrap, fileName) &&
              ReadColor(*json, "shaft", look.shaft, fileName) &&
              ReadColor(*json, "ferrule", look.ferrule, fileName) &&
              ReadColor(*json, "tip", look.tip, fileName) && ReadColor(*json, "inlay", look.inlay, fileName);
    if (!ok) return false;
    if (auto p = json->find("pattern"); p != json->end() && p->is_string())
        look.pattern = p->get<std::string>();
    out = look;
    return true;
}

std::shared_ptr<Sprite> MakeSprite(const CueLookData& look) {
    auto tex = Texture::Create(kWidth, kHeight, Colors::clear);
    for (int y = 0; y < kHeight; ++y) {
        float half = HalfWidth(float(y));
        for (int x = 0; x < kWidth; ++x) {
            float d = std::fabs(x + 0.5f - kWidth * 0.5f);
            // Smooths the slanted edge over one pixel. At row 512 the half-width is 8.5, so a
            // pixel centre 7.5 from the axis is solid, 8.5 gets 0.5 and 9.5 is skipped and stays
            // clear.
            float coverage = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
            if (y == kHeight - 1 || y == 0) coverage *= 0.5f;
            if (coverage <= 0.0f) continue;
            Color c = Paint(look, x, y);
            c.a = coverage;
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply();
    auto sprite = Sprite::FromTexture(tex, kPixelsPerUnit);
    sprite->pivot = {0.5f, 1.0f};  // the tip sits on the object's origin
    sprite->name = "cue";
    return sprite;
}

std::shared_ptr<Sprite> ShadowSprite() {
    // Built on the first call and shared by the models; it is white, so the renderer's colour
    // decides the shadow's tint.
    static std::shared_ptr<Sprite> shadow = [] {
        constexpr int w = 32, h = 256;
        auto tex = Texture::Create(w, h, Colors::clear);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float across = std::fabs((x + 0.5f) / w * 2.0f - 1.0f);
                // Fades the first and last 12 rows: row 6 has half strength, row 0 none.
                float along = std::min(1.0f, std::min(y, h - 1 - y) / 12.0f);
                float a = std::clamp(1.0f - across * across, 0.0f, 1.0f) * along;
                tex->SetPixel(x, y, Color(1, 1, 1, a));
            }
        tex->Apply();
        // Same length as the cue, a little wider than it.
        auto s = Sprite::FromTexture(tex, h / kLength);
        s->pivot = {0.5f, 1.0f};
        s->name = "cue shadow";
        return s;
    }();
    return shadow;
}

Template MakeModel(const CueLookData& look, const std::string& name) {
    // Painted once here; the objects made from the template share this sprite through the capture.
    std::shared_ptr<Sprite> sprite = MakeSprite(look);
    return [sprite, name](Transform* parent) -> GameObject* {
        Scene& scene = Scene::Active();
        GameObject* root = scene.CreateObject("CueSkin_" + name, parent);
        GameObject* shadow = scene.CreateObject("Shadow", &root->transform());
        shadow->transform().SetLocalEulerAngles({90, 0, 0});
        auto* shadowSr = shadow->AddComponent<SpriteRenderer>();
        shadowSr->sprite = ShadowSprite();
        shadowSr->sortingOrder = 40;
        GameObject* cue = scene.CreateObject("Cue", &root->transform());
        // The quarter turn about x lays the upright picture flat, its tip towards +z.
        cue->transform().SetLocalEulerAngles({90, 0, 0});
        auto* cueSr = cue->AddComponent<SpriteRenderer>();
        cueSr->sprite = sprite;
        cueSr->sortingOrder = 41;
        auto* skin = root->AddComponent<CueSkin>();
        skin->skinTrans = cueSr;
        skin->shadowTrans = shadowSr;
        return root;
    };
}

}  // namespace CueLook
