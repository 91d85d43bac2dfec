/*
 * Draws each frame: cameras with their drawables first, then the interface's triangle lists on
 * top. Draw sets up GL on its first call, builds the overlay lists, and has Collect choose and
 * order what each camera sees. The drawables call back into DrawMesh or DrawSprite, which pick a
 * program with use, load parameters with applyMaterial and draw. Programs are compiled on first
 * use and shared between materials, and GL state persists from one draw to the next, so each step
 * sets the state it depends on.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {
// Mesh shaders are built in variants: EDGES for meshes with edge distances (their outlines
// smoothed, see Mesh::edges), PLAIN for materials without a picture (no texture fetch: a software
// rasteriser pays for every one).
const char* meshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uUVRect;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
#ifdef EDGES
layout(location = 4) in vec2 aEdge;
out highp vec2 vEdge;
#endif
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vUV = mix(uUVRect.xy, uUVRect.zw, aUV);
    vColor = aColor;
#ifdef EDGES
    vEdge = aEdge;
#endif
}
)";

// The start of every mesh shader's fragment stage: the mesh's varyings, its picture, colour and
// tint, and how much of the pixel its outline covers. Each fragment below is what follows it and
// calls cover() last: it drops the pixels the outline leaves out, after every derivative is taken.
const char* meshFragmentHead = R"(precision mediump float;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 uTint;
#ifdef EDGES
in highp vec2 vEdge;
#endif
vec4 picture() {
#ifdef PLAIN
    return vec4(1.0);
#else
    return texture(_MainTex, vUV);
#endif
}
float cover() {
#ifdef EDGES
    // A pixel's share inside both outlines: each distance over its change across one pixel.
    highp vec2 perPixel = vec2(length(vec2(dFdx(vEdge.x), dFdy(vEdge.x))),
                               length(vec2(dFdx(vEdge.y), dFdy(vEdge.y))));
    highp vec2 inside = clamp(vEdge / max(perPixel, vec2(1e-12)) + 0.5, 0.0, 1.0);
    float share = inside.x * inside.y;
    if (share <= 0.0) discard;
    return share;
#else
    return 1.0;
#endif
}
)";

// Coverage scales alpha alone, so it shows only with blending on; applyMaterial therefore blends
// meshes with edge distances even when their material is opaque.
const char* unlitFragment = R"(out vec4 fragColor;
void main() {
    fragColor = picture() * _Color * vColor * uTint;
    fragColor.a *= cover();
}
)";

// A key light with a soft wrap, a sky-to-cloth ambient and a tight highlight: balls read as
// polished spheres from straight above. Shared by the lit mesh and the sphere; it follows the
// precision statement of the stage it joins.
const char* lighting = R"(uniform vec3 uLightDir;
uniform float _Glossiness;
uniform float _Ambient;
vec3 lit(vec3 colour, vec3 n) {
    float diffuse = max(dot(n, uLightDir) * 0.85 + 0.25, 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 h = normalize(uLightDir + vec3(0.0, 1.0, 0.0));
    float highlight = pow(max(dot(n, h), 0.0), 90.0) * _Glossiness;
    float rim = pow(1.0 - max(n.y, 0.0), 3.0) * 0.25;
    return colour * (_Ambient * sky + (1.0 - _Ambient) * diffuse) * (1.0 - rim) + vec3(highlight);
}
)";

// Interpolating between vertices shortens a normal, so it is normalised again for each pixel
// before lighting.
const char* litFragment = R"(out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = picture() * _Color * vColor * uTint;
    fragColor = vec4(lit(base.rgb, n), base.a * cover());
}
)";

// Rate 0 keeps the surface's own colour and 1 takes "_MainColor", whose alpha still multiplies the
// surface's. With own alpha 0.8, a main alpha of 0.5 and rate 0.5, the result is halfway between
// 0.8 and 0.4, which is 0.6.
const char* lineFragment = R"(uniform vec4 _MainColor;
uniform float _MixedRate;
out vec4 fragColor;
void main() {
    vec4 own = picture() * _Color * vColor * uTint;
    fragColor = mix(own, vec4(_MainColor.rgb, own.a * _MainColor.a), clamp(_MixedRate, 0.0, 1.0));
    fragColor.a *= cover();
}
)";

// Unlit, cut to a fan of "_Angle" degrees that opens down the picture's -y axis from its centre
// (the range of a pocket's mouth); the fan's edges are softened over a degree and a half.
const char* sectorFragment = R"(uniform highp vec4 uUVRect;
uniform float _Angle;
out vec4 fragColor;
void main() {
    vec4 c = picture() * _Color * vColor * uTint;
    highp vec2 span = max(uUVRect.zw - uUVRect.xy, vec2(1e-6));
    highp vec2 local = (vUV - uUVRect.xy) / span - 0.5;
    float off = degrees(atan(abs(local.x), -local.y));
    float halfAngle = 0.5 * _Angle;
    c.a *= 1.0 - smoothstep(halfAngle - 1.5, halfAngle + 1.5, off);
    c.a *= cover();
    fragColor = c;
}
)";

// "Sphere": a ball of the object's scale (its radius) round the object's origin, drawn on a
// square that faces the camera and reaches a pixel and a half past the outline. Each pixel finds
// the point of the sphere under it (seen along the view direction, so exact for orthographic
// cameras), lights it as "Lit" does, looks its picture up with the sphere mapping of
// Mesh::Sphere and writes that point's depth; the outline keeps the share of each pixel it covers.
const char* sphereVertex = R"(layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec2 uViewport;
out highp vec2 vLocal;
flat out highp vec4 vCentre;
void main() {
    vec4 c = uView * uModel * vec4(0.0, 0.0, 0.0, 1.0);
    float r = length(uModel[0].xyz);
    float pixels = r * abs(uProj[1][1]) * uViewport.y * 0.5;
    vec2 corner = sign(aPos.xy) * (1.0 + 1.5 / max(pixels, 1.0));
    vLocal = corner;
    vCentre = vec4(c.xyz, r);
    gl_Position = uProj * vec4(c.xy + corner * r, c.z, 1.0);
}
)";

// vLocal has length 1 on the outline, where the share is 0.5; it reaches 1 half a pixel inside and
// 0 half a pixel outside. Pixels beyond the outline are pulled back to it, so the root that gives
// the sphere's height never goes negative. The transpose of uNormalMat is the inverse of the
// model's 3×3 part, which turns the world normal into the object's own direction, so the picture
// rolls with the ball. The discard waits until the derivatives are taken, since they need the
// neighbouring pixels.
const char* sphereFragment = R"(in highp vec2 vLocal;
flat in highp vec4 vCentre;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 uTint;
uniform highp mat4 uProj;
uniform mat3 uNormalMat;
uniform mat3 uViewToWorld;
out vec4 fragColor;
void main() {
    highp float dist = length(vLocal);
    highp float perPixel = length(vec2(dFdx(vLocal.x), dFdy(vLocal.x)));
    float share = clamp((1.0 - dist) / max(perPixel, 1e-6) + 0.5, 0.0, 1.0);
    highp vec2 q = vLocal / max(dist, 1.0);
    highp vec3 towards = vec3(q, sqrt(max(1.0 - dot(q, q), 0.0)));
    highp vec4 clip = uProj * vec4(vCentre.xyz + towards * vCentre.w, 1.0);
    gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
    vec3 n = normalize(uViewToWorld * towards);
    // The picture's coordinates on the unit sphere of the object, and their change across a
    // pixel: around the sphere from whichever of two windings has no seam there, shrunk towards
    // the poles as the circles of the picture's rows do (so a pole is not blurred to the
    // picture's average).
    highp vec3 o = normalize(transpose(uNormalMat) * n);
    highp float u = atan(o.z, o.x + 1e-7) * 0.15915494;
    highp float v = 1.0 - acos(clamp(o.y, -1.0, 1.0)) * 0.31830989;
    highp float wound = fract(u);
    highp vec2 dx = vec2(dFdx(u), dFdx(v)), dy = vec2(dFdy(u), dFdy(v));
    highp float wx = dFdx(wound), wy = dFdy(wound);
    if (abs(wx) + abs(wy) < abs(dx.x) + abs(dy.x)) {
        dx.x = wx;
        dy.x = wy;
    }
    highp float ring = sqrt(max(1.0 - o.y * o.y, 0.0));
    dx.x *= ring;
    dy.x *= ring;
    vec4 base = textureGrad(_MainTex, vec2(u, v), dx, dy) * _Color * uTint;
    if (share <= 0.0) discard;
    fragColor = vec4(lit(base.rgb, n), base.a * share);
}
)";

// Positions are in screen pixels from the bottom left: on a screen 1000 wide, x = 0 becomes -1,
// 500 becomes 0 and 1000 becomes 1.
const char* uiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// "_Grey" at 1 keeps full colour and at 0 leaves brightness only: pure red then becomes a grey of
// 0.299. Alpha is untouched.
const char* uiFragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform float _Grey;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(grey), c.rgb, clamp(_Grey, 0.0, 1.0)), c.a);
}
)";

// Returns the shader even when it does not compile; the error is logged here, and the link that
// follows fails and is logged as well. The caller deletes it.
GLuint compile(GLenum kind, const char* src, const std::string& name) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader {} does not compile: {}", name, log);
    }
    return s;
}

// A shader by name: its stages, whether its fragment stage starts with the mesh head (else with
// the default precision when lit) and whether it takes the shared lighting.
struct ShaderSource {
    // Both stages are bodies without a version line; use() puts that and the variant's defines in
    // front.
    const char* vertex;
    const char* fragment;
    bool meshHead;
    bool lit = false;
};

// Gives null for a name not in the table, which use() turns into "Unlit". The table is static, so
// the pointers it hands out stay valid.
const ShaderSource* sourceOf(const std::string& name) {
    static const std::unordered_map<std::string, ShaderSource> all{
        {"Unlit", {meshVertex, unlitFragment, true}},
        {"Lit", {meshVertex, litFragment, true, true}},
        {"Line", {meshVertex, lineFragment, true}},
        {"Sector", {meshVertex, sectorFragment, true}},
        {"Sphere", {sphereVertex, sphereFragment, false, true}},
        {"UI", {uiVertex, uiFragment, false}},
    };
    auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}
}  // namespace

// A linked program with its uniform locations, looked up once by name and then kept.
struct Renderer::Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> uniforms;
    GLint Uniform(const std::string& n) {
        auto it = uniforms.find(n);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(id, n.c_str());
        // A uniform the shader lacks is stored as -1, which glUniform calls ignore. This lets
        // callers set every parameter without asking which shader uses it.
        uniforms.emplace(n, loc);
        return loc;
    }
};

Renderer::Renderer() {
    // The first renderer made becomes `instance`; a second leaves it alone, and its destructor
    // does not clear it either.
    if (!instance) instance = this;
}

Renderer::~Renderer() {
    if (instance == this) instance = nullptr;
}

// Runs from the first Draw rather than the constructor, because these calls need a current GL
// context.
void Renderer::init() {
    GpuContext::Begin();
    // Meshes without edge distances leave the attribute off: it then reads as no edge at all.
    glVertexAttrib2f(4, Mesh::noEdge, Mesh::noEdge);
    use("Unlit");
    use("UI");
    // DrawSprite draws every sprite with this one quad, sized and placed by its matrix.
    quad = Mesh::Quad();
    GLuint a = 0, b[2] = {0, 0};
    glGenVertexArrays(1, &a);
    glGenBuffers(2, b);
    overlayVao = a, overlayVbo = b[0], overlayIbo = b[1];
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    // The index buffer's binding is stored in the bound vertex array, unlike that of
    // GL_ARRAY_BUFFER.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    // Each attribute pointer remembers the buffer bound at this moment, so drawOverlay can refill
    // overlayVbo without describing the layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    ready = true;
}

// Finds or builds the program for a shader and variant and makes it current. The glUniform calls
// that follow write to the current program, so use() must come before them.
Renderer::Program* Renderer::use(const std::string& shader, unsigned variant) {
    const ShaderSource* source = sourceOf(shader);
    std::string name = source ? shader : "Unlit";
    if (!source) source = sourceOf(name);
    // Only shaders with the mesh head react to EDGES and PLAIN; dropping the variant for the
    // others avoids compiling the same program several times under different keys.
    if (!source->meshHead) variant = 0;
    // An unknown name was replaced above, so it shares the "Unlit" program instead of getting its
    // own entry.
    const std::string key = variant ? name + "#" + std::to_string(variant) : name;
    auto it = programs.find(key);
    if (it == programs.end()) {
        // GLSL ES requires the version directive on the first line, ahead of the defines and
        // everything else.
        std::string defines = "#version 300 es\n";
        if (variant & Edges) defines += "#define EDGES\n";
        if (variant & Plain) defines += "#define PLAIN\n";
        const std::string vs = defines + source->vertex;
        const char* head = source->meshHead ? meshFragmentHead
                           : source->lit    ? "precision mediump float;\n"
                                            : "";
        // The lighting block declares floats, and a fragment stage has no default float precision,
        // so the head with its precision statement must come before it.
        const std::string fs = defines + head + (source->lit ? lighting : "") + source->fragment;
        auto p = std::make_unique<Program>();
        GLuint v = compile(GL_VERTEX_SHADER, vs.c_str(), key),
               f = compile(GL_FRAGMENT_SHADER, fs.c_str(), key);
        p->id = glCreateProgram();
        glAttachShader(p->id, v);
        glAttachShader(p->id, f);
        glLinkProgram(p->id);
        GLint ok = 0;
        glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
        // A program that fails is still stored below, so the error is logged once and not on every
        // frame.
        if (!ok) Log::Error("Shader {} does not link", key);
        // GL keeps an attached shader until its program goes, so the handles can be released here.
        glDeleteShader(v);
        glDeleteShader(f);
        it = programs.emplace(key, std::move(p)).first;
    }
    glUseProgram(it->second->id);
    return it->second.get();
}

void Renderer::applyMaterial(Program& p, const Material& m, const glm::vec4& uvRect, const Color& tint,
                             Texture* mainTexture, bool smoothed) {
    // Defaults first, so a parameter a material never set reads sensibly.
    glUniform4f(p.Uniform("_Color"), 1, 1, 1, 1);
    // A program keeps its uniform values between draws. Without these defaults, a material that
    // sets no "_MainColor" would show the one of whichever material used the program before.
    glUniform4f(p.Uniform("_MainColor"), 1, 1, 1, 1);
    glUniform1f(p.Uniform("_MixedRate"), 0.0f);
    glUniform1f(p.Uniform("_Grey"), 1.0f);
    glUniform1f(p.Uniform("_Glossiness"), 0.6f);
    glUniform1f(p.Uniform("_Ambient"), 0.45f);
    glUniform1f(p.Uniform("_Angle"), 360.0f);
    // The material's own values come after the defaults and replace them; a name the shader does
    // not know has no effect.
    for (auto& [name, v] : m.FloatParams()) glUniform1f(p.Uniform(name), v);
    for (auto& [name, c] : m.ColorParams()) glUniform4f(p.Uniform(name), c.r, c.g, c.b, c.a);
    Texture* tex = mainTexture       ? mainTexture
                   : m.mainTexture() ? m.mainTexture().get()
                                     : Texture::White().get();
    // The caller's texture wins over the material's, and white stands in when there is neither, so
    // multiplying by the picture changes nothing.
    tex->Bind(0);
    glUniform1i(p.Uniform("_MainTex"), 0);
    glUniform4f(p.Uniform("uUVRect"), uvRect.x, uvRect.y, uvRect.z, uvRect.w);
    glUniform4f(p.Uniform("uTint"), tint.r, tint.g, tint.b, tint.a);
    // Transparent surfaces leave the depth alone unless "_ZWrite" asks; a smoothed outline
    // blends even on an opaque surface.
    const bool transparent = m.transparent();
    // The default is 1 for opaque and 0 for transparent surfaces, and a stored "_ZWrite" overrides
    // either: 0 also stops an opaque surface from writing depth.
    glDepthMask(m.GetFloat("_ZWrite", transparent ? 0.0f : 1.0f) > 0.5f ? GL_TRUE : GL_FALSE);
    if (transparent || smoothed) {
        glEnable(GL_BLEND);
        // Additive blending adds the colour scaled by its alpha to what is there. The other branch
        // treats alpha separately to keep the target opaque: alpha 0.5 drawn over 1 gives 0.5 + 1
        // × 0.5 = 1, where the colour factors would give 0.75.
        if (transparent && m.GetFloat("_Additive") > 0.5f)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void Renderer::DrawMesh(RenderContext& ctx, Mesh& mesh, const Material& material, const glm::mat4& model,
                        Texture* mainTexture) {
    const bool smoothed = !mesh.edges.empty();
    // Must agree with the texture choice in applyMaterial: the variant without a fetch is right
    // only when neither the caller nor the material has a picture.
    const bool plain = !mainTexture && !material.mainTexture();
    Program* p = use(material.shader(), (smoothed ? Edges : 0u) | (plain ? Plain : 0u));
    // The full rectangle 0 to 1 passes the mesh's texture coordinates through unchanged.
    applyMaterial(*p, material, {0, 0, 1, 1}, Colors::white, mainTexture, smoothed);
    glm::mat4 mvp = ctx.viewProjection * model;
    // The inverse transpose keeps normals at right angles to the surface when the axes are scaled
    // unequally. It can change their length, which the lit shader evens out.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(p->Uniform("uMVP"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p->Uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform3f(p->Uniform("uLightDir"), lightDirection.x, lightDirection.y, lightDirection.z);
    if (material.shader() == "Sphere") {
        // For a view matrix that only rotates and moves, the transpose of its 3×3 part is the
        // inverse and turns view directions into world ones.
        const glm::mat3 viewToWorld = glm::transpose(glm::mat3(ctx.view));
        glUniformMatrix4fv(p->Uniform("uView"), 1, GL_FALSE, glm::value_ptr(ctx.view));
        glUniformMatrix4fv(p->Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(ctx.projection));
        glUniformMatrix3fv(p->Uniform("uViewToWorld"), 1, GL_FALSE, glm::value_ptr(viewToWorld));
        glUniform2f(p->Uniform("uViewport"), ctx.viewport.x, ctx.viewport.y);
    }
    mesh.Draw();
    // Counts the call even if Mesh::Draw returned early for an empty mesh.
    ++drawCallsThisFrame;
}

// Draws a sprite as the shared quad. The colour goes in as the tint and multiplies the material's
// own colour, so many sprites can share one material. The sprite's rectangle maps the quad's 0 to
// 1 coordinates onto its part of the texture: with a rectangle from 0.25 to 0.5 across, the quad's
// right edge reads 0.5.
void Renderer::DrawSprite(RenderContext& ctx, const Sprite& sprite, const Material& material,
                          const Color& color, const glm::mat4& model) {
    Program* p = use(material.shader());
    applyMaterial(*p, material, sprite.uv(), color, sprite.texture.get(), false);
    glm::mat4 mvp = ctx.viewProjection * model;
    glUniformMatrix4fv(p->Uniform("uMVP"), 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glm::mat3 normalMat(1.0f);
    glUniformMatrix3fv(p->Uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
    // Flat pictures lie on the surface they mark; pull them forward in depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values lower the depth, so a sprite level with a surface passes the depth test
    // instead of flickering against it.
    glPolygonOffset(-1.0f, -4.0f);
    quad->Draw();
    // Left on, the offset would also pull forward the meshes drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++drawCallsThisFrame;
}

// Lists the active drawables on the camera's layers in drawing order. Bit n of the mask stands for
// layer n, so a mask of binary 100001 shows layers 0 and 5.
std::vector<Drawable*> Renderer::Collect(const Camera& camera) {
    std::vector<Drawable*> list;
    for (Drawable* d : Drawable::All())
        if (d->isActiveAndEnabled() && (camera.cullingMask >> (d->gameObject().layer() & 31) & 1u))
            list.push_back(d);
    glm::vec3 eye = camera.transform().position(), fwd = camera.transform().forward();
    std::vector<std::pair<float, Drawable*>> keyed;
    keyed.reserve(list.size());
    // The key is the depth along the view direction, not the straight distance to the eye, so
    // objects in one plane facing the camera count as equally far.
    for (Drawable* d : list) keyed.push_back({glm::dot(d->transform().position() - eye, fwd), d});
    // The queue decides first, then sortingOrder, and depth last, so a nearer transparent object
    // with a lower sortingOrder is still drawn before a farther one. The stable sort keeps ties in
    // Drawable::All order, so equal objects do not swap places between frames.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        int qa = a.second->renderQueue(), qb = b.second->renderQueue();
        if (qa != qb) return qa < qb;
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        // Of two transparent objects at depths 5 and 3, the one at 5 comes first, since blending
        // needs what lies behind to be there already.
        if (qa >= 2500) return a.first > b.first;  // transparent: far first
        return false;
    });
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
    return list;
}

void Renderer::Draw() {
    if (!ready) init();
    drawCallsThisFrame = 0;
    int w = Screen::width(), h = Screen::height();
    // The interface's triangles first (CPU only): one that covers the screen with an opaque
    // picture hides the scene and the overlays before it, which are then not drawn at all.
    overlayLists.resize(overlays.size());
    size_t firstOverlay = 0;
    bool sceneHidden = false;
    for (size_t i = 0; i < overlays.size(); ++i) {
        overlayLists[i].Clear();
        overlays[i](overlayLists[i]);
        // The last covering overlay wins: if numbers 1 and 2 of four cover the screen, drawing
        // starts at 2. The earlier callbacks have still run.
        if (overlayLists[i].coversScreen) firstOverlay = i, sceneHidden = true;
    }
    std::vector<Camera*> cameras;
    if (!sceneHidden) cameras = Camera::AllCameras();
    glViewport(0, 0, w, h);
    // glClear obeys the scissor box and the depth mask, so both are set before the screen is
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // A full-screen camera that clears to its colour makes clearing the screen first redundant.
    bool covered = !cameras.empty() && cameras.front()->clearFlags == Camera::ClearFlags::SolidColor &&
                   cameras.front()->rect == glm::vec4(0, 0, 1, 1);
    // With the scene hidden there are no cameras, so this branch runs and the screen is still
    // cleared.
    if (!covered) {
        glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* cam : cameras) {
        glm::vec4 r = cam->pixelRect();
        glViewport(GLint(r.x), GLint(r.y), GLsizei(r.z), GLsizei(r.w));
        glEnable(GL_SCISSOR_TEST);
        // A viewport does not limit glClear; the scissor box does, and keeps this camera from
        // wiping the pictures of the others.
        glScissor(GLint(r.x), GLint(r.y), GLsizei(r.z), GLsizei(r.w));
        // Transparent surfaces drawn for the previous camera may have left depth writes off, and
        // the depth clear would then do nothing.
        glDepthMask(GL_TRUE);
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
            Color c = cam->backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam->clearFlags == Camera::ClearFlags::Depth) {
            // Keeps the colours already drawn, so this camera's objects appear over the earlier
            // picture whatever their depths.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        // Accepting equal depth lets a later surface cover one at the same depth, so the sorting
        // order counts there.
        glDepthFunc(GL_LEQUAL);
        // Both sides of a triangle are drawn, so flat shapes can be seen from behind.
        glDisable(GL_CULL_FACE);
        RenderContext ctx;
        ctx.camera = cam;
        ctx.view = cam->worldToCameraMatrix();
        ctx.projection = cam->projectionMatrix();
        // The view is applied first and the projection second; DrawMesh and DrawSprite multiply
        // the model matrix on the right of this.
        ctx.viewProjection = ctx.projection * ctx.view;
        // The size in pixels of this camera's rectangle, not of the screen: the sphere shader uses
        // it to work out how wide its smoothed outline must be.
        ctx.viewport = {r.z, r.w};
        ctx.renderer = this;
        for (Drawable* d : Collect(*cam)) d->Draw(ctx);
    }
    glViewport(0, 0, w, h);
    // Overlays are layered by order alone: later ones cover earlier ones, and the scene's depth
    // cannot hide them.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    for (size_t i = firstOverlay; i < overlayLists.size(); ++i) drawOverlay(overlayLists[i]);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Keeps the finished frame's total, since the running counter restarts with the next Draw.
    lastDrawCalls = drawCallsThisFrame;
}

// Uploads the whole list once, then draws its batches in order from the shared buffers, changing
// texture, grey and clipping between them.
void Renderer::drawOverlay(const DrawList2D& list) {
    if (list.indices.empty()) return;
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * 4), list.indices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    static const Material plain("UI");
    for (const DrawList2D::Batch& b : list.batches) {
        if (!b.indexCount) continue;
        const Material& m = b.material ? *b.material : plain;
        // Overlays are drawn with the "UI" shader whatever shader the batch's material names;
        // "_Grey" is the one value read from that material.
        Program* p = use("UI");
        glUniform2f(p->Uniform("uScreen"), float(Screen::width()), float(Screen::height()));
        // Set for every batch, because the program would otherwise keep the grey of the batch
        // before.
        glUniform1f(p->Uniform("_Grey"), m.GetFloat("_Grey", 1.0f));
        (b.texture ? b.texture : Texture::White().get())->Bind(0);
        glUniform1i(p->Uniform("_MainTex"), 0);
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative size and would keep the previous box; clamped to 0, an
            // inside-out clip hides the batch.
            glScissor(b.clip.x, b.clip.y, std::max(0, b.clip.z), std::max(0, b.clip.w));
        } else {
            // An unclipped batch must switch the test off, or the clip of the batch before would
            // cut it too.
            glDisable(GL_SCISSOR_TEST);
        }
        // The last argument is an offset in bytes into the bound index buffer, four per index:
        // firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(b.firstIndex) * 4));
        ++drawCallsThisFrame;
    }
    // Unbinding keeps later index buffer bindings from changing the overlay's vertex array.
    glBindVertexArray(0);
}
