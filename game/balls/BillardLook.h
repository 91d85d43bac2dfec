// How balls look, made at start-up without any image files: a lit sphere per ball with a texture
// generated from its number (white cue ball; solid colours 1-8; white with a band of colour
// 9-15; the number in a white disc on two sides, so that rolling shows), and the soft shadow
// lent to every ball. The ball and shadow templates call DressBall and DressShadow. With the
// colour marks on, each ball colour also carries a shape of its own (bar, ring, triangle, square,
// plus, square ring, two dots, three dots) at four spots between the number discs, so that no
// two balls are told apart by colour alone.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

class GameObject;
class Material;
class Mesh;
class Texture;
struct Sprite;

namespace BillardLook {
/// The colour of a ball number: 0 white, 1-7 and 9-15 by (n - 1) % 8 + 1, 8 black.
Color BallColor(int number);
/// The ball's texture, generated once per number (0-15; others draw as the cue ball), with or
/// without the colour marks.
std::shared_ptr<Texture> BallTexture(int number, bool marked = false);
/// The mark of a ball number: 0 none (the cue ball), 1-8 by colour (9-15 share their solid's).
int MarkOf(int number);
/// Whether texture point `p` (unit sphere) lies in the mark of mark number `mark`.
bool InMark(int mark, const glm::vec3& p);
/// The mark `mark` (1-8) as a flat badge, one world unit across: the shape in white on a dark
/// disc, so that it reads on the cloth beside a tint; null for 0.
std::shared_ptr<Sprite> MarkSprite(int mark);
/// Angular radius of a mark spot (radians) and the spots' directions on the ball.
inline constexpr float markAngle = 0.46f;
/// Switches every ball's material to the marked textures or back (the setting).
void SetMarks(bool on);
bool MarksOn();
std::shared_ptr<Material> BallMaterial(int number);
/// The square the "Sphere" shader draws every ball on.
std::shared_ptr<Mesh> BallMesh();
/// The soft shadow disc and the small contact shadow under a ball.
std::shared_ptr<Sprite> ShadowSprite();
std::shared_ptr<Sprite> ContactSprite();

/// Gives a ball object its model: a child "Model" drawing a sphere of `radius` with the look of
/// the number its skin holds (a ZELQ::BillardSkin is added to the model when the ball has none).
GameObject* DressBall(GameObject& ball, float radius);
/// Gives a shadow object its two pictures: child 0 the contact shadow, child 1 the soft image.
void DressShadow(GameObject& shadow);
}  // namespace BillardLook

/// Keeps a ball model's material in step with the number its skin holds.
class BillardSkinView : public Component {
public:
    void Start() override { refresh(); }
    void LateUpdate() override { refresh(); }

private:
    void refresh();
    int shown = -2;
};
