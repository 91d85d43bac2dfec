/*
 * Exercises clip playback, particles, line ribbons and text meshes without a window. The animator
 * and burst tests advance the application by whole frames, sixty to a second, and compare state
 * with the time elapsed. The particle simulation is stepped directly in seconds, and the line and
 * text tests build a mesh and inspect its vertices, so those need no frames.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"

namespace {
AppConfig headless() {
    AppConfig c;
    c.headless = true;
    return c;
}
}  // namespace

TEST(Animator, PlaysPausesAndReportsTheEnd) {
    Application app(headless());
    GameObject* go = app.scene().CreateObject("icon");
    auto* anim = go->AddComponent<Animator>();
    AnimationClip pop{"Pop"};
    // Each track pairs a start time with a function that makes its tween. The scale runs from 0 to
    // 0.3 s and the move from 0.3 to 0.5 s, so the clip lasts 0.5 s.
    pop.Add(0.0f,
            [](GameObject& g) {
                g.transform().SetLocalScale(glm::vec3(0.0f));
                return Tween::Scale(g.transform(), 1.0f, 0.3f).SetEase(Ease::Linear);
            })
        .Add(0.3f, [](GameObject& g) { return Tween::LocalMoveX(g.transform(), 2.0f, 0.2f); });
    int marks = 0;
    pop.Event(0.1f, [&](GameObject&) { ++marks; });
    anim->AddClip(pop);
    std::vector<std::string> ended;
    anim->onEnd.AddListener([&](const std::string& n) { ended.push_back(n); });

    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("Pop"));
    EXPECT_EQ(go->transform().localScale().x, 0.0f);  // the first track set its pose
    app.RunFrames(9);                                 // 0.15 s
    // Linear easing gives 0.15 / 0.3 = 0.5; one frame changes the scale by about 0.056, so the
    // tolerance allows for being a frame off.
    EXPECT_NEAR(go->transform().localScale().x, 0.5f, 0.06f);
    EXPECT_EQ(marks, 1);
    anim->Pause();
    // A full second is longer than the 0.35 s left, so a clip that ran on while paused would have
    // reported its end.
    app.RunFrames(60);
    EXPECT_TRUE(ended.empty());
    EXPECT_NEAR(go->transform().localScale().x, 0.5f, 0.06f);
    anim->Resume();
    // 25 frames are about 0.42 s, enough for the remaining 0.35 s.
    app.RunFrames(25);  // the rest of the scale and the 0.2 s move
    EXPECT_EQ(ended, (std::vector<std::string>{"Pop"}));
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2.0f);
    EXPECT_FALSE(anim->IsPlaying());

    // Stopped, or replaced by another play: no end is reported for it.
    anim->Play("Pop");
    // Only 0.05 s of the 0.5 s clip has played when it is stopped; the count of 1 checked below is
    // still the first run's end.
    app.RunFrames(3);
    anim->Stop();
    app.RunFrames(60);
    EXPECT_EQ(ended.size(), 1u);
    AnimationClip spin{"Spin"};
    spin.loop = true;
    spin.Add(0.0f, [](GameObject& g) { return Tween::LocalMoveZ(g.transform(), 1.0f, 0.1f); });
    anim->AddClip(spin);
    anim->Play("Spin");
    // One second covers about ten passes of the 0.1 s clip, and none of them may report an end.
    app.RunFrames(60);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_EQ(ended.size(), 1u);
}

TEST(ParticleBurst, BurstSpreadsFadesAndEnds) {
    Application app(headless());
    GameObject* go = app.scene().CreateObject("burst");
    go->transform().SetPosition({0.5f, 0, 0.5f});
    auto* burst = go->AddComponent<ParticleBurst>();
    ParticleSettings& s = burst->settings();
    s.burstCount = 40;
    // Equal limits leave no spread in speed; lifetimes still vary between 0.2 and 0.5 s.
    s.speedMin = s.speedMax = 1.0f;
    s.lifeMin = 0.2f;
    s.lifeMax = 0.5f;
    s.drag = 0.0f;
    burst->Play();
    EXPECT_EQ(burst->particleCount(), 40);
    app.RunFrames(6);  // 0.1 s: none has lived its life yet
    EXPECT_EQ(burst->particleCount(), 40);
    // Together with the first six frames this makes 0.6 s, beyond the 0.5 s maximum.
    app.RunFrames(30);  // past the longest life
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->isPlaying());
}

TEST(ParticleSim, ParticlesMoveInTheirPlaneAndFade) {
    ParticleSim sim;
    sim.settings.speedMin = sim.settings.speedMax = 2.0f;
    sim.settings.lifeMin = sim.settings.lifeMax = 1.0f;
    sim.settings.drag = 0.0f;
    sim.settings.startColor = {1, 0, 0, 1};
    sim.settings.endColor = {1, 0, 0, 0};
    sim.Emit(16, {1, 0, 1});
    // With no drag, 2.0 * 0.5 s puts a particle 1.0 from the emission point in whatever direction
    // it left, and half its one-second life gives half the starting alpha.
    sim.Step(0.5f);
    for (const Particle& p : sim.particles) {
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(1, 0, 1)), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.position.y, 0.0f);
        EXPECT_NEAR(sim.ColorOf(p).a, 0.5f, 1e-5f);
    }
    // The total age becomes 1.1 s, past the life of 1 s.
    sim.Step(0.6f);
    EXPECT_FALSE(sim.alive());
}

TEST(LineRenderer, RibbonFacesTheCameraAndTapers) {
    Application app(headless());
    auto* line = app.scene().CreateObject("line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    line->startWidth = 0.2f;
    line->endWidth = 0.0f;
    line->endColor = {1, 1, 1, 0};
    Mesh mesh;
    // The line runs along x and the view along -y, so the ribbon widens in z. Three points give
    // two vertices each, and the two segments take two triangles each, hence 6 vertices and 12
    // indices.
    line->BuildMesh(mesh, {0, -1, 0});  // seen from above
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    // Across the line in z, half the width each side, narrowing to nothing.
    EXPECT_NEAR(std::abs(mesh.vertices[0].z - mesh.vertices[1].z), 0.2f, 1e-5f);
    EXPECT_NEAR(std::abs(mesh.vertices[2].z - mesh.vertices[3].z), 0.1f, 1e-5f);
    EXPECT_NEAR(std::abs(mesh.vertices[4].z - mesh.vertices[5].z), 0.0f, 1e-5f);
    for (const auto& v : mesh.vertices) EXPECT_FLOAT_EQ(v.y, 0.0f);
    // Vertices 2 and 3 belong to the middle point, halfway along, so u is 0.5 and the width 0.1.
    EXPECT_FLOAT_EQ(mesh.uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.colors[4].a, 0.0f);
    EXPECT_EQ(line->drawMaterial()->shader(), "Line");
}

#include "engine/render/TextMesh.h"

TEST(TextMesh, GlyphsCentredOnTheObject) {
    Application app(headless());
    auto* label = app.scene().CreateObject("label")->AddComponent<TextMesh>();
    label->text = "12";
    label->size = 0.4f;
    Mesh mesh;
    ASSERT_NE(label->BuildMesh(mesh), nullptr);
    // Two glyphs with four corners each.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    auto [lo, hi] = mesh.Bounds();
    // The sum of the bounds is twice the centre, so the text may sit at most 0.025 off the origin.
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 0.05f);
    EXPECT_NEAR(lo.y + hi.y, 0.0f, 0.05f);
    EXPECT_NEAR(hi.y - lo.y, 0.4f * 0.73f, 0.04f);  // digit height is about 0.73 em in DejaVu
    label->text = " ";
    // The mesh still holds the digits from before, so building a lone space must also clear the
    // old indices.
    label->BuildMesh(mesh);
    EXPECT_TRUE(mesh.indices.empty());
}
