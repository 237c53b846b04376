#include "platform/input/Input.h"

#include "platform/core/World.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {

// Lives inside the world's input system, so the world's own teardown uninstalls input without
// the world knowing about it.
class InputInstallation {
public:
    explicit InputInstallation(World* world_) : world(world_) {}
    ~InputInstallation();
    World* world;
};

namespace {

struct PointerState {
    bool pressed = false;
    bool wentDown = false; // this frame
    bool wentUp = false;   // this frame
    glm::vec2 position{0};
    glm::vec2 delta{0};
};

struct InputState {
    PointerEventQueue events;
    std::array<PointerState, Input::MAX_POINTERS> pointers{};
    // Pointers listed as touches, in the order they went down.
    std::array<int, Input::MAX_POINTERS> touchOrder{};
    int touchCount = 0;
    std::vector<PointerEvent> frame; // scratch, kept for its capacity
    IPointerRouter* router = nullptr;
    World* world = nullptr;

    InputState() { frame.reserve(64); }
};

InputState& S() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button == 0;
}

void AddTouch(InputState& s, int id) {
    for (int i = 0; i < s.touchCount; ++i)
        if (s.touchOrder[static_cast<std::size_t>(i)] == id) return;
    s.touchOrder[static_cast<std::size_t>(s.touchCount++)] = id;
}

// Touches that ended last frame leave the list; nothing else carries over between frames.
void BeginFrame(InputState& s) {
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        const int id = s.touchOrder[static_cast<std::size_t>(i)];
        if (s.pointers[static_cast<std::size_t>(id)].pressed)
            s.touchOrder[static_cast<std::size_t>(kept++)] = id;
    }
    s.touchCount = kept;
    for (PointerState& p : s.pointers) {
        p.wentDown = false;
        p.wentUp = false;
        p.delta = glm::vec2(0);
    }
}

} // namespace

InputInstallation::~InputInstallation() {
    if (S().world == world) Input::Reset();
}

void Input::Install(World& world) {
    InputState& s = S();
    if (s.world == &world) return;
    s.world = &world;
    auto installation = std::make_shared<InputInstallation>(&world);
    world.AddSystem(FramePhase::INPUT, [installation] { Input::ApplyFrame(); });
}

bool Input::IsInstalled() {
    return S().world != nullptr && S().world == World::Current();
}

void Input::Reset() {
    InputState& s = S();
    s.events.Clear();
    s.pointers = {};
    s.touchCount = 0;
    s.frame.clear();
    s.router = nullptr;
    s.world = nullptr;
}

PointerEventQueue& Input::Events() {
    return S().events;
}

void Input::ApplyFrame() {
    InputState& s = S();
    BeginFrame(s);
    s.events.TakeFrame(s.frame);
    // The router may queue events or replace itself while it runs; both only affect what comes
    // after, as frame is a copy of this frame's events and the router is read for each one.
    for (const PointerEvent& e : s.frame) {
        PointerState& p = s.pointers[static_cast<std::size_t>(e.pointerId)];
        PointerEventType type = e.type;
        // A down for a pointer already down, from a backend that missed the up, only moves it; a
        // stray up for a pointer that is not down has nothing to end.
        if (type == PointerEventType::DOWN && p.pressed) type = PointerEventType::MOVE;
        if (type == PointerEventType::UP && !p.pressed) continue;
        switch (type) {
        case PointerEventType::DOWN:
            p.pressed = true;
            p.wentDown = true;
            p.position = e.position;
            AddTouch(s, e.pointerId);
            if (s.router != nullptr) s.router->OnPointerDown(e.position, e.pointerId);
            break;
        case PointerEventType::MOVE:
            if (!p.wentDown) p.delta += e.position - p.position;
            p.position = e.position;
            if (s.router != nullptr) s.router->OnPointerMove(e.position, e.pointerId);
            break;
        case PointerEventType::UP:
            p.delta += e.position - p.position;
            p.position = e.position;
            p.pressed = false;
            p.wentUp = true;
            if (s.router != nullptr) s.router->OnPointerUp(e.position, e.pointerId);
            break;
        }
    }
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().pointers[0].pressed;
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().pointers[0].wentDown;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().pointers[0].wentUp;
}

glm::vec3 Input::MousePosition() {
    const glm::vec2 p = S().pointers[0].position;
    return {p.x, p.y, 0.0f};
}

int Input::TouchCount() {
    return S().touchCount;
}

Touch Input::GetTouch(int index) {
    const InputState& s = S();
    if (index < 0 || index >= s.touchCount) return Touch{};
    const int id = s.touchOrder[static_cast<std::size_t>(index)];
    const PointerState& p = s.pointers[static_cast<std::size_t>(id)];
    Touch t;
    t.fingerId = id;
    t.position = p.position;
    t.deltaPosition = p.delta;
    if (p.wentUp)
        t.phase = TouchPhase::ENDED;
    else if (p.wentDown)
        t.phase = TouchPhase::BEGAN;
    else if (p.delta != glm::vec2(0))
        t.phase = TouchPhase::MOVED;
    else
        t.phase = TouchPhase::STATIONARY;
    return t;
}

void Input::SetPointerRouter(IPointerRouter* router) {
    S().router = router;
}
IPointerRouter* Input::PointerRouter() {
    return S().router;
}

} // namespace platform
