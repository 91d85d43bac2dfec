#include "game/table/TableLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/physics/GamePhysics.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Table.h"
#include "game/table/TableBorderGenerator.h"
#include "game/table/TableMesh.h"
#include "game/table/TableSkin.h"

namespace {
// The cloth's picture, stretched over the playing surface: lighter under the lamp in the middle,
// darker towards the cushions, with a faint felt grain. Per pixel, so the surface's fan of
// triangles never shows.
std::shared_ptr<Texture> clothTexture() {
    static std::shared_ptr<Texture> tex = [] {
        constexpr int n = 256;
        auto t = Texture::Create(n, n, Colors::white);
        t->name = "cloth";
        // Always stretched larger than it is: no smaller copies to choose between.
        t->filter = Texture::Filter::Bilinear;
        uint32_t s = 0x9E3779B9u;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                s ^= s << 13, s ^= s >> 17, s ^= s << 5;
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float fall = std::clamp((dx * dx + dy * dy) * 0.5f, 0.0f, 1.0f);
                float g = (1.12f - 0.3f * fall) * (0.975f + 0.025f * float(s & 0xFFFF) / 65535.0f);
                t->SetPixel(x, y, {g / 1.12f, g / 1.12f, g / 1.12f, 1});
            }
        return t;
    }();
    return tex;
}

// How far past an outline its smoothing reaches, world units: a pixel or more wherever the table
// is drawn (about 1.6 pixels on a 405-wide phone, 0.7 on the smallest icon).
constexpr float kFringe = 0.008f;

// The outline of a rounded rectangle in the x-z plane, counter-clockwise, with outward normals.
struct Outline {
    std::vector<glm::vec2> points, normals;
};

