// A small text script of pointer input, read by `pocketpuzzle --input FILE` to play the game
// without a hand on the mouse. One step a line, `#` starts a comment:
//   wait S                 let S seconds pass
//   tap X Y                press and release at (X, Y)
//   drag X0 Y0 X1 Y1 S     press at (X0, Y0), move in a straight line for S seconds, release at (X1, Y1)
//   shot PATH              save the next drawn frame as a PNG
//   quit                   end the program with status 0
// Points are pixels from the top-left corner of the window, as measured on a screenshot.
// InputScriptPlayer replays the steps; this file only reads them.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

struct ScriptStep {
    enum class Verb { Wait, Tap, Drag, Shot, Quit };
    Verb verb = Verb::Wait;
    /// Pixels from the window's top-left corner; `to` is used by drags only.
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    /// Length of a wait or a drag, in seconds.
    double seconds = 0.0;
    /// Where a shot is written.
    std::string path;
    /// Line of the script the step came from (1-based).
    int line = 0;
};

class InputScript {
public:
    /// Reads the steps of `text`. On a fault answers false with `error` set to one line
    /// "NAME:LINE: fault", where NAME is `name` (the file's path, for the message).
    static bool Parse(const std::string& text, const std::string& name, std::vector<ScriptStep>& steps,
                      std::string& error);
    /// Reads the script file at `path`; a file that cannot be read is a fault like a bad line.
    static bool Load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);
};
