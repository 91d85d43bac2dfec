#include "game/ui/effects/BuffEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/table/PocketTrigger.h"
#include "game/ui/effects/EffectPlayer.h"

namespace {
bool isBuffId(int32_t id) { return id >= 99 && id <= 101; }
}  // namespace

void BuffEffect::show(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void BuffEffect::Init() {
    flight.Kill();
    Tween::KillTarget(&transform());
    if (buffAnimtor) buffAnimtor->Stop();
    transform().SetLocalScale(glm::vec3(1.0f));
    gameObject().SetActive(false);
    show(idleGo, false);
    show(getGo, false);
    show(flyGo, false);
    show(hitGo, false);
    pocket = nullptr;
    buffId = -1;
    step = StepHidden;
}

void BuffEffect::ShowBuff(int32_t id, PocketTrigger* at) {
    if (!isBuffId(id) || !at) return;
    buffId = id;
    pocket = at;
    Log::Info("show buff {} at {}", id, at->Id());
    const size_t picture = static_cast<size_t>(id - 99);
    if (buffIcon && picture < buffSprites.size()) buffIcon->sprite = buffSprites[picture];
    show(idleGo, true);
    const glm::vec3 p = at->position();
    transform().SetPosition(glm::vec3(p.x, WaitHeight, p.z));
    gameObject().SetActive(true);
    if (buffAnimtor && buffAnimtor->Play(EffectPlayer::Clip)) buffAnimtor->Pause();
    step = StepWaiting;
}

void BuffEffect::Restore(int32_t id, int32_t stepNow, PocketTrigger* at) {
    Init();
    if (stepNow == StepHidden) return;
    ShowBuff(id, at);
    if (stepNow == StepCollected && step == StepWaiting) {
        step = StepCollected;
        show(idleGo, false);
        show(getGo, true);
    }
}

bool BuffEffect::IsBuffGet(int32_t pocketId) {
    if (step != StepWaiting || !pocket || pocket->Id() != pocketId) return false;
    step = StepCollected;
    Log::Info("get buff {} at {}", buffId, pocket->Id());
    show(idleGo, false);
    show(getGo, true);
    if (buffAnimtor) buffAnimtor->Resume();
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayBuffGet();
    return true;
}

glm::vec3 BuffEffect::flyTarget() const {
    Transform* target = nullptr;
    if (buffId == 99)
        target = goalIconTrans;
    else if (cueBillardTrans)
        target = cueBillardTrans();
    glm::vec3 p = target ? target->position() : transform().position();
    // An interface element: the table point under its centre.
    if (auto* rect = target ? target->gameObject().GetComponent<RectTransform>() : nullptr) {
        Canvas* canvas = target->gameObject().GetComponentInParent<Canvas>();
        if (canvas) canvas = canvas->rootCanvas();
        if (Camera* camera = Camera::main(); camera && canvas) {
            const auto corners = rect->GetWorldCorners();
            const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            const float distance = camera->transform().position().y - FlyHeight;
            p = canvas->CanvasToWorld(*camera, centre, distance);
        }
    }
    return glm::vec3(p.x, FlyHeight, p.z);
}

void BuffEffect::BuffFly(std::function<void(int32_t)> report) {
    if (!isBuffId(buffId) || step != StepCollected) {
        Log::Info("use buff none!!!");
        if (report) report(-1);
        return;
    }
    Transform& icon = transform();
    glm::vec3 start = icon.position();
    start.y = FlyHeight;
    icon.SetPosition(start);
    const glm::vec3 target = flyTarget();
    show(getGo, false);
    show(flyGo, true);
    if (buffAnimtor) buffAnimtor->Pause();

    const int32_t flown = buffId;
    flight = Sequence::Create();
    flight.Append(Tween::Scale(icon, 1.5f, 0.4f).SetEase(Ease::OutBack));
    flight.Append(Tween::Move(icon, start + glm::vec3(0.0f, 0.0f, -0.02f), 0.2f));
    flight.Append(Tween::Move(icon, target, 0.8f));
    flight.Insert(0.4f, Tween::Scale(icon, 1.2f, 0.5f));
    flight.Insert(1.1f, Tween::Scale(icon, 2.2f, 0.3f));
    flight.Insert(1.5f, Tween::Scale(icon, 2.0f, 0.2f));
    flight.InsertCallback(1.7f, [this] {
        show(hitGo, true);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayBuffFlyToAim();
    });
    flight.InsertCallback(1.75f, [this, flown, report] {
        show(flyGo, false);
        if (report) report(flown);
    });
    flight.SetLink(gameObject());
    flight.Play();
}
