/*
 * Turns the catalogue's bundles and coin offers into one scrolling column of cards and lays out
 * whichever of them are to be seen. Build makes the viewport, the content and the two groups, then
 * creates each card once and ends in ShowAll. Showing other cards later goes through Show, which
 * only switches existing cards on and off, moves them and resizes the groups and the content. Each
 * card carries a ShopItem or ShopCoin that is filled in here and receives the press of its take
 * button.
 */
#include "game/ui/home/ShopCards.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/ui/GreyButton.h"
#include "game/ui/PropLook.h"
#include "game/ui/UIItemManager.h"
#include "game/ui/UIKit.h"
#include "game/ui/home/ShopCatalog.h"
#include "game/ui/home/ShopCoin.h"
#include "game/ui/home/ShopItem.h"

namespace {

// The anchors and the pivot sit at the top middle, so y is the position of the element's top edge,
// with negative values going down, and a change of height leaves that edge in place.
RectTransform* topAnchored(Scene& scene, const char* name, Transform& parent, float y, glm::vec2 size) {
    GameObject* go = scene.CreateObject(name, &parent);
    RectTransform* r = EnsureRect(*go);
    r->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, size);
    return r;
}

// A chip: a round icon of `color` carrying `glyph` (or the coin picture) and the label beside it.
Text* chip(Scene& scene, Transform& card, const char* name, Color color, const std::string& glyph,
           bool coin = false) {
    // The chips of a card all start at this same position with an empty value text.
    Image* body =
        UIKit::Panel(scene, name, card, {0.0f, 20.0f}, {210.0f, 110.0f}, Colors::Hex(0x0B1224, 0.6f), 55);
    // The chip and its icon take no raycasts, so a drag or press on them goes to what lies behind.
    body->raycastTarget = false;
    Transform& b = body->gameObject().transform();
    RectTransform* icon = UIKit::Element(scene, "Icon", b, {-55.0f, 0.0f}, {86.0f, 86.0f});
    auto* img = icon->gameObject().AddComponent<Image>();
    // With coin set, color and glyph go unused: white leaves the picture's own colours as they
    // are, and no glyph label is made.
    img->sprite = coin ? UIItemManager::CoinSprite() : Shapes::Circle(128);
    img->color = coin ? Colors::white : color;
    img->raycastTarget = false;
    if (!coin) UIKit::Label(scene, "Glyph", icon->transform(), {0.0f, 0.0f}, {86.0f, 86.0f}, glyph, 52.0f);
    return UIKit::Label(scene, "Value", b, {45.0f, 0.0f}, {120.0f, 80.0f}, "", 44.0f);
}

