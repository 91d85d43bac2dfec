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

// A rounded rectangle in the x-z plane at `height`.
std::shared_ptr<Mesh> roundedRect(glm::vec2 lo, glm::vec2 hi, float radius, float height) {
    auto m = std::make_shared<Mesh>();
    radius = std::min({radius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
    glm::vec2 c = (lo + hi) * 0.5f;
    m->vertices.push_back({c.x, height, c.y});
    const glm::vec2 corners[4] = {{hi.x - radius, hi.y - radius},
                                  {lo.x + radius, hi.y - radius},
                                  {lo.x + radius, lo.y + radius},
                                  {hi.x - radius, lo.y + radius}};
    constexpr int steps = 10;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= steps; ++i) {
            float a = (k + float(i) / steps) * 1.5707963f;
            m->vertices.push_back(
                {corners[k].x + std::cos(a) * radius, height, corners[k].y + std::sin(a) * radius});
        }
    auto n = uint32_t(m->vertices.size());
    for (uint32_t i = 1; i < n; ++i) m->indices.insert(m->indices.end(), {0u, i, i + 1 < n ? i + 1 : 1u});
    m->normals.assign(m->vertices.size(), {0, 1, 0});
    return m;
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
    auto m = Mesh::Disc(segments);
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
    // Opaque parts draw nearest first (higher sortingOrder later), so the depth test spares the
    // cloth's pixels under the holes and the frame's under the cloth.
    GameObject& root = gameObject();

    Color railColor = colors.rail;
    std::vector<TableSkin*> skins = gameObject().GetComponentsInChildren<TableSkin>();
    if (!skins.empty()) railColor *= skins.front()->data.railTint;

    // The frame: a rounded rectangle under the rail band, so the table's outline stays clean
    // where the band bends round the pockets, with a darker lip around it.
    if (!gen.railMesh.empty()) {
        auto [lo, hi] = Flatten(gen.railMesh, h)->Bounds();
        glm::vec2 a{lo.x, lo.z}, b{hi.x, hi.z};
        parts.push_back(part(root, "FrameLip", roundedRect(a - 0.012f, b + 0.012f, 0.13f, h - 0.0016f),
                             unlit(scaled(railColor, 0.55f)), 6));
        parts.push_back(part(root, "Frame", roundedRect(a, b, 0.12f, h - 0.0008f), unlit(railColor), 5));
    }
    if (!gen.planeMesh.empty()) {
        auto cloth = Flatten(gen.planeMesh, h);
        auto [lo, hi] = cloth->Bounds();
        glm::vec3 size = glm::max(hi - lo, glm::vec3(1e-3f));
        for (const glm::vec3& v : cloth->vertices)
            cloth->uv.push_back({(v.x - lo.x) / size.x, (v.z - lo.z) / size.z});
        parts.push_back(part(root, "Cloth", cloth, unlit(scaled(colors.cloth, 1.12f), clothTexture()), 4));
    }
    // Bands alternate inner and outer vertices: light the inner edge of the cushion top and
    // shade the rail where it meets the cushion.
    auto band = [&](const TableMesh& data, float height, float innerK, float outerK) {
        auto m = Flatten(data, height);
        for (size_t i = 0; i < m->vertices.size(); ++i)
            m->colors.push_back(scaled(Colors::white, i % 2 == 0 ? innerK : outerK));
        return m;
    };
    if (!gen.railMesh.empty())
        parts.push_back(part(root, "Rail", band(gen.railMesh, h + 0.0004f, 0.8f, 1.0f), unlit(railColor), 3));
    if (!gen.cushionTopMesh.empty())
        parts.push_back(part(root, "CushionTop", band(gen.cushionTopMesh, h + 0.0004f, 1.3f, 0.8f),
                             unlit(colors.cushion), 3));

    // Pockets: a dark rim, then the hole.
    for (PocketTrigger* pocket : table->pockets) {
        if (!pocket) continue;
        glm::vec3 at = pocket->transform().position();
        float r = pocket->Reach() > 0.0f ? pocket->Reach() * 0.83f : 0.058f;
        parts.push_back(part(root, "PocketRim", disc(at, r * 1.18f, h + 0.0008f),
                             unlit(scaled(colors.pocket, 1.0f) + Color(0.09f, 0.09f, 0.09f, 0)), 2));
        parts.push_back(part(root, "PocketHole", disc(at, r, h + 0.0012f), unlit(colors.pocket), 1));
    }
    // Sight marks of the tour decoration.
    for (TableSkin* skin : skins)
        for (const glm::vec3& d : skin->data.diamonds)
            parts.push_back(
                part(root, "Diamond", disc(d, 0.009f, h + 0.0008f, 16), unlit(skin->data.diamondColor), 2));
}
