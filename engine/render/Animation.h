// Named animations built from tweens. A clip is a timeline: tracks that each make a tween for
// the animated object at a time offset, and events that call back at marked times (what a
// screen's animation relay listens to). An animator holds clips by name, plays one at a time,
// pauses and resumes it, and reports when it ends.
//
//   AnimationClip pop{"Show"};
//   pop.Add(0.0f, [](GameObject& go) { go.transform().SetLocalScale({0, 0, 0});
//                                       return Tween::Scale(go.transform(), 1.0f,
//                                       0.3f).SetEase(Ease::OutBack); })
//      .Event(0.3f, [](GameObject&) { ... });
//   animator->AddClip(pop);
//   animator->Play("Show");
//
// A track's maker runs when the clip starts playing, so it may set the starting pose first.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEvent.h"

struct AnimationClip {
    std::string name;
    /// Plays again from the start when it ends (never reports an end).
    bool loop = false;
    struct Track {
        float at;
        std::function<Tween(GameObject&)> make;
    };
    struct Mark {
        float at;
        std::function<void(GameObject&)> call;
    };
    std::vector<Track> tracks;
    std::vector<Mark> events;
    /// The clip lasts at least this long, seconds (events and tweens may make it longer).
    float length = 0.0f;

    AnimationClip& Add(float at, std::function<Tween(GameObject&)> make) {
        tracks.push_back({at, std::move(make)});
        return *this;
    }
    AnimationClip& Event(float at, std::function<void(GameObject&)> call) {
        events.push_back({at, std::move(call)});
        return *this;
    }
};

class Animator : public Component {
public:
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const { return clips.count(name) > 0; }

    /// Starts the named clip from its start (stopping the one playing); false when unknown.
    bool Play(const std::string& name);
    /// Holds the playing clip where it is, and lets it go on.
    void Pause();
    void Resume();
    /// Stops without reporting an end.
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const { return IsPlaying() && current == name; }
    bool isPaused() const { return paused; }
    const std::string& currentClip() const { return current; }

    /// Called with the clip's name when a clip that does not loop reaches its end.
    UIEvent<const std::string&> onEnd;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    std::map<std::string, AnimationClip> clips;
    Sequence playing;
    std::string current;
    bool paused = false;
};
