// The catalogues: tours, props, cue skins and the star reward table, each read from the same
// document and asked what the screens ask of them.
#include "engine/storage/JsonRecord.h"
#include "game/cue/CueSkinDataSet.h"
#include "game/level/PropData.h"
#include "game/progress/EventRewardData.h"
#include "game/progress/TourDataSet.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    const nlohmann::json doc = JsonRecord::ParseDocument(Fuzz::Text(data, size));
    if (doc.is_discarded()) return 0;

    TourDataSet tours;
    if (JsonRecord::Parse(doc, tours)) {
        const int32_t last = tours.GetMaxLevel();
        for (int32_t level : {-1, 0, 1, last, last + 1}) tours.GetTourDataByLeveId(level);
        for (int32_t chapter = -1; chapter < 4; ++chapter) tours.GetTourLength(chapter);
    }
    std::vector<PropData> props;
    if (const nlohmann::json* list = JsonRecord::Find(doc, "propDatas")) JsonRecord::Parse(*list, props);
    std::vector<EventRewardData> rewards;
    JsonRecord::Parse(doc, rewards);
    CueSkinDataSet skins;
    if (skins.Load(doc)) skins.GetSortedLst();
    return 0;
}
