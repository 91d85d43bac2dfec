#include "game/balls/BillardLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BillardSkin.h"

namespace {
constexpr int texW = 256, texH = 128;
constexpr float pi = 3.14159265358979f;
// Angular radius of the number disc, and the share of the sphere's height the band covers.
constexpr float discAngle = 0.40f;
constexpr float bandHalf = 0.52f;

float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The number as a coverage image cut from the bold font's atlas.
struct Label {
    std::vector<float> coverage;
    int w = 0, h = 0;
    float at(float x, float y) const {
        if (w == 0 || x < 0 || y < 0 || x >= w - 1 || y >= h - 1) return 0.0f;
        int ix = int(x), iy = int(y);
        float fx = x - ix, fy = y - iy;
        auto c = [&](int a, int b) { return coverage[size_t(b) * w + a]; };
        return (c(ix, iy) * (1 - fx) + c(ix + 1, iy) * fx) * (1 - fy) +
               (c(ix, iy + 1) * (1 - fx) + c(ix + 1, iy + 1) * fx) * fy;
    }
};

Label makeLabel(int number) {
    Label label;
    Font* font = Font::Bold();
    if (!font) return label;
    std::u32string text = Utf8::Decode(std::to_string(number));
    float pen = 0;
    int top = int(font->ascender()), bottom = int(font->descender());
    struct Placed {
        const Font::Glyph* g;
        float x;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i) pen += font->Kerning(text[i - 1], text[i]);
        placed.push_back({&font->GetGlyph(text[i]), pen});
        pen += font->GetGlyph(text[i]).advance;
    }
    // Tighten to the digits' ink: digits have no descenders, the label centres on the ink.
    int inkTop = 0, inkBottom = top;
    for (auto& p : placed) {
        inkTop = std::max(inkTop, int(p.g->bearing.y));
        inkBottom = std::min(inkBottom, int(p.g->bearing.y - p.g->size.y));
    }
    (void)bottom;
    label.w = int(std::ceil(pen)) + 2;
    label.h = inkTop - inkBottom + 2;
    label.coverage.assign(size_t(label.w) * label.h, 0.0f);
    const Texture& atlas = *font->atlas();
    for (auto& p : placed) {
        const Font::Glyph& g = *p.g;
        for (int y = 0; y < g.atlasRect.w; ++y)
            for (int x = 0; x < g.atlasRect.z; ++x) {
                float cov = atlas.GetPixel(g.atlasRect.x + x, g.atlasRect.y + y).a;
                // Atlas rows run bottom-up; label rows too (y up from the ink's bottom).
                int lx = int(p.x + g.bearing.x) + x + 1;
                int ly = int(g.bearing.y - g.size.y) - inkBottom + y + 1;
                if (lx >= 0 && ly >= 0 && lx < label.w && ly < label.h)
                    label.coverage[size_t(ly) * label.w + lx] =
                        std::max(label.coverage[size_t(ly) * label.w + lx], cov);
            }
    }
    return label;
}

// The four spots of a mark: the poles and the two sides between the number discs (at +-x).
const std::array<glm::vec3, 4> markSpots{glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),
                                         glm::vec3(0, 0, -1)};

// Mark shapes in the spot's own plane, coordinates scaled so the spot's rim is at radius 1.
bool inShape(int mark, float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    auto dot = [](float x, float y, float cx, float cy, float rad) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) < rad * rad;
    };
    switch (mark) {
        case 1:  // a bar
            return std::abs(v) < 0.2f && std::abs(u) < 0.7f;
        case 2:  // a ring
            return std::abs(r - 0.52f) < 0.17f;
        case 3: {  // a triangle, point up
            const float k = 0.8660254f;
            return v > -0.42f && (k * u + 0.5f * v) < 0.42f && (-k * u + 0.5f * v) < 0.42f;
        }
        case 4:  // a square
            return std::max(std::abs(u), std::abs(v)) < 0.46f;
        case 5:  // a plus
            return (std::abs(u) < 0.17f && std::abs(v) < 0.68f) ||
                   (std::abs(v) < 0.17f && std::abs(u) < 0.68f);
        case 6: {  // a square ring
            const float m = std::max(std::abs(u), std::abs(v));
            return m < 0.62f && m > 0.34f;
        }
        case 7:  // two dots
            return dot(u, v, -0.36f, 0.0f, 0.26f) || dot(u, v, 0.36f, 0.0f, 0.26f);
        case 8:  // three dots
            return dot(u, v, 0.0f, 0.42f, 0.24f) || dot(u, v, -0.36f, -0.21f, 0.24f) ||
                   dot(u, v, 0.36f, -0.21f, 0.24f);
        default:
            return false;
    }
}