Outline roundedOutline(glm::vec2 lo, glm::vec2 hi, float radius) {
    Outline o;
    radius = std::min({radius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
    const glm::vec2 corners[4] = {{hi.x - radius, hi.y - radius},
                                  {lo.x + radius, hi.y - radius},
                                  {lo.x + radius, lo.y + radius},
                                  {hi.x - radius, lo.y + radius}};
    constexpr int steps = 10;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= steps; ++i) {
            float a = (k + float(i) / steps) * 1.5707963f;
            glm::vec2 n{std::cos(a), std::sin(a)};
            o.points.push_back(corners[k] + n * radius);
            o.normals.push_back(n);
        }
    return o;
}

// How far inside the outline `o` (a rounded rectangle `lo`-`hi` with corner `radius`) point `p`
// lies; negative outside.
float inside(glm::vec2 lo, glm::vec2 hi, float radius, glm::vec2 p) {
    const glm::vec2 half = (hi - lo) * 0.5f, q = glm::abs(p - (lo + hi) * 0.5f) - half + radius;
    const float out = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    return -out;
}

// The ring of a rounded rectangle's outline `o` reaching `depth` in and `out` out, flat at
// `height`: inside that depth something else covers the shape.
std::shared_ptr<Mesh> roundedBand(const Outline& o, float depth, float out, float height) {
    auto m = std::make_shared<Mesh>();
    const auto n = uint32_t(o.points.size());
    for (uint32_t i = 0; i < n; ++i) {
        const glm::vec2 p = o.points[i] - o.normals[i] * depth, q = o.points[i] + o.normals[i] * out;
        m->vertices.push_back({p.x, height, p.y});
        m->vertices.push_back({q.x, height, q.y});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t a = 2 * i, b = 2 * ((i + 1) % n);
        m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    m->normals.assign(m->vertices.size(), {0, 1, 0});
    return m;
}

// The ring between the rounded outlines `inner` and `outer`, made alike, both smoothed: it
// reaches the fringe inside the inner one and outside the outer one.
std::shared_ptr<Mesh> roundedRing(const Outline& inner, const Outline& outer, float height) {
    auto m = std::make_shared<Mesh>();
    const auto n = uint32_t(outer.points.size());
    for (uint32_t i = 0; i < n; ++i) {
        const glm::vec2 p = inner.points[i] - inner.normals[i] * kFringe;
        const glm::vec2 q = outer.points[i] + outer.normals[i] * kFringe;
        const float width = glm::dot(outer.points[i] - inner.points[i], outer.normals[i]);
        m->vertices.push_back({p.x, height, p.y});
        m->edges.push_back({-kFringe, width + kFringe});
        m->vertices.push_back({q.x, height, q.y});
        m->edges.push_back({width + kFringe, -kFringe});
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t a = 2 * i, b = 2 * ((i + 1) % n);
        m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
    m->normals.assign(m->vertices.size(), {0, 1, 0});
    return m;
}

// A band of table mesh data (inner and outer vertices in turn, `width` apart) at `height`,
// reaching `under` further in and `over` further out, shaded from `innerK` at its inner edge to
// `outerK` at its outer one. With `smoothed` both outlines are smoothed over the fringe.
std::shared_ptr<Mesh> band(const TableMesh& data, float width, float height, float under, float over,
                           float innerK, float outerK, bool smoothed) {
    auto m = TableLook::Flatten(data, height);
    const size_t n = m->vertices.size() / 2 * 2;
    width = std::max(width, 1e-6f);
    auto shade = [&](float at) {
        const float k = std::clamp(innerK + (outerK - innerK) * at / width, 0.0f, 1.0f);
        return Color(k, k, k, 1.0f);
    };
    for (size_t i = 0; i < n; i += 2) {
        const glm::vec3 across = (m->vertices[i + 1] - m->vertices[i]) / width;
        m->vertices[i] -= across * under;
        m->vertices[i + 1] += across * over;
    }
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        const float at = i % 2 == 0 ? -under : width + over;
        m->colors.push_back(shade(at));
        if (smoothed) m->edges.push_back({at, width - at});
    }
    return m;
}

// The cloth's outline pushed out by `by` along the cushion band's directions, so that the band's
// smoothed inner edge blends with cloth.
void widen(Mesh& cloth, const TableMesh& cushion, float width, float by) {
    const size_t n = cushion.vertices.size() / 2 * 2;
    if (n == 0 || cloth.vertices.size() < 2) return;
    for (size_t v = 1; v < cloth.vertices.size(); ++v) {
        glm::vec3& p = cloth.vertices[v];
        size_t best = 0;
        float bestDistance = 1e30f;
        for (size_t i = 0; i < n; i += 2) {
            const glm::vec3 d = cushion.vertices[i] - p;
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < bestDistance) bestDistance = dist, best = i;
        }
        if (bestDistance > 1e-8f) continue;
        glm::vec3 across = (cushion.vertices[best + 1] - cushion.vertices[best]) / std::max(width, 1e-6f);
        p += glm::vec3(across.x, 0.0f, across.z) * by;
    }
}

Color scaled(const Color& c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

GameObject* part(GameObject& root, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> mat, int order) {
    GameObject* go = root.scene().CreateObject(name, &root.transform());
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
    r->sortingOrder = order;
    return go;
}

std::shared_ptr<Material> unlit(const Color& c, std::shared_ptr<Texture> tex = nullptr) {
    auto m = Material::Create("Unlit");
    m->SetColor(c);
    if (tex) m->SetMainTexture(std::move(tex));
    return m;
}

std::shared_ptr<Mesh> disc(glm::vec3 centre, float radius, float height, int segments = 48) {
    auto m = Mesh::Disc(segments, kFringe / std::max(radius, 1e-4f));
    for (auto& v : m->vertices)
        v = glm::vec3(centre.x, height, centre.z) + glm::vec3(v.x * radius, 0, v.z * radius);
    m->Apply();
    return m;
}
}  // namespace

float TableLook::ClothHeight() { return -ZELQ::GamePhysics::R(); }

std::shared_ptr<Mesh> TableLook::Flatten(const TableMesh& data, float height) {
    auto m = std::make_shared<Mesh>();
    m->vertices.reserve(data.vertices.size());
    for (const glm::vec3& v : data.vertices) m->vertices.push_back({v.x, height, v.z});
    for (int32_t i : data.triangles) m->indices.push_back(uint32_t(std::max(0, i)));
    m->normals.assign(m->vertices.size(), {0, 1, 0});
    return m;
}

void TableLook::Start() { rebuild(); }

void TableLook::LateUpdate() {
    auto* table = GetComponent<Table>();
    if (!table || !table->borderGenerator) return;
    const auto& g = *table->borderGenerator;
    size_t stamp =
        g.planeMesh.vertices.size() * 31 + g.railMesh.vertices.size() * 7 + g.cushionTopMesh.vertices.size();
    if (stamp != builtFrom) rebuild();
}

void TableLook::rebuild() {
    for (GameObject* p : parts) gameObject().scene().Destroy(p);
    parts.clear();
    auto* table = GetComponent<Table>();
    if (!table || !table->borderGenerator) return;
    const TableBorderGenerator& gen = *table->borderGenerator;
    builtFrom = gen.planeMesh.vertices.size() * 31 + gen.railMesh.vertices.size() * 7 +
                gen.cushionTopMesh.vertices.size();
    const TableColors& colors = table->colors;
    const float h = ClothHeight();
    // Parts draw from the bottom up, each smoothed outline blending with what lies under it, and
    // each part reaches a fringe under the one that covers its edge.
    GameObject& root = gameObject();

    Color railColor = colors.rail;
    std::vector<TableSkin*> skins = gameObject().GetComponentsInChildren<TableSkin>();
    if (!skins.empty()) railColor *= skins.front()->data.railTint;

    // The frame: a rounded rectangle round the rail band, so the table's outline stays clean
    // where the band bends round the pockets, with a darker lip around it. Only its ring out to
    // the rail band is drawn (the band's outer edge has the frame's colour); the lip smooths both
    // the frame's outline and its own.
    if (!gen.railMesh.empty()) {
        auto rail = Flatten(gen.railMesh, h);
        auto [lo, hi] = rail->Bounds();
        glm::vec2 a{lo.x, lo.z}, b{hi.x, hi.z};
        const Outline frame = roundedOutline(a, b, 0.12f);
        float depth = 0.0f;
        for (size_t i = 1; i < rail->vertices.size(); i += 2)
            depth = std::max(depth, inside(a, b, 0.12f, {rail->vertices[i].x, rail->vertices[i].z}));
        parts.push_back(part(root, "Frame", roundedBand(frame, depth + 2.0f * kFringe, kFringe, h - 0.0008f),
                             unlit(railColor), 1));
        parts.push_back(part(root, "Rail",
                             band(gen.railMesh, gen.railWidth, h + 0.0004f, kFringe, 0.0f, 0.8f, 1.0f, false),
                             unlit(railColor), 2));
        // Over the rail band too, where the band reaches the frame's outline.
        parts.push_back(part(root, "FrameLip",
                             roundedRing(frame, roundedOutline(a - 0.012f, b + 0.012f, 0.13f), h + 0.0006f),
                             unlit(scaled(railColor, 0.55f)), 3));
    }
    if (!gen.planeMesh.empty()) {
        auto cloth = Flatten(gen.planeMesh, h);
        auto [lo, hi] = cloth->Bounds();
        glm::vec3 size = glm::max(hi - lo, glm::vec3(1e-3f));
        for (const glm::vec3& v : cloth->vertices)
            cloth->uv.push_back({(v.x - lo.x) / size.x, (v.z - lo.z) / size.z});
        widen(*cloth, gen.cushionTopMesh, gen.cushionTopWidth, kFringe);
        parts.push_back(part(root, "Cloth", cloth, unlit(scaled(colors.cloth, 1.12f), clothTexture()), 4));
    }
    // The cushion tops: lit at the inner edge, shaded towards the rail.
    if (!gen.cushionTopMesh.empty())
        parts.push_back(part(
            root, "CushionTop",
            band(gen.cushionTopMesh, gen.cushionTopWidth, h + 0.0004f, kFringe, kFringe, 1.0f, 0.8f, true),
            unlit(colors.cushion), 5));

    // Pockets: a dark rim, then the hole.
    for (PocketTrigger* pocket : table->pockets) {
        if (!pocket) continue;
        glm::vec3 at = pocket->transform().position();
        float r = pocket->Reach() > 0.0f ? pocket->Reach() * 0.83f : 0.058f;
        parts.push_back(part(root, "PocketRim", disc(at, r * 1.18f, h + 0.0008f),
                             unlit(scaled(colors.pocket, 1.0f) + Color(0.09f, 0.09f, 0.09f, 0)), 6));
        parts.push_back(part(root, "PocketHole", disc(at, r, h + 0.0012f), unlit(colors.pocket), 7));
    }
    // Sight marks of the tour decoration.
    for (TableSkin* skin : skins)
        for (const glm::vec3& d : skin->data.diamonds)
            parts.push_back(
                part(root, "Diamond", disc(d, 0.009f, h + 0.0008f, 16), unlit(skin->data.diamondColor), 7));
}