// Encodes one code point as one, two or three UTF-8 bytes, so c must not exceed 0xFFFF. For
// example 0x2665 takes the last branch and gives E2 99 A5.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Builds one bundle card and returns its object. The y given is provisional, since Show places the
// card again.
GameObject* bundleCard(Scene& scene, Transform& group, const ShopBundle& bundle, float y) {
    Image* card = UIKit::Panel(scene, "ShopItem", group, {0.0f, 0.0f},
                               {ShopCards::cardWidth, ShopCards::bundleHeight}, UIKit::panelColor, 44);
    RectTransform* r = card->gameObject().GetComponent<RectTransform>();
    // Top anchoring is what lets Show stack cards by their top edges; the size has to match the
    // height Show steps by.
    r->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y},
           {ShopCards::cardWidth, ShopCards::bundleHeight});
    Transform& c = card->gameObject().transform();
    auto* item = card->gameObject().AddComponent<ShopItem>();
    item->rewardData = bundle.Reward;
    item->cost = bundle.Cost;
    item->nameText =
        UIKit::Label(scene, "NameText", c, {0.0f, 160.0f}, {900.0f, 70.0f}, bundle.Name, 54.0f, UIKit::gold);
    item->heartText = chip(scene, c, "Hearts", UIKit::red, "\u2665");
    item->prop100Text = chip(scene, c, "Prop100", PropLook::Tint(100), utf8(PropLook::Glyph(100)));
    item->prop101Text = chip(scene, c, "Prop101", PropLook::Tint(101), utf8(PropLook::Glyph(101)));
    item->prop102Text = chip(scene, c, "Prop102", PropLook::Tint(102), utf8(PropLook::Glyph(102)));
    item->coinText = chip(scene, c, "Coins", UIKit::gold, "", true);
    Button* take = UIKit::TextButton(scene, "TakeBtn", c, {0.0f, -135.0f}, {440.0f, 130.0f}, "", UIKit::green,
                                     UIKit::Calls(item, &ShopItem::OnTakeBtnClick));
    // The coin and the price are children of the button's Face, which must exist because the
    // result of Find is dereferenced unchecked.
    Transform& face = *take->gameObject().transform().Find("Face");
    RectTransform* coin = UIKit::Element(scene, "Coin", face, {-90.0f, 0.0f}, {76.0f, 76.0f});
    auto* coinImg = coin->gameObject().AddComponent<Image>();
    coinImg->sprite = UIItemManager::CoinSprite();
    coinImg->raycastTarget = false;
    item->costText = UIKit::Label(scene, "CostText", face, {40.0f, 0.0f}, {200.0f, 90.0f}, "0", 56.0f);
    auto* grey = take->gameObject().AddComponent<GreyButton>();
    // The coin picture is listed with the button's own images so that the whole button greys
    // together, price text included.
    grey->greyImages = {take->gameObject().GetComponent<Image>(), face.gameObject().GetComponent<Image>(),
                        coinImg};
    grey->greyTexts = {item->costText};
    grey->greyColor = UIKit::greyLabel;
    item->takeBtn = grey;
    // These two come last because the reward, the cost, the texts and the button they may use are
    // all assigned above.
    item->ShowContents();
    item->Refresh();
    return &card->gameObject();
}

GameObject* coinCard(Scene& scene, Transform& group, const ShopCoinOffer& offer, float y) {
    Image* card = UIKit::Panel(scene, "ShopCoin", group, {0.0f, 0.0f},
                               {ShopCards::cardWidth, ShopCards::coinHeight}, UIKit::panelColor, 44);
    RectTransform* r = card->gameObject().GetComponent<RectTransform>();
    r->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y},
           {ShopCards::cardWidth, ShopCards::coinHeight});
    Transform& c = card->gameObject().transform();
    // The card stays inactive while ShopCoin is added and filled in, so whatever runs on
    // activation finds the rewards, the placement, the label and the button already set.
    card->gameObject().SetActive(false);
    auto* coin = card->gameObject().AddComponent<ShopCoin>();
    coin->gameRewards = offer.Rewards;
    coin->adPosition = offer.AdPosition;
    RectTransform* icon = UIKit::Element(scene, "Icon", c, {-340.0f, 0.0f}, {180.0f, 180.0f});
    auto* img = icon->gameObject().AddComponent<Image>();
    img->sprite = UIItemManager::CoinSprite();
    img->raycastTarget = false;
    coin->coinText =
        UIKit::Label(scene, "CoinText", c, {-110.0f, 30.0f}, {260.0f, 100.0f}, "0", 80.0f, UIKit::gold);
    UIKit::Label(scene, "Unit", c, {-110.0f, -50.0f}, {260.0f, 60.0f}, "COINS", 40.0f);
    Button* take = UIKit::TextButton(scene, "TakeBtn", c, {250.0f, 0.0f}, {360.0f, 140.0f}, "\u25B6 FREE",
                                     UIKit::blue, UIKit::Calls(coin, &ShopCoin::OnTakeBtnClick));
    auto* grey = take->gameObject().AddComponent<GreyButton>();
    grey->greyImages = {take->gameObject().GetComponent<Image>(),
                        take->gameObject().transform().Find("Face")->gameObject().GetComponent<Image>()};
    grey->greyTexts = {UIKit::ButtonLabel(*take)};
    grey->greyColor = UIKit::greyLabel;
    coin->takeBtn = grey;
    coin->ShowContents();
    card->gameObject().SetActive(true);
    return &card->gameObject();
}

}  // namespace