std::shared_ptr<Texture> generate(int number, bool marked) {
    auto tex = Texture::Create(texW, texH, Colors::white);
    tex->name = "ball_" + std::to_string(number) + (marked ? "_marked" : "");
    tex->wrap = Texture::Wrap::Repeat;
    const Color white{0.97f, 0.97f, 0.95f, 1.0f};
    if (number <= 0 || number > 15) {
        // The cue ball stays plain white.
        for (int y = 0; y < texH; ++y)
            for (int x = 0; x < texW; ++x) tex->SetPixel(x, y, Colors::white);
        return tex;
    }
    const Color colour = BillardLook::BallColor(number);
    const bool striped = number >= 9;
    const Label label = makeLabel(number);
    const glm::vec3 up{0, 1, 0};
    const std::array<glm::vec3, 2> discs{glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)};
    const float discR = std::sin(discAngle);
    const float textHeight = discR * 1.05f;  // the digits' ink height on the tangent plane
    const float edge = 1.6f / texH;          // about a texel of softening
    for (int y = 0; y < texH; ++y) {
        float v = (y + 0.5f) / texH, theta = (1.0f - v) * pi;
        for (int x = 0; x < texW; ++x) {
            float u = (x + 0.5f) / texW, phi = u * 2 * pi;
            glm::vec3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            Color c = colour;
            if (striped)
                c = glm::mix(colour, white, smooth(bandHalf - edge * 2, bandHalf + edge * 2, std::abs(p.y)));
            for (const glm::vec3& d : discs) {
                float cosA = glm::dot(p, d);
                if (cosA <= 0) continue;
                float angle = std::acos(std::clamp(cosA, -1.0f, 1.0f));
                float inDisc = 1.0f - smooth(discAngle - edge * 2, discAngle + edge * 2, angle);
                if (inDisc <= 0) continue;
                c = glm::mix(c, white, inDisc);
                // The table is seen with +x right and +z up from above, a mirror of a right-handed view, so
                // the digits are laid out mirrored to read true there.
                glm::vec3 right = glm::normalize(glm::cross(d, up));
                float a = glm::dot(p, right), b = glm::dot(p, up);
                float scale = std::max(label.h / textHeight, label.w / (discR * 1.55f));
                float ink = label.at(a * scale + label.w * 0.5f, b * scale + label.h * 0.5f);
                c = glm::mix(c, Color(0.08f, 0.08f, 0.09f, 1.0f), ink * inDisc);
            }
            if (marked) {
                // Four samples a texel soften the shape's edge.
                float cover = 0.0f;
                for (int s = 0; s < 4; ++s) {
                    const float su = (x + 0.25f + 0.5f * float(s % 2)) / texW * 2 * pi;
                    const float st = (1.0f - (y + 0.25f + 0.5f * float(s / 2)) / texH) * pi;
                    const glm::vec3 q{std::sin(st) * std::cos(su), std::cos(st), std::sin(st) * std::sin(su)};
                    if (BillardLook::InMark(BillardLook::MarkOf(number), q)) cover += 0.25f;
                }
                if (cover > 0.0f) {
                    // Dark ink on light ground (yellow, orange, the stripes' white), white on dark.
                    const float lum = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
                    const Color inkColour = lum > 0.45f ? Color(0.08f, 0.08f, 0.09f, 1.0f) : white;
                    c = glm::mix(c, inkColour, cover);
                }
            }
            tex->SetPixel(x, y, c);
        }
    }
    return tex;
}

