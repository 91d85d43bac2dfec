/*
 * Turns the text of an input script into a list of steps, or into one error line that names the
 * script and the line number. Load reads the whole file and hands it to Parse, which cuts each
 * line into words, matches the verb, checks the argument count and converts the numbers. The first
 * fault ends the parse and leaves the step list empty, so a caller does not get half a script.
 */
#include "engine/app/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// Splits on any white space, so tabs and the carriage returns of a file read in binary mode fall
// away too.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A plain decimal number; "1e3", "nan", "0x10" and trailing junk are refused.
bool number(const std::string& word, double& value) {
    if (word.find_first_not_of("0123456789.+-") != std::string::npos) return false;
    const char* begin = word.data();
    if (*begin == '+') ++begin;
    const char* end = word.data() + word.size();
    // strtod, not from_chars: the browser tool chain's library has no floating-point from_chars.
    // The word holds only digits, signs and points, so no locale or hex form can reach it.
    char* stop = nullptr;
    value = std::strtod(begin, &stop);
    // The first test refuses a lone "+", the second refuses words strtod stops inside, such as
    // "1.2.3" or "1-2", and the last refuses digits too many for a double.
    return begin != end && stop == end && std::isfinite(value);
}
}  // namespace

bool InputScript::Parse(const std::string& text, const std::string& name, std::vector<ScriptStep>& steps,
                        std::string& error) {
    steps.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Answers false so that callers can return its result directly; a fault on the third line of
    // a.txt reads "a.txt:3: ...".
    auto fail = [&](const std::string& fault) {
        error = name + ":" + std::to_string(lineNo) + ": " + fault;
        steps.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Cut before the split, so a line holding only a comment has no words and is skipped,
        // though still counted. A shot path therefore cannot contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptStep step;
        step.line = lineNo;
        const std::string& verb = w[0];
        size_t wanted;
        if (verb == "wait")
            step.verb = ScriptStep::Verb::Wait, wanted = 1;
        else if (verb == "tap")
            step.verb = ScriptStep::Verb::Tap, wanted = 2;
        else if (verb == "drag")
            step.verb = ScriptStep::Verb::Drag, wanted = 5;
        else if (verb == "shot")
            step.verb = ScriptStep::Verb::Shot, wanted = 1;
        else if (verb == "quit")
            step.verb = ScriptStep::Verb::Quit, wanted = 0;
        else
            return fail("unknown verb '" + verb + "'");
        // The verb itself is among the words, hence the minus one: "tap 10" has 1 argument where 2
        // are wanted.
        if (w.size() - 1 != wanted)
            return fail("'" + verb + "' takes " + std::to_string(wanted) + " argument" +
                        (wanted == 1 ? "" : "s") + ", found " + std::to_string(w.size() - 1));
        // A path is no number, so a shot leaves the loop body before the conversion below.
        if (step.verb == ScriptStep::Verb::Shot) {
            step.path = w[1];
            steps.push_back(step);
            continue;
        }
        std::vector<double> v(wanted);
        for (size_t i = 0; i < wanted; ++i) {
            if (!number(w[i + 1], v[i])) return fail("'" + w[i + 1] + "' is not a number");
            if (v[i] < 0.0) return fail("'" + w[i + 1] + "' is negative");
        }
        switch (step.verb) {
            case ScriptStep::Verb::Wait:
                step.seconds = v[0];
                break;
            case ScriptStep::Verb::Tap:
                step.from = {float(v[0]), float(v[1])};
                break;
            case ScriptStep::Verb::Drag:
                step.from = {float(v[0]), float(v[1])};
                step.to = {float(v[2]), float(v[3])};
                step.seconds = v[4];
                // The player divides by this length to place the pointer, so zero is refused here;
                // a wait of zero is allowed.
                if (step.seconds <= 0.0) return fail("a drag needs a length above 0 seconds");
                break;
            default:
                break;
        }
        steps.push_back(step);
    }
    error.clear();
    return true;
}

// The path doubles as the name in the messages of Parse.
bool InputScript::Load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        steps.clear();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, steps, error);
}
