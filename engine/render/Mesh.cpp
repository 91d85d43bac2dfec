/*
 * Builds triangle meshes and puts them on the GPU. Makers and callers fill the CPU arrays; Draw
 * packs them into one interleaved buffer when the version counter differs from the one last
 * uploaded, so a change to a mesh already drawn shows after Apply. The GL names belong to the
 * context that made them: Draw makes new ones when the context changes, and the destructor deletes
 * them in their own context alone.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GpuContext.h"

Mesh::~Mesh() {
    // In another context the same numbers could name another mesh's objects, so the names are
    // dropped without a delete.
    if (vao && uploadedContext == GpuContext::Current() && GpuContext::Available()) {
        GLuint a = vao, b[2] = {vbo, ibo};
        glDeleteVertexArrays(1, &a);
        glDeleteBuffers(2, b);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    // The bound i + 2 leaves out one or two spare indices at the end.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area, so summing it unnormalised does
        // the weighting: a triangle of area 3 adds a length of 6, one of area 0.5 a length of 1.
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n, normals[b] += n, normals[c] += n;
    }
    for (auto& n : normals) {
        float l = glm::length(n);
        // A vertex in no triangle, or whose triangles cancel out, has a zero sum; it gets straight
        // up instead of a division by zero.
        n = l > 0 ? n / l : glm::vec3(0, 1, 0);
    }
    Apply();
}

std::pair<glm::vec3, glm::vec3> Mesh::Bounds() const {
    // An empty mesh gives the same answer as a single vertex at the origin.
    if (vertices.empty()) return {glm::vec3(0.0f), glm::vec3(0.0f)};
    glm::vec3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
    return {lo, hi};
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    constexpr float pi = 3.14159265358979f;
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / rings;
        float theta = v * pi;  // from +y down to -y
        // Running to `segments` inclusive puts two vertices at each seam point, with u 0 and u 1;
        // sharing one would squeeze the whole picture backwards into the last strip.
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / segments;
            float phi = u * 2 * pi;
            glm::vec3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m->vertices.push_back(p);
            m->normals.push_back(p);
            m->uv.push_back({u, 1.0f - v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 vertices, so b lies straight below a: with 48 segments, r =
            // 1 and s = 0 give a = 49 and b = 98. The winding makes the cross product in
            // RecalculateNormals point outward.
            uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

std::shared_ptr<Mesh> Mesh::Disc(int segments, float fringe) {
    auto m = std::make_shared<Mesh>();
    constexpr float pi = 3.14159265358979f;
    fringe = std::max(0.0f, fringe);
    // Adds one vertex at an angle and radius. A fringe radius of 1.1 gives u up to 1.05, so the
    // picture continues past its square instead of stretching.
    auto at = [&](float radius, int s) {
        float a = float(s) / segments * 2 * pi;
        m->vertices.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
        m->uv.push_back({0.5f + 0.5f * std::cos(a) * radius, 0.5f + 0.5f * std::sin(a) * radius});
    };
    m->vertices.push_back({0, 0, 0});
    m->uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) at(1.0f, s);
    // Vertex 0 is the centre and the rim starts at 1; naming s + 1 before s turns the face towards
    // +y.
    for (int s = 1; s <= segments; ++s)
        m->indices.insert(m->indices.end(), {0u, uint32_t(s + 1), uint32_t(s)});
    if (fringe > 0.0f) {
        // The rim at distance 0, the centre one radius inside, the fringe's ring outside.
        m->edges.assign(m->vertices.size(), {0.0f, noEdge});
        m->edges[0].x = 1.0f;
        const auto ring = uint32_t(m->vertices.size());
        for (int s = 0; s <= segments; ++s) at(1.0f + fringe, s);
        // Only the new outer vertices get -fringe. From 1 at the centre through 0 at the rim to
        // -0.1 at radius 1.1, the distance falls at one steady rate.
        m->edges.resize(m->vertices.size(), {-fringe, noEdge});
        for (uint32_t s = 1; s <= uint32_t(segments); ++s) {
            // a and b are rim neighbours, c and d the outer vertices beside them: with 48 segments
            // ring is 50, so s = 1 joins 1, 2, 50 and 51.
            const uint32_t a = s, b = s + 1, c = ring + s - 1, d = ring + s;
            m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
        }
    }
    m->normals.assign(m->vertices.size(), {0, 1, 0});
    return m;
}

void Mesh::Draw() {
    if (!GpuContext::Available() || vertices.empty() || indices.empty()) return;
    if (uploadedContext != GpuContext::Current()) {
        vao = vbo = ibo = 0;
        uploadedContext = GpuContext::Current();
        // Versions start at 1, so 0 forces an upload into the new buffers.
        uploadedVersion = 0;
    }
    if (!vao) {
        GLuint a = 0, b[2] = {0, 0};
        glGenVertexArrays(1, &a);
        glGenBuffers(2, b);
        vao = a, vbo = b[0], ibo = b[1];
    }
    glBindVertexArray(vao);
    if (uploadedVersion != version) {
        // Interleaved: position 3, normal 3, uv 2, colour 4, edge distances 2.
        std::vector<float> data;
        data.reserve(vertices.size() * 14);
        for (size_t i = 0; i < vertices.size(); ++i) {
            glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
            glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
            Color c = i < colors.size() ? colors[i] : Colors::white;
            glm::vec2 e = i < edges.size() ? edges[i] : glm::vec2(noEdge);
            data.insert(data.end(), {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z, t.x, t.y,
                                     c.r, c.g, c.b, c.a, e.x, e.y});
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        // The vertex array records this binding, so it must be made while `vao` is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 14 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
        uploadedVersion = version;
        uploadedIndices = indices.size();
    }
    // Draws the count that was uploaded, not the present array size, so indices added without
    // Apply cannot read past the buffer.
    glDrawElements(GL_TRIANGLES, GLsizei(uploadedIndices), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