std::shared_ptr<Sprite> softDisc(int size, float inner, float strength, const char* name) {
    auto tex = Texture::Create(size, size, Colors::clear);
    tex->name = name;
    tex->filter = Texture::Filter::Bilinear;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = 1.0f - smooth(inner, 1.0f, r);
            tex->SetPixel(x, y, {0, 0, 0, a * strength});
        }
    return Sprite::FromTexture(tex, float(size));
}
}  // namespace

namespace BillardLook {
Color BallColor(int number) {
    static const Color colours[8] = {
        Colors::Hex(0xF5C211),  // 1 yellow
        Colors::Hex(0x1D4ED8),  // 2 blue
        Colors::Hex(0xDC2626),  // 3 red
        Colors::Hex(0x6D28D9),  // 4 purple
        Colors::Hex(0xF97316),  // 5 orange
        Colors::Hex(0x15803D),  // 6 green
        Colors::Hex(0x8B1A2B),  // 7 maroon
        Colors::Hex(0x111111),  // 8 black
    };
    if (number <= 0 || number > 15) return Colors::white;
    if (number == 8) return colours[7];
    return colours[(number - 1) % 8];
}

namespace {
bool marksOn = false;
}

int MarkOf(int number) {
    if (number <= 0 || number > 15) return 0;
    return number == 8 ? 8 : (number - 1) % 8 + 1;
}

bool InMark(int mark, const glm::vec3& p) {
    if (mark <= 0) return false;
    const float rim = std::sin(markAngle);
    for (const glm::vec3& d : markSpots) {
        const float cosA = glm::dot(p, d);
        if (cosA < std::cos(markAngle)) continue;
        // The spot's own axes; the shape reads the same way up at each spot.
        const glm::vec3 e1 = std::abs(d.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 e2 = glm::cross(d, e1);
        return inShape(mark, glm::dot(p, e2) / rim, glm::dot(p, e1) / rim);
    }
    return false;
}

std::shared_ptr<Sprite> MarkSprite(int mark) {
    static std::array<std::shared_ptr<Sprite>, 9> cache;
    if (mark <= 0 || mark > 8) return nullptr;
    auto& slot = cache[size_t(mark)];
    if (slot) return slot;
    constexpr int size = 96, samples = 4;
    // The shape's rim sits inside the disc's edge, with a dark margin round it.
    constexpr float disc = 0.96f, rim = 0.78f;
    auto tex = Texture::Create(size, size, Colors::clear);
    tex->name = "ball_mark_" + std::to_string(mark);
    tex->filter = Texture::Filter::Bilinear;
    const Color ground = Colors::Hex(0x14202E);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float inDisc = 0.0f, onMark = 0.0f;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const float u = (x + (sx + 0.5f) / samples) / size * 2.0f - 1.0f;
                    const float v = (y + (sy + 0.5f) / samples) / size * 2.0f - 1.0f;
                    if (u * u + v * v > disc * disc) continue;
                    inDisc += 1.0f;
                    if (inShape(mark, u / rim, v / rim)) onMark += 1.0f;
                }
            const float n = float(samples * samples);
            const float ink = inDisc > 0.0f ? onMark / inDisc : 0.0f;
            tex->SetPixel(x, y,
                          Color(ground.r + (1.0f - ground.r) * ink, ground.g + (1.0f - ground.g) * ink,
                                ground.b + (1.0f - ground.b) * ink, 0.9f * inDisc / n));
        }
    tex->Apply();
    slot = Sprite::FromTexture(tex, float(size));
    slot->name = tex->name;
    return slot;
}

