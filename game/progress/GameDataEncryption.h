// The repeating-key XOR that scrambles level files and the star reward table. The key is a build
// setting (PP_DATA_KEY) shared by the game and the level tool; a tool may set another at run time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Data {

class GameDataEncryption {
public:
    /// Byte i is XORed with key byte (i mod key length). No input gives no output.
    static std::vector<uint8_t> XorBytes(const std::vector<uint8_t>& bytes);
    /// The step, then the bytes taken as UTF-8 text.
    static std::string DecryptText(const std::vector<uint8_t>& bytes);
    /// Text as UTF-8 bytes, then the step.
    static std::vector<uint8_t> EncryptText(std::string_view text);
    /// Text to text through the step.
    static std::string XorText(std::string_view text);

    /// The key in use: the build's unless SetKey replaced it.
    static const std::string& Key();
    /// The build's key.
    static std::string_view DefaultKey();
    /// Replaces the key; an empty key restores the build's.
    static void SetKey(std::string key);
};

}  // namespace Data
