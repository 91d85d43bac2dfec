/*
 * Builds the root, its backdrop image, the card and the labels in one pass and hands back plain
 * pointers to them. The look's popup switch decides who makes the title: the popup card brings its
 * own, while the plain panel gets a label placed by titlePos and titleBox. The body label is added
 * the same way in both cases.
 */
#include "game/ui/BreakCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

BreakCard BreakCard::Draw(Scene& scene, const char* name, Transform& parent, const std::string& title,
                          const std::string& body, const Look& look) {
    BreakCard made;
    made.root = UIKit::ScreenRoot(scene, name, parent, 0.0f);
    made.root->gameObject().AddComponent<Image>()->color = look.backdrop;
    Transform& r = made.root->transform();
    if (look.popup) {
        made.card = UIKit::PopupCard(scene, r, look.cardPos, look.cardSize, title, look.titleSize);
        // The popup card's title is found by its child's name; without a child called "Title" the
        // pointer stays null.
        if (Transform* t = made.card->transform().Find("Title"))
            made.title = t->gameObject().GetComponent<Text>();
    } else {
        made.card = UIKit::Panel(scene, "Card", r, look.cardPos, look.cardSize, look.cardColor, 56);
        made.title = UIKit::Label(scene, "Title", made.card->transform(), look.titlePos, look.titleBox, title,
                                  look.titleSize, Colors::white);
    }
    made.body = UIKit::Label(scene, "Body", made.card->transform(), look.bodyPos, look.bodyBox, body,
                             look.bodySize, look.bodyColor, false);
    return made;
}