std::shared_ptr<Texture> BallTexture(int number, bool marked) {
    static std::array<std::array<std::shared_ptr<Texture>, 16>, 2> cache;
    int n = number >= 0 && number <= 15 ? number : 0;
    auto& slot = cache[marked ? 1 : 0][size_t(n)];
    if (!slot) slot = generate(n, marked);
    return slot;
}

std::shared_ptr<Material> BallMaterial(int number) {
    static std::array<std::shared_ptr<Material>, 16> cache;
    int n = number >= 0 && number <= 15 ? number : 0;
    if (!cache[n]) {
        auto m = Material::Create("Sphere");
        // Blended for its smoothed outline, after the shadows and the marks on the cloth; its
        // depth still hides what is drawn later beneath it.
        m->renderQueue = 3000;
        m->SetFloat("_ZWrite", 1.0f);
        m->SetMainTexture(BallTexture(n, marksOn));
        m->SetFloat("_Glossiness", 0.55f);
        m->SetFloat("_Ambient", 0.5f);
        cache[n] = m;
    }
    return cache[n];
}

void SetMarks(bool on) {
    if (on == marksOn) return;
    marksOn = on;
    for (int n = 0; n <= 15; ++n) BallMaterial(n)->SetMainTexture(BallTexture(n, on));
}

bool MarksOn() { return marksOn; }

// The "Sphere" shader draws the ball on a square facing the camera: a true circle with a smoothed
// outline at any size, in two triangles.
std::shared_ptr<Mesh> BallMesh() {
    static std::shared_ptr<Mesh> mesh = Mesh::Quad();
    return mesh;
}

std::shared_ptr<Sprite> ShadowSprite() {
    static std::shared_ptr<Sprite> s = softDisc(128, 0.45f, 0.45f, "ball_shadow");
    return s;
}

std::shared_ptr<Sprite> ContactSprite() {
    static std::shared_ptr<Sprite> s = softDisc(64, 0.75f, 0.55f, "ball_contact");
    return s;
}

GameObject* DressBall(GameObject& ball, float radius) {
    Scene& scene = ball.scene();
    GameObject* model = scene.CreateObject("Model", &ball.transform());
    model->SetLayer(ball.layer());
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    model->transform().SetLocalScale(glm::vec3(radius));
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->mesh = BallMesh();
    renderer->material = BallMaterial(0);
    // After the marks on the cloth (1-3), before the guide line (5).
    renderer->sortingOrder = 4;
    if (!ball.GetComponentInChildren<ZELQ::BillardSkin>(true)) model->AddComponent<ZELQ::BillardSkin>();
    model->AddComponent<BillardSkinView>();
    return model;
}

void DressShadow(GameObject& shadow) {
    Scene& scene = shadow.scene();
    // Pictures lie flat on the cloth, in units of the shadow object's scale (a ball diameter).
    struct Part {
        const char* name;
        std::shared_ptr<Sprite> sprite;
        float size;
        int order;
    } parts[2] = {{"Contact", ContactSprite(), 1.15f, -2}, {"Image", ShadowSprite(), 1.6f, -1}};
    for (const Part& p : parts) {
        GameObject* go = scene.CreateObject(p.name, &shadow.transform());
        go->SetLayer(shadow.layer());
        go->transform().SetLocalPosition({0, -0.5f, 0});
        go->transform().SetLocalEulerAngles({90, 0, 0});
        go->transform().SetLocalScale(glm::vec3(p.size));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = p.sprite;
        sr->sortingOrder = p.order;
    }
}
}  // namespace BillardLook

void BillardSkinView::refresh() {
    auto* skin = gameObject().GetComponentInParent<ZELQ::BillardSkin>();
    if (!skin) skin = gameObject().GetComponentInChildren<ZELQ::BillardSkin>(true);
    int number = skin ? skin->mat() : 0;
    if (number == shown) return;
    shown = number;
    if (auto* r = GetComponent<MeshRenderer>())
        r->material = BillardLook::BallMaterial(number < 0 ? 0 : number);
}
