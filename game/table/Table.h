// A table on show: its id, its playing-area test, its pockets, the level number label and the
// tour sticker. All pockets report captures to the table, which passes each one, with the
// pocket's id, to the single listener the rules install. Built by the table template from a
// table asset; the level controller shows it and the rules and placement checks read it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/table/TableData.h"

namespace ZELQ {
class Billard;
}
class PocketTrigger;
class SpriteRenderer;
struct Sprite;
class TableBounds;
class TableBorderGenerator;

class Table : public Component {
public:
    using PocketCallback = std::function<void(int pocketId, ZELQ::Billard* billard)>;

    int id = 0;
    TableBounds* tableBounds = nullptr;
    std::vector<PocketTrigger*> pockets;
    /// The level number as shown on the table.
    std::string levelText;
    /// Draws levelText on the cloth near the near rail.
    SpriteRenderer* levelLabel = nullptr;
    /// Height of the level number on the cloth, world units.
    static constexpr float LevelTextHeight = 0.06f;
    /// The tour's sticker, lying on the cloth at the table's centre.
    SpriteRenderer* icon = nullptr;
    /// Width of the sticker on the cloth, world units.
    static constexpr float StickerWidth = 0.36f;
    PocketCallback pocketCallback;
    /// The generator of the cushion and surface meshes.
    TableBorderGenerator* borderGenerator = nullptr;
    /// Colours the cloth, cushion, rail and pockets are drawn with.
    TableColors colors;
    /// Width of the drawn rail outside the cushion line, world units.
    float railWidth = 0.09f;

    int Id() const { return id; }
    TableBounds* bounds() const { return tableBounds; }
    const std::vector<PocketTrigger*>& Pockets() const { return pockets; }

    /// Registers the table as the listener of every pocket.
    void Awake() override;
    /// The latest table switched on is the one on show until it is switched off.
    void OnEnable() override;
    void OnDisable() override;
    /// The table on show, or none.
    static Table* Shown() { return shown.Get(); }
    /// Shows `levelId` on the table.
    void SetLevel(int levelId);
    /// Shows the tour's sticker (none hides it), scaled to StickerWidth.
    void SetTourSprite(std::shared_ptr<Sprite> sprite);
    /// The first pocket with that id, or none.
    PocketTrigger* GetPocketById(int pocketId) const;
    /// Replaces the listener of all captures.
    void SetPocketListener(PocketCallback action) { pocketCallback = std::move(action); }

private:
    void pocketEvent(int pocketId, ZELQ::Billard* billard);
    static inline WeakRef<Table> shown;
};
