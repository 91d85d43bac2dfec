// A tour's decoration of a table (Table/Table_<table>_Skin_<tour>): a tint for the rail, the
// sight marks on it and the tour sticker's name. Its template builds one object carrying this
// component; the skin store puts it under the table on show.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct TableSkinData {
    int tableId = 0;
    int tourId = 0;
    glm::vec4 railTint{1.0f};
    glm::vec4 diamondColor{0.93f, 0.9f, 0.78f, 1.0f};
    /// Sight marks on the rail, world units.
    std::vector<glm::vec3> diamonds;
    std::string sticker;

    /// Reads the asset; nothing (after an error line naming the file and the fault) when refused.
    static std::optional<TableSkinData> Load(const std::string& assetPath);
};

class TableSkin : public Component {
public:
    TableSkinData data;
};
