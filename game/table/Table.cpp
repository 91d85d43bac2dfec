#include "game/table/Table.h"

#include "game/table/PocketTrigger.h"

void Table::Awake() {
    for (PocketTrigger* p : pockets)
        if (p) p->AddListener([this](int pocketId, ZELQ::Billard* billard) { pocketEvent(pocketId, billard); });
}

PocketTrigger* Table::GetPocketById(int pocketId) const {
    for (PocketTrigger* p : pockets)
        if (p && p->Id() == pocketId) return p;
    return nullptr;
}

void Table::pocketEvent(int pocketId, ZELQ::Billard* billard) {
    if (pocketCallback) pocketCallback(pocketId, billard);
}

void Table::OnDisable() {
    if (shown == this) shown.Reset();
}
