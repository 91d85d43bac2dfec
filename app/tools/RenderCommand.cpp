// render --level N --out FILE.png [--solution] | --tour T --out FILE.png: draws a level's start as
// the player sees it, in a window through the game's renderer (Xvfb is enough). With --solution
// the solver's shots are drawn over it: an arrow from the cue ball per shot (length grows with
// power) and every ball's path while the shots replay. --tour makes a contact sheet of a tour's
// levels. Exit status 2 for a level or tour that does not load, or a picture that is not written.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "app/tools/ToolCommand.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Presentation.h"
#include "game/GameMain.h"
#include "game/balls/Billard.h"
#include "game/balls/BillardController.h"
#include "game/cue/CueController.h"
#include "game/events/ABTestUtils.h"
#include "game/level/GameManager.h"
#include "game/level/GameRandom.h"
#include "game/level/LevelSolver.h"
#include "game/level/ShotPlayer.h"
#include "game/physics/BillardState.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/DataBase.h"
#include "game/ui/Tutorial.h"

namespace {

struct RenderOptions {
    int level = 0;
    int tour = 0;
    std::string out;
    bool solution = false;
    int width = 405;
    int height = 720;
    double timeLimit = 60.0;
    /// The table and its balls alone, without the level's interface.
    bool tableOnly = false;
    /// A square icon of this many pixels: the table alone, cut out around its middle.
    int icon = 0;
};

struct Rgb {
    uint8_t r, g, b;
};

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;

    void Plot(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Plot(x, y, c);
    }
    /// A line `thick` pixels wide; points are pixels from the top left.
    void Line(glm::vec2 a, glm::vec2 b, float thick, Rgb c) {
        const int steps = std::max(1, int(std::ceil(glm::length(b - a))));
        const int r = std::max(0, int(thick / 2));
        for (int i = 0; i <= steps; ++i) {
            const glm::vec2 p = a + (b - a) * (float(i) / float(steps));
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (dx * dx + dy * dy <= r * r) Plot(int(p.x) + dx, int(p.y) + dy, c);
        }
    }
};

// A ball's path during one shot, in table coordinates.
struct Path {
    int shot = 0;
    ZELQ::BillardNormalType type = ZELQ::BillardNormalType::Goal;
    std::vector<glm::vec3> points;
};

struct Arrow {
    glm::vec3 from{0.0f};
    float aim = 0.0f;
    float power = 0.0f;
};

// Appends every ball's place on each frame while a shot plays.
class PathRecorder : public Component {
public:
    std::map<std::pair<int, int>, Path>* paths = nullptr;
    int shot = 0;

    void Update() override {
        const ZELQ::BillardController* bc = ZELQ::BillardController::Instance();
        if (!bc || !paths) return;
        for (const ZELQ::Billard* b : bc->GetAllBillards()) {
            if (b->PhysicsState() == ZELQ::BillardState::pocketed) continue;
            Path& path = (*paths)[{shot, b->Number()}];
            path.shot = shot;
            path.type = b->NormalType();
            const glm::vec3 p = b->transform().position();
            if (path.points.empty() || glm::length(path.points.back() - p) > 1e-4f) path.points.push_back(p);
        }
    }
};

int Refuse(const std::string& why) {
    std::fprintf(stderr, "render: %s\n", why.c_str());
    return 2;
}

const Rgb shotColors[] = {{255, 80, 60}, {60, 170, 255}, {255, 200, 40}, {200, 90, 255}, {80, 230, 120}};

Rgb ShotColor(int shot) { return shotColors[size_t(shot) % std::size(shotColors)]; }

