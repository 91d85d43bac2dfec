/*
 * Checks how a shadow follows its ball, using a bare object as the ball and a headless
 * application. Show ties the shadow to the ball's transform and places it at once; after that the
 * tests move, hide or destroy the ball and run a frame before looking, because following happens
 * frame by frame. Hide ends the tie.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "game/balls/BillardShadow.h"
#include "game/physics/GamePhysics.h"

using namespace ZELQ;

namespace {

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.z, b.z, 1e-6f);
}

struct BillardShadowTest : ::testing::Test {
    Application app{Headless()};
    GameObject* ball = nullptr;
    BillardShadow* shadow = nullptr;
    Transform* image = nullptr;

    void SetUp() override {
        ball = app.scene().CreateObject("ball");
        GameObject* root = app.scene().CreateObject("shadow");
        // Created before the image so that the image is the second child.
        app.scene().CreateObject("ambient", &root->transform());
        image = &app.scene().CreateObject("image", &root->transform())->transform();
        shadow = root->AddComponent<BillardShadow>();
        // Starts inactive, so the tests can tell that Show switches it on.
        root->SetActive(false);
    }
};

}  // namespace

TEST_F(BillardShadowTest, FollowsTheBallAndSlidesItsImageOutward) {
    const float R = GamePhysics::R();
    ball->transform().SetPosition({0.3f, 0.0f, -0.2f});
    shadow->Show(&ball->transform());
    EXPECT_TRUE(shadow->gameObject().activeSelf());
    ExpectNear(shadow->transform().position(), {0.3f, 0.0f, -0.2f});
    ExpectNear(shadow->transform().localScale(), glm::vec3(2.0f * R));
    // The image, not the first child, carries the offset; in world units it is 2% of the distance.
    ExpectNear(image->localPosition(), {0.3f * 0.01f / R, -0.5f, -0.2f * 0.01f / R});
    // The root's scale of 2R turns the local offset into world units: 0.3 * 0.01 / R * 2R = 0.006
    // along x, and -0.5 * 2R = -R in height.
    ExpectNear(image->position() - shadow->transform().position(), {0.006f, -R, -0.004f});

    ball->transform().SetPosition({-0.1f, 0.0f, 0.5f});
    app.Frame();
    ExpectNear(shadow->transform().position(), {-0.1f, 0.0f, 0.5f});
    ExpectNear(image->localPosition(), {-0.1f * 0.01f / R, -0.5f, 0.5f * 0.01f / R});
}

TEST_F(BillardShadowTest, HiddenShadowStopsFollowing) {
    shadow->Show(&ball->transform());
    shadow->Hide();
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    EXPECT_EQ(shadow->followed(), nullptr);
    ball->transform().SetPosition({0.2f, 0.0f, 0.2f});
    app.Frame();
    // The ball stood at the origin when shown, and the shadow stays there although the ball has
    // moved since.
    ExpectNear(shadow->transform().position(), {0.0f, 0.0f, 0.0f});
}

TEST_F(BillardShadowTest, ForgetsABallThatIsDestroyed) {
    shadow->Show(&ball->transform());
    app.scene().Destroy(ball);
    app.Frame();
    app.Frame();
    // The link must read as null once the ball is gone, not as a dangling pointer.
    EXPECT_EQ(shadow->followed(), nullptr);
}

TEST_F(BillardShadowTest, PicturesShowOnlyWhileTheBallIsShown) {
    shadow->Show(&ball->transform());
    ball->SetActive(false);
    app.Frame();
    // Only the image is switched off. The root stays active and can notice in a later frame that
    // the ball is back.
    EXPECT_TRUE(shadow->gameObject().activeSelf());
    EXPECT_FALSE(image->gameObject().activeSelf());
    ball->SetActive(true);
    app.Frame();
    EXPECT_TRUE(image->gameObject().activeSelf());
}