// The cards given should come from boxes and coins, because only those are hidden again by the
// next call. Passing the members themselves, as ShowAll does, works since neither vector is
// changed here.
void ShopCards::Show(const std::vector<GameObject*>& shownBoxes, const std::vector<GameObject*>& shownCoins) {
    for (GameObject* card : boxes) card->SetActive(false);
    for (GameObject* card : coins) card->SetActive(false);
    // Positions are relative to the card's own group. With two bundles the tops are at -30 and
    // -500, and the second card ends at -940, which is exactly BoxDepth(2).
    auto place = [](const std::vector<GameObject*>& shown, float height) {
        float y = -gap;
        for (GameObject* card : shown) {
            RectTransform* r = card->GetComponent<RectTransform>();
            r->SetAnchoredPosition({0.0f, y});
            card->SetActive(true);
            y -= height + gap;
        }
    };
    place(shownBoxes, bundleHeight);
    place(shownCoins, coinHeight);
    const float boxDepth = BoxDepth(static_cast<int>(shownBoxes.size()));
    if (boxGroup) boxGroup->sizeDelta = {cardWidth, boxDepth};
    if (coinGroup) {
        // The coin group starts where the bundle rows end; with no bundles shown the depth is 0
        // and the coins move up to the top.
        coinGroup->SetAnchoredPosition({0.0f, -boxDepth});
        coinGroup->sizeDelta = {cardWidth, CoinDepth(static_cast<int>(shownCoins.size()))};
    }
    // The content height sets how far the list scrolls. Five bundles and one coin card give 2350 +
    // 360 = 2710. The width of 0 means no difference from the viewport, as the content's anchors
    // stretch sideways.
    if (content) content->sizeDelta = {0.0f, boxDepth + CoinDepth(static_cast<int>(shownCoins.size()))};
}

// The result holds plain pointers to objects created in the scene, so copying it copies the
// pointers and not the cards.
ShopCards ShopCards::Build(Scene& scene, Transform& parent, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    ShopCards cards;
    GameObject* view = scene.CreateObject("Scroll", &parent);
    cards.viewport = EnsureRect(*view);
    cards.viewport->Stretch();
    cards.viewport->SetOffsetMin(offsetMin);
    cards.viewport->SetOffsetMax(offsetMax);
    // The viewport takes the drags between and over the cards.
    auto* hit = view->AddComponent<Image>();
    hit->color = Colors::clear;
    // Clips the cards that are scrolled beyond the viewport.
    view->AddComponent<RectMask>();
    cards.scroll = view->AddComponent<ScrollRect>();
    cards.scroll->horizontal = false;
    cards.scroll->movementType = ScrollRect::MovementType::Clamped;

    GameObject* content = scene.CreateObject("Content", &view->transform());
    cards.content = EnsureRect(*content);
    // Stretched across the viewport's width and pinned to its top edge, so the content grows
    // downwards when Show sets its height.
    cards.content->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    cards.scroll->content = cards.content;
    cards.scroll->viewport = cards.viewport;

    const auto& bundles = ShopCatalog::Bundles();
    const auto& offers = ShopCatalog::CoinOffers();
    cards.boxGroup = topAnchored(scene, "BoxGroup", content->transform(), 0.0f,
                                 {cardWidth, BoxDepth(static_cast<int>(bundles.size()))});
    cards.coinGroup = topAnchored(scene, "CoinGroup", content->transform(), 0.0f,
                                  {cardWidth, CoinDepth(static_cast<int>(offers.size()))});
    // Cards are added in catalogue order, so boxes[i] belongs to bundles[i], and likewise for the
    // coins.
    for (size_t i = 0; i < bundles.size(); ++i)
        cards.boxes.push_back(bundleCard(scene, cards.boxGroup->transform(), bundles[i], 0.0f));
    for (size_t i = 0; i < offers.size(); ++i)
        cards.coins.push_back(coinCard(scene, cards.coinGroup->transform(), offers[i], 0.0f));
    // Needed to finish the layout: until now all cards lie at y 0 in their groups, both groups
    // overlap and the content has no height.
    cards.ShowAll();
    return cards;
}