// Solves the level, then replays the winning shots headless and records the balls' paths.
bool RecordSolution(const RenderOptions& o, std::vector<Path>& paths, std::vector<Arrow>& arrows,
                    std::string& error) {
    LevelSolver::Options solver;
    solver.timeLimit = o.timeLimit;
    solver.tolerance = false;
    LevelSolver::Result result;
    if (!LevelSolver::Solve(o.level, solver, result, error)) return false;
    if (!result.won)
        std::fprintf(stderr, "render: the solver did not win level %d; drawing its best try\n", o.level);

    std::map<std::pair<int, int>, Path> byBall;
    ShotPlayer player;
    player.seed = solver.seed;
    if (!player.Start(o.level, 0, error)) return false;
    auto* recorder = player.app().scene().CreateObject("PathRecorder")->AddComponent<PathRecorder>();
    recorder->paths = &byBall;
    for (size_t i = 0; i < result.shots.size(); ++i) {
        if (!player.WaitForTurn()) break;
        const ZELQ::BillardController* bc = ZELQ::BillardController::Instance();
        for (const ZELQ::Billard* b : bc->GetAllBillards())
            if (b->NormalType() == ZELQ::BillardNormalType::Cue)
                arrows.push_back({b->transform().position(), result.shots[i].aim, result.shots[i].power});
        recorder->shot = int(i);
        ShotPlayer::Shot shot;
        shot.aim = result.shots[i].aim;
        shot.power = result.shots[i].power;
        shot.point = result.shots[i].point;
        ShotPlayer::ShotResult played;
        if (!player.Play(shot, played, error)) return false;
    }
    for (auto& [key, path] : byBall)
        if (path.points.size() > 1) paths.push_back(std::move(path));
    return true;
}

// Opens a window on the level's start, waits for the player's turn and reads the frame back.
// The overlay's table points are mapped to pixels through the table camera.
bool DrawLevel(int level, int width, int height, const std::vector<Path>& paths,
               const std::vector<Arrow>& arrows, Picture& pic, std::string& error, bool tableOnly = false) {
    // A progress store in memory: a picture never touches the player's files.
    GameRandom::Seed(1);
    PlayerPrefs::Open(":memory:");
    ApplicationModel::hooks = {};
    ApplicationModel::Reload();
    ABTestUtils::ResetSingletonState();
    AppConfig config;
    config.width = width;
    config.height = height;
    Application app(config);
    if (!app.Open()) return error = "no window can be opened (is DISPLAY set?)", false;
    GameOptions options;
    options.level = level;
    options.screens = !tableOnly;
    const bool built = BuildGame(app, options) && GameManager::Instance();
    if (!built) {
        Presentation::Uninstall(app);
        return error = "level " + std::to_string(level) + " cannot be loaded", false;
    }
    // A level that opens on tutorial panels waits for them to be stepped through: it is drawn
    // with them, as the player first sees it.
    const bool ready = app.RunUntil(
        [&app] {
            const GameManager* g = GameManager::Instance();
            const CueController* cue = CueController::Instance();
            const Tutorial* tutorial = app.scene().FindObjectOfType<Tutorial>(true);
            return g && ((g->IsPlayerTime() && cue && cue->CanRotate()) || (tutorial && tutorial->IsShown()));
        },
        600);
    // Let the opening tweens settle.
    app.RunFrames(30);
    // A name of its own, so renders running side by side do not read each other's picture.
    const std::string temp = (std::filesystem::temp_directory_path() /
                              ("pp_render_" + std::to_string(std::random_device{}()) + ".png"))
                                 .string();
    const bool saved = ready && app.SaveScreenshot(temp) && PngWriter::Read(temp, pic.rgba, pic.w, pic.h);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    const Camera* cam = Camera::main();
    if (!saved || !cam) {
        Presentation::Uninstall(app);
        return error = "level " + std::to_string(level) + " could not be drawn", false;
    }
    auto toPixel = [&](glm::vec3 world) {
        const glm::vec3 s = cam->WorldToScreenPoint(world);
        return glm::vec2(s.x, float(pic.h - 1) - s.y);
    };
    for (const Path& path : paths) {
        const Rgb c = path.type == ZELQ::BillardNormalType::Cue    ? ShotColor(path.shot)
                      : path.type == ZELQ::BillardNormalType::Goal ? Rgb{255, 255, 255}
                                                                   : Rgb{150, 150, 150};
        for (size_t i = 1; i < path.points.size(); ++i)
            pic.Line(toPixel(path.points[i - 1]), toPixel(path.points[i]), 2.0f, c);
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
        const Arrow& a = arrows[i];
        const float rad = glm::radians(a.aim);
        const glm::vec3 dir(std::sin(rad), 0.0f, std::cos(rad));
        const glm::vec3 side(dir.z, 0.0f, -dir.x);
        const glm::vec3 tip = a.from + dir * (0.15f + 0.5f * a.power);
        const Rgb c = ShotColor(int(i));
        pic.Line(toPixel(a.from), toPixel(tip), 4.0f, c);
        pic.Line(toPixel(tip), toPixel(tip - dir * 0.07f + side * 0.05f), 4.0f, c);
        pic.Line(toPixel(tip), toPixel(tip - dir * 0.07f - side * 0.05f), 4.0f, c);
    }
    Presentation::Uninstall(app);
    return true;
}

