/*
 * Maps a prop id to its glyph and face colour through two fixed switches, with a fallback for
 * unknown ids.
 */
#include "game/ui/PropLook.h"

#include "engine/render/Font.h"

char32_t PropLook::Glyph(int32_t id) {
    switch (id) {
        case 100: {
            // The hand glyphs are not in every build of the font.
            Font* font = Font::Regular();
            // The first candidate the font holds wins; with no font, or none of the four, the plus
            // sign is returned.
            for (char32_t c : {U'\u261D', U'\u270B', U'\u2725', U'\u2295'})
                if (font && font->HasGlyph(c)) return c;
            return U'+';
        }
        case 101:
            return U'\u27F7';
        case 102:
            return U'\u21B6';
        default:
            return U'?';
    }
}

Color PropLook::Tint(int32_t id) {
    switch (id) {
        case 100:
            return Colors::Hex(0x3CB371);
        case 101:
            return Colors::Hex(0x3D8BFD);
        case 102:
            return Colors::Hex(0xA66CFF);
        default:
            return Colors::Hex(0x6B7280);
    }
}
