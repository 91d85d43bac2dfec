/*
 * Turns the child ball markers of a scene object into the placement list of one group, flattened
 * onto the ball plane.
 */
#include "game/level/BillardGroupGeneretor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/BillardSample.h"
#include "game/level/VectorJsonConvert.h"

void BillardGroupGeneretor::UpdateList() {
    // Emptied first, so that a repeated call replaces the list; dependNumber is left alone.
    groupData.initDatas.clear();
    const auto& children = transform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* sample = children[i]->gameObject().GetComponent<BillardSample>();
        if (!sample) continue;
        glm::vec3 position = children[i]->position();
        glm::vec3 target = children[i]->forward();
        // The comparison is exact: a y of 0.001 is logged, yet the marker is still added with y
        // set to 0.
        if (position.y != 0.0f || target.y != 0.0f)
            Log::Error("set ball position/target not right with y = 0 : {} {}", gameObject().name(), i);
        position.y = 0.0f;
        target.y = 0.0f;
        groupData.initDatas.push_back({sample->number, VectorJsonConvert::VectorToFloat(position),
                                       VectorJsonConvert::VectorToFloat(target)});
    }
    Log::Info("fresh group {} data {}", gameObject().name(), groupData.initDatas.size());
}
