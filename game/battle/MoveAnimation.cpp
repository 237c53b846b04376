/*
 * Flies a batch of sprite icons over the canvas and cleans up after them. AnimationHandler makes
 * one temporary holder and asks it for the icons; each goes through an optional burst tween and
 * then a final tween to the target. The last tween's callback just queues the icon. The holder's
 * Update destroys queued and overdue icons, shortens its lists and, once no icon is left, runs the
 * finish callback and destroys the holder.
 */
#include "game/battle/MoveAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace game {

using namespace platform;

namespace {

// The screen-space canvas the icons fly on: the first one in the scene.
GameObject* MasterCanvas() {
    World* world = World::Current();
    if (world == nullptr) return nullptr;
    for (Component* c : world->FindObjectsOfType(rttr::type::get<Canvas>())) {
        const auto* canvas = static_cast<Canvas*>(c);
        if (canvas->renderMode == Canvas::RenderMode::SCREEN_SPACE) return canvas->GetGameObject();
    }
    return nullptr;
}

} // namespace

// A missing object counts as the origin and a UI object as its canvas point with z 0; an object
// without a RectTransform gives its transform's position unconverted.
glm::vec3 MoveAnimation::GetObjectsCanvasPosition(const GameObject* object) {
    if (object == nullptr) return glm::vec3(0.0f);
    if (const RectTransform* rect = object->GetRectTransform()) return {rect->GetCanvasPoint(), 0.0f};
    return object->GetTransform()->GetPosition();
}

void MoveAnimation::MoveSprites(const std::string& sprite, GameObject* objectToMoveFrom,
                                GameObject* objectToMoveTo, bool doBlast) {
    GameObject* canvas = MasterCanvas();
    if (canvas == nullptr || objectToMoveFrom == nullptr || objectToMoveTo == nullptr) {
        Log::Warning("flying icons: no {0}",
                     canvas == nullptr ? "screen canvas" : "object to fly from or to");
        return;
    }
    GameObject* icon = GameObject::Create(sprite, canvas, true);
    Image* image = icon->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // Icons pass over buttons in flight and must not catch the touches meant for them.
    image->raycastTarget = false;
    RectTransform* rect = icon->GetRectTransform();
    // Icon-sized whatever it leaves from: a stream of copies the size of a reward card would
    // cover the screen and cost as much to draw as the battle behind it.
    rect->sizeDelta = glm::vec2(ICON_SIZE);
    rect->SetCanvasPoint(GetObjectsCanvasPosition(objectToMoveFrom));
    // The icon hangs under the canvas, not under this object, so the holder tracks it through
    // these lists. Both grow together, which keeps index i the same icon in each.
    movingObjects.emplace_back(icon);
    // With a burst the deadline is 0.5 + 1.2 + 0.5 = 2.2 seconds from now, without one 1.7.
    flightDeadlines.push_back(Time::GameTime() + (doBlast ? BLAST_SECONDS : 0.0f) + MAX_FLIGHT_SECONDS +
                              LATE_SECONDS);
    const glm::vec3 target = GetObjectsCanvasPosition(objectToMoveTo);
    if (doBlast)
        DoBlastMovement(icon, target);
    else
        MoveToFinal(icon, target);
}

void MoveAnimation::AddOnFinishCallback(std::function<void()> action) {
    finishCallback = std::move(action);
}

// Returns a point, not an offset: from (400, 300) it lies between 250 and 550 in x and between 150
// and 450 in y, a square around the start.
glm::vec3 MoveAnimation::CreateBlastOffset(glm::vec3 startPosition) const {
    return {startPosition.x + Random::Range(-BLAST_RADIUS, BLAST_RADIUS),
            startPosition.y + Random::Range(-BLAST_RADIUS, BLAST_RADIUS), 0.0f};
}

