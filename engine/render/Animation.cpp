/*
 * Turns a stored clip into one tween sequence and tracks it until it ends or is stopped. Play
 * stops the previous sequence before it builds the next, and pausing, resuming and stopping act on
 * the handle kept in playing.
 */
#include "engine/render/Animation.h"

#include "engine/core/GameObject.h"

void Animator::AddClip(AnimationClip clip) {
    // The key is copied first because moving the clip may empty its name. A clip already stored
    // under that name is replaced.
    std::string name = clip.name;
    clips[name] = std::move(clip);
}

bool Animator::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end()) return false;
    Stop();
    const AnimationClip& clip = it->second;
    GameObject& go = gameObject();
    Sequence s = Sequence::Create();
    for (const auto& t : clip.tracks) s.Insert(t.at, t.make(go));
    for (const auto& e : clip.events) {
        auto call = e.call;
        GameObject* target = &go;
        s.InsertCallback(e.at, [call, target] { call(*target); });
    }
    // The empty callback stretches the timeline: tweens ending at 0.3 with length 0.5 give 0.5
    // seconds.
    if (clip.length > 0) s.InsertCallback(clip.length, [] {});
    s.SetLink(go);
    current = name;
    paused = false;
    if (clip.loop) {
        s.SetLoops(-1);
    } else {
        s.OnComplete([this, name] {
            current.clear();
            onEnd.Invoke(name);
        });
    }
    playing = s;
    return true;
}

void Animator::Pause() {
    if (!playing.IsActive()) return;
    playing.Pause();
    paused = true;
}

void Animator::Resume() {
    if (!playing.IsActive()) return;
    playing.Play();
    paused = false;
}

void Animator::Stop() {
    if (playing.IsActive()) playing.Kill(false);
    playing = Sequence();
    current.clear();
    paused = false;
}

bool Animator::IsPlaying() const { return playing.IsActive() && !paused; }
