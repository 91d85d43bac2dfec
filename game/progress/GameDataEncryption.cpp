/*
 * Scrambles and unscrambles data with one shared key. XOR undoes itself under the same key, so
 * both directions run through XorBytes, and data must be read with the key it was written with.
 */
#include "game/progress/GameDataEncryption.h"

#ifndef PP_DATA_KEY
#error "PP_DATA_KEY is set by the build"
#endif

namespace Data {

namespace {
std::string& KeySlot() {
    static std::string key = PP_DATA_KEY;
    return key;
}
}  // namespace

const std::string& GameDataEncryption::Key() { return KeySlot(); }

std::string_view GameDataEncryption::DefaultKey() { return PP_DATA_KEY; }

void GameDataEncryption::SetKey(std::string key) {
    // An empty key would make XorBytes take a remainder by zero, so the build's key takes its
    // place.
    KeySlot() = key.empty() ? std::string(PP_DATA_KEY) : std::move(key);
}

std::vector<uint8_t> GameDataEncryption::XorBytes(const std::vector<uint8_t>& bytes) {
    const std::string& key = Key();
    std::vector<uint8_t> out(bytes.size());
    // With a 3-byte key, byte 4 uses key byte 1.
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = bytes[i] ^ static_cast<uint8_t>(key[i % key.size()]);
    return out;
}

std::string GameDataEncryption::DecryptText(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> plain = XorBytes(bytes);
    return std::string(plain.begin(), plain.end());
}

std::vector<uint8_t> GameDataEncryption::EncryptText(std::string_view text) {
    return XorBytes(std::vector<uint8_t>(text.begin(), text.end()));
}

std::string GameDataEncryption::XorText(std::string_view text) { return DecryptText(EncryptText(text)); }

}  // namespace Data
