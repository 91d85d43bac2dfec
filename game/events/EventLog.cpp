/*
 * Maps a declared parameter type to the position of its alternative in EventValue, and both the
 * type check and the type name rest on that one mapping.
 */
#include "game/events/EventLog.h"

namespace {
size_t ValueIndex(EventParamType type) {
    switch (type) {
        case EventParamType::Int:
            return 1;
        case EventParamType::Float:
            return 2;
        case EventParamType::Double:
            return 3;
        default:
            // String lands here, as does an enum value outside the four.
            return 0;
    }
}
}  // namespace

bool EventParams::Accepts(const EventValue& value) const { return value.index() == ValueIndex(type); }

std::string EventParams::ParamTypeName() const {
    static const char* const names[] = {"string", "int", "float", "double"};
    return names[ValueIndex(type)];
}
