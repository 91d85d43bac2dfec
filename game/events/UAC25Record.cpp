/*
 * Ties the counters to their JSON keys in one mapping, built on the first call and shared by
 * reading and writing, so that a saved record loads back under the same names.
 */
#include "game/events/UAC25Record.h"

const JsonMapping<UAC25Record>& UAC25RecordJson() {
    static const auto mapping = JsonMapping<UAC25Record>()
                                    .Member("dateStr", &UAC25Record::dateStr)
                                    .Member("dailyLevels", &UAC25Record::dailyLevels)
                                    .Member("dailyInters", &UAC25Record::dailyInters)
                                    .Member("dailyRewards", &UAC25Record::dailyRewards)
                                    .Member("totalInters", &UAC25Record::totalInters)
                                    .Member("totalRewards", &UAC25Record::totalRewards);
    return mapping;
}