void MoveAnimation::DoBlastMovement(GameObject* object, glm::vec3 positionToMoveTo) {
    // The callback holds Refs instead of raw pointers because the icon or the holder may be gone
    // when the burst ends; the final flight then does not start.
    Ref<GameObject> flying = object;
    Ref<MoveAnimation> self = this;
    TweenService::MoveTo(object, {{"position", CreateBlastOffset(GetObjectsCanvasPosition(object))},
                                  {"time", BLAST_SECONDS},
                                  {"easetype", Ease::CUBIC_OUT},
                                  {"looptype", LoopType::NONE},
                                  {"oncomplete", std::function<void()>([self, flying, positionToMoveTo] {
                                       if (self && flying) self->MoveToFinal(flying.Get(), positionToMoveTo);
                                   })}});
}

void MoveAnimation::MoveToFinal(GameObject* object, glm::vec3 target) {
    const float seconds = Random::Range(MIN_FLIGHT_SECONDS, MAX_FLIGHT_SECONDS);
    Ref<GameObject> flying = object;
    Ref<MoveAnimation> self = this;
    TweenService::ScaleTo(
        object,
        {{"x", ARRIVAL_SCALE}, {"y", ARRIVAL_SCALE}, {"time", seconds}, {"easetype", Ease::CUBIC_OUT}});
    // Started after the scale with the same time, so it ends in the same step or after it.
    TweenService::MoveTo(object, {{"x", target.x},
                                  {"y", target.y},
                                  {"time", seconds},
                                  {"easetype", Ease::CUBIC_OUT},
                                  {"looptype", LoopType::NONE},
                                  {"oncomplete", std::function<void()>([self, flying] {
                                       if (self) self->Arrived(flying);
                                   })}});
}

void MoveAnimation::Arrived(const Ref<GameObject>& icon) {
    arrived.push_back(icon);
}

void MoveAnimation::Update() {
    if (movingObjects.empty()) {
        if (finishCallback) {
            // Moved out and cleared before the call, so the callback runs once and may set a new
            // one without destroying the function that is running.
            std::function<void()> done = std::move(finishCallback);
            finishCallback = nullptr;
            done();
        }
        World::Current()->Destroy(GetGameObject());
        return;
    }
    World* world = World::Current();
    for (const Ref<GameObject>& icon : arrived)
        if (GameObject* object = icon.Get()) world->Destroy(object);
    arrived.clear();
    const float now = Time::GameTime();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < movingObjects.size(); ++i) {
        GameObject* icon = movingObjects[i].Get();
        // An icon destroyed just above or elsewhere drops out here. The batch therefore finishes
        // in the Update after the one that drops the last icon.
        if (icon == nullptr || icon->IsDestroying()) continue;
        if (i < flightDeadlines.size() && now > flightDeadlines[i]) {
            world->Destroy(icon);
            continue;
        }
        // Survivors slide down over dropped entries: if the second of three icons is gone, the
        // third moves to index 1 and both lists shrink to two.
        movingObjects[kept] = movingObjects[i];
        if (i < flightDeadlines.size()) flightDeadlines[kept] = flightDeadlines[i];
        ++kept;
    }
    movingObjects.resize(kept);
    flightDeadlines.resize(std::min(kept, flightDeadlines.size()));
}

GameObject* AnimationHandler::MoveSprites(const std::string& sprite, GameObject* objectToMoveFrom,
                                          GameObject* objectToMoveTo, int count,
                                          std::function<void()> onFinishCallback, bool doBlast) {
    GameObject* holder = GameObject::Create("MoveAnimation");
    if (holder == nullptr) return nullptr;
    MoveAnimation* animation = holder->AddComponent<MoveAnimation>();
    if (onFinishCallback) animation->AddOnFinishCallback(std::move(onFinishCallback));
    // A count of 50 becomes 20 and -3 becomes 0. With no icons the holder's first Update still
    // runs the callback and removes the holder.
    const int n = std::clamp(count, 0, MAX_SPRITES);
    Log::Info("{0} of {1}", n, sprite);
    for (int i = 0; i < n; ++i)
        animation->MoveSprites(sprite, objectToMoveFrom, objectToMoveTo, doBlast);
    return holder;
}

} // namespace game