// Seven-segment digits for the contact sheet's labels: segments a b c d e f g.
const uint8_t digitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawNumber(Picture& pic, int x, int y, int number, int size, Rgb c) {
    const std::string text = std::to_string(number);
    const int w = size, h = size * 2, t = std::max(2, size / 4);
    pic.Fill(x - t, y - t, x + int(text.size()) * (w + 2 * t) + t, y + h + 2 * t, {0, 0, 0});
    for (char ch : text) {
        const uint8_t s = digitSegments[ch - '0'];
        if (s & 0x01) pic.Fill(x, y, x + w, y + t, c);
        if (s & 0x02) pic.Fill(x + w - t, y, x + w, y + h / 2 + t / 2, c);
        if (s & 0x04) pic.Fill(x + w - t, y + h / 2 - t / 2, x + w, y + h, c);
        if (s & 0x08) pic.Fill(x, y + h - t, x + w, y + h, c);
        if (s & 0x10) pic.Fill(x, y + h / 2 - t / 2, x + t, y + h, c);
        if (s & 0x20) pic.Fill(x, y, x + t, y + h / 2 + t / 2, c);
        if (s & 0x40) pic.Fill(x, y + h / 2 - t / 2, x + w, y + h / 2 + t / 2 + t % 2, c);
        x += w + 2 * t;
    }
}

// The square around the middle of a table-only picture that holds the table and no control, as a
// share of the picture's side, scaled down to `size` by averaging.
Picture IconOf(const Picture& pic, int size) {
    constexpr float share = 0.56f;
    const int side = int(float(std::min(pic.w, pic.h)) * share);
    const int x0 = (pic.w - side) / 2, y0 = (pic.h - side) / 2;
    Picture out;
    out.w = out.h = size;
    out.rgba.assign(size_t(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sx0 = x0 + x * side / size, sx1 = std::max(sx0 + 1, x0 + (x + 1) * side / size);
            const int sy0 = y0 + y * side / size, sy1 = std::max(sy0 + 1, y0 + (y + 1) * side / size);
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += pic.rgba[(size_t(yy) * pic.w + xx) * 4 + c];
            for (int c = 0; c < 3; ++c) out.rgba[(size_t(y) * size + x) * 4 + c] = uint8_t(sum[c] / n);
        }
    return out;
}

bool Save(const std::string& path, const Picture& pic) {
    return PngWriter::Write(path, pic.rgba, pic.w, pic.h);
}

int RenderTour(const RenderOptions& o) {
    const TourData* tour = nullptr;
    for (const TourData& t : Data::DataBase::tourDataSet().DataLst())
        if (t.TourId == o.tour) tour = &t;
    if (!tour) return Refuse("tour " + std::to_string(o.tour) + " is not in the tour catalogue");
    const int first = tour->StartLevelId, last = tour->FinishLevelId;
    if (last < first) return Refuse("tour " + std::to_string(o.tour) + " holds no level");

    constexpr int shrink = 3, columns = 5, gap = 6;
    const int cellW = o.width / shrink, cellH = o.height / shrink;
    const int count = last - first + 1, rows = (count + columns - 1) / columns;
    Picture sheet;
    sheet.w = columns * cellW + (columns + 1) * gap;
    sheet.h = rows * cellH + (rows + 1) * gap;
    sheet.rgba.assign(size_t(sheet.w) * sheet.h * 4, 255);
    sheet.Fill(0, 0, sheet.w, sheet.h, {40, 44, 52});
    int failed = 0;
    for (int level = first; level <= last; ++level) {
        const int i = level - first;
        const int x0 = gap + (i % columns) * (cellW + gap), y0 = gap + (i / columns) * (cellH + gap);
        Picture pic;
        std::string error;
        if (!DrawLevel(level, o.width, o.height, {}, {}, pic, error)) {
            std::fprintf(stderr, "render: %s\n", error.c_str());
            ++failed;
            sheet.Fill(x0, y0, x0 + cellW, y0 + cellH, {120, 20, 20});
        } else {
            // Box filter: each cell pixel is the mean of a shrink x shrink block.
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    int sum[3] = {0, 0, 0};
                    for (int dy = 0; dy < shrink; ++dy)
                        for (int dx = 0; dx < shrink; ++dx) {
                            const uint8_t* p =
                                &pic.rgba[(size_t(std::min(y * shrink + dy, pic.h - 1)) * pic.w +
                                           std::min(x * shrink + dx, pic.w - 1)) *
                                          4];
                            for (int k = 0; k < 3; ++k) sum[k] += p[k];
                        }
                    const int n = shrink * shrink;
                    sheet.Plot(x0 + x, y0 + y,
                               {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n)});
                }
        }
        DrawNumber(sheet, x0 + 6, y0 + 6, level, 8, {255, 230, 90});
    }
    if (!Save(o.out, sheet)) return Refuse("cannot write " + o.out);
    std::printf("tour %d: levels %d to %d in %s\n", o.tour, first, last, o.out.c_str());
    return failed ? 2 : 0;
}

