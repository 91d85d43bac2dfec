/*
 * Maintains the shared list of enabled drawables, each entered once, and takes the queue from the
 * material, or 2000 without one.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

#include "engine/render/Material.h"

void Drawable::OnEnable() {
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}
void Drawable::OnDisable() { std::erase(live, this); }
void Drawable::OnDestroy() { std::erase(live, this); }

int Drawable::renderQueue() const {
    const Material* m = drawMaterial();
    return m ? m->renderQueue : 2000;
}
