#include "game/level/PropData.h"

std::string PropData::TrimDesc() const {
    const char* space = " \t\r\n\f\v";
    const size_t first = Desc.find_first_not_of(space);
    if (first == std::string::npos) return {};
    const size_t last = Desc.find_last_not_of(space);
    return Desc.substr(first, last - first + 1);
}

void from_json(const nlohmann::json& j, PropData& r) {
    r.Id = j.value("Id", 0);
    r.Name = j.value("Name", std::string());
    r.Icon = j.value("Icon", std::string());
    r.IconDisable = j.value("IconDisable", std::string());
    r.UnlockLevel = j.value("UnlockLevel", 0);
    r.Desc = j.value("Desc", std::string());
    r.Para1 = j.value("Para1", 0.0f);
    r.Cost = j.value("Cost", 0);
    r.BoughtCnt = j.value("BoughtCnt", 0);
}

void to_json(nlohmann::json& j, const PropData& r) {
    j = nlohmann::json{{"Id", r.Id},
                       {"Name", r.Name},
                       {"Icon", r.Icon},
                       {"IconDisable", r.IconDisable},
                       {"UnlockLevel", r.UnlockLevel},
                       {"Desc", r.Desc},
                       {"Para1", r.Para1},
                       {"Cost", r.Cost},
                       {"BoughtCnt", r.BoughtCnt}};
}