int Render(const RenderOptions& o) {
    if ((o.level > 0) == (o.tour > 0)) return Refuse("give exactly one of --level N and --tour T");
    if (o.tour > 0) {
        if (o.solution) return Refuse("--solution draws one level; it does not go with --tour");
        return RenderTour(o);
    }
    std::string error;
    std::vector<Path> paths;
    std::vector<Arrow> arrows;
    // The solver forks its workers, so it runs before any window is open.
    if (o.solution && !RecordSolution(o, paths, arrows, error)) return Refuse(error);
    Picture pic;
    if (o.icon > 0) {
        if (!DrawLevel(o.level, 1024, 1024, {}, {}, pic, error, true)) return Refuse(error);
        pic = IconOf(pic, o.icon);
    } else if (!DrawLevel(o.level, o.width, o.height, paths, arrows, pic, error, o.tableOnly)) {
        return Refuse(error);
    }
    if (!Save(o.out, pic)) return Refuse("cannot write " + o.out);
    std::printf("level %d in %s\n", o.level, o.out.c_str());
    return 0;
}

ToolCommand render{
    "render", "Draw a level's start (and the solver's shots), or a tour's contact sheet",
    [](CLI::App& cmd) -> ToolCommand::Run {
        auto o = std::make_shared<RenderOptions>();
        cmd.add_option("--level", o->level, "Level number")->check(CLI::PositiveNumber);
        cmd.add_option("--tour", o->tour, "Tour id: a contact sheet of its levels")
            ->check(CLI::PositiveNumber);
        cmd.add_option("--out", o->out, "PNG file to write")->required();
        cmd.add_flag("--solution", o->solution, "Draw the solver's shots and the balls' paths");
        cmd.add_option("--width", o->width, "Picture width in pixels")->check(CLI::Range(64, 4096));
        cmd.add_option("--height", o->height, "Picture height in pixels")->check(CLI::Range(64, 4096));
        cmd.add_option("--time-limit", o->timeLimit, "Seconds for the solver with --solution");
        cmd.add_flag("--table-only", o->tableOnly, "The table and balls without the level's interface");
        cmd.add_option("--icon", o->icon, "A square icon of this many pixels (the table alone)")
            ->check(CLI::Range(16, 1024));
        return [o] { return Render(*o); };
    }};

}  // namespace
